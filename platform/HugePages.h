// Pictures live in buffers of tens to hundreds of megabytes. On a system
// whose transparent huge pages are given only where asked for, every fresh
// 4 KiB page of such a buffer costs a fault: decoding an 8000 x 8000 picture
// spends about half its time there. The C library's allocator asks for huge
// pages only when told so before the process starts, so the program starts
// itself once more with that setting.
#pragma once

// Returns only in a process whose allocator asks for huge pages, or when
// starting again failed (the program then runs as it is).
void StartWithHugePageAllocator(char** argv);
