// The printout of a label sheet, printed for real on the GTK printer context
// (exported as PDF and rasterised at 254 dpi: one pixel is 0.1 mm) and drawn
// into the print preview's memory context.
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LblForm.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "printing/LblPrintout.h"
#include "tests/printing/PdfPrinter.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicStaticText.h"
#include "workspace/BasicDocFrame.h"

#include <wx/dcmemory.h>
#include <wx/print.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zdtest {
namespace {

using Printout = PrintFixture;

// Where a label of the layout must lie on the paper, in tenths of a millimetre.
wxRect Expected(const wxPoint& position, int width, int height, const wxPoint& shift = {}) {
  return wxRect(position + shift, wxSize(width, height));
}

// Positions are rounded to screen pixels (0.26 mm) before they are scaled.
void ExpectNear(const wxRect& actual, const wxRect& expected, int tolerance = 4) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "left";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "top";
  EXPECT_NEAR(actual.GetRight(), expected.GetRight(), tolerance) << "right";
  EXPECT_NEAR(actual.GetBottom(), expected.GetBottom(), tolerance) << "bottom";
}

bool IsWhite(const wxImage& image, const wxPoint& p) {
  return image.GetRed(p.x, p.y) > 230 && image.GetGreen(p.x, p.y) > 230 &&
         image.GetBlue(p.x, p.y) > 230;
}

TEST_F(Printout, HasOnlyPageOne) {
  LblPrintout printout("Zandoria document");
  EXPECT_EQ(printout.GetTitle(), "Zandoria document");
  EXPECT_TRUE(printout.HasPage(1));
  EXPECT_FALSE(printout.HasPage(2));
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(std::vector<int>({minPage, maxPage, from, to}), std::vector<int>({1, 1, 1, 1}));
  EXPECT_FALSE(printout.OnPrintPage(1)) << "no device context";
  // Its class is the framework's printout.
  EXPECT_EQ(printout.GetClassInfo(), wxCLASSINFO(wxPrintout));
}

TEST_F(Printout, PrintsEverySwitchedOnLabelAtItsPlaceInsideItsShape) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintout printout("Zandoria document", PrintWindow()->NewJob());
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData());
  ASSERT_TRUE(page.IsOk());
  // Letter paper at 254 dpi.
  EXPECT_NEAR(page.GetWidth(), 2159, 2);
  EXPECT_NEAR(page.GetHeight(), 2794, 2);
  const wxRect all(page.GetSize());
  const wxRect first = Expected({100, 147}, 1210, 1210);
  const wxRect second = Expected({855, 1447}, 1210, 1210);
  ExpectNear(BoundsOf(page, *wxBLUE, wxRect(first).Inflate(40)), first);
  ExpectNear(BoundsOf(page, *wxBLUE, wxRect(second).Inflate(40)), second);
  // The union of both is all the blue there is.
  ExpectNear(BoundsOf(page, *wxBLUE, all), wxRect(first).Union(second));
  // The disc's corners stay paper.
  for (const wxRect& label : {first, second}) {
    EXPECT_TRUE(IsWhite(page, label.GetTopLeft() + wxPoint(80, 80)));
    EXPECT_TRUE(IsWhite(page, label.GetBottomRight() - wxPoint(80, 80)));
    EXPECT_FALSE(IsWhite(page, label.GetTopLeft() + wxPoint(605, 100)));
  }
}

TEST_F(Printout, CalibrationAndSwitchesMoveAndDropLabels) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  for (int i = 0; i < 3; ++i) Click(PrintWindow(), 6051);
  Click(PrintWindow(), 6052);
  Click(SheetPreview(), 2);  // the second label off
  EXPECT_EQ(PrintWindow()->YReadOut()->GetLabel(), "Y= 1.5 mm");
  LblPrintout printout("Zandoria document", PrintWindow()->NewJob());
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData());
  ASSERT_TRUE(page.IsOk());
  ExpectNear(BoundsOf(page, *wxBLUE, wxRect(page.GetSize())),
             Expected({100, 147}, 1210, 1210, {-5, 15}));
}

TEST_F(Printout, TheTestPageShowsTheCornerMarkAndOutlinesOfTheSwitchedOnPositions) {
  OpenAndPrintMode(3, "BCCDLBL_1", *wxBLUE);
  Click(SheetPreview(), 5);  // position 5 off
  LblPrintout printout("Zandoria document", PrintWindow()->NewJob(true));
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData());
  ASSERT_TRUE(page.IsOk());
  EXPECT_NEAR(page.GetWidth(), 2794, 2) << "landscape";
  // 37 screen pixels: a little less than 10 mm.
  ExpectNear(BoundsOf(page, *wxBLACK, wxRect(0, 0, 145, 145)), wxRect(0, 0, 98, 98), 2);
  EXPECT_TRUE(BoundsOf(page, *wxBLUE, wxRect(page.GetSize())).IsEmpty())
      << "no label on the test page";
  const std::vector<wxPoint>& positions = SheetPreview()->Positions();
  for (size_t i = 0; i < positions.size(); ++i) {
    SCOPED_TRACE(i);
    const wxRect place = Expected(positions[i], 810, 640);
    const wxRect found = BoundsOf(page, *wxBLACK, wxRect(place).Inflate(20), 100);
    if (i == 4) {
      EXPECT_TRUE(found.IsEmpty());
      continue;
    }
    ExpectNear(found, place);
    EXPECT_TRUE(IsWhite(page, place.GetTopLeft() + place.GetSize() / 2)) << "an outline";
  }
}

// A disc printed at 600 dpi: its rim and its hole follow their circles, not
// the mask's steps of 1/150 inch (four device pixels) that an enlarged mask
// prints. Where the rim runs steeper than the diagonal, from one row to the
// next its edge moves by at most 2 device pixels (and from column to column
// where it runs flatter); on the middle row the label ends, and its hole
// begins, where its mask puts them, within a device pixel.
TEST_F(Printout, ADiscsRimAndHoleAreSmoothAt600Dpi) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  const wxString pdf = m_dir + "/rim.pdf";
  LblPrintout printout("Zandoria document", PrintWindow()->NewJob());
  ASSERT_TRUE(PrintToPdf(printout, PrintWindow()->GetPrintData(), pdf, 600));
  // The first label's rectangle in device pixels, as the printout places it:
  // screen pixels, scaled to the printer's.
  const int ppi = wxGetDisplayPPI().x;
  const float pxPerMm = ppi * 0.03937008f;
  const auto device = [&](int tenths) {
    const int logical = int(std::floor(tenths * pxPerMm * 0.1f + 0.5f));
    return int(std::floor(logical * (600.0 / ppi) + 0.5));
  };
  const wxRect label(device(100), device(147), device(1210), device(1210));
  const wxImage page = RasterisePart(pdf, wxRect(0, 0, 1400, 1450), 2794, 600);
  ASSERT_TRUE(page.IsOk());
  ASSERT_TRUE(wxRect(page.GetSize()).Contains(wxRect(label).Inflate(4)));
  const auto dark = [&](int x, int y) { return page.GetRed(x, y) < 128; };

  const wxImage mask = CurrentLabel()->m_label.m_form->m_mask->ConvertToImage();
  const double fx = double(label.width) / mask.GetWidth();
  const double fy = double(label.height) / mask.GetHeight();
  const double cx = label.x + label.width * 0.5, cy = label.y + label.height * 0.5;
  const int maskRow = mask.GetHeight() / 2;
  int first = 0, hole = mask.GetWidth() / 2;
  while (mask.GetRed(first, maskRow) != 255) ++first;
  while (mask.GetRed(hole, maskRow) != 255) --hole;
  const double radius = label.width * 0.5, holeRadius = cx - (label.x + (hole + 1) * fx);
  ASSERT_GT(holeRadius, 50);

  // The rim's and the hole's edges on the middle row.
  const int row = int(label.y + (maskRow + 0.5) * fy);
  int left = label.x - 4, holeLeft = int(cx);
  while (!dark(left, row)) ++left;
  while (!dark(holeLeft, row)) --holeLeft;
  EXPECT_NEAR(left, label.x + first * fx, 1);
  EXPECT_NEAR(holeLeft + 1, label.x + (hole + 1) * fx, 1);

  // Along each line (a row or a column) near the centre line, where the rim
  // is steep across it: the first dark pixel from outside and the first
  // light one from the centre, on both sides.
  int steepest = 0;
  const auto edges = [&](int line, bool rows) {
    const int from = rows ? label.x - 4 : label.y - 4;
    const int to = rows ? label.GetRight() + 4 : label.GetBottom() + 4;
    const int centre = int(rows ? cx : cy);
    const auto at = [&](int i) { return rows ? dark(i, line) : dark(line, i); };
    std::vector<int> found(4, 0);
    for (found[0] = from; found[0] < centre && !at(found[0]); ++found[0]) {
    }
    for (found[1] = to; found[1] > centre && !at(found[1]); --found[1]) {
    }
    for (found[2] = centre; found[2] > from && !at(found[2]); --found[2]) {
    }
    for (found[3] = centre; found[3] < to && !at(found[3]); ++found[3]) {
    }
    return found;
  };
  for (const bool rows : {true, false}) {
    const double centre = rows ? cy : cx;
    for (const double r : {radius, holeRadius}) {
      const int reach = int(r / std::sqrt(2.0)) - 2;
      std::vector<int> last;
      for (int line = int(centre) - reach; line <= int(centre) + reach; ++line) {
        std::vector<int> found = edges(line, rows);
        if (r != radius)
          found.erase(found.begin(), found.begin() + 2);
        else
          found.resize(2);
        for (size_t i = 0; i < last.size(); ++i)
          steepest = std::max(steepest, std::abs(found[i] - last[i]));
        last = found;
      }
    }
  }
  EXPECT_LE(steepest, 2) << "the rim steps by " << steepest << " device pixels";
}

TEST_F(Printout, ALargeBackgroundKeepsItsQuadrantsTogether) {
  // The DVD case label covers most of its A4 page, its 183 rows enlarged
  // tenfold: the quadrants meet at the label's centre, within the tenth of a
  // millimetre a source pixel becomes.
  LblFileContent content;
  content.type = 5;
  content.shapeName = "DVDCASELBL_1";
  content.name = "Quadrants";
  content.background = QuadrantPicture(278, 183, 92);
  OpenLabel(content);
  SwitchMode(6017);
  SwitchMode(6018);
  ASSERT_TRUE(SheetPreview()->HasSheet());
  LblPrintout printout("Zandoria document", PrintWindow()->NewJob());
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData());
  ASSERT_TRUE(page.IsOk());
  const wxRect label = Expected({35, 120}, 2780, 1830);
  const wxPoint centre = label.GetPosition() + label.GetSize() / 2;
  ExpectQuadrantsAround(page, centre, 300);
  // The quadrants meet at the label's centre: no seam, no gap; the smooth
  // edge between them is one source pixel wide (10 tenths here).
  const wxRect red = BoundsOf(page, wxColour(255, 0, 0), label);
  EXPECT_NEAR(red.GetRight(), centre.x, 11);
  EXPECT_NEAR(red.GetBottom(), centre.y, 11);
  const wxRect cyan = BoundsOf(page, wxColour(0, 255, 255), label);
  EXPECT_NEAR(cyan.x, centre.x, 11);
  EXPECT_NEAR(cyan.y, centre.y, 11);
  EXPECT_NEAR(cyan.GetRight(), label.GetRight(), 6);
}

// The printout on the preview's memory context: the sheet fitted to the page
// with one factor, and the context as it was afterwards.
TEST_F(Printout, ThePreviewFitsTheSheetAndLeavesTheContextAsItWas) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  // The preview tells its printout that it previews, and at which resolutions.
  wxPrintDialogData data(PrintWindow()->GetPrintData());
  wxPrintPreview preview(new LblPrintout("Zandoria document", PrintWindow()->NewJob()), nullptr,
                         &data);
  ASSERT_TRUE(preview.IsOk());
  wxPrintout& printout = *preview.GetPrintout();
  ASSERT_TRUE(printout.IsPreview());

  const auto drawPage = [&](int number) {
    wxBitmap surface(408, 600);
    wxMemoryDC dc(surface);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxPen pen(*wxRED, 3);
    const wxBrush brush(*wxGREEN);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(number));
    printout.SetDC(nullptr);
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 1.0);
    EXPECT_EQ(dc.GetDeviceOrigin(), wxPoint(0, 0));
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(dc.GetBrush(), brush);
    dc.SelectObject(wxNullBitmap);
    return surface.ConvertToImage();
  };
  const wxImage blank = drawPage(2);
  EXPECT_TRUE(BoundsOf(blank, *wxBLUE, wxRect(blank.GetSize())).IsEmpty()) << "page 2 is empty";

  // The Letter sheet is 816 x 1056 screen pixels: fitted into 408 x 600 the
  // factor is one half, so the labels' 457 pixels become about 228.
  const wxImage shown = drawPage(1);
  const wxRect first(19, 28, 229, 229), second(162, 274, 229, 229);
  ExpectNear(BoundsOf(shown, *wxBLUE, wxRect(shown.GetSize())), wxRect(first).Union(second), 2);
  EXPECT_TRUE(IsWhite(shown, first.GetTopLeft() + wxPoint(10, 10))) << "inside the shape only";
}

}  // namespace
}  // namespace zdtest
