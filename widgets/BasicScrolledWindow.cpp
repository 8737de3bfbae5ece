/*
 * Paints a scrolled window's background through SkinnedBackground from a double-buffered paint
 * handler, and repaints the whole window after each scroll and, when the picture is stretched,
 * after each resize.
 */
#include "widgets/BasicScrolledWindow.h"

#include <wx/dcbuffer.h>

BasicScrolledWindow::BasicScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style, "panel");
}

BasicScrolledWindow::~BasicScrolledWindow() { delete m_backgroundBitmap; }

void BasicScrolledWindow::SetBackgroundBitmap(const wxBitmap& bitmap) {
  SkinnedBackground::Replace(m_backgroundBitmap, bitmap);
}

void BasicScrolledWindow::DrawBackground(wxDC& dc, const wxRect& rect) {
  m_background.Draw(dc, m_backgroundBitmap, wxRect(GetClientSize()), rect, m_stretchBackground,
                    true);
}

void BasicScrolledWindow::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(dc.GetSize())); }

void BasicScrolledWindow::ScrollWindow(int dx, int dy, const wxRect* rect) {
  wxScrolledWindow::ScrollWindow(dx, dy, rect);
  // The base scroll shifts pixels already on screen, including the background's, so the shifted
  // parts would show the picture out of place until repainted.
  Refresh(false);
}

void BasicScrolledWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintBackground(dc);
}

void BasicScrolledWindow::OnSize(wxSizeEvent& event) {
  if (m_stretchBackground) Refresh(false);
  // Skipping lets the scrolled window's own size handling, which adjusts the scrollbars, run after
  // this one.
  event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicScrolledWindow, wxScrolledWindow)
  EVT_PAINT(BasicScrolledWindow::OnPaint)
  EVT_SIZE(BasicScrolledWindow::OnSize)
wxEND_EVENT_TABLE()
