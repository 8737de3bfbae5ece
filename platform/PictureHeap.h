// How the C library's allocator keeps the blocks pictures live in.
#pragma once

// The program and the benchmarks of its work: keeps picture-sized blocks in
// the heap. The allocator's own habit is to give every block of 128 KiB or
// more (until a large one has been freed) pages of its own, fresh from the
// system and returned when it is freed, so each picture made from a label's
// shape (1.5 MB at screen size) faulted in its 4 KiB pages one by one, again
// and again. Blocks up to 32 MB are taken from the heap instead, whose pages
// are reused, and up to 128 MB freed at its top stays for the next pictures.
// Called before the toolkit starts, while the program has one thread.
void KeepPictureBlocksInTheHeap();
