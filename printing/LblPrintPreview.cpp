#include "printing/LblPrintPreview.h"

#include "platform/PrinterPaper.h"
#include "printing/PrintSettings.h"

#include <wx/paper.h>

#include <cmath>

namespace {

// The resolution GTK's preview gives each print quality.
int PreviewResolution(wxPrintQuality quality) {
  switch (quality) {
    case wxPRINT_QUALITY_HIGH:
      return 1200;
    case wxPRINT_QUALITY_LOW:
      return 300;
    case wxPRINT_QUALITY_DRAFT:
      return 150;
    default:
      return quality > 0 ? quality : 600;
  }
}

// The page of a print in printer pixels at the resolution, and in whole
// millimetres, in the settings' orientation.
struct PrintedPage {
  wxSize pixels, millimetres;
};

PrintedPage PageOfPrintData(const wxPrintData& data, int resolution) {
  PrintedPage page;
  const wxSize custom = data.GetPaperSize();
  const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
  if (!paper && (custom.x <= 0 || custom.y <= 0))
    paper = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
  if (paper) {
    // A named paper as the toolkit measures it: whole points.
    const wxSize points = paper->GetSizeDeviceUnits();
    page.pixels = wxSize(int(std::lround(points.x * double(resolution) / 72)),
                         int(std::lround(points.y * double(resolution) / 72)));
    page.millimetres = paper->GetSize() / 10;
  } else {
    // A custom paper is what GTK is asked for: whole millimetres.
    page.pixels = wxSize(int(std::lround(custom.x * double(resolution) / 25.4)),
                         int(std::lround(custom.y * double(resolution) / 25.4)));
    page.millimetres = custom;
  }
  if (data.GetOrientation() == wxLANDSCAPE) {
    page.pixels = wxSize(page.pixels.y, page.pixels.x);
    page.millimetres = wxSize(page.millimetres.y, page.millimetres.x);
  }
  return page;
}

}  // namespace

LblPrintPreview::LblPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting,
                                 wxPrintDialogData* data, const wxSize& sheet)
    : wxPrintPreviewBase(printout, printoutForPrinting, data), m_sheet(sheet) {
  DetermineScaling();
}

bool LblPrintPreview::Print(bool interactive) {
  if (!m_printPrintout) return false;
  wxPrinter printer(&m_printDialogData);
  const SheetPaper paper(m_sheet);
  if (!printer.Print(m_previewFrame, m_printPrintout, interactive)) return false;
  TellMissingPaper(paper);
  return true;
}

void LblPrintPreview::DetermineScaling() {
  const wxPrintData& data = m_printDialogData.GetPrintData();
  const int resolution = PreviewResolution(data.GetQuality());
  const wxSize screen = wxGetDisplayPPI();
  const PrintedPage page = PageOfPrintData(data, resolution);
  m_previewPrintout->SetPPIScreen(screen.x, screen.y);
  m_previewPrintout->SetPPIPrinter(resolution, resolution);
  m_pageWidth = page.pixels.x;
  m_pageHeight = page.pixels.y;
  m_previewPrintout->SetPageSizeMM(page.millimetres.x, page.millimetres.y);
  m_previewPrintout->SetPageSizePixels(m_pageWidth, m_pageHeight);
  m_previewPrintout->SetPaperRectPixels(wxRect(0, 0, m_pageWidth, m_pageHeight));
  // At zoom 100 the page shows at its size on the screen.
  m_previewScaleX = float(screen.x) / resolution;
  m_previewScaleY = float(screen.y) / resolution;
}
