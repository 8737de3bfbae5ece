#include "widgets/BasicStaticText.h"

#include <wx/dcbuffer.h>

BasicStaticText::BasicStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                 const wxPoint& pos, const wxSize& size, long style) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, label, pos, size, style, "message");
  // Bound after the generic control's own paint handler, so this one runs
  // instead of it.
  Bind(wxEVT_PAINT, &BasicStaticText::OnPaint, this);
}

void BasicStaticText::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackgroundMode(m_textBackgroundMode);
  dc.SetTextBackground(GetBackgroundColour());
  dc.SetTextForeground(GetForegroundColour());
  dc.SetFont(GetFont());
  dc.DrawText(GetLabelText(), 0, 0);
}
