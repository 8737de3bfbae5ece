/*
 * Paints the dialog's background picture through SkinnedBackground from a double-buffered paint
 * handler, and on every resize lays the children out again, repainting the whole client area only
 * when the picture is stretched.
 */
#include "widgets/BasicDialog.h"

#include <wx/dcbuffer.h>

BasicDialog::BasicDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, title, pos, size, style, "dialog");
}

BasicDialog::~BasicDialog() { delete m_backgroundBitmap; }

void BasicDialog::SetBackgroundBitmap(const wxBitmap& bitmap) {
  SkinnedBackground::Replace(m_backgroundBitmap, bitmap);
}

void BasicDialog::DrawBackground(wxDC& dc, const wxRect& rect) {
  m_background.Draw(dc, m_backgroundBitmap, wxRect(GetClientSize()), rect, m_stretchBackground,
                    true);
}

void BasicDialog::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(dc.GetSize())); }

void BasicDialog::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintBackground(dc);
}

void BasicDialog::OnSize(wxSizeEvent& event) {
  Layout();
  // Only a stretched picture changes everywhere when the size changes; the Skip after it lets the
  // dialog's default size handling run.
  if (m_stretchBackground) Refresh(false);
  event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicDialog, wxDialog)
  EVT_PAINT(BasicDialog::OnPaint)
  EVT_SIZE(BasicDialog::OnSize)
wxEND_EVENT_TABLE()
