// A sheet of labels drawn from values: the page layout, which of its
// positions print, the printer's calibration and its margin, and the label
// drawn by a painter. The printout, the print preview and the test page draw
// through it; the sheet preview places its switches by the same positions.
#pragma once

#include "printing/PageLayouts.h"

#include <wx/gdicmn.h>

#include <cstddef>
#include <memory>
#include <vector>

class wxDC;

// The label as a print job draws it: into an area of a device context (in
// its logical units), inside the label's shape, at the device's resolution.
class LabelPainter {
 public:
  virtual ~LabelPainter() = default;
  virtual void Paint(wxDC& dc, const wxRect& area) = 0;
};

// One sheet as it prints. Lengths of the layout are tenths of a millimetre.
struct LabelSheet {
  LblDisposition layout;
  std::vector<int> switches;  // per position: 1 prints, 0 does not
  wxRealPoint calibration;    // the printer's offset in millimetres, right and down
  bool testPage = false;      // the corner mark and outlines instead of labels

  // Position i moved by the calibration.
  wxPoint Place(std::size_t i) const;
};

// A print job: its sheet and the label's painter (none draws no label).
struct PrintJob {
  LabelSheet sheet;
  std::unique_ptr<LabelPainter> label;
};

// How a sheet lands on a device context. Logical units are the screen's
// pixels, to which every length of the sheet rounds; the scale makes device
// pixels of them. The margin is the printer's: where the device's origin
// lies from the paper's corner, in device pixels.
struct SheetDevice {
  wxSize screenPpi{96, 96};
  double scaleX = 1;
  double scaleY = 1;
  wxPoint margin;
};

class SheetRenderer {
 public:
  SheetRenderer(const LabelSheet& sheet, const SheetDevice& device);

  // The label's area at every position that prints, in point order, in
  // logical units from the paper's corner.
  std::vector<wxRect> LabelAreas() const;
  // The test page's mark in the paper's corner: a little less than 10 mm,
  // whole screen pixels.
  wxRect CornerMark() const;

  // Draws the sheet: label paints the label into each area, or the test
  // page's mark and the areas' outlines are drawn. The context's pen and
  // brush are as they were afterwards, its user scale 1 and its origin 0.
  void Draw(wxDC& dc, LabelPainter* label) const;

 private:
  int ToX(int tenths) const;
  int ToY(int tenths) const;

  LabelSheet m_sheet;
  SheetDevice m_device;
  float m_pxPerMmX;
  float m_pxPerMmY;
};
