// What the printing mode needs of the rest of the program, as the program
// gives it: whether a label is open, its pictures for the sheet preview and
// its painter for a print job. The print page reaches the label only so.
#pragma once

#include "printing/SheetRenderer.h"

#include <wx/image.h>

#include <memory>
#include <optional>

// The current label's pictures at one size, for the sheet preview.
struct LabelPictures {
  wxImage label;     // the label
  wxImage shape;     // its shape's picture, when asked for
  wxImage coverage;  // each pixel's share of the shape, as grey from 0 to 255
};

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  virtual bool HasLabel() const = 0;
  // None when the label cannot be rendered at that size.
  virtual std::optional<LabelPictures> RenderLabel(const wxSize& size, bool withShape) = 0;
  // The current label drawn for one print job; none without a label.
  virtual std::unique_ptr<LabelPainter> NewLabelPainter() = 0;
};
