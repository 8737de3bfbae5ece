// The contrast of two colours as the legibility rule counts it: relative
// luminances of the sRGB channels, (lighter + 0.05) / (darker + 0.05).
#pragma once

#include <wx/colour.h>

#include <algorithm>
#include <cmath>

namespace zdtest {

inline double RelativeLuminance(unsigned char r, unsigned char g, unsigned char b) {
  const auto channel = [](unsigned char v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

inline double RelativeLuminance(const wxColour& c) {
  return RelativeLuminance(c.Red(), c.Green(), c.Blue());
}

// Of two relative luminances.
inline double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline double Contrast(const wxColour& a, const wxColour& b) {
  return Contrast(RelativeLuminance(a), RelativeLuminance(b));
}

}  // namespace zdtest
