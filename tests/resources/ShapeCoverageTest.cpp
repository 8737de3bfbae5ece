// Which masks the screen draws as discs, and the coverage it draws: the
// disc's shapes (with and without a hole, cut flat by the picture as the
// business-card disc is) are found with their radii; rectangles, rounded
// rectangles and discs off the centre are not, and keep their mask.
#include "canvas/ShapeCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A one-bit mask: white where inside(x, y) holds for the pixel's centre.
wxImage Mask(const wxSize& size, const std::function<bool(double, double)>& inside) {
  wxImage mask(size, false);
  unsigned char* p = mask.GetData();
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x, p += 3)
      p[0] = p[1] = p[2] = inside(x + 0.5, y + 0.5) ? 255 : 0;
  return mask;
}

// A disc of radius r with a hole of radius hole around (cx, cy).
std::function<bool(double, double)> Ring(double cx, double cy, double r, double hole) {
  return [=](double x, double y) {
    const double d = std::hypot(x - cx, y - cy);
    return d <= r && d >= hole;
  };
}

}  // namespace

TEST(FindDisc, FindsTheDiscsOfTheLabelShapes) {
  const struct {
    const char* what;
    wxSize size;
    double r, hole;
  } rows[] = {
      {"CD, small hole", {710, 710}, 355, 50},
      {"CD, large hole", {710, 710}, 355, 120},
      {"mini CD", {465, 465}, 232.5, 34},
      {"no hole", {300, 300}, 150, 0},
      {"cut flat at top and bottom", {463, 364}, 231.5, 34},
  };
  for (const auto& row : rows) {
    const wxImage mask = Mask(row.size, Ring(row.size.x / 2.0, row.size.y / 2.0, row.r, row.hole));
    DiscShape disc;
    ASSERT_TRUE(FindDisc(mask, disc)) << row.what;
    EXPECT_NEAR(disc.outer, row.r, 0.5) << row.what;
    EXPECT_NEAR(disc.hole, row.hole, 0.5) << row.what;
  }
}

TEST(FindDisc, OtherShapesAreNotDiscs) {
  const wxSize size(400, 300);
  const struct {
    const char* what;
    std::function<bool(double, double)> inside;
  } rows[] = {
      {"the whole picture", [](double, double) { return true; }},
      {"a frame cut off the left", [](double x, double) { return x >= 20; }},
      {"a rounded rectangle",
       [](double x, double y) {
         const double r = 30, dx = std::max({r - x, 0.0, x - (400 - r)}),
                      dy = std::max({r - y, 0.0, y - (300 - r)});
         return dx * dx + dy * dy <= r * r;
       }},
      {"a disc off the centre", Ring(170, 150, 120, 0)},
      {"an ellipse",
       [](double x, double y) {
         return std::pow((x - 200) / 200, 2) + std::pow((y - 150) / 150, 2) <= 1;
       }},
      {"nothing", [](double, double) { return false; }},
  };
  for (const auto& row : rows) {
    DiscShape disc;
    EXPECT_FALSE(FindDisc(Mask(size, row.inside), disc)) << row.what;
  }
  DiscShape disc;
  EXPECT_FALSE(FindDisc(wxImage(), disc));
}

TEST(ShapeCoverage, ShadesADiscsOutlineFromItsCircle) {
  // A 710-pixel disc shown at 778 pixels: its top row, where the mask runs
  // straight for tens of pixels, fades from the middle outwards.
  const wxImage mask = Mask(wxSize(710, 710), Ring(355, 355, 355, 50));
  const wxImage coverage = ShapeCoverage(mask, wxSize(778, 778));
  ASSERT_TRUE(coverage.IsOk());
  ASSERT_EQ(coverage.GetSize(), wxSize(778, 778));
  const double r = 389;
  for (int x = 389; x < 389 + 30; ++x) {
    // The true share of the pixel (x, 0) inside the circle, by its centre's
    // distance from the outline.
    const double d = std::hypot(x + 0.5 - 389, 0.5 - 389);
    const double expected = std::clamp(r - d + 0.5, 0.0, 1.0) * 255;
    EXPECT_NEAR(coverage.GetRed(x, 0), expected, 3) << "column " << x;
  }
  EXPECT_EQ(coverage.GetRed(389, 389), 0);    // the hole
  EXPECT_EQ(coverage.GetRed(389, 200), 255);  // the label
  EXPECT_EQ(coverage.GetRed(0, 0), 0);        // the corner
}

TEST(ShapeCoverage, KeepsAnyOtherMaskSmoothlyScaled) {
  const wxImage mask = Mask(wxSize(100, 50), [](double x, double) { return x >= 20; });
  const wxImage coverage = ShapeCoverage(mask, wxSize(200, 100));
  ASSERT_TRUE(coverage.IsOk());
  EXPECT_EQ(coverage.GetRed(10, 50), 0);
  EXPECT_EQ(coverage.GetRed(150, 50), 255);
  EXPECT_FALSE(ShapeCoverage(mask, wxSize(0, 10)).IsOk());
  EXPECT_FALSE(ShapeCoverage(wxImage(), wxSize(10, 10)).IsOk());
}

TEST(ShapeCoverage, EveryPixelHasItsShareOfTheRing) {
  // Whole images against each pixel's share by its centre's distance from
  // both circles: shrunk (the outline spans less than a pixel), enlarged,
  // tiny, with a hole and without.
  const struct {
    int mask, hole, shown;
  } rows[] = {{710, 50, 778}, {710, 50, 203}, {710, 0, 455}, {200, 30, 9}, {64, 0, 3}};
  for (const auto& row : rows) {
    const wxImage mask = Mask(wxSize(row.mask, row.mask),
                              Ring(row.mask / 2.0, row.mask / 2.0, row.mask / 2.0, row.hole));
    DiscShape disc;
    ASSERT_TRUE(FindDisc(mask, disc)) << row.mask;
    const wxImage coverage = ShapeCoverage(mask, wxSize(row.shown, row.shown));
    ASSERT_TRUE(coverage.IsOk());
    const double f = double(row.mask) / row.shown, perPixel = 1 / f, c = row.mask / 2.0;
    int wrong = 0;
    for (int y = 0; y < row.shown; ++y)
      for (int x = 0; x < row.shown; ++x) {
        const double d = std::hypot((x + 0.5) * f - c, (y + 0.5) * f - c);
        double share = std::clamp((disc.outer - d) * perPixel + 0.5, 0.0, 1.0);
        if (disc.hole > 0) share *= std::clamp((d - disc.hole) * perPixel + 0.5, 0.0, 1.0);
        if (std::abs(coverage.GetRed(x, y) - share * 255) > 0.5) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << row.mask << " shown at " << row.shown;
  }
}

namespace {

// How far p lies from the rounded rectangle's outline (w x h, corner radius
// r), in pixels.
double FromRoundedRectangle(const wxRealPoint& p, double w, double h, double r) {
  const double dx = std::max({r - p.x, 0.0, p.x - (w - r)});
  const double dy = std::max({r - p.y, 0.0, p.y - (h - r)});
  if (dx > 0 && dy > 0) return std::abs(std::hypot(dx, dy) - r);
  return std::min({std::abs(p.x), std::abs(p.y), std::abs(w - p.x), std::abs(h - p.y)});
}

}  // namespace

TEST(ShapePath, ADiscIsItsCirclesThroughTheMiddleRowsEdges) {
  // The business-card disc is cut flat by its picture; its circle passes
  // where the middle row ends, as do the hole's.
  const wxImage mask = Mask(wxSize(463, 364), Ring(231.5, 182, 231.5, 34));
  const ShapePath path = TraceShapePath(mask);
  ASSERT_TRUE(path.isDisc);
  EXPECT_NEAR(path.disc.outer, 231.5, 0.01);
  int holeStart = 231;
  while (mask.GetRed(holeStart - 1, 182) != 255) --holeStart;
  EXPECT_NEAR(path.disc.hole, 231.5 - holeStart, 0.01);
  // At four times the mask, as at 600 dpi: the two circles about the
  // picture's centre, cut by the picture.
  const DeviceOutline shown = OutlineAtSize(path, mask.GetSize() * 4);
  EXPECT_TRUE(shown.rings.empty());
  EXPECT_EQ(shown.size, mask.GetSize() * 4);
  ASSERT_EQ(shown.ellipses.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const double r = 4 * (i == 0 ? path.disc.outer : path.disc.hole);
    EXPECT_EQ(shown.ellipses[i].centre, wxRealPoint(926, 728));
    EXPECT_NEAR(shown.ellipses[i].rx, r, 1e-9);
    EXPECT_NEAR(shown.ellipses[i].ry, r, 1e-9);
    // Where a device clips by region: its points on the circle, within the
    // picture, no chord straying by a twentieth of a pixel.
    const std::vector<wxRealPoint> ring = EllipsePoints(shown.ellipses[i], shown.size);
    ASSERT_GE(ring.size(), 16u);
    for (const wxRealPoint& p : ring) {
      ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= 4 * 463 && p.y <= 4 * 364);
      if (p.x > 0 && p.y > 0 && p.x < 4 * 463 && p.y < 4 * 364) {
        ASSERT_NEAR(std::hypot(p.x - 926, p.y - 728), r, 1e-6);
      }
    }
    const double a =
        2 * std::asin(std::hypot(ring[1].x - ring[0].x, ring[1].y - ring[0].y) / (2 * r));
    EXPECT_LE(r * (1 - std::cos(a / 2)), 0.05);
  }
  for (const DeviceOutline& none :
       {OutlineAtSize(path, wxSize(0, 4)), OutlineAtSize(TraceShapePath(wxImage()), wxSize(4, 4))})
    EXPECT_TRUE(none.rings.empty() && none.ellipses.empty());
}

TEST(ShapePath, OtherShapesAreTracedAndKeepTheirStraightEdgesAndCorners) {
  // A rectangle that fills its picture is its four corners.
  const ShapePath whole =
      TraceShapePath(Mask(wxSize(100, 50), [](double, double) { return true; }));
  ASSERT_FALSE(whole.isDisc);
  ASSERT_EQ(whole.traced.size(), 1u);
  std::vector<wxRealPoint> corners = whole.traced[0];
  std::sort(corners.begin(), corners.end(), [](const wxRealPoint& a, const wxRealPoint& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  EXPECT_EQ(corners, (std::vector<wxRealPoint>{{0, 0}, {0, 50}, {100, 0}, {100, 50}}));

  // A rounded rectangle with a hole: two rings, every point within a little
  // more than half a pixel of the true outlines, the straight edges where
  // the mask has them.
  const double w = 300, h = 200, r = 30;
  const auto shape = [&](double x, double y) {
    const double dx = std::max({r - x, 0.0, x - (w - r)}), dy = std::max({r - y, 0.0, y - (h - r)});
    return dx * dx + dy * dy <= r * r && std::hypot(x - 150, y - 100) >= 25;
  };
  const ShapePath traced = TraceShapePath(Mask(wxSize(300, 200), shape));
  ASSERT_FALSE(traced.isDisc);
  ASSERT_EQ(traced.traced.size(), 2u);
  int onTheLeftEdge = 0;
  for (const OutlineRing& ring : traced.traced)
    for (const wxRealPoint& p : ring) {
      const double fromHole = std::abs(std::hypot(p.x - 150, p.y - 100) - 25);
      EXPECT_LT(std::min(FromRoundedRectangle(p, w, h, r), fromHole), 0.6) << p.x << ", " << p.y;
      onTheLeftEdge += p.x == 0;
    }
  EXPECT_EQ(onTheLeftEdge, 2) << "the left edge is one straight line";
}
