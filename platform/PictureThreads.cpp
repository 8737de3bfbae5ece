#include "platform/PictureThreads.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

unsigned PictureThreadCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

void ForEachPicturePart(std::size_t count, std::size_t least,
                        const std::function<void(std::size_t, std::size_t)>& part) {
  const std::size_t parts =
      std::min<std::size_t>(PictureThreadCount(), count / std::max<std::size_t>(least, 1));
  if (parts <= 1) {
    if (count > 0) part(0, count);
    return;
  }
  std::vector<std::thread> threads;
  const std::size_t each = (count + parts - 1) / parts;
  for (std::size_t begin = each; begin < count; begin += each)
    threads.emplace_back(part, begin, std::min(count, begin + each));
  part(0, std::min(count, each));
  for (auto& t : threads) t.join();
}

PopulatedPages::PopulatedPages(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  // Whole pages inside the block only: the system works on pages.
  const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = (std::uintptr_t(data) + page - 1) / page * page;
  const std::uintptr_t end = (std::uintptr_t(data) + size) / page * page;
  if (end <= start) return;
  const unsigned n = PictureThreadCount();
  // In order from the start, in steps of a few megabytes, so that the pages
  // the decoder reaches first are there first.
  const std::uintptr_t step = std::max<std::uintptr_t>(page, (end - start) / n / page * page);
  for (std::uintptr_t from = start; from < end; from += step) {
    const std::uintptr_t to = std::min(end, from + step);
    m_threads.emplace_back([from, to] {
      constexpr std::uintptr_t kSlice = 8 << 20;
      for (std::uintptr_t at = from; at < to; at += kSlice)
        madvise(reinterpret_cast<void*>(at), std::min(kSlice, to - at), MADV_POPULATE_WRITE);
    });
  }
#else
  (void)data;
  (void)size;
#endif
}

PopulatedPages::~PopulatedPages() {
  for (auto& t : m_threads) t.join();
}
