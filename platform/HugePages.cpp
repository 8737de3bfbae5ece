#include "platform/HugePages.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugePages[] = "glibc.malloc.hugetlb";

void KeepPictureBlocksInTheHeap() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

}  // namespace

bool AskForHugePagesAtStart() {
  const char* current = std::getenv(kTunables);
  if (current && std::strstr(current, kHugePages)) return false;
  std::string tunables = current && *current ? std::string(current) + ":" : std::string();
  tunables += std::string(kHugePages) + "=1";
  return setenv(kTunables, tunables.c_str(), 1) == 0;
}

void StartWithHugePageAllocator(char** argv) {
  // Not set yet: start again with it (set then, so no loop). Past this, it
  // was set already, by us or by the user, or starting again failed.
  if (AskForHugePagesAtStart()) execv("/proc/self/exe", argv);
  KeepPictureBlocksInTheHeap();
}
