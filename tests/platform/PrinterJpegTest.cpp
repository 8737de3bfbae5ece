// The printed picture's JPEG is compressed in strips on several threads and
// joined: the joined file must be the very file one pass over the whole
// picture writes, and strips that cannot be joined so give nothing.
#include "platform/PrinterJpeg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zdtest {
namespace {

// xRGB rows whose colours change along both directions.
std::vector<std::uint32_t> Picture(int w, int h) {
  std::vector<std::uint32_t> pixels(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[std::size_t(y) * w + x] = (std::uint32_t((x * 3 + y) & 255) << 16) |
                                       (std::uint32_t((y * 5) & 255) << 8) |
                                       std::uint32_t((x ^ y) & 255);
  return pixels;
}

JpegStrip Compress(const std::vector<std::uint32_t>& pixels, int w, int y0, int rows) {
  PrinterJpeg jpeg;
  JpegStrip strip;
  if (!jpeg.Start(w, rows, true)) return strip;
  for (int y = y0; y < y0 + rows; ++y)
    if (!jpeg.WriteRow(reinterpret_cast<const unsigned char*>(&pixels[std::size_t(y) * w])))
      return strip;
  strip.data = jpeg.Finish(&strip.size);
  return strip;
}

struct Strips {
  std::vector<JpegStrip> parts;
  ~Strips() {
    for (JpegStrip& s : parts) std::free(s.data);
  }
};

TEST(PrinterJpeg, StripsJoinIntoTheFileOfTheWholePicture) {
  // Strip heights as the printer picture's bands give them, the last one
  // short, and a picture of one strip.
  const struct {
    int width, height, stripRows;
  } cases[] = {{301, 1000, 128}, {64, 64, 64}, {1000, 200, 64}, {17, 500, 500}};
  for (const auto& c : cases) {
    const std::vector<std::uint32_t> pixels = Picture(c.width, c.height);
    Strips whole, strips;
    whole.parts.push_back(Compress(pixels, c.width, 0, c.height));
    ASSERT_NE(whole.parts[0].data, nullptr);
    for (int y = 0; y < c.height; y += c.stripRows) {
      strips.parts.push_back(Compress(pixels, c.width, y, std::min(c.stripRows, c.height - y)));
      ASSERT_NE(strips.parts.back().data, nullptr);
    }
    std::size_t size = 0;
    unsigned char* joined = JoinJpegStrips(strips.parts, &size);
    ASSERT_NE(joined, nullptr) << c.width << " x " << c.height;
    EXPECT_EQ(size, whole.parts[0].size) << c.width << " x " << c.height;
    EXPECT_TRUE(size == whole.parts[0].size && std::memcmp(joined, whole.parts[0].data, size) == 0)
        << c.width << " x " << c.height;
    std::free(joined);
  }
}

TEST(PrinterJpeg, StripsThatDoNotFitGiveNothing) {
  const std::vector<std::uint32_t> pixels = Picture(100, 300);
  std::size_t size = 0;
  {
    // A strip above another that is not whole eights of block rows: the
    // restart numbers would not follow on.
    Strips s;
    s.parts = {Compress(pixels, 100, 0, 40), Compress(pixels, 100, 40, 60)};
    EXPECT_EQ(JoinJpegStrips(s.parts, &size), nullptr);
  }
  {
    // Strips of different widths.
    const std::vector<std::uint32_t> narrow = Picture(50, 64);
    Strips s;
    s.parts = {Compress(pixels, 100, 0, 64), Compress(narrow, 50, 0, 64)};
    EXPECT_EQ(JoinJpegStrips(s.parts, &size), nullptr);
  }
  {
    // A JPEG without restart markers.
    PrinterJpeg plain;
    ASSERT_TRUE(plain.Start(100, 64));
    for (int y = 0; y < 64; ++y)
      plain.WriteRow(reinterpret_cast<const unsigned char*>(&pixels[std::size_t(y) * 100]));
    Strips s;
    s.parts.emplace_back();
    s.parts[0].data = plain.Finish(&s.parts[0].size);
    ASSERT_NE(s.parts[0].data, nullptr);
    EXPECT_EQ(JoinJpegStrips(s.parts, &size), nullptr);
  }
  {
    Strips s;
    s.parts.push_back(Compress(pixels, 100, 0, 64));
    // A strip cut short, and bytes that are no JPEG at all.
    JpegStrip& strip = s.parts[0];
    for (std::size_t cut : {std::size_t(1), std::size_t(20), strip.size / 2}) {
      JpegStrip shorter{strip.data, cut};
      EXPECT_EQ(JoinJpegStrips({shorter}, &size), nullptr) << cut;
    }
    std::vector<unsigned char> noise(500, 0xFF);
    EXPECT_EQ(JoinJpegStrips({JpegStrip{noise.data(), noise.size()}}, &size), nullptr);
    EXPECT_EQ(JoinJpegStrips({}, &size), nullptr);
  }
}

}  // namespace
}  // namespace zdtest
