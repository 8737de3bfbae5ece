/*
 * Paints a panel's background through SkinnedBackground, or a plain colour fill when no picture is
 * set, from a double-buffered paint handler, and repaints in full on every resize.
 */
#include "widgets/BasicPanel.h"

#include <wx/dcbuffer.h>

BasicPanel::BasicPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style, "panel");
  // With auto layout on, the default size handling lays out the children, which is why OnSize only
  // repaints and skips.
  SetAutoLayout(true);
}

BasicPanel::~BasicPanel() { delete m_backgroundBitmap; }

void BasicPanel::SetBackgroundBitmap(const wxBitmap& bitmap) {
  SkinnedBackground::Replace(m_backgroundBitmap, bitmap);
}

void BasicPanel::DrawBackground(wxDC& dc, const wxRect& rect) {
  // Without a picture, fills rect with the background colour and no outline, then puts back the
  // caller's pen and brush so later drawing on dc keeps its settings.
  if (!m_backgroundBitmap) {
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(rect);
    dc.SetBrush(brush);
    dc.SetPen(pen);
    return;
  }
  m_background.Draw(dc, m_backgroundBitmap, wxRect(GetClientSize()), rect, true, false);
}

void BasicPanel::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(dc.GetSize())); }

void BasicPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintBackground(dc);
}

void BasicPanel::OnSize(wxSizeEvent& event) {
  // The picture is always stretched; the panel itself lays out its children.
  Refresh(false);
  event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicPanel, wxPanel)
  EVT_PAINT(BasicPanel::OnPaint)
  EVT_SIZE(BasicPanel::OnSize)
wxEND_EVENT_TABLE()
