// Work on a picture's rows spread over a few threads.
//
// Decoding a picture of tens of megapixels is bound by two things one core
// does slowly: the decoder's own work where the format lets its parts be
// decoded apart (TIFF strips), and the system zeroing every fresh page of the
// buffer the picture lands in (about 0.4 s for 192 MB here, the same again on
// a loaded machine). Pages touched from several threads are zeroed in
// parallel.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// How many threads picture work is spread over: a few, the machine being
// the user's.
unsigned PictureThreadCount();

// Calls part(begin, end) for consecutive parts of [0, count), each on a
// thread of its own, and returns when all are done. Each part holds at least
// `least` of the count (a thread costs more to start than less work saves),
// so a count below twice that is one part on the calling thread.
void ForEachPicturePart(std::size_t count, std::size_t least,
                        const std::function<void(std::size_t, std::size_t)>& part);
