// Memory fresh from the system costs far more than its copy: the kernel
// zeroes every page at its first touch, and on this kind of machine that is
// most of the time a first label open spends (the picture's block, then the
// canvas's and the toolkit's pictures). While the user picks a file, a few
// threads have the kernel make a reserve of the heap present; the reserve is
// handed back to the allocator before the file is read, which then takes the
// picture and what the open builds from pages already there. The heap keeps
// what is freed at its top (KeepPictureBlocksInTheHeap), so the memory stays
// for the next pictures as a label's own would.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

class HeapReserve {
 public:
  // Starts making `bytes` of the heap present.
  explicit HeapReserve(std::size_t bytes);
  // Release()s.
  ~HeapReserve();
  HeapReserve(const HeapReserve&) = delete;
  HeapReserve& operator=(const HeapReserve&) = delete;

  // Stops the threads where they are (a page that is not present yet is
  // made so by its first use as before) and frees the reserve.
  void Release();

 private:
  std::vector<void*> m_blocks;
  std::vector<std::thread> m_threads;
  std::atomic<bool> m_stop{false};
};
