#include "tests/printing/PrintFixture.h"

#include "app/LblApp.h"
#include "label/LabelDoc.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "tests/printing/PdfPrinter.h"
#include "tests/support/WxTest.h"
#include "workspace/BasicDocFrame.h"

#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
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
  click.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(click);
}

LblPictureRecord SolidPicture(const LblRect& base, int w, int h, const wxColour& colour) {
  LblPictureRecord record;
  record.base = base;
  record.pictureWidth = w;
  record.pictureHeight = h;
  record.depth = 24;
  record.pixels = LblPixelBuffer::Allocate(std::size_t(w) * h * 3);
  unsigned char* p = record.pixels.Data();
  for (int i = 0; i < w * h; ++i) {
    p[3 * i] = colour.Red();
    p[3 * i + 1] = colour.Green();
    p[3 * i + 2] = colour.Blue();
  }
  return record;
}

void PrintFixture::SetUp() {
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
  for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
  manager->CloseDocuments(true);
  Pump(20);
  wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
  Dialogs().Clear();
}

void PrintFixture::OpenLabel(const LblFileContent& content) {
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
  wxListBox* list = PrintWindow()->m_layoutList;
  list->SetSelection(n);
  wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(n);
  list->GetEventHandler()->ProcessEvent(chosen);
  Pump(20);
}

wxImage PrintFixture::PrintToImage(wxPrintout& printout, const wxPrintData& data, int dpi) {
  const wxString pdf = m_dir + "/page.pdf";
  const wxString png = m_dir + "/page.png";
  wxRemoveFile(pdf);
  wxRemoveFile(png);
  if (!PrintToPdf(printout, data, pdf, dpi)) return wxImage();
  const wxString command = wxString::Format(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r254 -sOutputFile=%s %s", png, pdf);
  if (std::system(command.utf8_str()) != 0) return wxImage();
  return wxImage(png, wxBITMAP_TYPE_PNG);
}

LblPictureRecord QuadrantPicture(int w, int h, int splitY) {
  LblPictureRecord picture = SolidPicture({0, 0, 10, 10}, w, h, *wxRED);
  unsigned char* p = picture.pixels.Data();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* px = p + 3 * (std::size_t(y) * w + x);
      const bool right = x >= w / 2, bottom = y >= splitY;
      px[0] = right ? 0 : 255;
      px[1] = bottom ? 255 : 0;
      px[2] = right ? 255 : 0;
    }
  return picture;
}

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
  const wxRect area = part.Intersect(wxRect(image.GetSize()));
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
  if (x1 < x0) return wxRect();
  return wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

}  // namespace zdtest
