// A scrolled window that paints a background picture in window coordinates:
// the picture stays in place while the contents scroll.
#pragma once

#include "widgets/SkinnedBackground.h"

#include <wx/scrolwin.h>

class BasicScrolledWindow : public wxScrolledWindow {
 public:
  BasicScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);
  ~BasicScrolledWindow() override;

  // Keeps a copy of bitmap as the background picture; does not refresh.
  void SetBackgroundBitmap(const wxBitmap& bitmap);
  void DrawBackground(wxDC& dc, const wxRect& rect);
  void PaintBackground(wxDC& dc);

  // Moves the children, then repaints everything, since the background does
  // not move with them.
  void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

  void OnPaint(wxPaintEvent& event);

  wxBitmap* m_backgroundBitmap = nullptr;  // owned; null until set
  bool m_stretchBackground = false;

 private:
  void OnSize(wxSizeEvent& event);

  SkinnedBackground m_background;

  wxDECLARE_EVENT_TABLE();
};
