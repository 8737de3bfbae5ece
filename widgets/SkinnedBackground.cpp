#include "widgets/SkinnedBackground.h"

#include "widgets/BitmapHelpers.h"

#include <wx/dcmemory.h>

void SkinnedBackground::Draw(wxDC& dc, const wxBitmap* picture, const wxRect& area,
                             const wxRect& rect, bool stretch, bool useMask) {
  if (!picture || !picture->IsOk() || area.IsEmpty()) return;
  const wxBitmap& shown = stretch ? Stretched(*picture, area.GetSize(), useMask) : *picture;
  if (!shown.IsOk()) return;
  const wxRect part = rect.Intersect(wxRect(area.GetPosition(), shown.GetSize()));
  if (part.IsEmpty()) return;
  wxMemoryDC source;
  source.SelectObjectAsSource(shown);
  dc.Blit(part.x, part.y, part.width, part.height, &source, part.x - area.x, part.y - area.y,
          wxCOPY, useMask);
  source.SelectObject(wxNullBitmap);
}

void SkinnedBackground::Replace(wxBitmap*& picture, const wxBitmap& bitmap) {
  wxBitmap* copy = new wxBitmap(bitmap);
  delete picture;
  picture = copy;
}

const wxBitmap& SkinnedBackground::Stretched(const wxBitmap& picture, const wxSize& size,
                                             bool useMask) {
  if (!m_source.IsSameAs(picture) || m_size != size || m_masked != useMask) {
    m_source = picture;
    m_size = size;
    m_masked = useMask;
    m_stretched = ScaledCopy(picture, size, useMask);
  }
  return m_stretched;
}
