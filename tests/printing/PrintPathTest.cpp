// The sheet printed the way the Print button prints it: the printout on the
// toolkit's GTK printer context, with the default page set-up of the layout's
// paper and orientation (the paper's usual non-zero margins), exported as a
// PDF and rasterised at 254 dpi (one pixel is 0.1 mm). Every label must land
// where its sheet has it, measured from the paper's corner.
#include "canvas/LblEditWindow.h"
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "label/LblForm.h"
#include "objects/tqImagen.h"
#include "objects/tqObjeto.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "printing/LblPrintout.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicPanel.h"
#include "workspace/BasicDocFrame.h"

#include <wx/dcmemory.h>

namespace zdtest {
namespace {

using PrintPath = PrintFixture;

// 0.3 mm. Labels of one sheet lie as little as 2.6 mm apart: each is looked
// for within 1 mm of its place.
constexpr int kTolerance = 3;

void ExpectPlace(const wxRect& found, const wxRect& expected, int tolerance = kTolerance) {
  EXPECT_NEAR(found.x, expected.x, tolerance) << "left";
  EXPECT_NEAR(found.y, expected.y, tolerance) << "top";
  EXPECT_NEAR(found.GetRight(), expected.GetRight(), tolerance) << "right";
  EXPECT_NEAR(found.GetBottom(), expected.GetBottom(), tolerance) << "bottom";
}

// The shape's extent inside its label rectangle, as fractions of the label.
struct Extent {
  double left, top, right, bottom;
};

Extent ShapeExtent() {
  const LblForm& form = *CurrentLabel()->m_label.m_form;
  const wxImage mask = form.m_mask->ConvertToImage();
  const wxRect shown = BoundsOf(mask, *wxWHITE, wxRect(mask.GetSize()), 0);
  const double w = mask.GetWidth(), h = mask.GetHeight();
  return {shown.x / w, shown.y / h, (shown.GetRight() + 1) / w, (shown.GetBottom() + 1) / h};
}

wxRect Within(const wxRect& label, const Extent& e) {
  const auto at = [](int origin, int size, double f) { return origin + int(size * f + 0.5); };
  return wxRect(
      wxPoint(at(label.x, label.width, e.left), at(label.y, label.height, e.top)),
      wxPoint(at(label.x, label.width, e.right) - 1, at(label.y, label.height, e.bottom) - 1));
}

struct PaperCase {
  const char* what;
  int type;
  const char* shape;
  int layout;            // index in the layout list
  bool turnToLandscape;  // the user turns the page in the dialog
  wxSize page;           // the PDF's page in tenths of a millimetre
};

// One portrait and one landscape page of each paper kind: Letter, A4 and a
// custom paper taller than the sheet.
const PaperCase kPapers[] = {
    {"Letter portrait", 1, "CDLBL_1", 0, false, {2159, 2794}},
    {"Letter landscape", 3, "BCCDLBL_1", 0, false, {2794, 2159}},
    {"A4 portrait", 2, "MINICDLBL_1", 0, false, {2100, 2970}},
    {"A4 landscape", 5, "DVDCASELBL_1", 0, false, {2970, 2100}},
    {"custom 210 x 312 portrait", 1, "CDLBL_2", 2, false, {2100, 3120}},
    {"custom 210 x 312 landscape", 1, "CDLBL_2", 2, true, {3120, 2100}},
};

void PrintTo(const PaperCase& c, std::ostream* out) { *out << c.what; }

class PrintPathOnPaper : public PrintFixture, public ::testing::WithParamInterface<PaperCase> {
 protected:
  void Open() {
    const PaperCase& c = GetParam();
    OpenAndPrintMode(c.type, c.shape, *wxBLUE);
    if (c.layout != 0) ChooseLayout(c.layout);
    ASSERT_TRUE(SheetPreview()->HasSheet());
    // A label of the same type and template keeps the sheet of the one
    // before, with its switches: every position is switched on here.
    for (size_t i = 0; i < SheetPreview()->m_switches.size(); ++i)
      if (!SheetPreview()->m_switches[i]) Click(SheetPreview()->m_paperPanel, int(i) + 1);
    m_data = PrintWindow()->GetPrintData();
    if (c.turnToLandscape) m_data.SetOrientation(wxLANDSCAPE);
  }
  // The label places that lie wholly on the page.
  std::vector<wxRect> Places() const {
    std::vector<wxRect> places;
    const LblPrintViewWindow* sheet = SheetPreview();
    for (const wxPoint& p : sheet->m_positions) {
      const wxRect place(p, wxSize(sheet->m_labelWidth, sheet->m_labelHeight));
      if (wxRect(GetParam().page).Contains(place)) places.push_back(place);
    }
    return places;
  }
  wxPrintData m_data;
};

TEST_P(PrintPathOnPaper, TheTestPageHasItsCornerMarkOnThePapersCornerAndEveryOutline) {
  Open();
  PrintWindow()->m_testPage = true;
  LblPrintout printout("Zandoria document");
  const wxImage page = PrintToImage(printout, m_data);
  PrintWindow()->m_testPage = false;
  ASSERT_TRUE(page.IsOk());
  EXPECT_NEAR(page.GetWidth(), GetParam().page.x, 2) << "page width";
  EXPECT_NEAR(page.GetHeight(), GetParam().page.y, 2) << "page height";
  // 37 screen pixels (truncated from 10 mm) at the paper's very corner; no
  // label of these layouts comes within 10.5 mm of both edges.
  const wxRect mark = BoundsOf(page, *wxBLACK, wxRect(0, 0, 105, 105));
  ExpectPlace(mark, wxRect(0, 0, 98, 98));
  const std::vector<wxRect> places = Places();
  ASSERT_FALSE(places.empty());
  for (const wxRect& place : places) {
    SCOPED_TRACE(wxString::Format("label at %d, %d", place.x, place.y).ToStdString());
    ExpectPlace(BoundsOf(page, *wxBLACK, wxRect(place).Inflate(10), 100), place);
  }
}

TEST_P(PrintPathOnPaper, EveryLabelLandsOnItsPlace) {
  Open();
  LblPrintout printout("Zandoria document");
  const wxImage page = PrintToImage(printout, m_data);
  ASSERT_TRUE(page.IsOk());
  const Extent shape = ShapeExtent();
  const std::vector<wxRect> places = Places();
  ASSERT_FALSE(places.empty());
  for (const wxRect& place : places) {
    SCOPED_TRACE(wxString::Format("label at %d, %d", place.x, place.y).ToStdString());
    ExpectPlace(BoundsOf(page, *wxBLUE, wxRect(place).Inflate(10)), Within(place, shape));
  }
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintPathOnPaper, ::testing::ValuesIn(kPapers),
                         [](const ::testing::TestParamInfo<PaperCase>& param) {
                           std::string name = param.param.what;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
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

  LblPrintout printout("Zandoria document");
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData());
  ASSERT_TRUE(page.IsOk());
  const wxRect place(SheetPreview()->m_positions[0], wxSize(1210, 1210));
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
  LblPrintout printout("Zandoria document");
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData(), 600);
  ASSERT_TRUE(page.IsOk());
  const wxRect place(SheetPreview()->m_positions[0], wxSize(1210, 1210));
  const wxRect green = BoundsOf(page, *wxGREEN, wxRect(place).Inflate(10));
  ExpectPlace(green, Within(place, ShapeExtent()));
}

// A photo background a little smaller than the label at the print's
// resolution goes to the printer stretched in one piece: its quadrants keep
// their colours and meet at the label's centre, and the disc's shape still
// clips it.
TEST_F(PrintPath, AStretchedBackgroundKeepsItsColoursAndItsCentre) {
  LblFileContent content;
  content.type = 1;
  content.shapeName = "CDLBL_1";
  content.name = "Quadrants";
  content.background = QuadrantPicture(1000, 1000, 500);
  OpenAndPrintMode(content);
  LblPrintout printout("Zandoria document");
  const wxImage page = PrintToImage(printout, PrintWindow()->GetPrintData(), 300);
  ASSERT_TRUE(page.IsOk());
  const wxRect place(SheetPreview()->m_positions[0], wxSize(1210, 1210));
  const wxPoint centre = place.GetPosition() + place.GetSize() / 2;
  ExpectQuadrantsAround(page, centre, 300);
  const wxRect red = BoundsOf(page, wxColour(255, 0, 0), wxRect(place).Inflate(10));
  const wxRect cyan = BoundsOf(page, wxColour(0, 255, 255), place);
  EXPECT_NEAR(red.GetRight(), centre.x, kTolerance);
  EXPECT_NEAR(red.GetBottom(), centre.y, kTolerance);
  EXPECT_NEAR(cyan.x, centre.x, kTolerance);
  EXPECT_NEAR(cyan.y, centre.y, kTolerance);
  // Clipped to the disc: the label's corner and the hole stay white.
  for (const wxPoint& at : {place.GetTopLeft() + wxPoint(20, 20), centre})
    EXPECT_GT(page.GetRed(at.x, at.y) + page.GetGreen(at.x, at.y) + page.GetBlue(at.x, at.y), 720)
        << at.x << "," << at.y;
  ExpectPlace(wxRect(red).Union(cyan), Within(place, ShapeExtent()), 2 * kTolerance);
}

}  // namespace
}  // namespace zdtest
