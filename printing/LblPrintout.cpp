#include "printing/LblPrintout.h"

#include "platform/PrinterOffsets.h"

#include <algorithm>
#include <utility>

LblPrintout::LblPrintout(const wxString& title, PrintJob job)
    : wxPrintout(title), m_job(std::move(job)) {}

bool LblPrintout::OnBeginDocument(int startPage, int endPage) {
  return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool LblPrintout::HasPage(int page) { return page == 1; }

void LblPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool LblPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc) return false;
  if (page == 1) PrintSheet(*dc);
  return true;
}

void LblPrintout::PrintSheet(wxDC& dc) {
  SheetDevice device;
  int ppiPrinterX = 0, ppiPrinterY = 0, pageW = 0, pageH = 0;
  GetPPIScreen(&device.screenPpi.x, &device.screenPpi.y);
  GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
  GetPageSizePixels(&pageW, &pageH);
  const wxSize size = dc.GetSize();
  if (device.screenPpi.x <= 0 || device.screenPpi.y <= 0 || pageW <= 0 || pageH <= 0) return;

  // Logical units are screen pixels; the user scale turns them into printer
  // pixels, or fits the job's paper into the preview's page with one factor:
  // the paper, not the sheet, so that on a custom paper a little narrower
  // than its sheet the labels still stand where they print.
  const float scaleX = (float(size.x) / pageW) * (float(ppiPrinterX) / device.screenPpi.x);
  const float scaleY = (float(size.y) / pageH) * (float(ppiPrinterY) / device.screenPpi.y);
  device.scaleX = IsPreview() ? std::min(scaleX, scaleY) : scaleX;
  device.scaleY = IsPreview() ? std::min(scaleX, scaleY) : scaleY;
  device.margin = PrinterPhysicalOffset(dc);
  SheetRenderer(m_job.sheet, device).Draw(dc, m_job.label.get());
}
