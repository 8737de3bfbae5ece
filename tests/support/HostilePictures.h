// Small picture files, as bytes, that the toolkit's decoders mishandle: run-
// length BMPs whose codes lead outside the picture, palette pictures whose
// indices lead outside the palette, progressive JPEGs of very many scans.
// Each comes with well-formed neighbours that must still load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zdtest {

using PictureBytes = std::vector<unsigned char>;

// A BMP with the 40-byte header: w x h at bpp, the compression (0 none, 1
// RLE8, 2 RLE4, 3 bit fields), `colours` in the header's count (0: all the
// depth allows) and as many grey palette entries (all, when 0), then data.
PictureBytes Bmp(int w, int h, int bpp, int compression, const PictureBytes& data,
                 std::uint32_t colours = 0);

struct BmpCase {
  std::string what;
  PictureBytes bytes;
  bool sound;  // the format's rules kept and nothing outside the picture
};
// 10 x 10 run-length and palette BMPs: well-formed ones, and ones whose runs,
// deltas or line ends move past the picture, or whose indices or palette size
// lie outside what the palette holds.
std::vector<BmpCase> BmpCases();

// A w x h grey progressive JPEG of `scans` scans (the encoder's six, then its
// last scan repeated), which the toolkit decodes scan by scan.
PictureBytes ProgressiveJpeg(int w, int h, int scans);

}  // namespace zdtest
