// The display-free helpers: scale factors, pixel operations on images and
// the subtraction of object rectangles from a region.
#include "widgets/BitmapHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

namespace {

// One table row for both scale suites. what names the row, content is the picture size, box is the
// space to fill, the margins are taken from the box, and expected is the exact float result.
struct ScaleCase {
  const char* what;
  wxSize content;
  wxSize box;
  int marginX;
  int marginY;
  float expected;
};

// Lets gtest name a failing parameter by its description instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const ScaleCase& c) { return os << c.what; }

class FitScaleTest : public testing::TestWithParam<ScaleCase> {};
class CoverScaleTest : public testing::TestWithParam<ScaleCase> {};

// The comparison is exact, so each expected value is built as the same float ratio the function is
// expected to return.
TEST_P(FitScaleTest, ReturnsTheLargestFittingScale) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(FitScale(c.content, c.box, c.marginX, c.marginY), c.expected);
}

TEST_P(CoverScaleTest, ReturnsTheSmallestCoveringScale) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(CoverScale(c.content, c.box, c.marginX, c.marginY), c.expected);
}

// The rows show each margin taken from the box once: a 220×110 box with margins 20 and 10 leaves
// 200×100. In the rounding row, width first gives 50/100 = 0.5, and 61 × 0.5 = 30.5 rounds to 31,
// which exceeds 30. The height ratio 30/61 is taken instead. In the third row, height first gives
// 490/50 = 9.8, which makes the width 392, more than the usable 30. So 30/40 = 0.75 is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitScaleTest,
    testing::Values(
        ScaleCase{"wide content, width first fits", {100, 50}, {220, 110}, 20, 10, 2.0f},
        ScaleCase{"tall content, height first fits", {50, 100}, {500, 90}, 0, 0, 0.9f},
        ScaleCase{"height first too wide, width instead", {40, 50}, {50, 500}, 20, 10, 0.75f},
        ScaleCase{"content equals the usable box", {200, 100}, {220, 110}, 20, 10, 1.0f},
        ScaleCase{"scaled height 30.5 counts as 31",
                  {100, 61},
                  {50, 30},
                  0,
                  0,
                  static_cast<float>(30.0 / 61.0)},
        ScaleCase{"square content goes width first", {100, 100}, {50, 80}, 0, 0, 0.5f},
        ScaleCase{"empty content is not scaled", {0, 50}, {200, 200}, 0, 0, 1.0f},
        ScaleCase{"margins leave no box", {100, 50}, {20, 200}, 20, 10, 0.0f}));

// For covering, the smaller side leads. 300×100 needs 200/100 = 2 for its height, and the width of
// 600 then covers. In the rounding row, 0.5 makes the height 50.5 → 51, which reaches 51. In the
// row where width is too low, 200/100 = 2 leaves the height at 600, below 700, so 700/300 is
// taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverScaleTest,
    testing::Values(
        ScaleCase{"wide content, height first covers", {300, 100}, {200, 200}, 0, 0, 2.0f},
        ScaleCase{"tall content, width first covers", {100, 300}, {200, 200}, 0, 0, 2.0f},
        ScaleCase{"content equals the usable box", {200, 100}, {220, 110}, 20, 10, 1.0f},
        ScaleCase{"scaled height 50.5 counts as 51", {60, 101}, {30, 51}, 0, 0, 0.5f},
        ScaleCase{"width first too low, height instead",
                  {100, 300},
                  {200, 700},
                  0,
                  0,
                  static_cast<float>(700.0 / 300.0)},
        ScaleCase{"empty content is not scaled", {50, 0}, {200, 200}, 0, 0, 1.0f},
        ScaleCase{"margins leave no box", {100, 50}, {200, 10}, 0, 10, 0.0f}));

// wxImage(w, h, false) leaves the pixels uncleared, so every pixel is set explicitly afterwards.
wxImage Filled(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  wxImage image(w, h, false);
  image.SetRGB(wxRect(0, 0, w, h), r, g, b);
  return image;
}

std::tuple<int, int, int> Rgb(const wxImage& image, int x, int y) {
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Only exact white survives: 254 in one component, mid grey and black all become black. The mask
// colour does not protect a pixel, and the result carries neither a mask nor alpha.
TEST(MonochromeImage, KeepsOnlyPureWhiteWhite) {
  wxImage image = Filled(4, 1, 255, 255, 255);
  image.SetRGB(1, 0, 254, 255, 255);
  image.SetRGB(2, 0, 128, 128, 128);
  image.SetRGB(3, 0, 0, 0, 0);
  image.SetMaskColour(0, 0, 0);
  const wxImage mono = MonochromeImage(image);
  EXPECT_EQ(Rgb(mono, 0, 0), std::make_tuple(255, 255, 255));
  EXPECT_EQ(Rgb(mono, 1, 0), std::make_tuple(0, 0, 0));
  EXPECT_EQ(Rgb(mono, 2, 0), std::make_tuple(0, 0, 0));
  EXPECT_EQ(Rgb(mono, 3, 0), std::make_tuple(0, 0, 0));
  EXPECT_FALSE(mono.HasMask());
  EXPECT_FALSE(mono.HasAlpha());
}

// The 2×2 source lands at target (1, 1). Its top-left pixel gives 0xF0 & 0x3C = 0x30, 0x0F & 0x3C
// = 0x0C and 0xFF & 0x3C = 0x3C. The masked source pixel (1, 1) and the source pixel (1, 0), whose
// alpha is 100, must leave their target pixels unchanged.
TEST(AndImage, CombinesOnlyWhereTheSourceShows) {
  wxImage target = Filled(4, 4, 0xF0, 0x0F, 0xFF);
  wxImage source = Filled(2, 2, 0x3C, 0x3C, 0x3C);
  source.SetRGB(1, 1, 255, 0, 255);
  source.SetMaskColour(255, 0, 255);
  source.InitAlpha();  // turns the mask into alpha 0
  source.SetAlpha(1, 0, 100);
  AndImage(target, source, wxPoint(1, 1));
  EXPECT_EQ(Rgb(target, 1, 1), std::make_tuple(0x30, 0x0C, 0x3C));  // ANDed
  EXPECT_EQ(Rgb(target, 0, 0), std::make_tuple(0xF0, 0x0F, 0xFF));  // outside the source
  EXPECT_EQ(Rgb(target, 2, 2), std::make_tuple(0xF0, 0x0F, 0xFF));  // masked pixel
  EXPECT_EQ(Rgb(target, 2, 1), std::make_tuple(0xF0, 0x0F, 0xFF));  // mostly transparent
}

// At (-2, 1), the 4×4 source covers target columns -2..1 and rows 1..4, so only columns 0..1 of
// rows 1..2 change. (0, 0) lies above the source and (2, 2) lies right of it. The last call lies
// wholly outside and must not touch memory beyond the image.
TEST(AndImage, ClipsASourceBeyondTheTarget) {
  wxImage target = Filled(3, 3, 0xFF, 0xFF, 0xFF);
  const wxImage source = Filled(4, 4, 0x11, 0x22, 0x33);
  AndImage(target, source, wxPoint(-2, 1));
  EXPECT_EQ(Rgb(target, 0, 0), std::make_tuple(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(Rgb(target, 1, 2), std::make_tuple(0x11, 0x22, 0x33));
  EXPECT_EQ(Rgb(target, 2, 2), std::make_tuple(0xFF, 0xFF, 0xFF));
  AndImage(target, source, wxPoint(5, 5));  // wholly outside: nothing to do
}

// A picture with alpha from its pixels' colours (0xRRGGBB) and alphas, one
// row.
wxImage WithAlpha(const std::vector<std::uint32_t>& colours,
                  const std::vector<unsigned char>& alphas) {
  // The image is one row, one pixel per colour. Alphas repeat cyclically through i %
  // alphas.size(), so a short list such as {0} covers any width.
  wxImage image(int(colours.size()), 1, false);
  image.SetAlpha();
  for (std::size_t i = 0; i < colours.size(); ++i) {
    image.SetRGB(int(i), 0, colours[i] >> 16, colours[i] >> 8 & 0xFF, colours[i] & 0xFF);
    image.SetAlpha(int(i), 0, alphas[i % alphas.size()]);
  }
  return image;
}

// The colours the toolkit tries for a mask, in its order (from (1, 0, 0), red
// fastest, no component reaching 255), up to and without (r, g, b).
std::vector<std::uint32_t> ColoursBefore(unsigned r, unsigned g, unsigned b) {
  std::vector<std::uint32_t> colours;
  // key holds red in its low byte and blue in its high byte, so red counts fastest. Reaching 255
  // in red or green skips ahead, which carries into the next component, so those components run
  // only from 0 to 254. ColoursBefore(0, 1, 0) thus yields (1..254, 0, 0), 254 colours.
  // ColoursBefore(0, 0, 1) yields 255 × 255 − 1 colours, all except black.
  for (std::uint32_t key = 1; key != (b << 16 | g << 8 | r);) {
    colours.push_back((key & 0xFF) << 16 | (key >> 8 & 0xFF) << 8 | key >> 16);
    if ((++key & 0xFF) == 255) key += 1;
    if ((key >> 8 & 0xFF) == 255) key += 1 << 8;
  }
  return colours;
}

TEST(AlphaToMask, MasksAsTheToolkitDoes) {
  const struct {
    const char* what;
    std::vector<std::uint32_t> colours;
    std::vector<unsigned char> alphas;
  } cases[] = {
      {"the first colour free", {0x000000, 0x808080, 0xFFFFFF, 0x020000}, {0, 255, 40, 200}},
      {"the first colour used, by a hidden pixel", {0x010000, 0x030000}, {0, 255}},
      {"around the threshold", {0x10, 0x20, 0x30, 0x40}, {126, 127, 128, 129}},
      {"components of 255 are never taken", {0xFF0000, 0x00FF00, 0x0000FF, 0x010000}, {0}},
      {"the first row used", ColoursBefore(0, 1, 0), {0, 90, 255}},
      {"all colours of blue 0 used", ColoursBefore(0, 0, 1), {255, 3}},
      {"into the second plane", ColoursBefore(7, 3, 1), {10, 250}},
  };
  // Each case is checked against wxImage::ConvertAlphaToMask run on a copy. The return value, the
  // mask colour and the rewritten RGB bytes must all match, and the alpha channel must be gone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxImage ours = WithAlpha(c.colours, c.alphas);
    wxImage toolkit = ours.Copy();
    ASSERT_EQ(AlphaToMask(ours), toolkit.ConvertAlphaToMask());
    EXPECT_FALSE(ours.HasAlpha());
    ASSERT_TRUE(ours.HasMask());
    EXPECT_EQ(std::make_tuple(ours.GetMaskRed(), ours.GetMaskGreen(), ours.GetMaskBlue()),
              std::make_tuple(toolkit.GetMaskRed(), toolkit.GetMaskGreen(), toolkit.GetMaskBlue()));
    EXPECT_TRUE(
        std::equal(ours.GetData(), ours.GetData() + 3 * c.colours.size(), toolkit.GetData()));
  }
  // An image without alpha has nothing to convert: AlphaToMask must report false and add no mask.
  wxImage opaque = Filled(3, 2, 1, 2, 3);
  EXPECT_FALSE(AlphaToMask(opaque));
  EXPECT_FALSE(opaque.HasMask());
}

TEST(SmoothScaledImage, KeepsTheMaskEdgeSharpAndItsColourOut) {
  // Left half masked with magenta, right half blue.
  wxImage image = Filled(4, 4, 0, 0, 255);
  image.SetRGB(wxRect(0, 0, 2, 4), 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  // The sizes enlarge, shrink, and stretch unevenly.
  for (const wxSize size : {wxSize(8, 8), wxSize(2, 2), wxSize(3, 5)}) {
    // For each pixel, a nearest-pixel scale of the same masked image decides whether that pixel is
    // shown: magenta has red 255 and blue has red 0. Shown pixels must be fully opaque and exactly
    // blue, with no magenta blended in. Hidden pixels must have alpha 0.
    const wxImage scaled = SmoothScaledImage(image, size);
    ASSERT_TRUE(scaled.HasAlpha());
    const wxImage nearest = image.Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST);
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const bool shown = nearest.GetRed(x, y) == 0;
        EXPECT_EQ(scaled.GetAlpha(x, y), shown ? 255 : 0) << size.x << "x" << size.y;
        if (shown) {
          EXPECT_EQ(Rgb(scaled, x, y), std::make_tuple(0, 0, 255));
        }
      }
    }
  }
}

// A zero or negative dimension gives an invalid image from both scalers rather than an empty
// allocation.
TEST(SmoothScaledImage, RefusesAnEmptySize) {
  EXPECT_FALSE(SmoothScaledImage(Filled(4, 4, 1, 2, 3), wxSize(0, 3)).IsOk());
  EXPECT_FALSE(MonochromeScaledImage(Filled(4, 4, 1, 2, 3), wxSize(3, -1)).IsOk());
}

// A picture whose every pixel differs, a quarter of it masked.
wxImage Varied(int w, int h, bool masked) {
  // 30 * x is always even, so red never reaches 255. That means only the painted quarter can match
  // the magenta mask colour. With odd sizes, w / 2 rounds down, so the masked quarter is the
  // smaller one.
  wxImage image(w, h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetRGB(x, y, 30 * x % 256, 50 * y % 256, (x * y * 7) % 200);
  if (masked) {
    image.SetRGB(wxRect(0, 0, w / 2, h / 2), 255, 0, 255);
    image.SetMaskColour(255, 0, 255);
  }
  return image;
}

// The cases enlarge, shrink, stretch one axis each way and keep the size. Each tile is compared
// with the same area of the whole result, and the third tile runs past every scaled size, so its
// part must be clipped to the intersection.
TEST(StretchedPart, APartIsThatPartOfTheWholeStretchedPicture) {
  const struct {
    wxSize picture, scaled;
    bool masked;
  } cases[] = {{{7, 5}, {23, 17}, false}, {{7, 5}, {23, 17}, true},  {{40, 30}, {9, 7}, false},
               {{40, 30}, {9, 7}, true},  {{40, 3}, {11, 19}, true}, {{6, 6}, {6, 6}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.x << "x" << c.picture.y << " to " << c.scaled.x
                                    << "x" << c.scaled.y << (c.masked ? " masked" : ""));
    const wxImage picture = Varied(c.picture.x, c.picture.y, c.masked);
    const wxImage whole = StretchedPart(picture, c.scaled, wxRect(c.scaled));
    ASSERT_TRUE(whole.IsOk());
    ASSERT_EQ(whole.GetSize(), c.scaled);
    EXPECT_EQ(whole.HasAlpha(), c.masked);
    for (const wxRect tile : {wxRect(0, 0, 3, 2), wxRect(2, 3, 5, 4), wxRect(4, 1, 100, 100)}) {
      const wxImage part = StretchedPart(picture, c.scaled, tile);
      const wxRect inside = tile.Intersect(wxRect(c.scaled));
      ASSERT_EQ(part.GetSize(), inside.GetSize());
      for (int y = 0; y < inside.height; ++y)
        for (int x = 0; x < inside.width; ++x) {
          const int wx = inside.x + x, wy = inside.y + y;
          if (c.masked) {
            // Alpha must match exactly, and pixels that are hidden in the whole result have no
            // colour to compare.
            ASSERT_EQ(part.GetAlpha(x, y), whole.GetAlpha(wx, wy)) << wx << "," << wy;
            if (whole.GetAlpha(wx, wy) == 0) continue;
          }
          // Within rounding: each part is scaled from its own pixels.
          ASSERT_NEAR(part.GetRed(x, y), whole.GetRed(wx, wy), 2) << wx << "," << wy;
          ASSERT_NEAR(part.GetGreen(x, y), whole.GetGreen(wx, wy), 2) << wx << "," << wy;
          ASSERT_NEAR(part.GetBlue(x, y), whole.GetBlue(wx, wy), 2) << wx << "," << wy;
        }
    }
    // The mask stays an edge, where the source pixels under a scaled pixel
    // agree it is the nearest one's, and hidden pixels lend no colour.
    for (int y = 0; y < c.scaled.y && c.masked; ++y)
      for (int x = 0; x < c.scaled.x; ++x) {
        const unsigned char alpha = whole.GetAlpha(x, y);
        ASSERT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
        // u and v map the centre of a scaled pixel back to source coordinates. For 7 → 23, x = 0
        // gives 0.5 × 7 / 23 − 0.5 ≈ −0.35. The loops then visit the 4×4 source neighbourhood from
        // floor − 1 to floor + 2, clipped to the picture, and count how many of those pixels are
        // shown.
        const double u = (x + 0.5) * c.picture.x / c.scaled.x - 0.5;
        const double v = (y + 0.5) * c.picture.y / c.scaled.y - 0.5;
        int shownAround = 0, around = 0;
        for (int sy = int(std::floor(v)) - 1; sy <= int(std::floor(v)) + 2; ++sy)
          for (int sx = int(std::floor(u)) - 1; sx <= int(std::floor(u)) + 2; ++sx) {
            if (sx < 0 || sy < 0 || sx >= c.picture.x || sy >= c.picture.y) continue;
            ++around;
            shownAround += !picture.IsTransparent(sx, sy);
          }
        // Where the neighbourhood is uniform, the mask must follow it. Mixed neighbourhoods may go
        // either way, but only as 0 or 255.
        if (shownAround == 0) {
          EXPECT_EQ(alpha, 0) << x << "," << y;
        }
        if (shownAround == around) {
          EXPECT_EQ(alpha, 255) << x << "," << y;
        }
        if (alpha) {
          ASSERT_NE(Rgb(whole, x, y), std::make_tuple(255, 0, 255)) << x << "," << y;
        }
      }
  }
  // At its own size the picture comes back as it is.
  const wxImage picture = Varied(6, 6, false);
  const wxImage same = StretchedPart(picture, wxSize(6, 6), wxRect(0, 0, 6, 6));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Rgb(same, x, y), Rgb(picture, x, y));
}

// Each tile's cost must depend only on its own size, not on the scaled size. The left tile lies
// within the red half and the right tile within the blue half. A tile starting at x 40000 lies
// wholly outside and gives an invalid image, as does a zero scaled width.
TEST(StretchedPart, CostsThePartWhateverTheScaledSize) {
  // Left red, right blue, stretched to the largest object there is: the
  // corners of the far ends come out at once, each its own colour.
  wxImage picture = Filled(2, 1, 255, 0, 0);
  picture.SetRGB(1, 0, 0, 0, 255);
  const wxSize scaled(32767, 32767);
  const wxImage left = StretchedPart(picture, scaled, wxRect(0, 16000, 64, 64));
  const wxImage right = StretchedPart(picture, scaled, wxRect(32767 - 64, 0, 64, 64));
  ASSERT_EQ(left.GetSize(), wxSize(64, 64));
  EXPECT_EQ(Rgb(left, 10, 10), std::make_tuple(255, 0, 0));
  EXPECT_EQ(Rgb(right, 60, 60), std::make_tuple(0, 0, 255));
  EXPECT_FALSE(StretchedPart(picture, scaled, wxRect(40000, 0, 10, 10)).IsOk());
  EXPECT_FALSE(StretchedPart(picture, wxSize(0, 5), wxRect(0, 0, 10, 10)).IsOk());
}

// SmoothScaledImage's picture, the mask dropped first where it is not kept,
// in the 32-bit premultiplied form the skinned windows draw.
std::vector<std::uint32_t> ImagePixelsOf(wxImage image, const wxSize& size, bool keepMask) {
  // image is taken by value, so dropping the mask here leaves the caller's picture intact. The
  // buffer's stride equals the scaled width.
  if (!keepMask) image.SetMask(false);
  std::vector<std::uint32_t> pixels(std::size_t(size.x) * size.y);
  ImagePixels(SmoothScaledImage(image, size), true, pixels.data(), size.x);
  return pixels;
}

TEST(SmoothScaledPixels, WritesSmoothScaledImagesPicture) {
  const struct {
    wxSize picture, scaled;
  } cases[] = {{{40, 30}, {64, 48}}, {{40, 30}, {64, 25}}, {{40, 30}, {33, 61}},
               {{40, 30}, {40, 50}}, {{40, 30}, {20, 14}}, {{40, 30}, {40, 30}},
               {{7, 5}, {23, 17}},   {{3, 40}, {2, 90}},   {{8, 8}, {1, 16}}};
  // Every size pair is tried with and without a mask, and with the mask kept or dropped.
  for (const auto& c : cases)
    for (const bool masked : {false, true})
      for (const bool keepMask : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.picture.x << "x" << c.picture.y << " to " << c.scaled.x
                                        << "x" << c.scaled.y << (masked ? " masked" : "")
                                        << (keepMask ? " keeping the mask" : ""));
        const wxImage picture = Varied(c.picture.x, c.picture.y, masked);
        // Another stride than the width: the rows must land where they belong.
        const int stride = c.scaled.x + 3;
        // The buffer is prefilled with a sentinel so that writes past a row's width can be
        // detected.
        std::vector<std::uint32_t> ours(std::size_t(stride) * c.scaled.y, 0x12345678u);
        // Pixels are packed as alpha in the top byte and colour below it. The alpha byte must
        // equal the reference exactly, and each colour byte may differ from it by at most one.
        ASSERT_TRUE(SmoothScaledPixels(picture, c.scaled, keepMask, ours.data(), stride));
        const std::vector<std::uint32_t> image = ImagePixelsOf(picture, c.scaled, keepMask);
        int hidden = 0;
        for (int y = 0; y < c.scaled.y; ++y)
          for (int x = 0; x < c.scaled.x; ++x) {
            const std::uint32_t a = ours[std::size_t(y) * stride + x];
            const std::uint32_t b = image[std::size_t(y) * c.scaled.x + x];
            // The mask's edge exactly, the colours within one step.
            ASSERT_EQ(a >> 24, b >> 24) << x << "," << y;
            hidden += (a >> 24) == 0;
            for (int shift = 0; shift < 24; shift += 8)
              ASSERT_LE(std::abs(int(a >> shift & 255) - int(b >> shift & 255)), 1)
                  << x << "," << y;
          }
        // A mask thinner than half a scaled pixel may leave nothing hidden.
        if (!masked || !keepMask) {
          EXPECT_EQ(hidden, 0);
        }
        // The first padding pixel after each row must still hold the sentinel.
        for (int y = 0; y < c.scaled.y; ++y)
          ASSERT_EQ(ours[std::size_t(y) * stride + c.scaled.x], 0x12345678u) << "row " << y;
      }
}

TEST(SmoothScaledPixels, WritesNothingWithoutPicture) {
  // A null image or a zero scaled size must return false before writing, so every pixel keeps its
  // 7.
  std::vector<std::uint32_t> pixels(64 * 64, 7);
  EXPECT_FALSE(SmoothScaledPixels(wxImage(), wxSize(16, 16), true, pixels.data(), 64));
  EXPECT_FALSE(SmoothScaledPixels(Varied(8, 8, false), wxSize(0, 16), true, pixels.data(), 64));
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 7u), long(pixels.size()));
}

// Pixel 0 is opaque, giving 0xFF then C8 64 32 for 200, 100, 50. Pixel 1 at alpha 128 gives 200 ×
// 128 / 255 ≈ 100 = 0x64, 100 × 128 / 255 ≈ 50 = 0x32 and 50 × 128 / 255 ≈ 25 = 0x19. Pixel 2,
// alpha 0, becomes zero in every byte.
TEST(ImagePixels, PremultipliesAlphaAndHidesTheMask) {
  wxImage image = Filled(3, 1, 200, 100, 50);
  image.SetRGB(2, 0, 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  image.InitAlpha();  // turns the mask into alpha 0 there
  image.SetAlpha(1, 0, 128);
  std::uint32_t pixels[3];
  ImagePixels(image, true, pixels, 3);
  EXPECT_EQ(pixels[0], 0xFFC86432u);
  EXPECT_EQ(pixels[1], 0x80643219u);
  EXPECT_EQ(pixels[2], 0u);
  wxImage masked = Filled(2, 1, 1, 2, 3);
  masked.SetRGB(1, 0, 255, 0, 255);
  masked.SetMaskColour(255, 0, 255);
  // This image has a mask but no alpha. With true, the masked pixel is cleared to 0. With false,
  // the mask is ignored and magenta is written as an opaque pixel.
  ImagePixels(masked, true, pixels, 3);
  EXPECT_EQ(pixels[1], 0u);
  ImagePixels(masked, false, pixels, 3);
  EXPECT_EQ(pixels[0], 0xFF010203u);
  EXPECT_EQ(pixels[1], 0xFFFF00FFu);
}

// The input alternates cyan (0, 255, 255) with white. Cyan is not pure white, so it becomes black,
// and upscaling to 13×7 must not blend any grey in between.
TEST(MonochromeScaledImage, StaysTwoColoured) {
  wxImage image(5, 5, false);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) image.SetRGB(x, y, (x + y) % 2 ? 255 : 0, 255, 255);
  const wxImage scaled = MonochromeScaledImage(image, wxSize(13, 7));
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) colours.insert(Rgb(scaled, x, y));
  EXPECT_EQ(colours, (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}}));
}

// Objects, topmost first, and the part of an object at index `count` that stays visible.
class RegionMinusRects : public testing::Test {
 protected:
  // The object spans x 10..109 and y 10..59. The first rectangle above overlaps its top-left
  // corner up to x 29 and y 29. The second overlaps its bottom-right corner from x 100 and y 50.
  const wxRegion object{wxRect(10, 10, 100, 50)};
  const std::vector<wxRect> above{wxRect(0, 0, 30, 30), wxRect(100, 50, 40, 40)};
};

TEST_F(RegionMinusRects, CountZeroLeavesTheRegion) {
  const wxRegion result = RegionMinusWindows(object, above, 0);
  EXPECT_EQ(result.GetBox(), wxRect(10, 10, 100, 50));
  EXPECT_TRUE(result.Contains(10, 10));
}

// The second rectangle ends at x 9 and y 9, just touching the object's corner, so nothing is
// removed. Xor with the object being empty proves the result is unchanged.
TEST_F(RegionMinusRects, RectanglesOutsideLeaveTheRegion) {
  const std::vector<wxRect> outside{wxRect(200, 200, 10, 10), wxRect(0, 0, 10, 10)};
  wxRegion result = RegionMinusWindows(object, outside, 2);
  result.Xor(object);
  EXPECT_TRUE(result.IsEmpty());
}

// (30, 15) lies one pixel past the first rectangle's right edge, so it must stay visible.
TEST_F(RegionMinusRects, RectanglesAboveAreRemoved) {
  const wxRegion result = RegionMinusWindows(object, above, 2);
  EXPECT_EQ(result.Contains(15, 15), wxOutRegion);
  EXPECT_EQ(result.Contains(105, 55), wxOutRegion);
  EXPECT_EQ(result.Contains(30, 15), wxInRegion);
  EXPECT_EQ(result.Contains(60, 40), wxInRegion);
}

// A count above the list size acts as the whole list, a negative count acts as zero, and an empty
// region stays empty.
TEST_F(RegionMinusRects, CountIsClampedToTheList) {
  wxRegion all = RegionMinusWindows(object, above, 5);
  all.Xor(RegionMinusWindows(object, above, 2));
  EXPECT_TRUE(all.IsEmpty());
  EXPECT_EQ(RegionMinusWindows(object, above, -1).GetBox(), wxRect(10, 10, 100, 50));
  EXPECT_TRUE(RegionMinusWindows(wxRegion(), above, 2).IsEmpty());
}

}  // namespace
