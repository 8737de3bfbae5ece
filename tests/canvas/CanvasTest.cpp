// The label canvas: fitting the shape, composing the label picture per pixel,
// placing it, what the screen shows, the insertion point and the paint's
// handling of pending objects and background changes.
#include "label/LabelDoc.h"
#include "label/LblForm.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "tests/canvas/CanvasFixture.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace zdtest {
namespace {

wxColour PixelOf(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class LabelCanvas : public CanvasFixture {
 protected:
  void SetBackground(const wxBitmap& picture) {
    tqFondo background;
    background.m_picture = picture;
    TheLabel().SetBackground(background);
  }
  // The composed label picture as the last paint left it.
  wxImage Composed() {
    Show();
    return m_canvas->m_labelBitmap->ConvertToImage();
  }
};

// These first: the fit size is taken at the first fit of the run.
TEST_F(LabelCanvas, FitsTheShapeIntoTheFirstClientSizeOfTheRun) {
  ASSERT_TRUE(m_canvas->m_labelBitmap);
  EXPECT_EQ(m_canvas->m_labelBitmap->GetSize(), wxSize(780, 490));
  ASSERT_TRUE(m_canvas->m_maskBitmap);
  EXPECT_EQ(m_canvas->m_maskBitmap->GetSize(), wxSize(780, 490));
  Show();
  int x, y;
  m_canvas->GetLabelOrigin(x, y);
  EXPECT_EQ(wxPoint(x, y), wxPoint(10, 5));

  // A larger canvas later shows the label at the same size, centred.
  m_frame->SetClientSize(1000, 600);
  m_canvas->SetSize(1000, 600);
  m_canvas->BuildLabelBitmap();
  Show();
  EXPECT_EQ(m_canvas->m_labelBitmap->GetSize(), wxSize(780, 490));
  m_canvas->GetLabelOrigin(x, y);
  EXPECT_EQ(wxPoint(x, y), wxPoint(110, 55));
}

TEST_F(LabelCanvas, AShapeWithoutSizeLeavesNoLabelPicture) {
  TheLabel().SetForm(1, LblForm());
  m_canvas->BuildLabelBitmap();
  EXPECT_EQ(m_canvas->m_labelBitmap, nullptr);
  EXPECT_EQ(m_canvas->m_maskBitmap, nullptr);
  Show();  // paints the canvas background only
  EXPECT_EQ(ScreenAt(wxPoint(400, 250)), kCanvasColour);
}

TEST_F(LabelCanvas, WithoutBackgroundTheRegionShowsInsideTheShape) {
  const wxImage label = Composed();
  EXPECT_EQ(PixelOf(label, 100, 100), *wxWHITE);
  EXPECT_FALSE(label.GetAlpha()[100 * label.GetWidth() + 10]);  // the mask's black frame
  EXPECT_TRUE(label.GetAlpha()[100 * label.GetWidth() + 100]);
  const wxImage shot = CanvasShot();
  EXPECT_EQ(ScreenAt(shot, wxPoint(10 + 100, 5 + 100)), *wxWHITE);
  EXPECT_EQ(ScreenAt(shot, wxPoint(10 + 20, 5 + 100)), kCanvasColour);  // masked
  EXPECT_EQ(ScreenAt(shot, wxPoint(5, 250)), kCanvasColour);            // beside the label
}

TEST_F(LabelCanvas, TheRegionDimsTheBackgroundPerPixel) {
  // Region: white on the left half, a colour on the right half.
  const wxSize size(kShapeWidth, kShapeHeight);
  wxImage region(size);
  region.SetRGB(wxRect(size), 255, 255, 255);
  region.SetRGB(wxRect(kShapeWidth / 2, 0, kShapeWidth - kShapeWidth / 2, kShapeHeight), 0x80, 0xFF,
                0x0F);
  wxImage mask(size);
  mask.SetRGB(wxRect(size), 255, 255, 255);
  TheLabel().SetForm(1, LblForm("CDLBL_1", size, wxBitmap(mask, 1), wxBitmap(region)));
  m_canvas->BuildLabelBitmap();
  SetBackground(SolidBitmap(wxSize(100, 60), wxColour(0xF0, 0x0F, 0xFF)));
  const wxImage label = Composed();
  EXPECT_EQ(PixelOf(label, 100, 100), wxColour(0xF0, 0x0F, 0xFF));
  // Each channel times the region's: 0xF0 * 0x80 / 0xFF, 0x0F, 0x0F (where a
  // bitwise AND would keep 0x80 and turn greys into bit noise).
  EXPECT_EQ(PixelOf(label, 700, 100), wxColour(0x78, 0x0F, 0x0F));
  EXPECT_EQ(ScreenAt(wxPoint(10 + 700, 5 + 100)), wxColour(0x78, 0x0F, 0x0F));
}

// A picture whose column x has red x % 256 and green x / 256.
wxBitmap ColumnPicture(const wxSize& size) {
  wxImage image(size);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) image.SetRGB(x, y, x % 256, x / 256, 0);
  return wxBitmap(image);
}

TEST_F(LabelCanvas, TheBackgroundCoversTheLabelCentredOnTheLongerAxis) {
  // 780 x 490 label: an excess of 4 columns starts the copy at column 2,
  // an odd excess of 5 at column 3 (the extra one on the left).
  const struct {
    int width;
    int firstColumn;
  } rows[] = {{784, 2}, {785, 3}, {780, 0}};
  for (const auto& row : rows) {
    SetBackground(ColumnPicture(wxSize(row.width, 490)));
    const wxImage label = Composed();
    const int column = 100;  // clear of the mask's frame
    const wxColour c = PixelOf(label, column, 50);
    EXPECT_EQ(c.Red() + 256 * c.Green(), column + row.firstColumn) << row.width;
  }
}

TEST_F(LabelCanvas, ANewBackgroundIsComposedWithoutBeingAskedTo) {
  SetBackground(SolidBitmap(wxSize(10, 10), *wxRED));
  Show();
  EXPECT_EQ(ScreenAt(wxPoint(400, 250)), wxColour(255, 0, 0));
  SetBackground(SolidBitmap(wxSize(10, 10), *wxBLUE));
  Show();
  EXPECT_EQ(ScreenAt(wxPoint(400, 250)), wxColour(0, 0, 255));
  TheLabel().DeleteBackground();
  Show();
  EXPECT_EQ(ScreenAt(wxPoint(400, 250)), *wxWHITE);
}

TEST_F(LabelCanvas, ObjectsShowThroughTheirMasksOverTheLabel) {
  SetBackground(SolidBitmap(wxSize(10, 10), wxColour(0, 200, 0)));
  wxImage picture(100, 100);
  picture.SetRGB(wxRect(0, 0, 100, 100), 0, 0, 255);
  picture.SetRGB(wxRect(25, 25, 50, 50), 255, 0, 255);
  picture.SetMaskColour(255, 0, 255);
  AddImage(wxRect(200, 100, 108, 108), wxBitmap(picture));
  Show();
  const wxImage shot = CanvasShot();
  EXPECT_EQ(ScreenAt(shot, wxPoint(210, 110)), wxColour(0, 0, 255));
  EXPECT_EQ(ScreenAt(shot, wxPoint(254, 154)), wxColour(0, 200, 0));  // through the hole
  EXPECT_EQ(ScreenAt(shot, wxPoint(201, 101)), wxColour(0, 200, 0));  // the border
}

TEST_F(LabelCanvas, UnboundItPaintsOnlyItsBackground) {
  AddImage(wxRect(200, 100, 108, 108), *wxBLUE);
  Show();
  m_canvas->m_view = nullptr;
  m_canvas->Refresh();
  Show();
  EXPECT_EQ(ScreenAt(wxPoint(250, 150)), kCanvasColour);
  m_canvas->m_view = m_view;
}

TEST_F(LabelCanvas, APaintTakesThePendingObject) {
  tqImagen* image = AddImage(wxRect(200, 100, 50, 50), *wxBLUE);
  EXPECT_EQ(m_canvas->m_pendingId, image->m_id);
  Show();
  EXPECT_EQ(m_canvas->m_pendingId, -1);
  EXPECT_EQ(ScreenAt(wxPoint(225, 125)), wxColour(0, 0, 255));
}

TEST_F(LabelCanvas, TheBackgroundFlagWaitsForAPaintWithoutActiveObject) {
  tqImagen* image = AddImage(wxRect(200, 100, 50, 50), *wxBLUE);
  Show();
  m_canvas->m_backgroundChanged = true;
  m_canvas->SetActiveObject(image);
  Show();
  EXPECT_TRUE(m_canvas->m_backgroundChanged);
  m_canvas->SetActiveObject(nullptr);
  Show();
  EXPECT_FALSE(m_canvas->m_backgroundChanged);
}

TEST_F(LabelCanvas, TheInsertionPointAdvancesAndWrapsEachAxisToZero) {
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(30, 30));
  m_canvas->AdvanceInsertPoint();
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(60, 60));
  m_canvas->SetSize(100, 50);
  m_canvas->m_insertPoint = wxPoint(90, 30);
  m_canvas->AdvanceInsertPoint();  // 120 >= 100 and 60 >= 50
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(0, 0));
  m_canvas->m_insertPoint = wxPoint(30, 0);
  m_canvas->AdvanceInsertPoint();
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(60, 30));
  m_canvas->ResetInsertPoint();
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(30, 30));
}

// --- Printing an image ---

class PrintedImage : public LabelCanvas {
 protected:
  // The page: white, w x h device pixels, with the user scale.
  wxImage PrintOnPage(tqImagen& image, const wxSize& page, double scale, const wxRect& area) {
    wxBitmap bitmap(page);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetUserScale(scale, scale);
    image.Print(dc, area);
    double sx, sy;
    dc.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, scale);
    EXPECT_EQ(sy, scale);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  }
  // 401 x 301: red, green, blue and yellow quarters meeting at (200, 150),
  // with a transparent square around (300, 60).
  static wxBitmap Quarters() {
    wxImage image(401, 301);
    image.SetRGB(wxRect(0, 0, 200, 150), 255, 0, 0);
    image.SetRGB(wxRect(200, 0, 201, 150), 0, 255, 0);
    image.SetRGB(wxRect(0, 150, 200, 151), 0, 0, 255);
    image.SetRGB(wxRect(200, 150, 201, 151), 255, 255, 0);
    image.SetRGB(wxRect(290, 50, 20, 20), 255, 0, 255);
    image.SetMaskColour(255, 0, 255);
    return wxBitmap(image);
  }
};

TEST_F(PrintedImage, ALargePictureGoesInFourMaskedTilesEdgeToEdge) {
  Show();  // the label origin (10, 5) and the label picture 780 x 490
  // At one device pixel per screen pixel the inner rectangle starts at
  // (16 - 10 + 4, 11 - 5 + 4) = (10, 10) and is 401 x 301: more than a third
  // of a 600 x 400 page, so it goes in 2 x 2 tiles of 201 x 151.
  tqImagen image(m_canvas, wxID_ANY, wxPoint(16, 11), wxSize(409, 309), Quarters());
  for (double scale : {1.0, 2.0}) {
    const wxImage page =
        PrintOnPage(image, wxSize(600, 400), scale, wxRect(0, 0, 780 / scale, 490 / scale));
    EXPECT_EQ(PixelOf(page, 9, 9), *wxWHITE) << scale;
    EXPECT_EQ(PixelOf(page, 10, 10), wxColour(255, 0, 0)) << scale;
    EXPECT_EQ(PixelOf(page, 209, 159), wxColour(255, 0, 0)) << scale;
    EXPECT_EQ(PixelOf(page, 210, 159), wxColour(0, 255, 0)) << scale;  // across the tile seam
    EXPECT_EQ(PixelOf(page, 209, 160), wxColour(0, 0, 255)) << scale;
    EXPECT_EQ(PixelOf(page, 410, 310), wxColour(255, 255, 0)) << scale;
    // The picture ends with its last column: the second tile is cut there.
    EXPECT_EQ(PixelOf(page, 411, 200), *wxWHITE) << scale;
    EXPECT_EQ(PixelOf(page, 300, 311), *wxWHITE) << scale;
    // Transparent parts leave the page as it was.
    EXPECT_EQ(PixelOf(page, 310, 70), *wxWHITE) << scale;
    EXPECT_EQ(PixelOf(page, 310, 55), wxColour(0, 255, 0)) << scale;
  }
}

TEST_F(PrintedImage, ASmallPictureGoesInOnePiece) {
  Show();
  tqImagen image(m_canvas, wxID_ANY, wxPoint(16, 11), wxSize(409, 309), Quarters());
  const wxImage page = PrintOnPage(image, wxSize(2000, 2000), 1.0, wxRect(0, 0, 780, 490));
  EXPECT_EQ(PixelOf(page, 10, 10), wxColour(255, 0, 0));
  EXPECT_EQ(PixelOf(page, 410, 310), wxColour(255, 255, 0));
  EXPECT_EQ(PixelOf(page, 310, 70), *wxWHITE);
}

}  // namespace
}  // namespace zdtest
