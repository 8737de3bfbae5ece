// How much of each pixel of the on-screen label picture lies inside the
// label's shape. A shape's mask has one bit per pixel, so its outline is a
// staircase; where a disc touches the mask's edge the outermost step runs
// straight for some forty pixels, and scaled to the canvas those steps show
// as flats on the disc. A disc's outline is a circle: the screen draws it from
// the circle the mask is the picture of, which the mask itself tells (its
// runs give the radii). Any other shape keeps its mask, smoothly scaled.
// Only the screen uses this; the printed clip and the label area stay those
// of the mask.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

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
