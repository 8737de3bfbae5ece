// Pictures live in buffers of tens to hundreds of megabytes. On a system
// whose transparent huge pages are given only where asked for, every fresh
// 4 KiB page of such a buffer costs a fault: decoding an 8000 x 8000 picture
// spends about half its time there. The C library's allocator asks for huge
// pages only when told so before the process starts: the program's command
// (app/launcher.cpp) starts the program with that setting. The program
// itself never starts again for it, so that it runs as it is under a
// debugger or valgrind, and takes the setting back out of its environment,
// so that what it starts (a browser for the help, say) gets the user's.
#pragma once

// The launcher: adds the allocator's huge-page setting to the environment
// unless it is there already (set by the user), and marks it as its own.
// True when it was added.
bool AskForHugePagesAtStart();

// The program, once started: takes back what AskForHugePagesAtStart added
// and its mark; a setting of the user's own stays as it is.
void LeaveTunablesToOtherPrograms();

// The program and the benchmarks of its work: keeps picture-sized blocks in
// the heap. The allocator's own habit is to give every block of 128 KiB or
// more (until a large one has been freed) pages of its own, fresh from the
// system and returned when it is freed, so each picture made from a
// label's shape (1.5 MB at screen size) faulted in its 4 KiB pages one by
// one, again and again. Blocks up to 32 MB are taken from the heap instead,
// whose huge pages are reused, and up to 128 MB freed at its top stays for
// the next pictures. The threads (the toolkit's, the picture scaler's) share
// that one heap: a heap of a thread's own starts with a huge page of its
// own, some 2 MB more for every thread that ever allocated anything.
void KeepPictureBlocksInTheHeap();
