// The benchmarks do the program's work in processes of their own, and start
// them as the program's command starts the program: with the allocator's
// huge-page setting, which the C library reads only when a process starts,
// so a benchmark that lacks it starts itself once more with it.
#pragma once

#include "platform/HugePages.h"

#include <unistd.h>

// Returns in a process whose allocator asks for huge pages (or when starting
// again failed), its picture-sized blocks kept in the heap as the program's.
inline void StartAsTheProgramStarts(char** argv) {
  if (AskForHugePagesAtStart()) execv("/proc/self/exe", argv);
  KeepPictureBlocksInTheHeap();
}
