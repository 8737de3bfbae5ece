/*
 * Spreads a range of picture work over at most four threads; the calling thread runs the first
 * part itself and joins the others before returning.
 */
#include "platform/PictureThreads.h"

#include <algorithm>

unsigned PictureThreadCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

void ForEachPicturePart(std::size_t count, std::size_t least,
                        const std::function<void(std::size_t, std::size_t)>& part) {
  // Parts are capped so each holds at least `least`: count 1000, least 100 and four threads give
  // four parts of 250.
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
  // The caller runs [0, each) only after starting the others.
  part(0, std::min(count, each));
  for (auto& t : threads) t.join();
}
