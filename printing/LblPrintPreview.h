// The print preview of the label sheet. The toolkit's GTK preview sizes its
// page from its paper table only and shows every custom paper (the 215 x 294
// and 210 x 312 mm sheets) on an A4 page; this one shows the page the job
// prints on: a named paper as the toolkit does, a custom paper at the size the
// print settings give the printer.
#pragma once

#include <wx/print.h>

class LblPrintPreview : public wxPrintPreviewBase {
 public:
  LblPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintDialogData* data);

  bool Print(bool interactive) override;
  void DetermineScaling() override;
};
