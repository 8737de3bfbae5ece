/*
 * Turns a LabelSheet into rectangles in screen pixels and draws them on a device context. The
 * renderer keeps its own copies of the sheet and the device. LabelAreas moves each position that
 * prints by the calibration through Place, then rounds it and the label's size to pixels. Draw
 * scales those pixels to the device and paints the label, or the test page's outlines, into them.
 */
#include "printing/SheetRenderer.h"

#include <wx/dc.h>

#include <cmath>

namespace {

// Rounds halves upwards for negatives too, so -2.5 gives -2.
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

}  // namespace

wxPoint LabelSheet::Place(std::size_t i) const {
  if (i >= layout.positions.size()) return wxPoint();
  // Calibration millimetres become tenths, halves away from zero: 1.25 mm adds 13.
  return layout.positions[i] +
         wxPoint(int(std::lround(calibration.x * 10)), int(std::lround(calibration.y * 10)));
}

// Inches per millimetre times pixels per inch: 96 ppi gives about 3.78 pixels per millimetre.
SheetRenderer::SheetRenderer(const LabelSheet& sheet, const SheetDevice& device)
    : m_sheet(sheet),
      m_device(device),
      m_pxPerMmX(device.screenPpi.x * 0.03937008f),
      m_pxPerMmY(device.screenPpi.y * 0.03937008f) {}

// At 96 ppi, 1200 tenths give 1200 x 3.78 x 0.1, about 453.5, so 454 pixels.
int SheetRenderer::ToX(int tenths) const { return Round(tenths * m_pxPerMmX * 0.1f); }

int SheetRenderer::ToY(int tenths) const { return Round(tenths * m_pxPerMmY * 0.1f); }

std::vector<wxRect> SheetRenderer::LabelAreas() const {
  std::vector<wxRect> areas;
  const int w = ToX(m_sheet.layout.labelWidth), h = ToY(m_sheet.layout.labelHeight);
  // Positions beyond the number of switches never print, and a switch of 0 skips its position.
  for (std::size_t i = 0; i < m_sheet.layout.positions.size() && i < m_sheet.switches.size(); ++i)
    if (m_sheet.switches[i]) {
      const wxPoint at = m_sheet.Place(i);
      areas.emplace_back(ToX(at.x), ToY(at.y), w, h);
    }
  return areas;
}

wxRect SheetRenderer::CornerMark() const {
  // Truncated: 37 screen pixels at 96 pixels per inch.
  return wxRect(0, 0, int(m_pxPerMmX * 10), int(m_pxPerMmY * 10));
}

void SheetRenderer::Draw(wxDC& dc, LabelPainter* label) const {
  dc.SetUserScale(m_device.scaleX, m_device.scaleY);
  // Logical (0, 0) is the paper's corner, not the printable area's.
  dc.SetDeviceOrigin(-m_device.margin.x, -m_device.margin.y);

  const wxPen pen = dc.GetPen();
  const wxBrush brush = dc.GetBrush();
  if (m_sheet.testPage) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(*wxBLACK));
    dc.DrawRectangle(CornerMark());
    // The brush stays transparent from here on, so the areas in the loop are drawn as outlines
    // only.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
  }
  // Cleared both before and after the loop, so no clipping from before the call or from the
  // painting survives it.
  dc.DestroyClippingRegion();
  for (const wxRect& area : LabelAreas()) {
    if (m_sheet.testPage)
      dc.DrawRectangle(area);
    else if (label)
      label->Paint(dc, area);
  }
  dc.DestroyClippingRegion();
  dc.SetPen(pen);
  dc.SetBrush(brush);
  dc.SetUserScale(1, 1);
  dc.SetDeviceOrigin(0, 0);
}
