// Photograph-like pixels for the picture benchmarks: smooth gradients with
// fine grain, which compress as a photograph does.
#pragma once

#include <wx/image.h>

inline wxImage GrainPhoto(int w, int h) {
  wxImage picture(w, h, false);
  unsigned char* p = picture.GetData();
  unsigned seed = 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 3) {
      seed = seed * 1103515245u + 12345u;
      const int grain = int(seed >> 28);
      p[0] = static_cast<unsigned char>(x * 255 / w + grain);
      p[1] = static_cast<unsigned char>(y * 200 / h + grain);
      p[2] = static_cast<unsigned char>((x + y) * 200 / (w + h) + grain);
    }
  return picture;
}
