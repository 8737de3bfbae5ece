// How round a drawn disc is: where its outline crosses rays from its centre,
// to a fraction of a pixel, read from the pixels' brightness between the
// label and what lies around it.
#pragma once

#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace zdtest {

inline constexpr double kPi = 3.14159265358979323846;

inline double Luminance(const wxImage& shot, int x, int y) {
  return 0.299 * shot.GetRed(x, y) + 0.587 * shot.GetGreen(x, y) + 0.114 * shot.GetBlue(x, y);
}

// A value of the screen's pixels between pixel centres.
template <typename PerPixel>
inline double Between(double x, double y, const PerPixel& f) {
  const int ix = static_cast<int>(std::floor(x - 0.5)), iy = static_cast<int>(std::floor(y - 0.5));
  const double fx = x - 0.5 - ix, fy = y - 0.5 - iy;
  return (1 - fx) * (1 - fy) * f(ix, iy) + fx * (1 - fy) * f(ix + 1, iy) +
         (1 - fx) * fy * f(ix, iy + 1) + fx * fy * f(ix + 1, iy + 1);
}

// Where the outline crosses the ray from the centre at angle a: the share of
// label seen along the ray from 3 pixels inside the radius r to 2.5 outside,
// in fractions of a pixel. The label's level is the mean of three samples;
// what lies around it (the canvas's mat, a shade darker than a white label
// with darker grid lines, or the paper) is the brightest of five samples
// beyond the edge. Each pixel's share is taken before it is blended with its
// neighbours, so that an edge pixel darker than the mat counts as none of a
// white label whatever the mat's level.
inline double EdgeAlong(const wxImage& shot, double cx, double cy, double r, double a) {
  const double c = std::cos(a), s = std::sin(a);
  const auto luminance = [&](double t) {
    return Between(cx + t * c, cy + t * s, [&](int x, int y) { return Luminance(shot, x, y); });
  };
  const double inside = (luminance(r - 5) + luminance(r - 6) + luminance(r - 7)) / 3;
  double outside = 0;
  for (double t = r + 2.5; t <= r + 6.5; t += 1) outside = std::max(outside, luminance(t));
  const auto share = [&](int x, int y) {
    return std::clamp((Luminance(shot, x, y) - outside) / (inside - outside), 0.0, 1.0);
  };
  const double step = 0.05;
  double label = 0;
  for (double t = r - 3; t < r + 2.5; t += step)
    label += Between(cx + t * c, cy + t * s, share) * step;
  return r - 3 + label;
}

// How far the outline strays within 6 degrees of an angle (in degrees),
// sampled every half degree.
inline double Spread(const wxImage& shot, double cx, double cy, double r, int degrees) {
  double low = 1e9, high = -1e9;
  for (int k = -12; k <= 12; ++k) {
    const double e = EdgeAlong(shot, cx, cy, r, (degrees * 2 + k) * kPi / 360);
    low = std::min(low, e);
    high = std::max(high, e);
  }
  return high - low;
}

}  // namespace zdtest
