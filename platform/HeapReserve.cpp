#include "platform/HeapReserve.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Below the allocator's threshold for blocks of their own pages
// (KeepPictureBlocksInTheHeap), so that the blocks come from the heap.
constexpr std::size_t kBlockBytes = std::size_t{16} << 20;
constexpr std::size_t kPageBytes = 4096;
// The stop is looked at once in each huge page.
constexpr std::size_t kStepBytes = std::size_t{2} << 20;

}  // namespace

HeapReserve::HeapReserve(std::size_t bytes) {
  for (std::size_t made = 0; made < bytes; made += kBlockBytes) {
    void* block = std::malloc(std::min(kBlockBytes, bytes - made));
    if (!block) break;
    m_blocks.push_back(block);
  }
  if (m_blocks.empty()) return;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min<std::size_t>({m_blocks.size(), 4, std::max(1u, cores / 2)});
  const std::size_t total = bytes;
  for (std::size_t t = 0; t < threads; ++t) {
    // Each thread touches every threads-th block, a byte in each page: a
    // fault takes only the lock of the heap's own mapping, so the toolkit,
    // which maps libraries and pictures of its own meanwhile, never waits.
    m_threads.emplace_back([this, t, threads, total] {
      for (std::size_t b = t; b < m_blocks.size(); b += threads) {
        const std::size_t size = std::min(kBlockBytes, total - b * kBlockBytes);
        volatile unsigned char* page = static_cast<unsigned char*>(m_blocks[b]);
        for (std::size_t at = 0; at < size; at += kPageBytes) {
          if (at % kStepBytes == 0 && m_stop.load(std::memory_order_relaxed)) return;
          page[at] = 0;
        }
      }
    });
  }
}

HeapReserve::~HeapReserve() { Release(); }

void HeapReserve::Release() {
  m_stop = true;
  for (std::thread& thread : m_threads) thread.join();
  m_threads.clear();
  // Freed from the top down, so that the blocks join into one free stretch.
  for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) std::free(*it);
  m_blocks.clear();
}
