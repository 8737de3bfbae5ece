#include "tests/printing/PrintFixture.h"

#include "app/LblApp.h"
#include "label/LabelDoc.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "tests/support/WxTest.h"
#include "workspace/BasicDocFrame.h"

#include <gtk/gtk.h>
#include <wx/dcprint.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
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

namespace {

struct PdfJob {
  wxPrintout* printout;
  wxPrintData data;
  bool drawn = false;
};

void OnBeginPrint(GtkPrintOperation* operation, GtkPrintContext*, gpointer) {
  gtk_print_operation_set_n_pages(operation, 1);
}

// What the framework's GTK printer does for a page, on the export's context.
void OnDrawPage(GtkPrintOperation*, GtkPrintContext* context, gint, gpointer data) {
  auto* job = static_cast<PdfJob*>(data);
  static_cast<wxGtkPrintNativeData*>(job->data.GetNativeData())->SetPrintContext(context);
  wxPrinterDC dc(job->data);
  if (!dc.IsOk()) return;
  wxPrintout& printout = *job->printout;
  printout.SetDC(&dc);
  const int resolution = dc.GetResolution();
  printout.SetPPIScreen(96, 96);
  printout.SetPPIPrinter(resolution, resolution);
  const wxSize size = dc.GetSize();
  printout.SetPageSizePixels(size.x, size.y);
  printout.SetPaperRectPixels(dc.GetPaperRect());
  printout.SetPageSizeMM(int(gtk_print_context_get_width(context) * 25.4 / 72),
                         int(gtk_print_context_get_height(context) * 25.4 / 72));
  printout.OnPreparePrinting();
  printout.OnBeginPrinting();
  if (printout.OnBeginDocument(1, 1)) {
    dc.StartPage();
    job->drawn = printout.OnPrintPage(1);
    dc.EndPage();
    printout.OnEndDocument();
  }
  printout.OnEndPrinting();
  printout.SetDC(nullptr);
}

}  // namespace

wxImage PrintFixture::PrintToImage(wxPrintout& printout, const wxPrintData& data, int dpi) {
  const wxString pdf = m_dir + "/page.pdf";
  const wxString png = m_dir + "/page.png";
  wxRemoveFile(pdf);
  wxRemoveFile(png);
  PdfJob job{&printout, data};
  job.data.SetQuality(dpi);

  GtkPrintOperation* operation = gtk_print_operation_new();
  GtkPageSetup* setup = gtk_page_setup_new();
  // The paper of the settings without margins: the sheet of a layout,
  // given portrait, then turned by the orientation, as a named paper is.
  const wxSize mm = data.GetPaperSize();
  GtkPaperSize* paper = gtk_paper_size_new_custom("sheet", "sheet", std::min(mm.x, mm.y),
                                                  std::max(mm.x, mm.y), GTK_UNIT_MM);
  gtk_page_setup_set_paper_size(setup, paper);
  gtk_page_setup_set_orientation(setup, data.GetOrientation() == wxLANDSCAPE
                                            ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                            : GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_page_setup_set_top_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(setup, 0, GTK_UNIT_MM);
  gtk_print_operation_set_default_page_setup(operation, setup);
  gtk_print_operation_set_export_filename(operation, pdf.utf8_str());
  g_signal_connect(operation, "begin-print", G_CALLBACK(OnBeginPrint), nullptr);
  g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), &job);
  GError* error = nullptr;
  const GtkPrintOperationResult result =
      gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
  if (error) {
    ADD_FAILURE() << "print operation: " << error->message;
    g_error_free(error);
  }
  gtk_paper_size_free(paper);
  g_object_unref(setup);
  g_object_unref(operation);
  if (result != GTK_PRINT_OPERATION_RESULT_APPLY || !job.drawn) return wxImage();

  const wxString command = wxString::Format(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r254 -sOutputFile=%s %s", png, pdf);
  if (std::system(command.utf8_str()) != 0) return wxImage();
  return wxImage(png, wxBITMAP_TYPE_PNG);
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
