#include "printing/PrintSettings.h"

void ApplyLayoutToPrintData(wxPrintData& data, const LblDisposition& layout) {
  data.SetOrientation(static_cast<wxPrintOrientation>(layout.orientation));
  data.SetPaperId(static_cast<wxPaperSize>(layout.paperId));
  data.SetPaperSize(wxSize(int(layout.paperWidth * 0.1), int(layout.paperHeight * 0.1)));
}

wxPrintData PrintDataAfterPrinting(const wxPrintData& printed, const wxPrintData& sent) {
  wxPrintData result(printed);
  const wxSize size = printed.GetPaperSize();
  const wxSize ours = sent.GetPaperSize();
  if (printed.GetPaperId() == wxPAPER_NONE && size.x == ours.x * 10 && size.y == ours.y * 10)
    result.SetPaperSize(ours);
  return result;
}
