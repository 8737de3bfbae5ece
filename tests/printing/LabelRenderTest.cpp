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

// The clip is the shape's smooth outline at the device's pixels, not its
// mask enlarged pixel by pixel (at four times the mask, as at 600 dpi, that
// is a staircase of four-pixel steps): every pixel whose centre lies a
// device pixel or more inside the shape prints, every one a pixel or more
// outside stays untouched, and on the middle row the label ends where its
// mask does. A disc is drawn from its circles; any other shape from its
// traced mask, which strays from the true outline by up to most of a mask
// pixel.
TEST_F(LabelRender, PrintingClipsToTheShapesSmoothOutline) {
  const struct {
    const char* what;
    wxSize mask;
    double cx, cy, r, hole, strays;  // strays: in mask pixels
  } shapes[] = {
      {"a disc with a hole", {97, 97}, 48.5, 48.5, 48.5, 9.5, 0},
      {"a ring off the centre", {97, 89}, 48.3, 44.1, 43.7, 9.2, 0.75},
  };
  GiveBackground(Halves(wxSize(60, 60), *wxRED, *wxRED));
  wxBitmap* kept = TheLabel().m_form->m_mask;
  for (const auto& shape : shapes) {
    wxImage disc(shape.mask);
    for (int y = 0; y < shape.mask.y; ++y)
      for (int x = 0; x < shape.mask.x; ++x) {
        const double r = std::hypot(x + 0.5 - shape.cx, y + 0.5 - shape.cy);
        const bool shown = r < shape.r && r > shape.hole;
        disc.SetRGB(x, y, shown ? 255 : 0, shown ? 255 : 0, shown ? 255 : 0);
      }
    TheLabel().m_form->m_mask = new wxBitmap(disc, 1);
    for (const wxSize size : {shape.mask * 4, wxSize(50, 61), wxSize(389, 31)}) {
      SCOPED_TRACE(wxString::Format("%s at %d x %d", shape.what, size.x, size.y).ToStdString());
      const wxImage image = RenderInto(size + wxSize(6, 6), wxRect(wxPoint(3, 3), size));
      const double fx = double(size.x) / shape.mask.x, fy = double(size.y) / shape.mask.y;
      int wrong = 0;
      for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
          // How far inside the shape the pixel's centre lies, in pixels of
          // the device: the distance in mask pixels over its growth per
          // device pixel.
          const double dx = (x + 0.5) / fx - shape.cx, dy = (y + 0.5) / fy - shape.cy;
          const double d = std::hypot(dx, dy);
          const double across = d > 0 ? 1 / std::hypot(dx / (d * fx), dy / (d * fy)) : 1;
          const double inside = std::min(shape.r - d, d - shape.hole) * across;
          const double band = std::max(1.0, shape.strays * across);
          const wxColour at = At(image, x + 3, y + 3);
          if ((inside >= band && at != *wxRED) || (inside <= -band && at != wxColour(90, 90, 90)))
            ++wrong;
        }
      EXPECT_EQ(wrong, 0);
      // The middle row's ends, where the mask scaled pixel by pixel has them.
      const int row = size.y / 2, maskRow = row * shape.mask.y / size.y;
      int first = 0, last = shape.mask.x - 1;
      while (disc.GetRed(first, maskRow) != 255) ++first;
      while (disc.GetRed(last, maskRow) != 255) --last;
      int shownFirst = 0, shownLast = size.x - 1;
      while (At(image, shownFirst + 3, row + 3).Red() < 128) ++shownFirst;
      while (At(image, shownLast + 3, row + 3).Red() < 128) --shownLast;
      EXPECT_NEAR(shownFirst, first * fx, 1);
      EXPECT_NEAR(shownLast + 1, (last + 1) * fx, 1);
    }
    delete TheLabel().m_form->m_mask;
  }
  TheLabel().m_form->m_mask = kept;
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
