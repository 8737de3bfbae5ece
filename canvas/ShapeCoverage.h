// How much of each pixel of the on-screen label picture lies inside the
// label's shape. A shape's mask has one bit per pixel, so its outline is a
// staircase; where a disc touches the mask's edge the outermost step runs
// straight for some forty pixels, and scaled to the canvas those steps show
// as flats on the disc. A disc's outline is a circle: the screen draws it from
// the circle the mask is the picture of, which the mask itself tells (its
// runs give the radii). Any other shape keeps its mask, smoothly scaled.
// The screen and the sheet preview draw the coverage; printing clips to the
// outline, a path the device fills at its own resolution.
#pragma once

#include "platform/PrinterOffsets.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <vector>

// A disc centred in its mask picture and as wide as it (cut by the picture's
// top and bottom where it is taller, as the business-card disc is), with an
// optional hole at the centre; radii in mask pixels.
struct DiscShape {
  double outer = 0;
  double hole = 0;  // 0 without a hole
};

// The disc whose one-bit picture mask is (white the label, every other colour
// outside), when it is one.
bool FindDisc(const wxImage& mask, DiscShape& disc);

// The coverage at size, 0 to 255 in every channel: drawn from the disc when
// the mask is one, else the mask scaled smoothly. Invalid without pixels.
wxImage ShapeCoverage(const wxImage& mask, const wxSize& size);

// A closed ring of points; a shape's rings are filled by the even-odd rule,
// so that a hole is a ring of its own.
using OutlineRing = std::vector<wxRealPoint>;

// The outline of a shape, in its mask picture's pixels ((0, 0) the picture's
// corner). A disc is its circles through the mask's edges on the middle row,
// where the label's extent lies (cut by the picture where it is taller); any
// other mask is traced between its pixels' centres, which keeps a straight
// edge where the mask has it and turns the steps of a curve into a slope.
struct ShapePath {
  wxSize maskSize;
  bool isDisc = false;
  DiscShape disc;
  std::vector<OutlineRing> traced;
};

ShapePath TraceShapePath(const wxImage& mask);

// The outline stretched to size (pixels from the corner of the label's
// rectangle): a disc's circles as ellipses, cut by the rectangle as the mask
// is by its picture. Empty without a mask or pixels.
DeviceOutline OutlineAtSize(const ShapePath& outline, const wxSize& size);
