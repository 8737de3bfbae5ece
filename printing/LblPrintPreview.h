// The print preview of the label sheet. The toolkit's GTK preview sizes its
// page from its paper table only and shows every custom paper (the 215 x 294
// and 210 x 312 mm sheets) on an A4 page; this one shows the page the job
// prints on: a named paper as the toolkit does, a custom paper at the size the
// print settings give the printer.
#pragma once

#include <wx/print.h>

class LblPrintPreview : public wxPrintPreviewBase {
 public:
  // sheet: the label sheet's size in tenths of a millimetre, for the paper
  // the print from the preview needs.
  LblPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintDialogData* data,
                  const wxSize& sheet);

  bool Print(bool interactive) override;
  void DetermineScaling() override;

 private:
  wxSize m_sheet;
};
