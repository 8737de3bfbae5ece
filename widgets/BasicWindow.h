// A plain window that paints a background picture, at its own size or
// stretched over the client area, and never lets the system erase it.
#pragma once

#include "widgets/SkinnedBackground.h"

#include <wx/window.h>

class BasicWindow : public wxWindow {
 public:
  BasicWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);
  ~BasicWindow() override;

  // Keeps a copy of bitmap as the background picture; does not refresh.
  void SetBackgroundBitmap(const wxBitmap& bitmap);
  // Draws the background into rect of dc (window coordinates).
  void DrawBackground(wxDC& dc, const wxRect& rect);
  // Draws the background over the whole of dc (a paint context's client area,
  // a memory context's bitmap).
  void PaintBackground(wxDC& dc);

  void OnPaint(wxPaintEvent& event);

  wxBitmap* m_backgroundBitmap = nullptr;  // owned; null until set
  bool m_stretchBackground = false;

 private:
  void OnSize(wxSizeEvent& event);

  SkinnedBackground m_background;

  wxDECLARE_EVENT_TABLE();
};
