/*
 * Moves a page layout's paper into the print settings before a job, settles the settings a job
 * ends with, and tells the user when the job's paper could not be had.
 */
#include "printing/PrintSettings.h"

#include "platform/PrinterPaper.h"

#include <wx/msgdlg.h>

void ApplyLayoutToPrintData(wxPrintData& data, const LblDisposition& layout) {
  data.SetOrientation(static_cast<wxPrintOrientation>(layout.orientation));
  data.SetPaperId(static_cast<wxPaperSize>(layout.paperId));
  // Tenths become millimetres by truncation, so an A4 height of 2970 tenths gives 297.
  data.SetPaperSize(wxSize(int(layout.paperWidth * 0.1), int(layout.paperHeight * 0.1)));
}

wxPrintData PrintDataAfterPrinting(const wxPrintData& printed, const wxPrintData& sent,
                                   bool substituted) {
  wxPrintData result(printed);
  // Only the paper comes from what was sent; the orientation and every other setting stay as the
  // printer ended them.
  if (substituted) {
    result.SetPaperId(sent.GetPaperId());
    result.SetPaperSize(sent.GetPaperSize());
    return result;
  }
  const wxSize size = printed.GetPaperSize();
  // A size GTK did not set is still the one that was sent.
  if (printed.GetPaperId() != wxPAPER_NONE ||
      (sent.GetPaperId() == wxPAPER_NONE && size == sent.GetPaperSize()))
    return result;
  // Rounds tenths to the nearest millimetre, halves upwards: the RA2 sizes 4296 x 6099 become 430
  // x 610.
  result.SetPaperSize(wxSize((size.x + 5) / 10, (size.y + 5) / 10));
  return result;
}

void TellMissingPaper(const SheetPaper& paper) {
  const wxSize missing = paper.Missing();
  // A zero size means the job had its paper, so no box is shown.
  if (missing == wxSize()) return;
  const wxString cannot =
      wxString::Format("The printer cannot take paper of %d x %d mm.", missing.x, missing.y);
  // An empty name for the paper used instead picks the wording in which labels past its edges are
  // lost.
  const wxString printed =
      paper.Instead().empty()
          ? wxString(
                "The labels were printed at their size on its own paper; those beyond its "
                "edges are cut off.")
          : wxString::Format("The labels were printed at their size and place on its %s paper.",
                             paper.Instead());
  wxMessageBox(cannot + "\n" + printed, "Printing", wxOK | wxICON_INFORMATION, nullptr);
}
