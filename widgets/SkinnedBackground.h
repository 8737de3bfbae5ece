// The background picture drawing that every skinned window shares: the
// picture at its own size from the top-left corner of an area, or stretched
// smoothly over the area. The stretched copy is kept for the picture and size
// drawn last, so that a repaint only copies pixels.
//
// On contexts that draw through cairo (every window and memory context on
// GTK3) the stretched copy is made once, in one pass, straight into a cairo
// surface: a wxBitmap would be resampled by the toolkit, copied into a pixbuf
// and converted again to a surface on its first paint, which made a skinned
// frame's first paint cost a tenth of a second. Other contexts get the
// bitmap.
#pragma once

#include "platform/CairoPicture.h"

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
  // Forgets the stretched copies unless they were made of picture at size
  // for scale device pixels per unit.
  void Keep(const wxBitmap& picture, const wxSize& size, bool useMask, double scale);
  const wxBitmap& Stretched();
  const CairoPicture& StretchedForCairo(const wxDC& dc);

  wxBitmap m_source;  // holds the picture's data, so its identity stays unique
  wxSize m_size;
  // The stretched copy for cairo has the device pixels of the context drawn
  // on (its content scale times its user scale), so that a HiDPI screen
  // shows it sharp.
  double m_scale = 1;
  bool m_masked = false;
  wxBitmap m_stretched;
  CairoPicture m_cairo;
  bool m_cairoTried = false;  // not made where the picture needs the bitmap's way
};
