#include "canvas/ShapeCoverage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>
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
  // Row by row, the columns whose centres lie within a radius are a run,
  // found from the row's distance to the centre.
  long wrong = 0;
  const double outer2 = found.outer * found.outer, hole2 = found.hole * found.hole;
  const auto columnsWithin = [&](double r2, double dy, bool inclusive, int& from, int& to) {
    from = 0;
    to = -1;
    const double left = r2 - dy * dy;
    if (left < 0 || (!inclusive && left == 0)) return;
    const double half = std::sqrt(left);
    from = std::max(0, static_cast<int>(std::ceil(cx - half - 0.5)));
    to = std::min(m.Width() - 1, static_cast<int>(std::floor(cx + half - 0.5)));
    // The edges as the squared distance tells them, rounding aside.
    const auto d2 = [&](int x) { return (x + 0.5 - cx) * (x + 0.5 - cx) + dy * dy; };
    const auto within = [&](int x) { return inclusive ? d2(x) <= r2 : d2(x) < r2; };
    while (from > 0 && within(from - 1)) --from;
    while (from <= to && !within(from)) ++from;
    while (to < m.Width() - 1 && within(to + 1)) ++to;
    while (to >= from && !within(to)) --to;
  };
  for (int y = 0; y < m.Height(); ++y) {
    const double dy = y + 0.5 - cy;
    int discFrom, discTo, holeFrom, holeTo;
    columnsWithin(outer2, dy, true, discFrom, discTo);
    columnsWithin(hole2, dy, false, holeFrom, holeTo);
    for (int x = 0; x < m.Width(); ++x) {
      const bool inside = x >= discFrom && x <= discTo && !(x >= holeFrom && x <= holeTo);
      if (inside != m.In(x, y)) ++wrong;
    }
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

namespace {

// The radii of a disc where its mask's middle row crosses the circles: the
// label's extent as the mask puts it, which the circles found from every
// run's ends can miss by half a mask pixel on a flat-cut disc.
void MiddleRowRadii(const MaskView& m, DiscShape& disc) {
  const int y = m.Height() / 2;
  const double cx = m.Width() * 0.5, dy = y + 0.5 - m.Height() * 0.5;
  int first = 0, last = m.Width() - 1;
  while (first < m.Width() && !m.In(first, y)) ++first;
  while (last >= 0 && !m.In(last, y)) --last;
  if (first > last) return;
  disc.outer = 0.5 * (std::hypot(cx - first, dy) + std::hypot(last + 1 - cx, dy));
  if (disc.hole <= 0) return;
  const int mid = static_cast<int>(cx);
  if (m.In(mid, y)) return;
  int x0 = mid, x1 = mid;
  while (x0 >= 0 && !m.In(x0, y)) --x0;
  while (x1 < m.Width() && !m.In(x1, y)) ++x1;
  if (x0 >= 0 && x1 < m.Width())
    disc.hole = 0.5 * (std::hypot(cx - (x0 + 1), dy) + std::hypot(x1 - cx, dy));
}

// The mask's edges between its pixels' centres (marching squares over the
// pixels, with a frame of outside ones): a crossing lies halfway between an
// inside and an outside centre, which is the pixels' common edge. Each
// crossing is shared by two cells, so the segments join into closed rings.
std::vector<OutlineRing> TraceRings(const MaskView& m) {
  const long w = m.Width(), h = m.Height();
  const auto in = [&](long x, long y) {
    return x >= 0 && y >= 0 && x < w && y < h && m.In(int(x), int(y));
  };
  // Crossings are named by the edge between two samples: horizontal edges
  // (x, y)-(x + 1, y) even, vertical ones (x, y)-(x, y + 1) odd, x and y from -1.
  const long stride = w + 2;
  const auto horizontal = [&](long x, long y) { return 2 * ((y + 1) * stride + (x + 1)); };
  const auto vertical = [&](long x, long y) { return 2 * ((y + 1) * stride + (x + 1)) + 1; };
  const auto point = [&](long id) {
    const long cell = id / 2, x = cell % stride - 1, y = cell / stride - 1;
    return id % 2 ? wxRealPoint(x + 0.5, y + 1.0) : wxRealPoint(x + 1.0, y + 0.5);
  };
  std::unordered_map<long, std::array<long, 2>> joins;
  const auto join = [&](long a, long b) {
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
      auto it = joins.try_emplace(from, std::array<long, 2>{-1, -1}).first;
      it->second[it->second[0] < 0 ? 0 : 1] = to;
    }
  };
  for (long y = -1; y < h; ++y)
    for (long x = -1; x < w; ++x) {
      const bool a = in(x, y), b = in(x + 1, y), c = in(x + 1, y + 1), d = in(x, y + 1);
      const long top = horizontal(x, y), bottom = horizontal(x, y + 1);
      const long left = vertical(x, y), right = vertical(x + 1, y);
      // Diagonal pixels alone in a cell stay apart.
      if (a == c && b == d && a != b) {
        join(top, a ? left : right);
        join(bottom, a ? right : left);
        continue;
      }
      std::vector<long> crossed;
      if (a != b) crossed.push_back(top);
      if (b != c) crossed.push_back(right);
      if (c != d) crossed.push_back(bottom);
      if (d != a) crossed.push_back(left);
      if (crossed.size() == 2) join(crossed[0], crossed[1]);
    }
  std::vector<OutlineRing> rings;
  std::unordered_map<long, bool> done;
  for (const auto& [start, ends] : joins) {
    if (done[start] || ends[1] < 0) continue;
    OutlineRing ring;
    long previous = -1, at = start;
    do {
      done[at] = true;
      ring.push_back(point(at));
      const std::array<long, 2>& next = joins[at];
      const long to = next[0] != previous ? next[0] : next[1];
      previous = at;
      at = to;
    } while (at != start && at >= 0 && !done[at]);
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  return rings;
}

// The traced ring made smooth. Where two straight edges of at least three
// pixels meet, the trace cuts the corner: the corner is put back, so that a
// rectangle stays square. Every other point is averaged with its neighbours
// once, which leaves straight runs of evenly spaced points where they are and
// turns a step into a slope; then the points on a straight line between
// their neighbours go.
OutlineRing Smoothed(const OutlineRing& ring) {
  const std::size_t n = ring.size();
  const auto step = [&](std::size_t i) {
    const wxRealPoint& a = ring[i % n];
    const wxRealPoint& b = ring[(i + 1) % n];
    return wxRealPoint(b.x - a.x, b.y - a.y);
  };
  const auto straight = [](const wxRealPoint& d) { return d.x == 0 || d.y == 0; };
  // Whether the three steps from i on (or, backwards, up to i) run straight
  // the same way.
  const auto longRun = [&](std::size_t i, bool forward) {
    const wxRealPoint first = step(forward ? i : i + n - 1);
    if (!straight(first)) return false;
    for (std::size_t k = 1; k < 3; ++k) {
      const wxRealPoint next = step(forward ? i + k : i + n - 1 - k);
      if (next.x != first.x || next.y != first.y) return false;
    }
    return true;
  };
  std::vector<wxRealPoint> points(ring);
  std::vector<char> corner(n, 0), gone(n, 0);
  for (std::size_t i = 0; n >= 8 && i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    if (straight(step(i)) || gone[i] || !longRun(i, false) || !longRun(j, true)) continue;
    const bool fromHorizontal = step(i + n - 1).y == 0;
    points[i] =
        fromHorizontal ? wxRealPoint(ring[j].x, ring[i].y) : wxRealPoint(ring[i].x, ring[j].y);
    corner[i] = 1;
    gone[j] = 1;
  }
  OutlineRing kept;
  std::vector<char> fixed;
  for (std::size_t i = 0; i < n; ++i)
    if (!gone[i]) {
      kept.push_back(points[i]);
      fixed.push_back(corner[i]);
    }
  const std::size_t m = kept.size();
  OutlineRing smooth(kept);
  for (std::size_t i = 0; i < m; ++i) {
    if (fixed[i]) continue;
    const wxRealPoint& before = kept[(i + m - 1) % m];
    const wxRealPoint& after = kept[(i + 1) % m];
    smooth[i] = wxRealPoint((before.x + 2 * kept[i].x + after.x) * 0.25,
                            (before.y + 2 * kept[i].y + after.y) * 0.25);
  }
  OutlineRing result;
  for (std::size_t i = 0; i < m; ++i) {
    const wxRealPoint& before = smooth[(i + m - 1) % m];
    const wxRealPoint& after = smooth[(i + 1) % m];
    const wxRealPoint& p = smooth[i];
    const double cross = (p.x - before.x) * (after.y - p.y) - (p.y - before.y) * (after.x - p.x);
    if (std::abs(cross) > 1e-9) result.push_back(p);
  }
  return result.size() >= 3 ? result : smooth;
}

}  // namespace

ShapePath TraceShapePath(const wxImage& mask) {
  ShapePath outline;
  if (!mask.IsOk() || mask.GetWidth() <= 0 || mask.GetHeight() <= 0) return outline;
  outline.maskSize = mask.GetSize();
  const MaskView m(mask);
  if (FindDisc(mask, outline.disc)) {
    MiddleRowRadii(m, outline.disc);
    outline.isDisc = true;
    return outline;
  }
  for (const OutlineRing& ring : TraceRings(m)) outline.traced.push_back(Smoothed(ring));
  return outline;
}

DeviceOutline OutlineAtSize(const ShapePath& outline, const wxSize& size) {
  DeviceOutline shown;
  const wxSize mask = outline.maskSize;
  if (mask.x <= 0 || mask.y <= 0 || size.x <= 0 || size.y <= 0) return shown;
  shown.size = size;
  const double fx = double(size.x) / mask.x, fy = double(size.y) / mask.y;
  if (!outline.isDisc) {
    for (const OutlineRing& ring : outline.traced) {
      OutlineRing& scaled = shown.rings.emplace_back();
      scaled.reserve(ring.size());
      for (const wxRealPoint& p : ring) scaled.emplace_back(p.x * fx, p.y * fy);
    }
    return shown;
  }
  const wxRealPoint centre(mask.x * 0.5 * fx, mask.y * 0.5 * fy);
  for (const double r : {outline.disc.outer, outline.disc.hole})
    if (r > 0) shown.ellipses.push_back({centre, r * fx, r * fy});
  return shown;
}
