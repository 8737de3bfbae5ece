// A dialog that paints a background picture and lays its children out again
// whenever it is resized.
#pragma once

#include "widgets/SkinnedBackground.h"

#include <wx/dialog.h>

class BasicDialog : public wxDialog {
 public:
  BasicDialog(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);
  ~BasicDialog() override;

  // Keeps a copy of bitmap as the background picture; does not refresh.
  void SetBackgroundBitmap(const wxBitmap& bitmap);
  void DrawBackground(wxDC& dc, const wxRect& rect);
  void PaintBackground(wxDC& dc);

  void OnPaint(wxPaintEvent& event);

  wxBitmap* m_backgroundBitmap = nullptr;  // owned; null until set
  bool m_stretchBackground = false;

 private:
  void OnSize(wxSizeEvent& event);

  SkinnedBackground m_background;

  wxDECLARE_EVENT_TABLE();
};
