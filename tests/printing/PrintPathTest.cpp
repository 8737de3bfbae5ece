// The sheet printed the way the Print button prints it: the printout on the
// toolkit's GTK printer context, with the default page set-up of the layout's
// paper and orientation (the paper's usual non-zero margins), exported as a
// PDF and rasterised at 254 dpi (one pixel is 0.1 mm). Every label must land
// where its sheet has it, measured from the paper's corner.
#include "canvas/LblEditWindow.h"
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "objects/tqObjeto.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "printing/LblPrintout.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/WxTest.h"
#include "workspace/BasicDocFrame.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zdtest {
namespace {

using PrintPath = PrintFixture;

class PrintPathOnPaper : public PrintFixture, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintPathOnPaper, TheTestPageHasItsCornerMarkOnThePapersCornerAndEveryOutline) {
  const wxPrintData data = OpenPaperCase(GetParam());
  LblPrintout printout("Zandoria document", PrintWindow()->NewJob(true));
  const wxImage page = PrintToImage(printout, data);
  ExpectTestPageSheet(page, GetParam().page);
}

TEST_P(PrintPathOnPaper, EveryLabelLandsOnItsPlace) {
  const wxPrintData data = OpenPaperCase(GetParam());
  LblPrintout printout("Zandoria document", PrintWindow()->NewJob());
  ExpectLabelsOnTheirPlaces(PrintToImage(printout, data), GetParam().page, *wxBLUE);
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintPathOnPaper, ::testing::ValuesIn(PaperCases()),
                         [](const ::testing::TestParamInfo<PaperCase>& param) {
                           return CaseName(param.param);
                         });

}  // namespace
}  // namespace zdtest

namespace zdtest {
namespace {

// Where the pixels of colour lie in a label, as fractions of its size.
Extent FractionOf(const wxRect& found, const wxRect& label) {
  return {double(found.x - label.x) / label.width, double(found.y - label.y) / label.height,
          double(found.GetRight() + 1 - label.x) / label.width,
          double(found.GetBottom() + 1 - label.y) / label.height};
}

void ExpectSameExtent(const Extent& printed, const Extent& shown, double tolerance) {
  EXPECT_NEAR(printed.left, shown.left, tolerance) << "left";
  EXPECT_NEAR(printed.top, shown.top, tolerance) << "top";
  EXPECT_NEAR(printed.right, shown.right, tolerance) << "right";
  EXPECT_NEAR(printed.bottom, shown.bottom, tolerance) << "bottom";
}

// A disc label with a white background.
LblFileContent WhiteDisc(const wxString& name) {
  LblFileContent content;
  content.type = 1;
  content.shapeName = "CDLBL_1";
  content.name = name;
  content.background = SolidPicture({0, 0, 10, 10}, 40, 40, *wxWHITE);
  return content;
}

// An image and a line of text take the same part of the printed label as of
// the label on the canvas.
TEST_F(PrintPath, AnImageAndATextKeepTheirProportionsToTheLabel) {
  LblFileContent content = WhiteDisc("Objects");
  LblTextRecord text;
  text.base = {0, 0, 200, 40};
  text.text = "HOLIDAYS";
  text.textRect = {4, 4, 192, 32};
  text.pointSize = 20;
  text.faceName = "Sans";
  content.objects.emplace_back(std::move(text));
  content.objects.emplace_back(SolidPicture({0, 0, 90, 60}, 30, 20, *wxRED));
  OpenLabel(content);
  SwitchMode(6017);
  // The objects where a user puts them: inside the disc, apart.
  LblEditWindow* canvas = Frame()->GetCanvas();
  int ox = 0, oy = 0;
  canvas->GetLabelOrigin(ox, oy);
  const wxSize label = canvas->m_labelBitmap->GetSize();
  Label& model = CurrentLabel()->m_label;
  ASSERT_EQ(model.m_objects.size(), 2u);
  for (tqObjeto* object : model.m_objects) {
    const bool image = dynamic_cast<tqImagen*>(object) != nullptr;
    object->m_pos =
        wxPoint(ox + label.x * (image ? 55 : 30) / 100, oy + label.y * (image ? 30 : 62) / 100);
    object->Move(object->m_pos);
  }
  SwitchMode(6018);
  SwitchMode(6017);
  SwitchMode(6018);

  // The canvas's drawing of the objects, at the canvas's label size.
  wxBitmap shownBitmap(label);
  {
    wxMemoryDC dc(shownBitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (auto it = model.m_objects.rbegin(); it != model.m_objects.rend(); ++it) (*it)->DrawOn(dc);
  }
  const wxImage shown = shownBitmap.ConvertToImage();
  const wxRect canvasLabel(label);

  LblPrintout printout("Zandoria document", PrintWindow()->NewJob());
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData());
  ASSERT_TRUE(page.IsOk());
  const wxRect place(SheetPreview()->Positions()[0], wxSize(1210, 1210));
  {
    SCOPED_TRACE("image");
    ExpectSameExtent(FractionOf(BoundsOf(page, *wxRED, place), place),
                     FractionOf(BoundsOf(shown, *wxRED, canvasLabel), canvasLabel), 0.005);
  }
  {
    SCOPED_TRACE("text");
    ExpectSameExtent(FractionOf(BoundsOf(page, *wxBLACK, place, 100), place),
                     FractionOf(BoundsOf(shown, *wxBLACK, canvasLabel, 100), canvasLabel), 0.015);
  }
}

// A picture object far larger than the label prints only the part that
// lands in it: stretched whole to 600 dpi it would be 37500 pixels square.
// The print finishes and the label shows the picture.
TEST_F(PrintPath, AHugeImageObjectPrintsOnlyItsPartInTheLabel) {
  LblFileContent content = WhiteDisc("Huge");
  content.objects.emplace_back(SolidPicture({-3000, -3000, 6000, 6000}, 40, 40, *wxGREEN));
  OpenAndPrintMode(content);
  LblPrintout printout("Zandoria document", PrintWindow()->NewJob());
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData(), 600);
  ASSERT_TRUE(page.IsOk());
  const wxRect place(SheetPreview()->Positions()[0], wxSize(1210, 1210));
  const wxRect green = BoundsOf(page, *wxGREEN, wxRect(place).Inflate(10));
  ExpectPlace(green, Within(place, ShapeExtent()));
}

// A background of any size goes to the printer stretched straight to the
// printed size, in one piece: a picture a little smaller than the label,
// one enlarged more than twice, one shrunk more than twice, and a thin strip
// covering the label, of which only a sliver shows. Its quadrants keep their
// colours and meet at the label's centre, and the disc's shape still clips
// it.
TEST_F(PrintPath, AStretchedBackgroundKeepsItsColoursAndItsCentre) {
  const struct {
    int width, height, dpi;
  } cases[] = {{1000, 1000, 300}, {1000, 1000, 600}, {3000, 3000, 300}, {16384, 16, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.dpi << " dpi");
    LblFileContent content;
    content.type = 1;
    content.shapeName = "CDLBL_1";
    content.name = "Quadrants";
    content.background = QuadrantPicture(c.width, c.height, c.height / 2);
    OpenAndPrintMode(content);
    LblPrintout printout("Zandoria document", PrintWindow()->NewJob());
    const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData(), c.dpi);
    ASSERT_TRUE(page.IsOk());
    const wxRect place(SheetPreview()->Positions()[0], wxSize(1210, 1210));
    const wxPoint centre = place.GetPosition() + place.GetSize() / 2;
    ExpectQuadrantsAround(page, centre, 300);
    const wxRect red = BoundsOf(page, wxColour(255, 0, 0), wxRect(place).Inflate(10));
    const wxRect cyan = BoundsOf(page, wxColour(0, 255, 255), place);
    // Their smooth edge is one source pixel wide: 75 tenths for the strip's
    // 16 rows.
    const int edge = std::max(kTolerance, 1210 / std::min(c.width, c.height) * 6 / 10);
    EXPECT_NEAR(red.GetRight(), centre.x, edge);
    EXPECT_NEAR(red.GetBottom(), centre.y, edge);
    EXPECT_NEAR(cyan.x, centre.x, edge);
    EXPECT_NEAR(cyan.y, centre.y, edge);
    // Clipped to the disc: the label's corner and the hole stay white.
    for (const wxPoint& at : {place.GetTopLeft() + wxPoint(20, 20), centre})
      EXPECT_GT(page.GetRed(at.x, at.y) + page.GetGreen(at.x, at.y) + page.GetBlue(at.x, at.y), 720)
          << at.x << "," << at.y;
    ExpectPlace(wxRect(red).Union(cyan), Within(place, ShapeExtent()), 2 * kTolerance);

    // The document holds the stretched picture once, for both labels, as a
    // JPEG at the print's resolution: the label's 121 mm.
    std::vector<int> widths;
    {
      std::ifstream file((m_dir + "/page.pdf").ToStdString(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
      for (std::size_t at = bytes.find("/DCTDecode"); at != std::string::npos;
           at = bytes.find("/DCTDecode", at + 1)) {
        const std::size_t width = bytes.rfind("/Width ", at);
        if (width != std::string::npos) widths.push_back(std::atoi(bytes.c_str() + width + 7));
      }
    }
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_NEAR(widths[0], 121 / 25.4 * c.dpi, 12);

    // Another picture chosen for the background prints in the next job, not
    // the one the last job stretched.
    if (&c != &cases[0]) continue;
    wxImage blue(1000, 1000);
    blue.SetRGB(wxRect(0, 0, 1000, 1000), 0, 0, 255);
    CurrentLabel()->m_label.m_background->m_picture = wxBitmap(blue);
    LblPrintout again("Zandoria document", PrintWindow()->NewJob());
    const wxImage next = PrintToImage(again, PrintWindow()->GetPrintData(), 300);
    ASSERT_TRUE(next.IsOk());
    const wxRect inRed = wxRect(red).Deflate(red.width / 4, red.height / 4);
    EXPECT_EQ(BoundsOf(next, wxColour(255, 0, 0), inRed), wxRect()) << "the old picture printed";
    EXPECT_EQ(BoundsOf(next, wxColour(0, 0, 255), inRed), inRed);
  }
}

}  // namespace
}  // namespace zdtest
