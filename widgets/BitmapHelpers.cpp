/*
 * Computes fit and cover scale factors and does the pixel work on the program's pictures:
 * monochrome conversion, a fast alpha-to-mask, masked AND, scaling, masked composition, fills and
 * region arithmetic. Scaling funnels inward: ScaleBitmap rounds its factors to a size for
 * ScaleBitmapTo, which sends 1-bit and alpha pictures to ScaledCopy, and ScaledCopy uses
 * MonochromeScaledImage or SmoothScaledImage, itself StretchedPart over the whole scaled
 * rectangle. ShownPixels decides which source pixels AndImage touches, and ComposeMasked uses
 * AndImage for wxAND. ImagePixels and SmoothScaledPixels write premultiplied rows into a caller's
 * buffer instead of building an image.
 */
#include "widgets/BitmapHelpers.h"

#include "platform/PictureScaler.h"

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
  // An empty content is answered 1 before the box is looked at, so an empty content in an empty
  // box still gives 1.
  if (cw <= 0 || ch <= 0) return 1.0f;
  if (usableW <= 0 || usableH <= 0) return 0.0f;
  // An exact match returns 1 directly, so no float rounding can nudge it.
  if (cw == usableW && ch == usableH) return 1.0f;

  // Example: content 200x100 in a usable 300x120 gives byWidth 1.5 and byHeight 1.2. Fitting tries
  // 1.5 first: 300x150 overflows the height, so 1.2 is returned. Covering tries 1.2 first: 240x120
  // leaves width uncovered, so 1.5 is returned, without a second test.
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

// Only exact 255, 255, 255 counts as white; 254 in any channel turns black in MonochromeImage.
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
    // Alpha is checked independently of the mask, so either one alone hides a pixel.
    if (alpha && alpha[i] < 128) shown[i] = 0;
  }
  return shown;
}

// wxImage::Scale asserts on a size without pixels.
bool HasPixels(const wxSize& size) { return size.x > 0 && size.y > 0; }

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
  // Created without clearing because the loop writes every byte; the source's mask and alpha are
  // not carried over.
  wxImage out(w, h, false);
  const unsigned char* src = image.GetData();
  unsigned char* dst = out.GetData();
  for (int i = 0; i < w * h; ++i) {
    const unsigned char v = IsWhite(src + 3 * i) ? 255 : 0;
    dst[3 * i] = dst[3 * i + 1] = dst[3 * i + 2] = v;
  }
  return out;
}

bool AlphaToMask(wxImage& image) {
  if (!image.HasAlpha()) return false;
  // Keyed with red lowest: the order in which the toolkit tries colours.
  std::vector<std::uint64_t> used((std::size_t(1) << 24) / 64);
  const unsigned char* p = image.GetData();
  const unsigned char* const end = p + std::size_t(image.GetWidth()) * image.GetHeight() * 3;
  for (; p != end; p += 3) {
    const std::uint32_t key = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    // Word key >> 6, bit key & 63: key 130 lands in word 2, bit 2.
    used[key >> 6] |= std::uint64_t(1) << (key & 63);
  }
  // From (1, 0, 0) on, red fastest, no component reaching 255.
  for (unsigned b = 0; b < 255; ++b)
    for (unsigned g = 0; g < 255; ++g)
      for (unsigned r = b == 0 && g == 0 ? 1 : 0; r < 255; ++r) {
        const std::uint32_t key = b << 16 | g << 8 | r;
        // The first clear bit is the first colour absent from the picture; for a picture using
        // only (0, 0, 0) and (1, 0, 0) that is (2, 0, 0), key 2.
        if (!(used[key >> 6] >> (key & 63) & 1))
          return image.ConvertAlphaToMask(static_cast<unsigned char>(r),
                                          static_cast<unsigned char>(g),
                                          static_cast<unsigned char>(b), wxIMAGE_ALPHA_THRESHOLD);
      }
  // Every colour is used: the toolkit's own answer (and its message).
  return image.ConvertAlphaToMask();
}

void AndImage(wxImage& target, const wxImage& source, const wxPoint& at) {
  if (!target.IsOk() || !source.IsOk()) return;
  // Only where the target and the placed source overlap; a source wholly outside the target
  // changes nothing.
  const wxRect area = wxRect(target.GetSize()).Intersect(wxRect(at, source.GetSize()));
  if (area.IsEmpty()) return;
  const std::vector<unsigned char> shown = ShownPixels(source);
  const int sw = source.GetWidth();
  const int tw = target.GetWidth();
  const unsigned char* src = source.GetData();
  unsigned char* dst = target.GetData();
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      // Target (x, y) maps to source (x - at.x, y - at.y): with at (-3, 5), target pixel (0, 5)
      // reads source pixel (3, 0).
      const int si = (y - at.y) * sw + (x - at.x);
      // Hidden source pixels leave the target's pixel as it was.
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
  // The tile is the whole scaled rectangle, so an empty size yields an empty part and an invalid
  // image.
  return StretchedPart(image, size, wxRect(size));
}

wxImage MonochromeScaledImage(const wxImage& image, const wxSize& size) {
  if (!image.IsOk() || !HasPixels(size)) return wxImage();
  // Scaled nearest-neighbour and then reduced to black and white, so no grey values survive.
  return MonochromeImage(image.Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST));
}

wxBitmap ScaledCopy(const wxBitmap& source, const wxSize& size, bool keepMask) {
  if (!source.IsOk() || !HasPixels(size)) return wxNullBitmap;
  wxImage image = source.ConvertToImage();
  // 1-bit sources take the monochrome path and come back as 1-bit bitmaps; the mask choice does
  // not apply to them.
  if (source.GetDepth() == 1) return wxBitmap(MonochromeScaledImage(image, size), 1);
  // Dropping the mask makes the masked pixels show their stored colour in the copy.
  if (!keepMask) image.SetMask(false);
  return wxBitmap(SmoothScaledImage(image, size));
}

std::unique_ptr<wxBitmap> ScaleBitmap(const wxBitmap& source, float scaleX, float scaleY) {
  if (!source.IsOk()) return nullptr;
  const double w = std::floor(source.GetWidth() * static_cast<double>(scaleX) + 0.5);
  const double h = std::floor(source.GetHeight() * static_cast<double>(scaleY) + 0.5);
  // Guards wxBitmap against a size without pixels and against sizes beyond int.
  if (!(w >= 1 && h >= 1 && w <= 1 << 15 && h <= 1 << 15)) return nullptr;
  return ScaleBitmapTo(source, wxSize(static_cast<int>(w), static_cast<int>(h)));
}

std::unique_ptr<wxBitmap> ScaleBitmapTo(const wxBitmap& source, const wxSize& size) {
  if (!source.IsOk() || size.x < 1 || size.y < 1 || size.x > 1 << 15 || size.y > 1 << 15)
    return nullptr;
  // 1-bit and alpha pictures take ScaledCopy's way, always without the mask.
  if (source.GetDepth() == 1 || source.HasAlpha())
    return std::make_unique<wxBitmap>(ScaledCopy(source, size, false));
  wxImage image = source.ConvertToImage();
  // The label shapes' guide pictures keep the toolkit's scaling, whose rim
  // the canvas's smoothed outline of the shape was made to meet.
  image.SetMask(false);
  // Bilinear only when neither side shrinks; any shrinking side uses high quality.
  const bool enlarging = size.x >= image.GetWidth() && size.y >= image.GetHeight();
  const wxImage scaled =
      image.Scale(size.x, size.y, enlarging ? wxIMAGE_QUALITY_BILINEAR : wxIMAGE_QUALITY_HIGH);
  if (!scaled.IsOk()) return nullptr;
  return std::make_unique<wxBitmap>(scaled);
}

void ComposeMasked(const wxBitmap& first, const wxBitmap& second, wxBitmap& target,
                   wxRasterOperationMode rop) {
  wxCHECK_RET(rop == wxCOPY || rop == wxAND, "ComposeMasked supports wxCOPY and wxAND");
  if (!target.IsOk()) return;
  if (rop == wxAND) {
    wxImage pixels = target.ConvertToImage();
    // Each valid source is ANDed at (0, 0) through its own mask and alpha; an invalid one is
    // skipped.
    for (const wxBitmap* source : {&first, &second})
      if (source->IsOk()) AndImage(pixels, source->ConvertToImage());
    pixels.SetMask(false);
    // A 1-bit target is rebuilt as 1-bit, any other at the default depth.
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
  // The context's brush is restored after Clear, which paints with the background brush.
  const wxBrush previous = dc.GetBackground();
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  dc.SetBackground(previous);
  dc.SelectObject(wxNullBitmap);
}

wxRegion RegionMinusWindows(const wxRegion& region, const std::vector<wxRect>& rects, int count) {
  wxRegion result(region);
  if (region.IsEmpty()) return result;
  // A negative count subtracts nothing; a count past the list uses the whole list.
  const int n = std::clamp(count, 0, static_cast<int>(rects.size()));
  for (int i = n - 1; i >= 0; --i) result.Subtract(rects[i]);
  return result;
}

void RefreshRegion(wxWindow* window, const wxRegion& region) {
  if (!window) return;
  for (wxRegionIterator it(region); it; ++it) {
    const wxRect rect = it.GetRect();
    // Each rectangle is refreshed with erasing; Update then repaints them at once, and is called
    // even for an empty region.
    window->Refresh(true, &rect);
  }
  window->Update();
}

wxImage StretchedPart(const wxImage& picture, const wxSize& scaled, const wxRect& tile) {
  wxImage part = ScaledPartImage(picture, scaled, tile, true);
  // A mask colour stays a sharp edge: what shows at least half, shows.
  if (part.IsOk() && picture.HasMask() && !picture.HasAlpha()) {
    unsigned char* alpha = part.GetAlpha();
    for (std::size_t i = 0; i < std::size_t(part.GetWidth()) * part.GetHeight(); ++i)
      alpha[i] = alpha[i] >= 128 ? 255 : 0;
  }
  return part;
}

wxBitmap StretchedPiece(const wxImage& picture, const wxSize& scaled, const wxRect& tile) {
  wxImage piece = StretchedPart(picture, scaled, tile);
  if (!piece.IsOk()) return wxBitmap();
  // A printer context keeps a mask only through DrawBitmap; a mask rather
  // than an alpha channel is what every context honours.
  if (piece.HasAlpha()) piece.ConvertAlphaToMask();
  return wxBitmap(piece);
}

namespace {

std::uint32_t Opaque(const unsigned char* rgb) {
  return 0xFF000000u | std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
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
    // stride counts pixels, not bytes: row y starts y * stride values into the buffer.
    std::uint32_t* out = pixels + std::size_t(y) * stride;
    for (int x = 0; x < w; ++x) {
      const std::size_t i = std::size_t(y) * w + x;
      const unsigned char* p = rgb + 3 * i;
      // Mask-coloured pixels are fully transparent only with keepMask; otherwise they are treated
      // as ordinary colours.
      if (masked && std::equal(mask, mask + 3, p)) {
        out[x] = 0;
      } else if (alpha && alpha[i] < 255) {
        const unsigned a = alpha[i];
        // Premultiplication rounded to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255
        // = 100.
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
  const PictureSource source = SourceOf(image, keepMask);
  if (!ScalePart(source, size, wxRect(size), pixels, stride)) return false;
  // Only a picture masked without an alpha of its own needs the sharpening below; the others are
  // already final.
  if (!source.masked || source.alpha) return true;
  // The mask's edge sharp, as SmoothScaledImage keeps it.
  for (int y = 0; y < size.y; ++y) {
    std::uint32_t* row = pixels + std::size_t(y) * stride;
    for (int x = 0; x < size.x; ++x) {
      const std::uint32_t a = row[x] >> 24;
      // Under half opacity the pixel becomes fully transparent, as StretchedPart's alpha threshold
      // does; kept pixels become opaque.
      if (a < 128) {
        row[x] = 0;
      } else if (a < 255) {
        const auto straight = [a](std::uint32_t v) {
          // Undoes premultiplication with rounding, capped at 255: stored 100 at alpha 128 gives
          // (25500 + 64) / 128 = 199.
          return std::min(255u, (v * 255 + a / 2) / a);
        };
        row[x] = 0xFF000000u | straight((row[x] >> 16) & 0xFF) << 16 |
                 straight((row[x] >> 8) & 0xFF) << 8 | straight(row[x] & 0xFF);
      }
    }
  }
  return true;
}
