// Start-up shows about a hundred embedded pictures, the splash screen's
// first. Decoded one after another on the GUI thread they cost several
// milliseconds, while GTK's start and the first windows leave the other cores
// idle. These are decoded on a thread of its own, started before the
// toolkit, straight from the embedded bytes (no resource loader or file
// system, which are the GUI thread's); where the GUI thread fetches one, it
// takes the finished image and only makes the bitmap.
//
// Each picture is decoded by the handler the loader would pick for it (PNG,
// JPEG, or the program's GIF handler), so the image is the loader's, byte for
// byte. One the thread has not reached yet when it is asked for is decoded
// there and then, the same way. A picture not in the list, one asked for a
// second time and one that does not decode go the loader's way.
#pragma once

#include <wx/image.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Starts decoding the embedded pictures of these resource names, in this
// order, beside the GUI thread.
void StartDecodingPictures(std::vector<std::string> names);

// The decoded picture of name once it is done, for the GUI thread to make its
// bitmap; nothing where the loader is to read it.
std::optional<wxImage> TakeDecodedPicture(std::string_view name);

// Waits for the decoding thread and drops what nobody took.
void StopDecodingPictures();
