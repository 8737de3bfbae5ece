// The helpers that need the toolkit's bitmaps and windows.
#include "tests/support/WxTest.h"
#include "tests/widgets/TestPictures.h"
#include "widgets/BitmapHelpers.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include <set>
#include <tuple>

namespace {

using zdtest::MaskedPicture;
using zdtest::SolidPicture;
using zdtest::SplitPicture;

wxColour Pixel(const wxBitmap& bitmap, int x, int y) {
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A 3×3 picture at half size gives 1.5 per side, which the test expects to round up to 2×2. A
// solid picture has no mask, so the copy must not gain one.
TEST(ScaleBitmap, RoundsTheSizeHalvesUp) {
  const auto scaled = ScaleBitmap(SolidPicture(wxSize(3, 3), *wxRED), 0.5f, 0.5f);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->GetSize(), wxSize(2, 2));
  EXPECT_EQ(Pixel(*scaled, 1, 1), *wxRED);
  EXPECT_FALSE(scaled->GetMask());
}

// Each call must give an empty result: a null bitmap, a width of 3 × 0.1 = 0.3 that rounds to zero
// columns, and a negative factor.
TEST(ScaleBitmap, GivesNullForNothingToScale) {
  EXPECT_FALSE(ScaleBitmap(wxNullBitmap, 2.0f, 2.0f));
  EXPECT_FALSE(ScaleBitmap(SolidPicture(wxSize(3, 3), *wxRED), 0.1f, 1.0f));
  EXPECT_FALSE(ScaleBitmap(SolidPicture(wxSize(3, 3), *wxRED), 1.0f, -2.0f));
}

// The 8×2 picture becomes 32×2. The ends keep their pure colours, while column 16 at the seam must
// be a blend of the two, which a nearest-pixel scale would not give.
TEST(ScaleBitmap, SmoothsColourPictures) {
  const auto scaled = ScaleBitmap(SplitPicture(wxSize(8, 2), *wxRED, *wxBLUE), 4.0f, 1.0f);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(Pixel(*scaled, 0, 0), *wxRED);
  EXPECT_EQ(Pixel(*scaled, 31, 0), *wxBLUE);
  const wxColour middle = Pixel(*scaled, 16, 0);
  EXPECT_NE(middle, *wxRED);
  EXPECT_NE(middle, *wxBLUE);
}

TEST(ScaleBitmap, KeepsAOneBitMaskTwoColoured) {
  wxImage checker(5, 5, false);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const unsigned char v = (x + y) % 2 ? 255 : 0;
      checker.SetRGB(x, y, v, v, v);
    }
  const wxBitmap mask(checker, 1);
  const auto scaled = ScaleBitmap(mask, 1.7f, 2.5f);
  ASSERT_TRUE(scaled);
  ASSERT_EQ(scaled->GetSize(), wxSize(9, 13));
  EXPECT_EQ(scaled->GetDepth(), 1);
  const wxImage pixels = scaled->ConvertToImage();
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 9; ++x)
      colours.insert({pixels.GetRed(x, y), pixels.GetGreen(x, y), pixels.GetBlue(x, y)});
  EXPECT_EQ(colours, (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}}));
}

// The four expected points show that the rectangle given to MaskedPicture is the hidden part.
// first shows red on its left half and second shows blue on its top half. Where both are hidden,
// the green target stays.
TEST(ComposeMasked, PutsSecondOverFirstOverTheTarget) {
  wxBitmap target = SolidPicture(wxSize(10, 10), *wxGREEN);
  const wxBitmap first = MaskedPicture(wxSize(10, 10), *wxRED, wxRect(5, 0, 5, 10));
  const wxBitmap second = MaskedPicture(wxSize(10, 10), *wxBLUE, wxRect(0, 5, 10, 5));
  ComposeMasked(first, second, target, wxCOPY);
  EXPECT_EQ(Pixel(target, 2, 2), *wxBLUE);
  EXPECT_EQ(Pixel(target, 7, 2), *wxBLUE);
  EXPECT_EQ(Pixel(target, 2, 7), *wxRED);
  EXPECT_EQ(Pixel(target, 7, 7), *wxGREEN);  // both transparent
}

// With a null second picture, only first is combined. Its shown left half ANDs into white and
// gives the colour itself, and its hidden right half leaves the white untouched.
TEST(ComposeMasked, AndsThroughTheMask) {
  wxBitmap target = SolidPicture(wxSize(4, 4), *wxWHITE);
  const wxBitmap first =
      MaskedPicture(wxSize(4, 4), wxColour(0x0F, 0xF0, 0x3C), wxRect(2, 0, 2, 4));
  ComposeMasked(first, wxNullBitmap, target, wxAND);
  EXPECT_EQ(Pixel(target, 0, 0), wxColour(0x0F, 0xF0, 0x3C));
  EXPECT_EQ(Pixel(target, 3, 0), *wxWHITE);
}

// Both halves of the split picture must take the new colour, so the test checks opposite corners.
TEST(FillBitmap, ColoursEveryPixel) {
  wxBitmap bitmap = SplitPicture(wxSize(6, 3), *wxRED, *wxBLUE);
  FillBitmap(bitmap, wxColour(12, 34, 56));
  EXPECT_EQ(Pixel(bitmap, 0, 0), wxColour(12, 34, 56));
  EXPECT_EQ(Pixel(bitmap, 5, 2), wxColour(12, 34, 56));
  wxBitmap invalid;
  FillBitmap(invalid, *wxRED);  // nothing to fill, no assert
}

// The frame is a top-level window that owns parent and below, so destroying it in TearDown removes
// both children too. below sits at (100, 10), 40×30, inside parent.
class WindowRegions : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "regions", wxPoint(0, 0), wxSize(300, 200));
    parent = new wxWindow(frame, wxID_ANY);
    below = new wxWindow(parent, wxID_ANY, wxPoint(100, 10), wxSize(40, 30));
  }
  void TearDown() override { frame->Destroy(); }

  wxFrame* frame = nullptr;
  wxWindow* parent = nullptr;
  wxWindow* below = nullptr;
};

TEST_F(WindowRegions, RefreshRegionRepaintsAtOnce) {
  wxRegion painted;
  int paints = 0;
  // The handler builds a wxPaintDC, as wxWidgets paint handlers must, and records the update
  // region in below's client coordinates.
  below->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(below);
    painted = below->GetUpdateRegion();
    ++paints;
  });
  frame->Show();
  zdtest::Pump(100);
  // The paints caused by first showing the frame are discarded, so the count below holds only what
  // RefreshRegion caused.
  paints = 0;
  wxRegion region(wxRect(2, 2, 5, 5));
  region.Union(wxRect(20, 15, 6, 6));
  RefreshRegion(below, region);
  // No events are pumped after RefreshRegion, so exactly one paint must already have happened
  // inside the call. Its update region must cover both rectangles and leave out the point (35, 2),
  // which lies outside them.
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(painted.Contains(3, 3), wxInRegion);
  EXPECT_EQ(painted.Contains(22, 17), wxInRegion);
  EXPECT_EQ(painted.Contains(35, 2), wxOutRegion);
}

}  // namespace
