// The picture scaler against what a smooth scaling must give: the picture at
// its own size, flat colours kept flat, parts that meet without seams, the
// hidden pixels lending no colour, and a part of a scaled size far beyond
// what could be held costing only the part.
#include "platform/PictureScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A picture whose every pixel differs, smoothly enough that scaling it has
// a right answer to compare with.
wxImage Gradient(int w, int h) {
  wxImage image(w, h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.SetRGB(x, y, 255 * x / std::max(1, w - 1), 255 * y / std::max(1, h - 1),
                   (x + y) % 2 ? 100 : 110);
  return image;
}

int Channel(std::uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

std::vector<std::uint32_t> Scaled(const wxImage& image, const wxSize& scaled, const wxRect& part,
                                  bool keepMask = true) {
  std::vector<std::uint32_t> pixels(std::size_t(part.width) * part.height, 0xDEADBEEF);
  EXPECT_TRUE(ScalePart(SourceOf(image, keepMask), scaled, part, pixels.data(), part.width));
  return pixels;
}

TEST(PictureScaler, AtItsOwnSizeThePictureComesBackAsItIs) {
  const wxImage picture = Gradient(37, 23);
  const std::vector<std::uint32_t> same = Scaled(picture, picture.GetSize(), wxRect(0, 0, 37, 23));
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      const std::uint32_t p = same[std::size_t(y) * 37 + x];
      ASSERT_EQ(Channel(p, 24), 255);
      ASSERT_EQ(Channel(p, 16), picture.GetRed(x, y)) << x << "," << y;
      ASSERT_EQ(Channel(p, 8), picture.GetGreen(x, y));
      ASSERT_EQ(Channel(p, 0), picture.GetBlue(x, y));
    }
}

TEST(PictureScaler, FollowsTheGradientAtEveryScale) {
  // Enlarged, slightly and strongly shrunk, and unevenly: every pixel is
  // where the gradient puts its centre, within a few levels.
  const wxImage picture = Gradient(400, 300);
  for (const wxSize scaled :
       {wxSize(1111, 777), wxSize(350, 290), wxSize(97, 61), wxSize(13, 900), wxSize(3000, 7)}) {
    SCOPED_TRACE(testing::Message() << scaled.x << "x" << scaled.y);
    const std::vector<std::uint32_t> pixels = Scaled(picture, scaled, wxRect(scaled));
    for (int y = 0; y < scaled.y; ++y)
      for (int x = 0; x < scaled.x; ++x) {
        const double u = std::clamp((x + 0.5) * 400 / scaled.x - 0.5, 0.0, 399.0);
        const double v = std::clamp((y + 0.5) * 300 / scaled.y - 0.5, 0.0, 299.0);
        const std::uint32_t p = pixels[std::size_t(y) * scaled.x + x];
        ASSERT_NEAR(Channel(p, 16), u * 255 / 399, 4) << x << "," << y;
        ASSERT_NEAR(Channel(p, 8), v * 255 / 299, 4) << x << "," << y;
        ASSERT_NEAR(Channel(p, 0), 105, 6) << x << "," << y;
      }
  }
}

TEST(PictureScaler, PartsMeetWithoutSeams) {
  const wxImage picture = Gradient(300, 200);
  for (const wxSize scaled : {wxSize(1000, 700), wxSize(90, 61), wxSize(9000, 150)}) {
    SCOPED_TRACE(testing::Message() << scaled.x << "x" << scaled.y);
    const std::vector<std::uint32_t> whole = Scaled(picture, scaled, wxRect(scaled));
    for (const wxRect part : {wxRect(0, 0, 31, 17), wxRect(40, 33, 45, 20),
                              wxRect(scaled.x - 29, scaled.y - 11, 29, 11)}) {
      const std::vector<std::uint32_t> piece = Scaled(picture, scaled, part);
      for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
          const std::uint32_t a = piece[std::size_t(y) * part.width + x];
          const std::uint32_t b = whole[std::size_t(part.y + y) * scaled.x + part.x + x];
          for (int shift : {0, 8, 16, 24})
            ASSERT_NEAR(Channel(a, shift), Channel(b, shift), 1) << part.x + x << "," << part.y + y;
        }
    }
  }
}

TEST(PictureScaler, ALargePictureScalesAlikeWhicheverWayItIsRead) {
  // Large enough to be shared among threads, and grainy, so that every sum
  // counts. The whole part (rows shared among threads), the same rows a few
  // at a time (each on the caller's thread), and the picture with an alpha
  // channel that shows everything (the averaging that weighs each pixel)
  // all give the same pixels (the filter's weights are whole 128ths, which
  // on a grain of full contrast can make two levels of difference where a
  // piece starts).
  wxImage grain(1501, 1203, false);
  unsigned seed = 7;
  for (unsigned char *p = grain.GetData(), *end = p + 1501 * 1203 * 3; p < end; ++p) {
    seed = seed * 1103515245u + 12345u;
    *p = static_cast<unsigned char>(seed >> 23);
  }
  wxImage shown = grain.Copy();
  shown.SetAlpha();
  std::fill(shown.GetAlpha(), shown.GetAlpha() + 1501 * 1203, 255);
  for (const wxSize scaled : {wxSize(500, 401), wxSize(997, 640), wxSize(3000, 2406)}) {
    SCOPED_TRACE(testing::Message() << scaled.x << "x" << scaled.y);
    const std::vector<std::uint32_t> whole = Scaled(grain, scaled, wxRect(scaled));
    const std::vector<std::uint32_t> weighed = Scaled(shown, scaled, wxRect(scaled));
    std::vector<std::uint32_t> rows(whole.size());
    for (int y = 0; y < scaled.y; y += 5) {
      const wxRect strip(0, y, scaled.x, std::min(5, scaled.y - y));
      ASSERT_TRUE(ScalePart(SourceOf(grain, false), scaled, strip,
                            rows.data() + std::size_t(y) * scaled.x, scaled.x));
    }
    for (std::size_t i = 0; i < whole.size(); ++i)
      for (int shift : {0, 8, 16, 24}) {
        ASSERT_NEAR(Channel(rows[i], shift), Channel(whole[i], shift), 2) << i;
        ASSERT_NEAR(Channel(weighed[i], shift), Channel(whole[i], shift), 1) << i;
      }
  }
}

TEST(PictureScaler, ASlightShrinkingIsTwoBilinearSamplesEachWay) {
  // Shrunk by less than 1.5 one way or both, each pixel is the mean of two
  // bilinear samples a pixel each way (one where it does not shrink). On a
  // grain of full contrast a tap on the wrong pixel or a weight on the
  // wrong tap is tens of levels off; the filter's whole 128ths make up to
  // two and a half.
  wxImage grain(301, 203, false);
  unsigned seed = 11;
  for (unsigned char *p = grain.GetData(), *end = p + 301 * 203 * 3; p < end; ++p) {
    seed = seed * 1103515245u + 12345u;
    *p = static_cast<unsigned char>(seed >> 23);
  }
  const auto bilinear = [&](double u, double v, int c) {
    u = std::clamp(u, 0.0, 300.0);
    v = std::clamp(v, 0.0, 202.0);
    const int x = std::min(int(u), 299), y = std::min(int(v), 201);
    const double a = u - x, b = v - y;
    const auto at = [&](int px, int py) { return grain.GetData()[(py * 301 + px) * 3 + c]; };
    return (at(x, y) * (1 - a) + at(x + 1, y) * a) * (1 - b) +
           (at(x, y + 1) * (1 - a) + at(x + 1, y + 1) * a) * b;
  };
  for (const wxSize scaled : {wxSize(240, 170), wxSize(280, 203), wxSize(250, 400)}) {
    SCOPED_TRACE(testing::Message() << scaled.x << "x" << scaled.y);
    const std::vector<std::uint32_t> pixels = Scaled(grain, scaled, wxRect(scaled));
    const double fx = 301.0 / scaled.x, fy = 203.0 / scaled.y;
    const int nx = fx > 1 ? 2 : 1, ny = fy > 1 ? 2 : 1;
    for (int y = 0; y < scaled.y; ++y)
      for (int x = 0; x < scaled.x; ++x)
        for (int c = 0; c < 3; ++c) {
          double mean = 0;
          for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j)
              mean += bilinear((x * nx + i + 0.5) * fx / nx - 0.5,
                               (y * ny + j + 0.5) * fy / ny - 0.5, c);
          mean /= nx * ny;
          const std::uint32_t p = pixels[std::size_t(y) * scaled.x + x];
          ASSERT_NEAR(Channel(p, 16 - 8 * c), mean, 3) << x << "," << y << " channel " << c;
        }
  }
}

TEST(PictureScaler, HiddenPixelsLendNoColour) {
  // Left half hidden magenta (as a mask colour or as alpha), right half blue.
  wxImage masked(8, 4, false);
  masked.SetRGB(wxRect(0, 0, 8, 4), 0, 0, 255);
  masked.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 255);
  masked.SetMaskColour(255, 0, 255);
  wxImage alpha = masked.Copy();
  alpha.SetMask(false);
  alpha.SetAlpha();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) alpha.SetAlpha(x, y, x < 4 ? 0 : 255);
  for (const wxImage& picture : {masked, alpha})
    for (const wxSize scaled : {wxSize(64, 8), wxSize(3, 2), wxSize(13, 5)}) {
      const wxImage out = ScaledPartImage(picture, scaled, wxRect(scaled), true);
      ASSERT_TRUE(out.HasAlpha());
      for (int y = 0; y < scaled.y; ++y) {
        EXPECT_EQ(out.GetAlpha(0, y), 0);
        EXPECT_GT(out.GetAlpha(scaled.x - 1, y), 200);
        for (int x = 0; x < scaled.x; ++x)
          if (out.GetAlpha(x, y) > 0) {
            EXPECT_EQ(out.GetRed(x, y), 0) << x << "," << y;
            EXPECT_EQ(out.GetBlue(x, y), 255) << x << "," << y;
          }
      }
    }
  // Without keepMask the mask colour is a colour like any other.
  const wxImage opaque = ScaledPartImage(masked, wxSize(16, 8), wxRect(0, 0, 16, 8), false);
  EXPECT_FALSE(opaque.HasAlpha());
  EXPECT_EQ(opaque.GetRed(0, 0), 255);
}

TEST(PictureScaler, APartCostsThePartWhateverTheScaledSize) {
  // Thin pictures covering a label: scaled, each is millions of pixels long.
  struct Case {
    wxSize picture, scaled;
    wxRect part;
  } const cases[] = {{{16384, 1}, {9830400, 600}, {4915000, 0, 600, 600}},
                     {{1, 16384}, {600, 9830400}, {0, 4915000, 600, 600}},
                     {{16384, 16}, {614400, 600}, {0, 0, 600, 600}},
                     {{2, 1}, {2000000000, 1000000000}, {1999999000, 999999000, 1000, 1000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.x << "x" << c.picture.y);
    const wxImage picture = Gradient(c.picture.x, c.picture.y);
    const wxImage out = ScaledPartImage(picture, c.scaled, c.part, true);
    ASSERT_EQ(out.GetSize(), c.part.GetSize());
    // The part's colour is the gradient's under it.
    const auto at = [](double scaledAt, int pictureSize, double scaled) {
      const double u = (scaledAt + 0.5) * pictureSize / scaled - 0.5;
      return pictureSize > 1 ? std::clamp(u, 0.0, pictureSize - 1.0) * 255 / (pictureSize - 1)
                             : 0.0;
    };
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(c.part.width / 2, c.part.height / 2),
                            wxPoint(c.part.width - 1, c.part.height - 1)}) {
      EXPECT_NEAR(out.GetRed(p.x, p.y), at(double(c.part.x) + p.x, c.picture.x, c.scaled.x), 4);
      EXPECT_NEAR(out.GetGreen(p.x, p.y), at(double(c.part.y) + p.y, c.picture.y, c.scaled.y), 4);
    }
  }
  const wxImage picture = Gradient(4, 4);
  std::uint32_t pixel = 0;
  EXPECT_FALSE(ScalePart(SourceOf(picture, true), wxSize(10, 10), wxRect(20, 0, 5, 5), &pixel, 5));
  EXPECT_FALSE(ScalePart(SourceOf(picture, true), wxSize(0, 10), wxRect(0, 0, 5, 5), &pixel, 5));
  EXPECT_FALSE(ScalePart(SourceOf(wxImage(), true), wxSize(10, 10), wxRect(0, 0, 5, 5), &pixel, 5));
}

}  // namespace
