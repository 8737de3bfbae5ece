#include "platform/HugePages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugePages[] = "glibc.malloc.hugetlb";

}  // namespace

bool AskForHugePagesAtStart() {
  const char* current = std::getenv(kTunables);
  if (current && std::strstr(current, kHugePages)) return false;
  std::string tunables = current && *current ? std::string(current) + ":" : std::string();
  tunables += std::string(kHugePages) + "=1";
  return setenv(kTunables, tunables.c_str(), 1) == 0;
}

void StartWithHugePageAllocator(char** argv) {
  // Already set, by us or by the user: nothing to do, and no loop.
  if (!AskForHugePagesAtStart()) return;
  execv("/proc/self/exe", argv);
  // Could not start again: go on with the allocator as it is.
}
