// PNG pictures of 8-bit RGB or RGBA samples read straight into the image
// that shows them.
//
// The toolkit's PNG handler has libpng inflate the data with zlib, one row at
// a time (0.6 s for the 192 MB of an 8000 x 8000 picture); a picture with
// alpha goes through a 4-byte-a-pixel copy (256 MB) and a plane of its own for
// the alpha, after which the program turns the alpha into a mask through a
// hash map of every colour of the picture to find one that is unused. Here
// libdeflate inflates the whole data at once in half zlib's time, into the
// picture's own buffer, whose pages other threads have the system populate
// meanwhile; the rows are unfiltered into place, and the unused colour is
// looked up in a bit set of the colours used.
//
// Only pictures it reads exactly as the toolkit does: 8 bits a sample, RGB or
// RGBA, not interlaced, no palette or tRNS chunk, every chunk it reads
// checked against its CRC. Every other file, and any file it finds broken, is
// left to the toolkit, which reads it as before or refuses it.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

enum class PngRead { Read, LeftToToolkit };

// The picture of the PNG file at path as the toolkit's handler reads it, with
// its alpha turned into a mask as wxImage::ConvertAlphaToMask() does when a
// pixel is not opaque. image is untouched when the file is left to the
// toolkit.
PngRead ReadPngPicture(const wxString& path, wxImage& image);
