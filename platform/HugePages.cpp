#include "platform/HugePages.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugePages[] = "glibc.malloc.hugetlb=1";
constexpr char kHugePagesName[] = "glibc.malloc.hugetlb";
// Set by the launcher beside the setting it added: the program then knows
// the setting is not the user's.
constexpr char kAddedMark[] = "ZANDORIA_ADDED_HUGE_PAGES";

}  // namespace

bool AskForHugePagesAtStart() {
  const char* current = std::getenv(kTunables);
  if (current && std::strstr(current, kHugePagesName)) {
    unsetenv(kAddedMark);
    return false;
  }
  std::string tunables = current && *current ? std::string(current) + ":" : std::string();
  tunables += kHugePages;
  if (setenv(kTunables, tunables.c_str(), 1) != 0) return false;
  setenv(kAddedMark, "1", 1);
  return true;
}

void LeaveTunablesToOtherPrograms() {
  if (!std::getenv(kAddedMark)) return;
  unsetenv(kAddedMark);
  const char* current = std::getenv(kTunables);
  if (!current) return;
  // The launcher appended its setting to the user's own, if any.
  const std::string tunables(current);
  const std::string added = std::string(":") + kHugePages;
  if (tunables == kHugePages)
    unsetenv(kTunables);
  else if (tunables.size() > added.size() &&
           tunables.compare(tunables.size() - added.size(), added.size(), added) == 0)
    setenv(kTunables, tunables.substr(0, tunables.size() - added.size()).c_str(), 1);
}

void KeepPictureBlocksInTheHeap() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
#ifdef M_ARENA_MAX
  mallopt(M_ARENA_MAX, 1);
#endif
}
