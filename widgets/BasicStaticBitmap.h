// A static picture drawn by the program itself at its top-left corner
// through its mask: its transparent parts show whatever lies beneath.
#pragma once

#include <wx/generic/statbmpg.h>

class BasicStaticBitmap : public wxGenericStaticBitmap {
 public:
  BasicStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0);

 protected:
  // The picture's size in units. The toolkit sizes a picture made for
  // another scale to its pixels at the window's (a HiDPI twin at scale 3
  // would lose a third of its size and be cut off).
  wxSize DoGetBestSize() const override;
};
