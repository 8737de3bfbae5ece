// The label canvas rendering its label outside the screen: into a new picture
// for the sheet preview, and into a rectangle of a device context for the
// printer and the print preview.
#include "label/LabelDoc.h"
#include "label/LblForm.h"
#include "objects/tqFondo.h"
#include "tests/canvas/CanvasFixture.h"
#include "tests/support/WxTest.h"

#include "widgets/BitmapHelpers.h"

#include <wx/dcmemory.h>

#include <cmath>

#include <memory>

namespace zdtest {
namespace {

wxColour At(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A picture whose left half is one colour and right half another.
wxBitmap Halves(const wxSize& size, const wxColour& left, const wxColour& right) {
  wxImage image(size);
  image.SetRGB(wxRect(0, 0, size.x / 2, size.y), left.Red(), left.Green(), left.Blue());
  image.SetRGB(wxRect(size.x / 2, 0, size.x - size.x / 2, size.y), right.Red(), right.Green(),
               right.Blue());
  return wxBitmap(image);
}

class LabelRender : public CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    // The label picture is 780 x 490 at (10, 5): twice the shape's size.
    Show();
  }
  void GiveBackground(const wxBitmap& picture) {
    auto* background = new tqFondo;
    background->m_picture = picture;
    TheLabel().m_background = background;
  }
  // A surface of the colour, with the label rendered into area of it.
  wxImage RenderInto(const wxSize& surfaceSize, const wxRect& area, double scale = 1,
                     const wxColour& colour = wxColour(90, 90, 90)) {
    wxBitmap surface(surfaceSize);
    wxMemoryDC dc(surface);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    dc.SetUserScale(scale, scale);
    m_canvas->RenderToDC(&dc, area);
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, scale);
    EXPECT_EQ(sy, scale);
    dc.SelectObject(wxNullBitmap);
    return surface.ConvertToImage();
  }
};

TEST_F(LabelRender, WithoutAViewThereIsNothingToRender) {
  m_canvas->m_view = nullptr;
  EXPECT_EQ(m_canvas->RenderToBitmap(wxRect(0, 0, 100, 100)), nullptr);
  const wxImage untouched = RenderInto(wxSize(50, 50), wxRect(0, 0, 50, 50));
  EXPECT_EQ(At(untouched, 25, 25), wxColour(90, 90, 90));
  m_canvas->m_view = m_view;
}

TEST_F(LabelRender, TheBitmapStretchesTheShapeAndIsWhiteWithoutBackground) {
  // Twice as wide as the shape's aspect: the 20-pixel hidden frame of the
  // 390-pixel shape becomes 40 pixels.
  std::unique_ptr<wxBitmap> bitmap(m_canvas->RenderToBitmap(wxRect(0, 0, 780, 245)));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetSize(), wxSize(780, 245));
  ASSERT_NE(bitmap->GetMask(), nullptr);
  const wxImage image = bitmap->ConvertToImage();
  EXPECT_TRUE(image.IsTransparent(38, 100));
  EXPECT_FALSE(image.IsTransparent(42, 100));
  EXPECT_EQ(At(image, 400, 120), *wxWHITE);
}

TEST_F(LabelRender, TheBackgroundCoversTheBitmapCentred) {
  GiveBackground(Halves(wxSize(100, 100), *wxRED, *wxGREEN));
  std::unique_ptr<wxBitmap> bitmap(m_canvas->RenderToBitmap(wxRect(0, 0, 400, 100)));
  ASSERT_NE(bitmap, nullptr);
  const wxImage image = bitmap->ConvertToImage();
  EXPECT_EQ(At(image, 100, 50), *wxRED);
  EXPECT_EQ(At(image, 300, 50), *wxGREEN);
  EXPECT_EQ(At(image, 300, 2), *wxGREEN) << "covered to the edge";
}

TEST_F(LabelRender, ObjectsAreScaledFromTheCanvasLabelIntoTheBitmap) {
  // Inside the border the picture lies at (104, 104) of the label picture,
  // 100 x 100; at half the canvas's size it lies at (52, 52), 50 x 50.
  AddImage(wxRect(110, 105, 108, 108), *wxBLUE);
  Show();
  std::unique_ptr<wxBitmap> bitmap(m_canvas->RenderToBitmap(wxRect(0, 0, 390, 245)));
  ASSERT_NE(bitmap, nullptr);
  const wxImage image = bitmap->ConvertToImage();
  EXPECT_EQ(At(image, 77, 77), *wxBLUE);
  EXPECT_EQ(At(image, 54, 54), *wxBLUE);
  EXPECT_EQ(At(image, 49, 77), *wxWHITE);
  EXPECT_EQ(At(image, 104, 77), *wxWHITE);
}

TEST_F(LabelRender, PrintingClipsToTheShapeAndDropsTheCallersClipping) {
  // No background: only the objects print; one lies over the hidden frame.
  AddImage(wxRect(0, 5, 200, 200), *wxBLUE);
  Show();
  wxBitmap surface(400, 300);
  wxMemoryDC dc(surface);
  dc.SetBackground(wxBrush(wxColour(90, 90, 90)));
  dc.Clear();
  dc.SetClippingRegion(wxRect(0, 0, 5, 5));
  m_canvas->RenderToDC(&dc, wxRect(0, 0, 390, 245));
  wxCoord x, y, w, h;
  dc.GetClippingBox(&x, &y, &w, &h);
  EXPECT_EQ(wxRect(x, y, w, h), wxRect(0, 0, 400, 300)) << "no clipping after rendering";
  dc.SelectObject(wxNullBitmap);
  const wxImage image = surface.ConvertToImage();
  EXPECT_EQ(At(image, 15, 60), wxColour(90, 90, 90)) << "the hidden frame stays untouched";
  EXPECT_EQ(At(image, 30, 60), *wxBLUE);
  EXPECT_EQ(At(image, 200, 200), wxColour(90, 90, 90)) << "no background: nothing printed";
}

TEST_F(LabelRender, PrintingClipsToTheShapeScaledAsItsMaskIs) {
  // A disc with a hole, of an odd size: the clip must be the mask scaled
  // nearest-neighbour, pixel for pixel, shrunk and enlarged alike.
  wxImage disc(97, 89);
  for (int y = 0; y < 89; ++y)
    for (int x = 0; x < 97; ++x) {
      const double r = std::hypot(x - 48.3, y - 44.1);
      const bool shown = r < 43.7 && r > 9.2;
      disc.SetRGB(x, y, shown ? 255 : 0, shown ? 255 : 0, shown ? 255 : 0);
    }
  wxBitmap* mask = TheLabel().m_form->m_mask;
  TheLabel().m_form->m_mask = new wxBitmap(disc, 1);
  GiveBackground(Halves(wxSize(60, 60), *wxRED, *wxRED));
  for (const wxSize size : {wxSize(97, 89), wxSize(50, 61), wxSize(213, 200), wxSize(389, 31)}) {
    const wxImage image = RenderInto(size + wxSize(6, 6), wxRect(wxPoint(3, 3), size));
    const wxImage expected = MonochromeScaledImage(disc, size);
    int wrong = 0;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x)
        wrong += (At(image, x + 3, y + 3) == *wxRED) != (expected.GetRed(x, y) == 255);
    EXPECT_EQ(wrong, 0) << size.x << " x " << size.y;
  }
  delete TheLabel().m_form->m_mask;
  TheLabel().m_form->m_mask = mask;
}

TEST_F(LabelRender, ALargeBackgroundKeepsItsQuadrantsInPlace) {
  // Area 200 x 200 on a 300 x 300 page, the picture enlarged four times:
  // its quadrants meet at the area's centre, smoothly across a few pixels.
  wxImage quadrants(50, 50);
  quadrants.SetRGB(wxRect(0, 0, 25, 25), 255, 0, 0);
  quadrants.SetRGB(wxRect(25, 0, 25, 25), 0, 255, 0);
  quadrants.SetRGB(wxRect(0, 25, 25, 25), 0, 0, 255);
  quadrants.SetRGB(wxRect(25, 25, 25, 25), 255, 255, 0);
  GiveBackground(wxBitmap(quadrants));
  const wxImage image = RenderInto(wxSize(300, 300), wxRect(50, 40, 200, 200));
  // The shape spans the area; its hidden frame is 10 pixels here.
  EXPECT_EQ(At(image, 55, 60), wxColour(90, 90, 90));
  EXPECT_EQ(At(image, 70, 60), *wxRED);
  EXPECT_EQ(At(image, 146, 136), *wxRED);
  EXPECT_EQ(At(image, 153, 136), *wxGREEN);
  EXPECT_EQ(At(image, 146, 143), *wxBLUE);
  EXPECT_EQ(At(image, 153, 143), wxColour(255, 255, 0));
  // Where they meet, each pixel leans to its own quadrant.
  EXPECT_GT(At(image, 149, 139).Red(), At(image, 150, 139).Red());
  EXPECT_GT(At(image, 150, 140).Red(), At(image, 150, 139).Red() - 1);
  EXPECT_GT(At(image, 149, 140).Blue(), At(image, 149, 139).Blue());
  EXPECT_EQ(At(image, 249, 239), wxColour(255, 255, 0));
  EXPECT_EQ(At(image, 250, 240), wxColour(90, 90, 90));
}

TEST_F(LabelRender, PrintingFollowsTheUserScale) {
  GiveBackground(Halves(wxSize(60, 60), *wxRED, *wxGREEN));
  // Logical area (20, 10, 195, 122.5) at scale 2: device (40, 20, 390, 245).
  const wxImage image = RenderInto(wxSize(500, 300), wxRect(20, 10, 195, 123), 2.0);
  EXPECT_EQ(At(image, 45, 100), wxColour(90, 90, 90)) << "hidden frame";
  EXPECT_EQ(At(image, 70, 100), *wxRED);
  EXPECT_EQ(At(image, 400, 100), *wxGREEN);
  EXPECT_EQ(At(image, 440, 100), wxColour(90, 90, 90));
  EXPECT_EQ(At(image, 200, 10), wxColour(90, 90, 90));
}

}  // namespace
}  // namespace zdtest
