#include "widgets/BasicStatusBar.h"

#include <wx/dcbuffer.h>

#include <cstddef>

BasicStatusBar::BasicStatusBar(wxWindow* parent, wxWindowID id, long style) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, style, wxASCII_STR(wxStatusBarNameStr));
}

BasicStatusBar::~BasicStatusBar() { delete m_backgroundBitmap; }

void BasicStatusBar::SetBackgroundBitmap(const wxBitmap& bitmap) {
  SkinnedBackground::Replace(m_backgroundBitmap, bitmap);
  const wxImage image = bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
  if (!image.IsOk()) return;
  const unsigned char* p = image.GetData();
  const std::size_t n = std::size_t(image.GetWidth()) * image.GetHeight();
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i, p += 3) sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
  m_textColour = sum / double(n) >= 128 ? *wxBLACK : *wxWHITE;
}

void BasicStatusBar::DrawFields(wxDC& dc) {
  if (!m_backgroundBitmap) return;
  const int count = GetFieldsCount();
  m_fieldBackgrounds.resize(count);
  const wxBrush previous = dc.GetBrush();
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  dc.SetTextForeground(m_textColour);
  for (int i = 0; i < count; ++i) {
    wxRect r;
    if (!GetFieldRect(i, r)) continue;
    dc.DrawRectangle(r);
    // The picture is stretched to the whole field; its frame leaves 2 pixels
    // left and right, 3 at the top and 2 at the bottom of it uncovered.
    const wxRect picture(r.x + 2, r.y + 3, r.width, r.height);
    const wxRect inside(r.x + 2, r.y + 3, r.width - 4, r.height - 5);
    m_fieldBackgrounds[i].Draw(dc, m_backgroundBitmap, picture, inside, true, false);
    dc.DrawText(GetStatusText(i), r.x, r.y);
  }
  dc.SetBrush(previous);
}

void BasicStatusBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawFields(dc);
}

void BasicStatusBar::OnSize(wxSizeEvent&) {
  // The fields stretch with the bar; the field rectangles follow the size on
  // their own, so the toolkit's own size handling is not needed.
  Refresh(false);
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicStatusBar, wxStatusBar)
  EVT_PAINT(BasicStatusBar::OnPaint)
  EVT_SIZE(BasicStatusBar::OnSize)
wxEND_EVENT_TABLE()
