/*
 * Exports one page of a wxPrintout to a PDF file through a GTK print operation, with no dialog.
 * PrintToPdf builds fresh print data from the caller's orientation, paper and quality, converts it
 * to GTK settings, and gives the operation a default page setup with that paper's default margins.
 * OnBeginPrint fixes the job at one page. OnDrawPage gets the PdfJob through the signal's user
 * data, binds the GTK print context to the print data, builds a wxPrinterDC on it and calls the
 * printout's methods in print-run order. The job's drawn flag tells PrintToPdf whether page 1 was
 * printed.
 */
#include "tests/printing/PdfPrinter.h"

#include <gtk/gtk.h>
#include <wx/dcprint.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/gtk/print.h>
#include <wx/print.h>

namespace {

// Lives on PrintToPdf's stack for the whole blocking run; draw-page reads both pointers and sets
// drawn.
struct PdfJob {
  wxPrintout* printout;
  wxPrintData* data;
  bool drawn = false;
};

void OnBeginPrint(GtkPrintOperation* operation, GtkPrintContext*, gpointer) {
  // With one page, draw-page fires once.
  gtk_print_operation_set_n_pages(operation, 1);
}

// What the toolkit's GTK printer does when the operation begins and draws
// page 1.
void OnDrawPage(GtkPrintOperation*, GtkPrintContext* context, gint, gpointer data) {
  auto* job = static_cast<PdfJob*>(data);
  // The printer DC built next reads this context through the native data, so it must be set before
  // the DC exists.
  static_cast<wxGtkPrintNativeData*>(job->data->GetNativeData())->SetPrintContext(context);
  wxPrinterDC dc(*job->data);
  // A DC that failed to open leaves drawn false, so PrintToPdf reports failure.
  if (!dc.IsOk()) return;
  wxPrintout& printout = *job->printout;
  printout.SetPPIScreen(wxGetDisplayPPI());
  printout.SetPPIPrinter(dc.GetResolution(), dc.GetResolution());
  printout.SetDC(&dc);
  const wxSize size = dc.GetSize();
  printout.SetPageSizePixels(size.x, size.y);
  // The paper rectangle is the whole DC area, so the printout sees no offset between paper and
  // page.
  printout.SetPaperRectPixels(wxRect(0, 0, size.x, size.y));
  int mw = 0, mh = 0;
  dc.GetSizeMM(&mw, &mh);
  printout.SetPageSizeMM(mw, mh);
  // Same order as a real run: prepare, begin printing, begin the document for pages 1 to 1, the
  // page, end the document, end printing.
  printout.OnPreparePrinting();
  printout.OnBeginPrinting();
  if (printout.OnBeginDocument(1, 1)) {
    dc.StartPage();
    job->drawn = printout.OnPrintPage(1);
    dc.EndPage();
    printout.OnEndDocument();
  }
  printout.OnEndPrinting();
  // The DC dies with this scope, so the printout must not keep pointing at it.
  printout.SetDC(nullptr);
}

}  // namespace

bool PrintToPdf(wxPrintout& printout, const wxPrintData& data, const wxString& pdf, int dpi) {
  // A copy of its own: print data copies share their native settings.
  wxPrintData print;
  // Only orientation, paper id and paper size carry over; quality takes dpi.
  print.SetOrientation(data.GetOrientation());
  print.SetPaperId(data.GetPaperId());
  print.SetPaperSize(data.GetPaperSize());
  print.SetQuality(dpi);
  // Fills the GTK settings that are read just below.
  print.ConvertToNative();
  auto* native = static_cast<wxGtkPrintNativeData*>(print.GetNativeData());
  GtkPrintSettings* settings = native->GetPrintConfig();

  // The page set-up the toolkit hands the print dialog: the settings' paper
  // with its default margins, in the settings' orientation.
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_orientation(setup, gtk_print_settings_get_orientation(settings));
  // The returned paper is a copy the caller frees; with no paper in the settings, the setup keeps
  // its own default.
  if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
    gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
    gtk_paper_size_free(paper);
  }

  // Removes an old PDF so that the size check at the end cannot pass on a previous run's file.
  wxRemoveFile(pdf);
  GtkPrintOperation* operation = gtk_print_operation_new();
  gtk_print_operation_set_print_settings(operation, settings);
  gtk_print_operation_set_default_page_setup(operation, setup);
  gtk_print_operation_set_export_filename(operation, pdf.utf8_str());
  PdfJob job{&printout, &print};
  g_signal_connect(operation, "begin-print", G_CALLBACK(OnBeginPrint), nullptr);
  // &job stays valid because gtk_print_operation_run blocks until the export ends.
  g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), &job);
  GError* error = nullptr;
  const GtkPrintOperationResult result =
      gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
  // The error text is discarded; the result, the drawn flag and the file size decide success.
  if (error) g_error_free(error);
  // Drops the context that OnDrawPage stored; it belongs to the operation released below.
  native->SetPrintContext(nullptr);
  g_object_unref(setup);
  g_object_unref(operation);
  return result == GTK_PRINT_OPERATION_RESULT_APPLY && job.drawn && wxFileName::GetSize(pdf) > 0;
}
