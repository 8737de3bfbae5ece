// The background picture drawing that every skinned window shares: the
// picture at its own size from the top-left corner of an area, or stretched
// smoothly over the area. The stretched copy is kept for the picture and size
// drawn last, so that a repaint only copies pixels.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

class SkinnedBackground {
 public:
  // Draws the part of picture that falls into rect of dc. area is where the
  // whole picture lies: stretched to area's size when stretch is set, at its
  // own size from area's top-left corner otherwise. With useMask the
  // picture's transparent parts leave dc's pixels. A null or invalid picture,
  // or an empty area, draws nothing.
  void Draw(wxDC& dc, const wxBitmap* picture, const wxRect& area, const wxRect& rect, bool stretch,
            bool useMask);

  // Replaces an owned picture by a heap copy of bitmap (sharing its data);
  // bitmap may be the current picture itself.
  static void Replace(wxBitmap*& picture, const wxBitmap& bitmap);

 private:
  const wxBitmap& Stretched(const wxBitmap& picture, const wxSize& size, bool useMask);

  wxBitmap m_source;  // holds the picture's data, so its identity stays unique
  wxSize m_size;
  bool m_masked = false;
  wxBitmap m_stretched;
};
