// A panel whose background picture always covers its client area, stretched
// and opaque; without a picture it shows its plain background colour.
#pragma once

#include "widgets/SkinnedBackground.h"

#include <wx/panel.h>

class BasicPanel : public wxPanel {
 public:
  BasicPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
  ~BasicPanel() override;

  // Keeps a copy of bitmap as the background picture; does not refresh.
  void SetBackgroundBitmap(const wxBitmap& bitmap);
  void DrawBackground(wxDC& dc, const wxRect& rect);
  void PaintBackground(wxDC& dc);

  void OnPaint(wxPaintEvent& event);

  wxBitmap* m_backgroundBitmap = nullptr;  // owned; null until set

 private:
  void OnSize(wxSizeEvent& event);

  SkinnedBackground m_background;

  wxDECLARE_EVENT_TABLE();
};
