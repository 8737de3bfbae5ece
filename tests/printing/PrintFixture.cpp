/*
 * Printing test helpers. Accessors reach the app's main frame, its print page and its sheet
 * preview. PrintFixture gives each case a temporary directory, writes label files there and opens
 * them through the app's open command. It switches to print mode, picks layouts, and turns a
 * printout into an image through PrintToPdf and Ghostscript. The image checks find the bounding
 * box of a colour in a region and compare it with where the sheet preview places each label,
 * scaled by the shape's extent in its mask. TearDown resets the shared state so that each case
 * starts fresh.
 */
#include "tests/printing/PrintFixture.h"

#include "app/LblApp.h"
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "label/LblForm.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "tests/printing/PdfPrinter.h"
#include "tests/support/PictureRecords.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicPanel.h"
#include "workspace/BasicDocFrame.h"

#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace zdtest {

BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }
LblPrintWindow* PrintWindow() { return Frame()->GetPrintPage(); }
LblPrintViewWindow* SheetPreview() { return PrintWindow()->GetSheetPreview(); }
LabelDoc* CurrentLabel() {
  return wxDynamicCast(wxGetApp().m_docManager->GetCurrentDocument(), LabelDoc);
}

void SwitchMode(int mode) {
  wxCommandEvent click(wxEVT_BUTTON, mode);
  Frame()->GetEventHandler()->ProcessEvent(click);
  Pump(20);
}

void Click(wxWindow* window, int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  // Sets the event object so that handlers reading the event's source see the window.
  click.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(click);
}

LblPictureRecord SolidPicture(const LblRect& base, int w, int h, const wxColour& colour) {
  // Pixels are interleaved RGB bytes, so byte i takes channel i % 3 and every pixel gets the
  // colour.
  const unsigned char rgb[] = {colour.Red(), colour.Green(), colour.Blue()};
  return zdtest::PictureRecord(base, w, h, [&](std::size_t i) { return rgb[i % 3]; });
}

void PrintFixture::SetUp() {
  // CreateTempFileName makes a file with a unique name; that file is replaced by a directory of
  // the same name.
  m_dir = wxFileName::CreateTempFileName("zd-print");
  wxRemoveFile(m_dir);
  ASSERT_TRUE(wxFileName::Mkdir(m_dir));
  Dialogs().Clear();
  Log().Clear();
}

void PrintFixture::TearDown() {
  // The calibration outlasts labels and layouts: every case starts at zero.
  Click(PrintWindow(), 6054);
  SwitchMode(6016);
  wxDocManager* manager = wxGetApp().m_docManager;
  // Unmodified documents close without a save prompt.
  for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
  manager->CloseDocuments(true);
  Pump(20);
  wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
  Dialogs().Clear();
}

void PrintFixture::OpenLabel(const LblFileContent& content) {
  // The counter spans all cases, so each file written gets a name not used before in the process.
  static int count = 0;
  const wxString path = wxString::Format("%s/label%d.tql", m_dir, ++count);
  {
    wxFileOutputStream out(path);
    ASSERT_TRUE(WriteLabelFile(out, content));
  }
  Dialogs().AnswerFile(path);
  wxCommandEvent open(wxEVT_MENU, 6009);
  Frame()->GetEventHandler()->ProcessEvent(open);
  Pump(50);
  ASSERT_NE(CurrentLabel(), nullptr);
  Dialogs().shown.clear();
}

void PrintFixture::OpenSolidLabel(int type, const wxString& shape, const wxColour& colour) {
  LblFileContent content;
  content.type = type;
  content.shapeName = shape;
  content.name = "Printed label";
  content.background = SolidPicture({0, 0, 10, 10}, 40, 40, colour);
  OpenLabel(content);
}

void PrintFixture::OpenAndPrintMode(int type, const wxString& shape, const wxColour& colour) {
  OpenSolidLabel(type, shape, colour);
  EnterPrintMode();
}

void PrintFixture::OpenAndPrintMode(const LblFileContent& content) {
  OpenLabel(content);
  EnterPrintMode();
}

void PrintFixture::EnterPrintMode() {
  // The canvas paints once, which places the label the renderings start from.
  SwitchMode(6017);
  Pump(50);
  SwitchMode(6018);
  Pump(50);
}

void PrintFixture::ChooseLayout(int n) {
  wxListBox* list = PrintWindow()->LayoutList();
  // SetSelection sends no event, so the list event is sent by hand, with the index in its int.
  list->SetSelection(n);
  wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(n);
  list->GetEventHandler()->ProcessEvent(chosen);
  Pump(20);
}

wxImage PrintFixture::PrintToImage(wxPrintout& printout, const wxPrintData& data, int dpi) {
  const wxString pdf = m_dir + "/page.pdf";
  wxRemoveFile(pdf);
  // Returns an empty image on failure; callers' IsOk assertions catch it.
  if (!PrintToPdf(printout, data, pdf, dpi)) return wxImage();
  return Rasterise(pdf);
}

wxImage PrintFixture::Rasterise(const wxString& printed) {
  const wxString png = m_dir + "/page.png";
  wxRemoveFile(png);
  const wxString command = wxString::Format(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r254 -sOutputFile=%s %s", png, printed);
  // A non-zero exit from Ghostscript gives an empty image.
  if (std::system(command.utf8_str()) != 0) return wxImage();
  return wxImage(png, wxBITMAP_TYPE_PNG);
}

wxImage PrintFixture::RasterisePart(const wxString& printed, const wxRect& part, int pageHeight,
                                    int dpi) {
  const wxString png = m_dir + "/part.png";
  wxRemoveFile(png);
  // The device holds the part; the page is moved under it (PostScript's
  // origin is the paper's bottom-left corner).
  const double point = 72 / 254.0;
  const wxString command = wxString::Format(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pnggray -r%d -g%dx%d -sOutputFile=%s "
      "-c '<</Install {%f %f translate}>> setpagedevice' -f %s",
      dpi, int(std::lround(part.width * dpi / 254.0)), int(std::lround(part.height * dpi / 254.0)),
      png, -part.x * point, -(pageHeight - part.GetBottom() - 1) * point, printed);
  if (std::system(command.utf8_str()) != 0) return wxImage();
  return wxImage(png, wxBITMAP_TYPE_PNG);
}

wxPrintData PrintFixture::OpenPaperCase(const PaperCase& c) {
  OpenAndPrintMode(c.type, c.shape, *wxBLUE);
  // Layout 0 is the one selected on entry, so only other layouts are chosen.
  if (c.layout != 0) ChooseLayout(c.layout);
  EXPECT_TRUE(SheetPreview()->HasSheet());
  // A label of the same type and template keeps the sheet of the one
  // before, with its switches: every position is switched on here.
  for (size_t i = 0; i < SheetPreview()->Switches().size(); ++i)
    if (!SheetPreview()->Switches()[i]) Click(SheetPreview()->PaperPanel(), int(i) + 1);
  wxPrintData data = PrintWindow()->GetPrintData();
  // Only the returned copy turns to landscape.
  if (c.turnToLandscape) data.SetOrientation(wxLANDSCAPE);
  return data;
}

void ExpectPlace(const wxRect& found, const wxRect& expected, int tolerance) {
  EXPECT_NEAR(found.x, expected.x, tolerance) << "left";
  EXPECT_NEAR(found.y, expected.y, tolerance) << "top";
  EXPECT_NEAR(found.GetRight(), expected.GetRight(), tolerance) << "right";
  EXPECT_NEAR(found.GetBottom(), expected.GetBottom(), tolerance) << "bottom";
}

Extent ShapeExtent() {
  const LblForm& form = *CurrentLabel()->m_label.m_form;
  const wxImage mask = form.m_mask->ConvertToImage();
  // White mask pixels mark the shape; the extent is a fraction of the mask size, with right and
  // bottom exclusive. Columns 10 to 189 of a 200-wide mask give 0.05 and 0.95.
  const wxRect shown = BoundsOf(mask, *wxWHITE, wxRect(mask.GetSize()), 0);
  const double w = mask.GetWidth(), h = mask.GetHeight();
  return {shown.x / w, shown.y / h, (shown.GetRight() + 1) / w, (shown.GetBottom() + 1) / h};
}

wxRect Within(const wxRect& label, const Extent& e) {
  // Rounds to the nearest unit, then makes right and bottom inclusive again: width 1200 from x 100
  // with left 0.05 starts at 160.
  const auto at = [](int origin, int size, double f) { return origin + int(size * f + 0.5); };
  return wxRect(
      wxPoint(at(label.x, label.width, e.left), at(label.y, label.height, e.top)),
      wxPoint(at(label.x, label.width, e.right) - 1, at(label.y, label.height, e.bottom) - 1));
}

const std::vector<PaperCase>& PaperCases() {
  static const std::vector<PaperCase> cases = {
      {"Letter portrait", 1, "CDLBL_1", 0, false, {2159, 2794}},
      {"Letter landscape", 3, "BCCDLBL_1", 0, false, {2794, 2159}},
      {"A4 portrait", 2, "MINICDLBL_1", 0, false, {2100, 2970}},
      {"A4 landscape", 5, "DVDCASELBL_1", 0, false, {2970, 2100}},
      {"custom 210 x 312 portrait", 1, "CDLBL_2", 2, false, {2100, 3120}},
      {"custom 210 x 312 landscape", 1, "CDLBL_2", 2, true, {3120, 2100}},
  };
  return cases;
}

// gtest uses this overload to show the case's name in failure messages.
void PrintTo(const PaperCase& c, std::ostream* out) { *out << c.what; }

std::string CaseName(const PaperCase& c) {
  std::string name = c.what;
  // gtest parameter names allow only letters, digits and '_': "Letter portrait" becomes
  // "Letter_portrait".
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

std::vector<wxRect> PlacesOn(const wxSize& page) {
  std::vector<wxRect> places;
  const LblPrintViewWindow* sheet = SheetPreview();
  for (const wxPoint& p : sheet->Positions()) {
    const wxRect place(p,
                       wxSize(sheet->Sheet().layout.labelWidth, sheet->Sheet().layout.labelHeight));
    // Labels that do not lie wholly on the page are left out.
    if (wxRect(page).Contains(place)) places.push_back(place);
  }
  return places;
}

void ExpectTestPageSheet(const wxImage& printed, const wxSize& page) {
  ASSERT_TRUE(printed.IsOk());
  EXPECT_NEAR(printed.GetWidth(), page.x, 2) << "page width";
  EXPECT_NEAR(printed.GetHeight(), page.y, 2) << "page height";
  // 37 screen pixels (truncated from 10 mm) at the paper's very corner; no
  // label of these layouts comes within 10.5 mm of both edges.
  const wxRect mark = BoundsOf(printed, *wxBLACK, wxRect(0, 0, 105, 105));
  ExpectPlace(mark, wxRect(0, 0, 98, 98));
  const std::vector<wxRect> places = PlacesOn(page);
  ASSERT_FALSE(places.empty());
  for (const wxRect& place : places) {
    SCOPED_TRACE(wxString::Format("label at %d, %d", place.x, place.y).ToStdString());
    // The black outline is searched 1 mm around its place, with a loose channel tolerance of 100.
    ExpectPlace(BoundsOf(printed, *wxBLACK, wxRect(place).Inflate(10), 100), place);
  }
}

void ExpectLabelsOnTheirPlaces(const wxImage& printed, const wxSize& page, const wxColour& colour) {
  ASSERT_TRUE(printed.IsOk());
  const Extent shape = ShapeExtent();
  const std::vector<wxRect> places = PlacesOn(page);
  ASSERT_FALSE(places.empty());
  for (const wxRect& place : places) {
    SCOPED_TRACE(wxString::Format("label at %d, %d", place.x, place.y).ToStdString());
    // Each label's colour must fill the shape's extent within its place, not the whole place.
    ExpectPlace(BoundsOf(printed, colour, wxRect(place).Inflate(10)), Within(place, shape));
  }
}

LblPictureRecord QuadrantPicture(int w, int h, int splitY) {
  LblPictureRecord picture = SolidPicture({0, 0, 10, 10}, w, h, *wxRED);
  unsigned char* p = picture.pixels.Data();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* px = p + 3 * (std::size_t(y) * w + x);
      // Top-left is red, top-right blue, bottom-left yellow, bottom-right cyan; the horizontal
      // split sits at splitY rather than always at the middle.
      const bool right = x >= w / 2, bottom = y >= splitY;
      px[0] = right ? 0 : 255;
      px[1] = bottom ? 255 : 0;
      px[2] = right ? 255 : 0;
    }
  return picture;
}

// Samples one pixel diagonally reach pixels from centre in each quadrant, allowing 40 per channel.
void ExpectQuadrantsAround(const wxImage& page, const wxPoint& centre, int reach) {
  const struct {
    wxPoint at;
    wxColour colour;
  } quadrants[] = {{{-reach, -reach}, wxColour(255, 0, 0)},
                   {{reach, -reach}, wxColour(0, 0, 255)},
                   {{-reach, reach}, wxColour(255, 255, 0)},
                   {{reach, reach}, wxColour(0, 255, 255)}};
  for (const auto& q : quadrants) {
    const wxPoint at = centre + q.at;
    EXPECT_NEAR(page.GetRed(at.x, at.y), q.colour.Red(), 40) << at.x << "," << at.y;
    EXPECT_NEAR(page.GetGreen(at.x, at.y), q.colour.Green(), 40) << at.x << "," << at.y;
    EXPECT_NEAR(page.GetBlue(at.x, at.y), q.colour.Blue(), 40) << at.x << "," << at.y;
  }
}

wxRect BoundsOf(const wxImage& image, const wxColour& colour, const wxRect& part, int tolerance) {
  // Clipped to the image; a part outside it leaves an empty area, the loops do nothing and the
  // result is empty.
  const wxRect area = part.Intersect(wxRect(image.GetSize()));
  // Starts inverted, so the first matching pixel sets all four bounds.
  int x0 = area.GetRight() + 1, y0 = area.GetBottom() + 1, x1 = area.x - 1, y1 = area.y - 1;
  for (int y = area.y; y <= area.GetBottom(); ++y)
    for (int x = area.x; x <= area.GetRight(); ++x) {
      if (std::abs(image.GetRed(x, y) - colour.Red()) > tolerance ||
          std::abs(image.GetGreen(x, y) - colour.Green()) > tolerance ||
          std::abs(image.GetBlue(x, y) - colour.Blue()) > tolerance)
        continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  // An empty rectangle means no pixel matched.
  if (x1 < x0) return wxRect();
  return wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

}  // namespace zdtest
