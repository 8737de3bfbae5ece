// What tells a picture drawn at a HiDPI screen's device pixels from one drawn
// at half of them and doubled.
#pragma once

#include <wx/image.h>

namespace zdtest {

inline double Brightness(const wxImage& image, int x, int y) {
  return 0.299 * image.GetRed(x, y) + 0.587 * image.GetGreen(x, y) + 0.114 * image.GetBlue(x, y);
}

// How a picture's steps between neighbouring pixels fall: the squared steps
// inside the 2 x 2 blocks that start at even coordinates, against those
// between the blocks. A picture drawn at half the resolution and doubled has
// none inside its blocks; one drawn at full resolution about as many inside
// as between.
inline double InsideBlocks(const wxImage& image) {
  double inside = 0, between = 0;
  for (int y = 0; y + 1 < image.GetHeight(); ++y)
    for (int x = 0; x + 1 < image.GetWidth(); ++x) {
      const double v = Brightness(image, x, y);
      const double dx = Brightness(image, x + 1, y) - v, dy = Brightness(image, x, y + 1) - v;
      (x % 2 == 0 ? inside : between) += dx * dx;
      (y % 2 == 0 ? inside : between) += dy * dy;
    }
  return between > 0 ? inside / between : 0;
}

}  // namespace zdtest
