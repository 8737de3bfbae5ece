// TIFF pictures read straight into the image that shows them.
//
// The toolkit's TIFF handler has libtiff decode the whole picture into a
// 4-byte-a-pixel raster first and copies it into the image afterwards: a
// 64-megapixel picture costs 256 MB on top of the image's 192 MB. This reader
// takes the same libtiff conversion (every kind of TIFF, the orientation
// honoured, the alpha of extra samples kept) a band of rows at a time, a strip
// of any length decoded once, and reads plain 8-bit RGB rows into the image
// directly, their strips decoded on several threads (LZW decodes at about
// 150 MB/s on one core). What a damaged strip cannot give stays blank, as the
// toolkit shows it.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

// The first picture of the TIFF file at path; false when libtiff cannot read
// it, or no row of it (its messages go to the toolkit's log, as the toolkit's
// handler sends them).
bool ReadTiffPicture(const wxString& path, wxImage& image);
