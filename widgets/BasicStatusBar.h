// A status bar whose fields each show a frame, the background picture
// stretched inside it and the field's text at its top-left corner.
#pragma once

#include "widgets/SkinnedBackground.h"

#include <wx/statusbr.h>

#include <vector>

class BasicStatusBar : public wxStatusBar {
 public:
  BasicStatusBar(wxWindow* parent, wxWindowID id, long style = 0);
  ~BasicStatusBar() override;

  // Keeps a copy of bitmap as the background picture; does not refresh. The
  // texts stand on it, so their colour goes with it (black on a light
  // picture, white on a dark one) rather than with the theme's text colour.
  void SetBackgroundBitmap(const wxBitmap& bitmap);
  // Draws every field; without a picture nothing, not even the texts.
  void DrawFields(wxDC& dc);

  void OnPaint(wxPaintEvent& event);

  wxBitmap* m_backgroundBitmap = nullptr;  // owned; null until set

 private:
  void OnSize(wxSizeEvent& event);

  std::vector<SkinnedBackground> m_fieldBackgrounds;  // one per field
  wxColour m_textColour = *wxBLACK;

  wxDECLARE_EVENT_TABLE();
};
