#include "widgets/BitmapHelpers.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Both scale factors try one side first and fall back to the other when the
// first result fails the test; the scaled size is rounded to whole pixels,
// halves up, before it is tested.
float ScaleFor(const wxSize& content, const wxSize& box, int marginX, int marginY, bool cover) {
  const int usableW = box.x - marginX;
  const int usableH = box.y - marginY;
  const int cw = content.x;
  const int ch = content.y;
  if (cw <= 0 || ch <= 0) return 1.0f;
  if (usableW <= 0 || usableH <= 0) return 0.0f;
  if (cw == usableW && ch == usableH) return 1.0f;

  const float byWidth = static_cast<float>(static_cast<double>(usableW) / cw);
  const float byHeight = static_cast<float>(static_cast<double>(usableH) / ch);
  // Fitting starts with the longer side, covering with the shorter one.
  const bool heightFirst = cover ? cw > ch : cw < ch;
  const float first = heightFirst ? byHeight : byWidth;
  const double sw = std::floor(cw * static_cast<double>(first) + 0.5);
  const double sh = std::floor(ch * static_cast<double>(first) + 0.5);
  const bool passes = cover ? (sw >= usableW && sh >= usableH) : (sw <= usableW && sh <= usableH);
  if (passes) return first;
  return heightFirst ? byWidth : byHeight;
}

bool IsWhite(const unsigned char* rgb) { return rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255; }

// Which pixels of an image show: outside its mask colour and, with alpha, at
// least half opaque. One byte per pixel, 255 shown, 0 hidden.
std::vector<unsigned char> ShownPixels(const wxImage& image) {
  const int n = image.GetWidth() * image.GetHeight();
  std::vector<unsigned char> shown(n, 255);
  const unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  const bool masked = image.HasMask();
  const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
  for (int i = 0; i < n; ++i) {
    const unsigned char* p = rgb + 3 * i;
    if (masked && p[0] == mr && p[1] == mg && p[2] == mb) shown[i] = 0;
    if (alpha && alpha[i] < 128) shown[i] = 0;
  }
  return shown;
}

// wxImage::Scale asserts on a size without pixels.
bool HasPixels(const wxSize& size) { return size.x > 0 && size.y > 0; }

// The source pixels and weights of each output pixel along one axis of a
// picture of `source` pixels stretched to `scaled`, for the outputs from
// `from` on (`count` of them): an average over the covered pixels when
// shrinking, a cubic through the four nearest when enlarging. The weights of
// output i are weight[begin[i]] to weight[begin[i + 1] - 1].
struct AxisTaps {
  std::vector<int> begin, index;
  std::vector<float> weight;
  int first = 0, last = 0;  // the source pixels used
};

float Cubic(float t) {
  // Catmull-Rom (a = -0.5): smooth, and exact on a picture at its own size.
  t = std::fabs(t);
  if (t < 1) return (1.5f * t - 2.5f) * t * t + 1;
  if (t < 2) return ((-0.5f * t + 2.5f) * t - 4) * t + 2;
  return 0;
}

AxisTaps AxisTapsFor(int source, int scaled, int from, int count) {
  AxisTaps taps;
  taps.begin.reserve(std::size_t(count) + 1);
  taps.first = source - 1;
  const double ratio = double(source) / scaled;
  for (int i = from; i < from + count; ++i) {
    taps.begin.push_back(int(taps.index.size()));
    const std::size_t start = taps.weight.size();
    if (scaled < source) {
      const double a = i * ratio, b = (i + 1) * ratio;
      const int j1 = std::min(source - 1, int(std::ceil(b)) - 1);
      for (int j = std::max(0, int(std::floor(a))); j <= j1; ++j) {
        const double overlap = std::min(b, j + 1.0) - std::max(a, double(j));
        if (overlap <= 0) continue;
        taps.index.push_back(j);
        taps.weight.push_back(float(overlap));
      }
    } else {
      const double u = (i + 0.5) * ratio - 0.5;
      const int j0 = int(std::floor(u));
      const float t = float(u - j0);
      for (int k = -1; k <= 2; ++k) {
        const float w = Cubic(t - k);
        if (w == 0) continue;
        taps.index.push_back(std::clamp(j0 + k, 0, source - 1));
        taps.weight.push_back(w);
      }
    }
    float total = 0;
    for (std::size_t k = start; k < taps.weight.size(); ++k) total += taps.weight[k];
    for (std::size_t k = start; k < taps.weight.size(); ++k) {
      taps.weight[k] /= total;
      taps.first = std::min(taps.first, taps.index[k]);
      taps.last = std::max(taps.last, taps.index[k]);
    }
  }
  taps.begin.push_back(int(taps.index.size()));
  return taps;
}

unsigned char Channel(float v) {
  return static_cast<unsigned char>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

}  // namespace

float FitScale(const wxSize& content, const wxSize& box, int marginX, int marginY) {
  return ScaleFor(content, box, marginX, marginY, false);
}

float CoverScale(const wxSize& content, const wxSize& box, int marginX, int marginY) {
  return ScaleFor(content, box, marginX, marginY, true);
}

wxImage MonochromeImage(const wxImage& image) {
  if (!image.IsOk()) return wxImage();
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  wxImage out(w, h, false);
  const unsigned char* src = image.GetData();
  unsigned char* dst = out.GetData();
  for (int i = 0; i < w * h; ++i) {
    const unsigned char v = IsWhite(src + 3 * i) ? 255 : 0;
    dst[3 * i] = dst[3 * i + 1] = dst[3 * i + 2] = v;
  }
  return out;
}

void AndImage(wxImage& target, const wxImage& source, const wxPoint& at) {
  if (!target.IsOk() || !source.IsOk()) return;
  const wxRect area = wxRect(target.GetSize()).Intersect(wxRect(at, source.GetSize()));
  if (area.IsEmpty()) return;
  const std::vector<unsigned char> shown = ShownPixels(source);
  const int sw = source.GetWidth();
  const int tw = target.GetWidth();
  const unsigned char* src = source.GetData();
  unsigned char* dst = target.GetData();
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const int si = (y - at.y) * sw + (x - at.x);
      if (!shown[si]) continue;
      unsigned char* d = dst + 3 * (y * tw + x);
      const unsigned char* s = src + 3 * si;
      d[0] &= s[0];
      d[1] &= s[1];
      d[2] &= s[2];
    }
  }
}

wxImage SmoothScaledImage(const wxImage& image, const wxSize& size) {
  if (!image.IsOk() || !HasPixels(size)) return wxImage();
  if (!image.HasMask()) {
    // Enlarging, bicubic costs more than twice bilinear for no difference one can
    // see on the soft page and label pictures; shrinking averages boxes.
    const bool enlarging = size.x >= image.GetWidth() && size.y >= image.GetHeight();
    return image.Scale(size.x, size.y, enlarging ? wxIMAGE_QUALITY_BILINEAR : wxIMAGE_QUALITY_HIGH);
  }

  // The toolkit resamples colours weighted by alpha, so the masked pixels'
  // colour does not tint the edges once the mask is alpha.
  const bool ownAlpha = image.HasAlpha();
  wxImage weighted = image.Copy();
  weighted.SetMask(false);
  if (!ownAlpha) weighted.InitAlpha();
  unsigned char* weights = weighted.GetAlpha();
  const unsigned char* pixels = image.GetData();
  const unsigned char mask[3] = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
    if (std::equal(mask, mask + 3, pixels + 3 * i)) weights[i] = 0;
  wxImage out = weighted.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH);

  // The edge itself is scaled nearest-neighbour, as the mask is.
  const wxImage nearest = weighted.Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST);
  const unsigned char* nearestAlpha = nearest.GetAlpha();
  const unsigned char* nearestRgb = nearest.GetData();
  unsigned char* alpha = out.GetAlpha();
  unsigned char* rgb = out.GetData();
  for (int i = 0; i < size.x * size.y; ++i) {
    if (nearestAlpha[i] == 0) {
      alpha[i] = 0;
      continue;
    }
    if (alpha[i] == 0) {
      std::copy(nearestRgb + 3 * i, nearestRgb + 3 * i + 3, rgb + 3 * i);
      alpha[i] = nearestAlpha[i];
    }
    if (!ownAlpha) alpha[i] = 255;
  }
  return out;
}

wxImage MonochromeScaledImage(const wxImage& image, const wxSize& size) {
  if (!image.IsOk() || !HasPixels(size)) return wxImage();
  return MonochromeImage(image.Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST));
}

wxBitmap ScaledCopy(const wxBitmap& source, const wxSize& size, bool keepMask) {
  if (!source.IsOk() || !HasPixels(size)) return wxNullBitmap;
  wxImage image = source.ConvertToImage();
  if (source.GetDepth() == 1) return wxBitmap(MonochromeScaledImage(image, size), 1);
  if (!keepMask) image.SetMask(false);
  return wxBitmap(SmoothScaledImage(image, size));
}

std::unique_ptr<wxBitmap> ScaleBitmap(const wxBitmap& source, float scaleX, float scaleY) {
  if (!source.IsOk()) return nullptr;
  const double w = std::floor(source.GetWidth() * static_cast<double>(scaleX) + 0.5);
  const double h = std::floor(source.GetHeight() * static_cast<double>(scaleY) + 0.5);
  // Guards wxBitmap against a size without pixels and against sizes beyond int.
  if (!(w >= 1 && h >= 1 && w <= 1 << 15 && h <= 1 << 15)) return nullptr;
  wxBitmap copy = ScaledCopy(source, wxSize(static_cast<int>(w), static_cast<int>(h)), false);
  if (!copy.IsOk()) return nullptr;
  return std::make_unique<wxBitmap>(copy);
}

void ComposeMasked(const wxBitmap& first, const wxBitmap& second, wxBitmap& target,
                   wxRasterOperationMode rop) {
  wxCHECK_RET(rop == wxCOPY || rop == wxAND, "ComposeMasked supports wxCOPY and wxAND");
  if (!target.IsOk()) return;
  if (rop == wxAND) {
    wxImage pixels = target.ConvertToImage();
    for (const wxBitmap* source : {&first, &second})
      if (source->IsOk()) AndImage(pixels, source->ConvertToImage());
    pixels.SetMask(false);
    target = wxBitmap(pixels, target.GetDepth() == 1 ? 1 : -1);
    return;
  }
  wxMemoryDC dc(target);
  for (const wxBitmap* source : {&first, &second})
    if (source->IsOk()) dc.DrawBitmap(*source, 0, 0, true);
  dc.SelectObject(wxNullBitmap);
}

void FillBitmap(wxBitmap& bitmap, const wxColour& colour) {
  if (!bitmap.IsOk()) return;
  wxMemoryDC dc(bitmap);
  const wxBrush previous = dc.GetBackground();
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  dc.SetBackground(previous);
  dc.SelectObject(wxNullBitmap);
}

wxRegion RegionMinusWindows(const wxRegion& region, const wxWindowList& windows, int count) {
  std::vector<wxRect> rects;
  const int n = std::clamp(count, 0, static_cast<int>(windows.GetCount()));
  rects.reserve(n);
  for (wxWindowList::const_iterator it = windows.begin(); it != windows.end(); ++it) {
    if (static_cast<int>(rects.size()) == n) break;
    rects.push_back(wxRect((*it)->GetPosition(), (*it)->GetSize()));
  }
  return RegionMinusWindows(region, rects, n);
}

wxRegion RegionMinusWindows(const wxRegion& region, const std::vector<wxRect>& rects, int count) {
  wxRegion result(region);
  if (region.IsEmpty()) return result;
  const int n = std::clamp(count, 0, static_cast<int>(rects.size()));
  for (int i = n - 1; i >= 0; --i) result.Subtract(rects[i]);
  return result;
}

void RefreshRegion(wxWindow* window, const wxRegion& region) {
  if (!window) return;
  for (wxRegionIterator it(region); it; ++it) {
    const wxRect rect = it.GetRect();
    window->Refresh(true, &rect);
  }
  window->Update();
}

wxImage StretchedPart(const wxImage& picture, const wxSize& scaled, const wxRect& tile) {
  if (!picture.IsOk() || !HasPixels(scaled)) return wxImage();
  const wxRect part = tile.Intersect(wxRect(scaled));
  if (part.IsEmpty()) return wxImage();
  const AxisTaps across = AxisTapsFor(picture.GetWidth(), scaled.x, part.x, part.width);
  const AxisTaps down = AxisTapsFor(picture.GetHeight(), scaled.y, part.y, part.height);
  const bool masked = picture.HasMask() || picture.HasAlpha();
  const int pw = picture.GetWidth();
  const unsigned char* pixels = picture.GetData();
  const unsigned char* pictureAlpha = picture.HasAlpha() ? picture.GetAlpha() : nullptr;
  const bool hasMask = picture.HasMask();
  const unsigned char mr = picture.GetMaskRed(), mg = picture.GetMaskGreen(),
                      mb = picture.GetMaskBlue();
  // As ShownPixels, one pixel at a time: a picture's worth of flags would
  // cost as much memory as the part.
  const auto shows = [&](std::size_t i) {
    const unsigned char* p = pixels + 3 * i;
    if (hasMask && p[0] == mr && p[1] == mg && p[2] == mb) return false;
    return !pictureAlpha || pictureAlpha[i] >= 128;
  };
  // Adds v times the source row's pixels from column `first` on into sum:
  // colour times weight and, for a masked picture, the weight of the pixels
  // that show, four floats a pixel.
  const auto addRow = [&](int row, int first, int columns, float v, float* sum) {
    const std::size_t start = std::size_t(row) * pw + first;
    const unsigned char* p = pixels + 3 * start;
    for (int c = 0; c < columns; ++c, p += 3, sum += 4) {
      if (masked && !shows(start + c)) continue;
      sum[0] += v * p[0];
      sum[1] += v * p[1];
      sum[2] += v * p[2];
      sum[3] += v;
    }
  };
  // One output row across from a row of sums over the source columns from
  // `first` on.
  const auto acrossRow = [&](const float* sums, int first, float* out) {
    for (int x = 0; x < part.width; ++x, out += 4) {
      out[0] = out[1] = out[2] = out[3] = 0;
      for (int k = across.begin[x]; k < across.begin[x + 1]; ++k) {
        const float h = across.weight[k];
        const float* s = sums + 4 * std::size_t(across.index[k] - first);
        out[0] += h * s[0];
        out[1] += h * s[1];
        out[2] += h * s[2];
        out[3] += h * s[3];
      }
    }
  };

  wxImage out(part.width, part.height, false);
  if (masked) out.SetAlpha();
  unsigned char* rgb = out.GetData();
  unsigned char* alpha = out.GetAlpha();
  const int columns = across.last - across.first + 1;
  std::vector<float> sum(std::size_t(columns) * 4), row(std::size_t(part.width) * 4);
  // Enlarging down, many output rows share their source rows: each source
  // row is taken across once and kept while rows still need it.
  const bool shareRows = scaled.y >= picture.GetHeight();
  constexpr int kKept = 8;
  std::vector<float> kept(shareRows ? std::size_t(kKept) * part.width * 4 : 0);
  int keptRow[kKept];
  std::fill(keptRow, keptRow + kKept, -1);
  for (int y = 0; y < part.height; ++y) {
    if (shareRows) {
      std::fill(row.begin(), row.end(), 0.0f);
      for (int k = down.begin[y]; k < down.begin[y + 1]; ++k) {
        const int source = down.index[k];
        float* across1 = kept.data() + std::size_t(source % kKept) * part.width * 4;
        if (keptRow[source % kKept] != source) {
          std::fill(sum.begin(), sum.end(), 0.0f);
          addRow(source, across.first, columns, 1.0f, sum.data());
          acrossRow(sum.data(), across.first, across1);
          keptRow[source % kKept] = source;
        }
        const float v = down.weight[k];
        for (std::size_t i = 0; i < row.size(); ++i) row[i] += v * across1[i];
      }
    } else {
      std::fill(sum.begin(), sum.end(), 0.0f);
      for (int k = down.begin[y]; k < down.begin[y + 1]; ++k)
        addRow(down.index[k], across.first, columns, down.weight[k], sum.data());
      acrossRow(sum.data(), across.first, row.data());
    }
    // The pixel nearest to each output pixel says whether it shows, and
    // gives its colour where no weighted neighbour shows.
    const int nearRow =
        std::min(picture.GetHeight() - 1, int((std::int64_t(part.y + y) * 2 + 1) *
                                              picture.GetHeight() / (std::int64_t(scaled.y) * 2)));
    for (int x = 0; x < part.width; ++x) {
      const float* c = row.data() + 4 * std::size_t(x);
      unsigned char* d = rgb + 3 * (std::size_t(y) * part.width + x);
      if (!masked) {
        d[0] = Channel(c[0]);
        d[1] = Channel(c[1]);
        d[2] = Channel(c[2]);
        continue;
      }
      const int nearColumn = std::min(
          pw - 1, int((std::int64_t(part.x + x) * 2 + 1) * pw / (std::int64_t(scaled.x) * 2)));
      const std::size_t near = std::size_t(nearRow) * pw + nearColumn;
      alpha[std::size_t(y) * part.width + x] = shows(near) ? 255 : 0;
      if (c[3] > 1e-3f) {
        d[0] = Channel(c[0] / c[3]);
        d[1] = Channel(c[1] / c[3]);
        d[2] = Channel(c[2] / c[3]);
      } else {
        std::copy(pixels + 3 * near, pixels + 3 * near + 3, d);
      }
    }
  }
  return out;
}

wxBitmap StretchedPiece(const wxImage& picture, const wxSize& scaled, const wxRect& tile) {
  const double fx = double(scaled.x) / picture.GetWidth();
  const double fy = double(scaled.y) / picture.GetHeight();
  const int sx0 = std::max(0, int(std::floor(tile.x / fx)));
  const int sy0 = std::max(0, int(std::floor(tile.y / fy)));
  const int sx1 = std::min(picture.GetWidth(), int(std::ceil((tile.x + tile.width) / fx)));
  const int sy1 = std::min(picture.GetHeight(), int(std::ceil((tile.y + tile.height) / fy)));
  if (sx1 <= sx0 || sy1 <= sy0) return wxBitmap();
  const int offX = std::max(0, int(std::lround(tile.x - sx0 * fx)));
  const int offY = std::max(0, int(std::lround(tile.y - sy0 * fy)));
  // At least as large as the tile needs, so that rounding never leaves a
  // gap between two tiles.
  const wxSize partSize(std::max(int(std::ceil((sx1 - sx0) * fx)), offX + tile.width),
                        std::max(int(std::ceil((sy1 - sy0) * fy)), offY + tile.height));
  wxImage part = picture.GetSubImage(wxRect(sx0, sy0, sx1 - sx0, sy1 - sy0));
  wxImage stretched = SmoothScaledImage(part, partSize);
  if (!stretched.IsOk()) return wxBitmap();
  wxImage piece = stretched.GetSubImage(wxRect(offX, offY, tile.width, tile.height));
  // A printer context keeps a mask only through DrawBitmap; a mask rather
  // than an alpha channel is what every context honours.
  if (piece.HasAlpha()) piece.ConvertAlphaToMask();
  return wxBitmap(piece);
}

namespace {

std::uint32_t Opaque(const unsigned char* rgb) {
  return 0xFF000000u | std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
}

// The toolkit's cubic B-spline weight at distance t: smooth and never
// negative, so that no colour overshoots.
double SplineWeight(double t) {
  const auto cube = [](double v) { return v <= 0 ? 0.0 : v * v * v; };
  return (cube(t + 2) - 4 * cube(t + 1) + 6 * cube(t) - 4 * cube(t - 1)) / 6;
}

// Each output pixel's Taps source pixels and weights along one axis, the
// first and last pixels of the picture standing at the first and last of the
// output (as the toolkit resamples).
template <int Taps>
struct AxisFilter {
  std::vector<int> index;
  std::vector<float> weight;

  AxisFilter(int source, int scaled) : index(std::size_t(scaled) * Taps), weight(index.size()) {
    const double ratio = double(source - 1) / (scaled - 1);
    for (int i = 0; i < scaled; ++i) {
      const double at = i * ratio;
      const int whole = int(at);
      const double fraction = at - whole;
      int* in = index.data() + std::size_t(i) * Taps;
      float* w = weight.data() + std::size_t(i) * Taps;
      if constexpr (Taps == 2) {
        in[0] = whole;
        in[1] = std::min(whole + 1, source - 1);
        w[0] = float(1 - fraction);
        w[1] = float(fraction);
        continue;
      }
      for (int k = 0; k < Taps; ++k) {
        in[k] = std::clamp(whole + k - 1, 0, source - 1);
        w[k] = float(SplineWeight(k - 1 - fraction));
      }
    }
  }
};

// The toolkit's nearest-neighbour steps: sixteen fractional bits, truncated.
std::vector<int> NearestIndex(int source, int scaled) {
  std::vector<int> index(std::size_t(scaled), 0);
  const std::uint64_t step = (std::uint64_t(source) << 16) / std::uint64_t(scaled);
  for (int i = 0; i < scaled; ++i) index[i] = int((std::uint64_t(i) * step) >> 16);
  return index;
}

// Resamples across each source row once into (colour times weight, weight of
// what shows) and down from the rows kept; Masked leaves the mask colour's
// pixels out of the weights and takes what shows nearest-neighbour.
template <int Taps, bool Masked>
void Resample(const wxImage& image, const wxSize& size, std::uint32_t* pixels, int stride) {
  const AxisFilter<Taps> across(image.GetWidth(), size.x);
  const AxisFilter<Taps> down(image.GetHeight(), size.y);
  const std::vector<int> nearX =
      Masked ? NearestIndex(image.GetWidth(), size.x) : std::vector<int>();
  const std::vector<int> nearY =
      Masked ? NearestIndex(image.GetHeight(), size.y) : std::vector<int>();
  const std::size_t rowBytes = std::size_t(image.GetWidth()) * 3;
  const unsigned char* data = image.GetData();
  const unsigned char mask[3] = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
  const auto hidden = [&](const unsigned char* p) {
    return Masked && p[0] == mask[0] && p[1] == mask[1] && p[2] == mask[2];
  };

  // The taps of one output row span at most Taps neighbouring source rows.
  constexpr int kKept = 8;
  const std::size_t kept = std::size_t(size.x) * 4;
  std::vector<float> rows(kKept * kept);
  int keptRow[kKept];
  std::fill(keptRow, keptRow + kKept, -1);
  const auto acrossRow = [&](int row) -> const float* {
    float* const start = rows.data() + std::size_t(row % kKept) * kept;
    if (keptRow[row % kKept] == row) return start;
    keptRow[row % kKept] = row;
    const unsigned char* line = data + std::size_t(row) * rowBytes;
    float* out = start;
    for (int x = 0; x < size.x; ++x, out += 4) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < Taps; ++k) {
        const unsigned char* p = line + 3 * across.index[std::size_t(x) * Taps + k];
        const float w = across.weight[std::size_t(x) * Taps + k];
        if (hidden(p)) continue;
        r += w * p[0];
        g += w * p[1];
        b += w * p[2];
        a += w;
      }
      out[0] = r, out[1] = g, out[2] = b, out[3] = a;
    }
    return start;
  };

  for (int y = 0; y < size.y; ++y) {
    const float* source[Taps];
    float w[Taps];
    for (int k = 0; k < Taps; ++k) {
      source[k] = acrossRow(down.index[std::size_t(y) * Taps + k]);
      w[k] = down.weight[std::size_t(y) * Taps + k];
    }
    std::uint32_t* out = pixels + std::size_t(y) * stride;
    const unsigned char* nearLine = Masked ? data + std::size_t(nearY[y]) * rowBytes : nullptr;
    for (int x = 0; x < size.x; ++x) {
      float c[4] = {0, 0, 0, 0};
      for (int k = 0; k < Taps; ++k)
        for (int j = 0; j < 4; ++j) c[j] += w[k] * source[k][4 * x + j];
      if (Masked) {
        const unsigned char* nearest = nearLine + 3 * nearX[x];
        if (hidden(nearest)) {
          out[x] = 0;
          continue;
        }
        // Where hardly any shown pixel lends its colour, the nearest gives it.
        if (c[3] * 255 < 1) {
          out[x] = Opaque(nearest);
          continue;
        }
        for (int j = 0; j < 3; ++j) c[j] /= c[3];
      }
      out[x] = 0xFF000000u | std::uint32_t(Channel(c[0])) << 16 |
               std::uint32_t(Channel(c[1])) << 8 | Channel(c[2]);
    }
  }
}

}  // namespace

void ImagePixels(const wxImage& image, bool keepMask, std::uint32_t* pixels, int stride) {
  if (!image.IsOk()) return;
  const int w = image.GetWidth();
  const unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  const bool masked = keepMask && image.HasMask();
  const unsigned char mask[3] = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
  for (int y = 0; y < image.GetHeight(); ++y) {
    std::uint32_t* out = pixels + std::size_t(y) * stride;
    for (int x = 0; x < w; ++x) {
      const std::size_t i = std::size_t(y) * w + x;
      const unsigned char* p = rgb + 3 * i;
      if (masked && std::equal(mask, mask + 3, p)) {
        out[x] = 0;
      } else if (alpha && alpha[i] < 255) {
        const unsigned a = alpha[i];
        const auto times = [a](unsigned v) { return (v * a + 127) / 255; };
        out[x] = a << 24 | times(p[0]) << 16 | times(p[1]) << 8 | times(p[2]);
      } else {
        out[x] = Opaque(p);
      }
    }
  }
}

bool SmoothScaledPixels(const wxImage& image, const wxSize& size, bool keepMask,
                        std::uint32_t* pixels, int stride) {
  if (!image.IsOk() || image.HasAlpha() || size.x < 2 || size.y < 2) return false;
  const bool masked = keepMask && image.HasMask();
  if (size == image.GetSize()) {
    ImagePixels(image, masked, pixels, stride);
    return true;
  }
  const bool enlarging = size.x >= image.GetWidth() && size.y >= image.GetHeight();
  const bool shrinking = size.x < image.GetWidth() && size.y < image.GetHeight();
  if (shrinking) return false;
  if (masked)
    Resample<4, true>(image, size, pixels, stride);
  else if (enlarging)
    Resample<2, false>(image, size, pixels, stride);
  else
    Resample<4, false>(image, size, pixels, stride);
  return true;
}
