// The pixels of the benchmarks' photographs: smooth colour fields with grain,
// which compress as a photograph does.
#pragma once

#include <algorithm>
#include <cmath>

// Fills width x height pixels of 24 bits at rgb.
inline void FillPhotoPixels(unsigned char* rgb, int width, int height) {
  unsigned seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int grain = int((seed >> 16) & 15) - 8;
      const double u = double(x) / width, v = double(y) / height;
      const int r = int(128 + 100 * std::sin(6 * u + 2 * v)) + grain;
      const int g = int(128 + 100 * std::sin(4 * v - 3 * u)) + grain;
      const int b = int(128 + 100 * std::cos(5 * (u + v))) + grain;
      *rgb++ = static_cast<unsigned char>(std::clamp(r, 0, 255));
      *rgb++ = static_cast<unsigned char>(std::clamp(g, 0, 255));
      *rgb++ = static_cast<unsigned char>(std::clamp(b, 0, 255));
    }
}
