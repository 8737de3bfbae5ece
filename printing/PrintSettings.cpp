#include "printing/PrintSettings.h"

void ApplyLayoutToPrintData(wxPrintData& data, const LblDisposition& layout) {
  data.SetOrientation(static_cast<wxPrintOrientation>(layout.orientation));
  data.SetPaperId(static_cast<wxPaperSize>(layout.paperId));
  data.SetPaperSize(wxSize(int(layout.paperWidth * 0.1), int(layout.paperHeight * 0.1)));
}

wxPrintData PrintDataAfterPrinting(const wxPrintData& printed, const wxPrintData& sent) {
  wxPrintData result(printed);
  const wxSize size = printed.GetPaperSize();
  // A size GTK did not set is still the one that was sent.
  if (printed.GetPaperId() != wxPAPER_NONE ||
      (sent.GetPaperId() == wxPAPER_NONE && size == sent.GetPaperSize()))
    return result;
  result.SetPaperSize(wxSize((size.x + 5) / 10, (size.y + 5) / 10));
  return result;
}
