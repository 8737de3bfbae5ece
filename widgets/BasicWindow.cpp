#include "widgets/BasicWindow.h"

#include <wx/dcbuffer.h>

BasicWindow::BasicWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style) {
  // Painting draws every pixel it wants; the toolkit fills nothing before it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style, "panel");
}

BasicWindow::~BasicWindow() { delete m_backgroundBitmap; }

void BasicWindow::SetBackgroundBitmap(const wxBitmap& bitmap) {
  SkinnedBackground::Replace(m_backgroundBitmap, bitmap);
}

void BasicWindow::DrawBackground(wxDC& dc, const wxRect& rect) {
  m_background.Draw(dc, m_backgroundBitmap, wxRect(GetClientSize()), rect, m_stretchBackground,
                    true);
}

void BasicWindow::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(dc.GetSize())); }

void BasicWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintBackground(dc);
}

void BasicWindow::OnSize(wxSizeEvent& event) {
  // A stretched picture changes everywhere, not only in the uncovered strip.
  if (m_stretchBackground) Refresh(false);
  event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicWindow, wxWindow)
  EVT_PAINT(BasicWindow::OnPaint)
  EVT_SIZE(BasicWindow::OnSize)
wxEND_EVENT_TABLE()
