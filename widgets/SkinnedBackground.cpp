/*
 * Draws a background picture either as is or stretched, keeping one stretched copy between calls.
 * Draw calls Keep first, which drops the cached copies when the picture, size, mask choice or
 * device scale changes; Stretched and StretchedForCairo then build their copy lazily, the cairo
 * one at most once per Keep.
 */
#include "widgets/SkinnedBackground.h"

#include "widgets/BitmapHelpers.h"

#include <wx/dcmemory.h>

#include <cmath>

void SkinnedBackground::Draw(wxDC& dc, const wxBitmap* picture, const wxRect& area,
                             const wxRect& rect, bool stretch, bool useMask) {
  if (!picture || !picture->IsOk() || area.IsEmpty()) return;
  // A picture drawn for a HiDPI screen covers its size in units; at its own
  // size it goes the stretched way too, whose copy has the context's device
  // pixels (its own on the screen it was made for).
  const bool dense = picture->GetScaleFactor() != 1;
  // A dense picture drawn unstretched covers its logical size at the area's origin, not the whole
  // area.
  const wxRect covered =
      stretch || !dense ? area : wxRect(area.GetPosition(), picture->GetLogicalSize());
  const bool scaled = stretch || dense;
  if (scaled) {
    double usx = 1, usy = 1;
    dc.GetUserScale(&usx, &usy);
    // Device pixels per unit: content scale times the horizontal user scale; a non-positive
    // product falls back to 1.
    const double scale = dc.GetContentScaleFactor() * usx;
    Keep(*picture, covered.GetSize(), useMask, scale > 0 ? scale : 1);
    if (CairoPicture::CanPaintOn(dc)) {
      const CairoPicture& shown = StretchedForCairo(dc);
      if (shown.IsOk()) {
        shown.Paint(dc, covered.GetPosition(), rect.Intersect(covered));
        return;
      }
    }
  }
  // Reached when cairo cannot paint on dc or made no picture, or for an unscaled draw.
  const wxBitmap& shown = scaled ? Stretched() : *picture;
  if (!shown.IsOk()) return;
  const wxRect part = rect.Intersect(wxRect(area.GetPosition(), shown.GetSize()));
  if (part.IsEmpty()) return;
  wxMemoryDC source;
  source.SelectObjectAsSource(shown);
  dc.Blit(part.x, part.y, part.width, part.height, &source, part.x - area.x, part.y - area.y,
          wxCOPY, useMask);
  source.SelectObject(wxNullBitmap);
}

// Copying before deleting keeps an aliased bitmap alive.
void SkinnedBackground::Replace(wxBitmap*& picture, const wxBitmap& bitmap) {
  wxBitmap* copy = new wxBitmap(bitmap);
  delete picture;
  picture = copy;
}

void SkinnedBackground::Keep(const wxBitmap& picture, const wxSize& size, bool useMask,
                             double scale) {
  if (m_source.IsSameAs(picture) && m_size == size && m_masked == useMask && m_scale == scale)
    return;
  m_source = picture;
  m_size = size;
  m_masked = useMask;
  m_scale = scale;
  m_stretched = wxNullBitmap;
  m_cairo = CairoPicture();
  m_cairoTried = false;
}

const wxBitmap& SkinnedBackground::Stretched() {
  if (!m_stretched.IsOk()) m_stretched = ScaledCopy(m_source, m_size, m_masked);
  return m_stretched;
}

const CairoPicture& SkinnedBackground::StretchedForCairo(const wxDC& dc) {
  if (m_cairoTried) return m_cairo;
  // Set before any attempt, so a failed build is not retried until Keep changes something.
  m_cairoTried = true;
  // Two-coloured pictures and pictures with an alpha channel of their own
  // keep the bitmap's way, which treats them apart.
  if (m_source.GetDepth() == 1 || m_source.HasAlpha()) return m_cairo;
  wxImage image = m_source.ConvertToImage();
  if (image.HasAlpha()) return m_cairo;
  const bool masked = m_masked && image.HasMask();
  // Example: 100x50 units at scale 1.5 become 150x75 device pixels.
  const wxSize pixels = m_scale == 1 ? m_size
                                     : wxSize(int(std::lround(m_size.x * m_scale)),
                                              int(std::lround(m_size.y * m_scale)));
  CairoPicture made(pixels, masked, &dc);
  if (!made.IsOk()) return m_cairo;
  if (!SmoothScaledPixels(image, pixels, m_masked, made.Pixels(), made.Stride())) {
    // The fallback builds the same picture through an image: the mask is dropped when not kept,
    // and any alpha the scaler made is premultiplied by ImagePixels.
    if (!m_masked) image.SetMask(false);
    ImagePixels(SmoothScaledImage(image, pixels), true, made.Pixels(), made.Stride());
  }
  made.Changed();
  if (m_scale != 1) made.SetDeviceScale(m_scale);
  m_cairo = std::move(made);
  return m_cairo;
}
