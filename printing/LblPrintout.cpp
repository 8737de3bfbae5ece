#include "printing/LblPrintout.h"

#include "app/AppAccess.h"
#include "platform/PrinterOffsets.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"

#include <algorithm>
#include <cmath>

namespace {

int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

}  // namespace

LblPrintout::LblPrintout(const wxString& title) : wxPrintout(title) {}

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
  LblEditWindow* canvas = MainCanvas();
  LblPrintWindow* page = PrintPage();
  LblPrintViewWindow* sheet = page ? page->GetSheetPreview() : nullptr;
  if (!canvas || !sheet) return;

  int ppiScreenX = 0, ppiScreenY = 0, ppiPrinterX = 0, ppiPrinterY = 0;
  int pageW = 0, pageH = 0;
  GetPPIScreen(&ppiScreenX, &ppiScreenY);
  GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
  GetPageSizePixels(&pageW, &pageH);
  const wxSize device = dc.GetSize();
  if (ppiScreenX <= 0 || ppiScreenY <= 0 || pageW <= 0 || pageH <= 0) return;

  // Logical units are screen pixels; the user scale turns them into printer
  // pixels, or fits the job's paper into the preview's page with one factor:
  // the paper, not the sheet, so that on a custom paper a little narrower
  // than its sheet the labels still stand where they print.
  const float scaleX = (float(device.x) / pageW) * (float(ppiPrinterX) / ppiScreenX);
  const float scaleY = (float(device.y) / pageH) * (float(ppiPrinterY) / ppiScreenY);
  const float pxPerMmX = ppiScreenX * 0.03937008f;
  const float pxPerMmY = ppiScreenY * 0.03937008f;
  const auto toX = [&](int tenths) { return Round(tenths * pxPerMmX * 0.1f); };
  const auto toY = [&](int tenths) { return Round(tenths * pxPerMmY * 0.1f); };
  if (IsPreview()) {
    const float fit = std::min(scaleX, scaleY);
    dc.SetUserScale(fit, fit);
  } else {
    dc.SetUserScale(scaleX, scaleY);
  }

  // Logical (0, 0) is the paper's corner, not the printable area's.
  const wxPoint offset = PrinterPhysicalOffset(dc);
  dc.SetDeviceOrigin(-offset.x, -offset.y);

  const wxPen pen = dc.GetPen();
  const wxBrush brush = dc.GetBrush();
  if (page->m_testPage) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(*wxBLACK));
    dc.DrawRectangle(0, 0, int(pxPerMmX * 10), int(pxPerMmY * 10));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
  }
  dc.DestroyClippingRegion();
  const int w = toX(sheet->m_labelWidth), h = toY(sheet->m_labelHeight);
  for (size_t i = 0; i < sheet->m_positions.size() && i < sheet->m_switches.size(); ++i) {
    if (!sheet->m_switches[i]) continue;
    const wxRect area(toX(sheet->m_positions[i].x), toY(sheet->m_positions[i].y), w, h);
    if (page->m_testPage)
      dc.DrawRectangle(area);
    else
      canvas->RenderToDC(&dc, area, m_shapeClip);
  }
  dc.DestroyClippingRegion();
  dc.SetPen(pen);
  dc.SetBrush(brush);
  dc.SetUserScale(1, 1);
  dc.SetDeviceOrigin(0, 0);
}
