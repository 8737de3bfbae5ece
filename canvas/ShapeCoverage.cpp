#include "canvas/ShapeCoverage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class MaskView {
 public:
  explicit MaskView(const wxImage& mask)
      : m_w(mask.GetWidth()), m_h(mask.GetHeight()), m_rgb(mask.GetData()) {}
  int Width() const { return m_w; }
  int Height() const { return m_h; }
  // The mask's rule: white is the label, any other colour is not.
  bool In(int x, int y) const {
    const unsigned char* p = m_rgb + 3 * (static_cast<size_t>(y) * m_w + x);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  }

 private:
  int m_w;
  int m_h;
  const unsigned char* m_rgb;
};

// Each sample is a squared radius: a run's end (a pixel edge) against the
// centre. The root of their mean is the circle's radius.
double RadiusOf(const std::vector<double>& squares) {
  double sum = 0;
  for (double v : squares) sum += v;
  return std::sqrt(sum / static_cast<double>(squares.size()));
}

// The outer circle from the outermost label pixels of lines (rows or
// columns) of length `length`, where they end inside the picture (an end on
// the picture's edge says nothing of the circle); in(line, i) reads the mask.
template <typename In>
void OuterSamples(int lines, int length, double centreAlong, double centreAcross, In in,
                  std::vector<double>& out) {
  for (int line = 0; line < lines; ++line) {
    int first = 0;
    while (first < length && !in(line, first)) ++first;
    if (first == length) continue;
    int last = length - 1;
    while (!in(line, last)) --last;
    const double across = line + 0.5 - centreAcross;
    if (first > 0) out.push_back((centreAlong - first) * (centreAlong - first) + across * across);
    if (last < length - 1)
      out.push_back((last + 1 - centreAlong) * (last + 1 - centreAlong) + across * across);
  }
}

std::vector<double> OuterSamples(const MaskView& m, double cx, double cy) {
  std::vector<double> out;
  OuterSamples(
      m.Height(), m.Width(), cx, cy, [&](int y, int x) { return m.In(x, y); }, out);
  OuterSamples(
      m.Width(), m.Height(), cy, cx, [&](int x, int y) { return m.In(x, y); }, out);
  return out;
}

// The hole from the rows' runs of outside pixels through the centre column.
std::vector<double> HoleSamples(const MaskView& m, double cx, double cy) {
  std::vector<double> out;
  const int mid = static_cast<int>(cx);
  for (int y = 0; y < m.Height(); ++y) {
    if (m.In(mid, y)) continue;
    int x0 = mid;
    while (x0 >= 0 && !m.In(x0, y)) --x0;
    int x1 = mid;
    while (x1 < m.Width() && !m.In(x1, y)) ++x1;
    if (x0 < 0 || x1 == m.Width()) continue;  // not a hole: outside the disc
    const double dy = y + 0.5 - cy;
    out.push_back((cx - (x0 + 1)) * (cx - (x0 + 1)) + dy * dy);
    out.push_back((x1 - cx) * (x1 - cx) + dy * dy);
  }
  return out;
}

double Clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

}  // namespace

bool FindDisc(const wxImage& mask, DiscShape& disc) {
  if (!mask.IsOk() || mask.GetWidth() < 8 || mask.GetHeight() < 8) return false;
  const MaskView m(mask);
  const double cx = m.Width() * 0.5, cy = m.Height() * 0.5;
  const std::vector<double> outer = OuterSamples(m, cx, cy);
  if (outer.size() < 16) return false;
  DiscShape found;
  found.outer = RadiusOf(outer);
  // A label disc spans its picture's width (and is cut by the picture where
  // it is taller); a circle wider than that would be some other shape.
  if (std::abs(found.outer - cx) > 1.5) return false;
  const std::vector<double> hole = HoleSamples(m, cx, cy);
  if (!hole.empty()) found.hole = RadiusOf(hole);
  if (found.hole >= found.outer) return false;

  // The mask must be that disc but for its staircase: pixels whose centres
  // lie on the other side of the circle than their colour says are only
  // found along the outline, a fraction of its length.
  long wrong = 0;
  const double outer2 = found.outer * found.outer, hole2 = found.hole * found.hole;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d2 = dx * dx + dy * dy;
      const bool inside = d2 <= outer2 && d2 >= hole2;
      if (inside != m.In(x, y)) ++wrong;
    }
  const double outline = 2 * kPi * (found.outer + found.hole);
  if (wrong > outline * 0.25) return false;
  disc = found;
  return true;
}

wxImage ShapeCoverage(const wxImage& mask, const wxSize& size) {
  if (!mask.IsOk() || size.x <= 0 || size.y <= 0) return wxImage();
  DiscShape disc;
  if (!FindDisc(mask, disc)) return mask.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH);

  // Mask pixels per screen pixel on each axis, and screen pixels per mask
  // pixel along the outline (the two scales differ by the rounding only).
  const double fx = static_cast<double>(mask.GetWidth()) / size.x;
  const double fy = static_cast<double>(mask.GetHeight()) / size.y;
  const double perPixel = 2.0 / (fx + fy);
  const double cx = mask.GetWidth() * 0.5, cy = mask.GetHeight() * 0.5;
  // Only pixels within half a pixel of a circle are partly covered: the
  // others are wholly in or out, told apart by their squared distance with a
  // margin far above rounding.
  const double reach = 0.5 / perPixel, margin = 1e-6;
  // A radius below 0 bounds no pixel (-1 lies below every squared distance).
  const auto squared = [](double v) { return v < 0 ? -1.0 : v * v; };
  const double fullFrom = disc.hole > 0 ? squared(disc.hole + reach + margin) : 0.0;
  const double fullTo = squared(disc.outer - reach - margin);
  const double emptyInside = disc.hole > 0 ? squared(disc.hole - reach - margin) : -1.0;
  const double emptyOutside = squared(disc.outer + reach + margin);
  wxImage out(size, false);
  unsigned char* rgb = out.GetData();
  for (int y = 0; y < size.y; ++y) {
    const double dy = (y + 0.5) * fy - cy;
    for (int x = 0; x < size.x; ++x, rgb += 3) {
      const double dx = (x + 0.5) * fx - cx;
      const double d2 = dx * dx + dy * dy;
      unsigned char v;
      if (d2 >= fullFrom && d2 <= fullTo) {
        v = 255;
      } else if (d2 >= emptyOutside || d2 < emptyInside) {
        v = 0;
      } else {
        const double d = std::sqrt(d2);
        // A pixel's share of the shape: how far the outline passes through it.
        double share = Clamp01((disc.outer - d) * perPixel + 0.5);
        if (disc.hole > 0) share *= Clamp01((d - disc.hole) * perPixel + 0.5);
        v = static_cast<unsigned char>(std::lround(share * 255));
      }
      rgb[0] = rgb[1] = rgb[2] = v;
    }
  }
  return out;
}
