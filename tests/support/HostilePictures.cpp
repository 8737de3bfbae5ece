/*
 * Builds the hostile and well-formed picture files as bytes. Bmp writes a BMP's 14-byte file
 * header, its 40-byte info header, a grey palette and the caller's data. BmpCases pairs sound
 * run-length and palette pictures with broken ones, mostly made by swapping the first row of a
 * sound picture's run-length data. ProgressiveJpeg encodes a grey picture with libjpeg, then walks
 * its segments with SegmentEnd to copy the last scan as often as asked.
 */
#include "tests/support/HostilePictures.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace zdtest {

namespace {

// Little-endian, as BMP headers store every field; Put32 writes the low half first for the same
// reason.
void Put16(PictureBytes& b, unsigned v) {
  b.push_back(v & 255);
  b.push_back(v >> 8 & 255);
}
void Put32(PictureBytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Ten rows of `row`, each closed by an end of line, then the end of the picture.
PictureBytes Rows(const PictureBytes& row, bool endOfPicture = true) {
  PictureBytes data;
  for (int y = 0; y < 10; ++y) {
    data.insert(data.end(), row.begin(), row.end());
    // Each row ends with the escape 0, 0 (end of line), and 0, 1 ends the picture, so a row's own
    // bytes need not end in either.
    data.insert(data.end(), {0, 0});
  }
  if (endOfPicture) data.insert(data.end(), {0, 1});
  return data;
}

PictureBytes Then(PictureBytes first, const PictureBytes& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace

PictureBytes Bmp(int w, int h, int bpp, int compression, const PictureBytes& data,
                 std::uint32_t colours) {
  std::uint32_t entries = 0;
  // A header count above 256 still gets two entries, which lets the header claim a count the file
  // does not hold. Example: 0xFFFFFFF0 gives two entries and a 62-byte offset while the header
  // keeps the huge count.
  if (bpp <= 8) entries = colours == 0 ? 1u << bpp : colours <= 256 ? colours : 2;
  // 14 + 40 header bytes, then 4 bytes an entry: 8 bits with a count of 0 gives 256 entries and
  // 1078.
  const std::uint32_t offBits = 54 + 4 * entries;
  PictureBytes b = {'B', 'M'};
  Put32(b, offBits + data.size());
  Put32(b, 0);
  Put32(b, offBits);
  Put32(b, 40);
  Put32(b, std::uint32_t(w));
  // A positive height, so the rows are read bottom-up.
  Put32(b, std::uint32_t(h));
  Put16(b, 1);
  Put16(b, bpp);
  Put32(b, compression);
  Put32(b, data.size());
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, colours);
  Put32(b, 0);
  for (std::uint32_t i = 0; i < entries; ++i) {
    // A ramp from 0 to 255; a single entry divides by 1 instead of 0.
    const unsigned char grey =
        static_cast<unsigned char>(i * 255 / (entries > 1 ? entries - 1 : 1));
    b.insert(b.end(), {grey, grey, grey, 0});
  }
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

std::vector<BmpCase> BmpCases() {
  PictureBytes shortPaletteRows;
  // 10 pixels padded to 12 bytes, since uncompressed BMP rows fill whole 4-byte words; indices 0
  // to 3 stay within a 4-entry palette.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) shortPaletteRows.push_back(x < 10 ? x % 4 : 0);
  PictureBytes indexPastPalette = shortPaletteRows;
  indexPastPalette[5] = 200;
  // The rows of a well-formed 10 x 10 RLE8 picture after the first.
  const PictureBytes rle8Rows = Rows({10, 1});
  // Drops the first row's 10, 1, 0, 0, so a case can put its own first row before the nine sound
  // ones.
  const PictureBytes rle8Rest(rle8Rows.begin() + 4, rle8Rows.end());
  return {
      {"rle8 runs", Bmp(10, 10, 8, 1, Rows({10, 1})), true},
      {"rle8 absolute runs, padding and a delta",
       Bmp(10, 10, 8, 1, Rows({0, 3, 1, 2, 3, 0, 0, 2, 3, 0, 4, 2})), true},
      {"rle8 rows without end of picture", Bmp(10, 10, 8, 1, Rows({10, 1}, false)), true},
      {"rle4 runs", Bmp(10, 10, 4, 2, Rows({10, 0x12})), true},
      {"rle4 absolute runs and padding", Bmp(10, 10, 4, 2, Rows({0, 5, 0x12, 0x34, 0x50, 0, 5, 3})),
       true},
      {"8-bit with a short palette", Bmp(10, 10, 8, 0, shortPaletteRows, 4), true},
      {"rle8 run longer than its row", Bmp(10, 10, 8, 1, Then({200, 1, 0, 0}, rle8Rest)), false},
      {"rle8 absolute run past the row",
       Bmp(10, 10, 8, 1, Then(Then({0, 40}, PictureBytes(40, 1)), rle8Rest)), false},
      {"rle4 absolute run past the row",
       Bmp(10, 10, 4, 2, Then(Then({0, 60}, PictureBytes(30, 0x11)), Rows({10, 0x12}))), false},
      {"rle8 delta past the row", Bmp(10, 10, 8, 1, Then({0, 2, 8, 0, 0, 4, 1, 1, 1, 1}, rle8Rest)),
       false},
      // The toolkit moves an RLE8 picture's row the wrong way: down from the
      // first row is out of its picture.
      {"rle8 delta up from the first row", Bmp(10, 10, 8, 1, Then({0, 2, 0, 1, 10, 1}, rle8Rest)),
       false},
      {"rle4 delta past the picture",
       Bmp(10, 10, 4, 2, Then({0, 2, 0, 12, 4, 0x11}, Rows({10, 0x12}))), false},
      {"rle8 line ends past the picture",
       Bmp(10, 10, 8, 1, Then(PictureBytes(22, 0), {10, 1, 0, 1})), false},
      {"rle8 colour past a short palette", Bmp(10, 10, 8, 1, Rows({10, 200}), 2), false},
      {"8-bit index past a short palette", Bmp(10, 10, 8, 0, indexPastPalette, 4), false},
      {"negative palette count", Bmp(10, 10, 8, 1, Rows({10, 1}), 0xFFFFFFF0u), false},
  };
}

namespace {

// libjpeg's error_exit must not return, so an encoder error ends the run here.
[[noreturn]] void Fail(j_common_ptr) { std::abort(); }

// Where the marker segment or entropy-coded data at pos ends.
std::size_t SegmentEnd(const PictureBytes& b, std::size_t pos) {
  const unsigned m = b[pos + 1];
  // Start and end of image carry no length field.
  if (m == 0xD8 || m == 0xD9) return pos + 2;
  // The big-endian length counts its own two bytes but not the marker.
  std::size_t end = pos + 2 + (b[pos + 2] << 8 | b[pos + 3]);
  if (m != 0xDA) return end;
  // A scan's entropy-coded data runs on until a real marker: a 0xFF followed by 0 is a stuffed
  // byte, and restart markers D0 to D7 belong to the data.
  while (end + 1 < b.size() &&
         !(b[end] == 0xFF && b[end + 1] != 0 && (b[end + 1] < 0xD0 || b[end + 1] > 0xD7)))
    ++end;
  return end;
}

}  // namespace

PictureBytes ProgressiveJpeg(int w, int h, int scans) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  errors.error_exit = Fail;
  jpeg_create_compress(&jpeg);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &out, &size);
  jpeg.image_width = w;
  jpeg.image_height = h;
  jpeg.input_components = 1;
  jpeg.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&jpeg);
  jpeg_simple_progression(&jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<unsigned char> row(w);
  while (jpeg.next_scanline < jpeg.image_height) {
    for (int x = 0; x < w; ++x)
      row[x] = static_cast<unsigned char>((x * 7 + jpeg.next_scanline * 3) & 255);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  const PictureBytes encoded(out, out + size);
  // jpeg_mem_dest allocated this buffer with malloc.
  std::free(out);
  jpeg_destroy_compress(&jpeg);

  // The segments from the end of the last but one scan to the end of the
  // last (its tables and the scan), repeated before the end marker.
  std::vector<std::size_t> scanStarts, scanEnds;
  // Stops at the end-of-image marker, which the result adds back itself.
  for (std::size_t pos = 0; pos + 1 < encoded.size() && encoded[pos + 1] != 0xD9;) {
    const std::size_t end = SegmentEnd(encoded, pos);
    if (encoded[pos + 1] == 0xDA) {
      scanStarts.push_back(pos);
      scanEnds.push_back(end);
    }
    pos = end;
  }
  const std::size_t n = scanStarts.size();
  // Starts at the end of the last but one scan, so the tables written before the last scan repeat
  // with it; this needs at least two scans, which simple progression gives.
  const PictureBytes last(encoded.begin() + scanEnds[n - 2], encoded.begin() + scanEnds[n - 1]);
  PictureBytes b(encoded.begin(), encoded.begin() + scanEnds[n - 1]);
  // Nothing is repeated when scans is no larger than what the encoder wrote.
  for (int i = static_cast<int>(n); i < scans; ++i) b.insert(b.end(), last.begin(), last.end());
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

}  // namespace zdtest
