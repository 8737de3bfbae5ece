#include "widgets/BasicStaticBitmap.h"

BasicStaticBitmap::BasicStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                     const wxPoint& pos, const wxSize& size, long style) {
  // The generic control paints the picture through its mask; with nothing
  // filled before it, the parent shows around the opaque pixels.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, bitmap, pos, size, style, "message");
}

wxSize BasicStaticBitmap::DoGetBestSize() const {
  const wxBitmap shown = GetBitmap();
  return shown.IsOk() ? shown.GetLogicalSize() : wxGenericStaticBitmap::DoGetBestSize();
}
