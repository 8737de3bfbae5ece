/*
 * Keeps the tools as an ordered list of child windows, with null marking a separator, and places
 * them from the left margin, each centred in the row's height. Realize and every resize lay the
 * row out again; Realize also drops the cached best size so that it is worked out again from the
 * tools, the bitmap size, the packing and the margins. Removing a child from the toolbar also
 * takes it off the list.
 */
#include "widgets/BasicToolBar.h"

#include <wx/dcbuffer.h>

#include <algorithm>

namespace {
// A tool button's frame around its bitmap, as a native toolbar draws it: a
// row keeps this height also when all its tools are taken off.
constexpr int kButtonFrameHeight = 6;
}  // namespace

BasicToolBar::BasicToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style, wxDefaultValidator, "toolbar");
  SetAutoLayout(true);
}

BasicToolBar::~BasicToolBar() { delete m_backgroundBitmap; }

void BasicToolBar::SetBackgroundBitmap(const wxBitmap& bitmap) {
  SkinnedBackground::Replace(m_backgroundBitmap, bitmap);
}

void BasicToolBar::DrawBackground(wxDC& dc, const wxRect& rect) {
  m_background.Draw(dc, m_backgroundBitmap, wxRect(GetClientSize()), rect, m_stretchBackground,
                    true);
}

void BasicToolBar::PaintBackground(wxDC& dc) { DrawBackground(dc, wxRect(dc.GetSize())); }

bool BasicToolBar::AddControl(wxWindow* control) {
  // A control whose parent is another window is refused with false.
  wxCHECK_MSG(control && control->GetParent() == this, false,
              "a toolbar control must be a child of the toolbar");
  // A repeated control returns false; separators, being null, can repeat.
  if (std::find(m_tools.begin(), m_tools.end(), control) != m_tools.end()) return false;
  m_tools.push_back(control);
  return true;
}

void BasicToolBar::AddSeparator() { m_tools.push_back(nullptr); }

bool BasicToolBar::DeleteTool(int id) {
  // Null separators are skipped; only the first control with that identifier is taken off.
  for (size_t pos = 0; pos < m_tools.size(); ++pos)
    if (m_tools[pos] && m_tools[pos]->GetId() == id) return DeleteToolByPos(pos);
  return false;
}

bool BasicToolBar::DeleteToolByPos(size_t pos) {
  if (pos >= m_tools.size()) return false;
  // The control is hidden before it is erased; a separator is only erased.
  if (wxWindow* control = m_tools[pos]) control->Hide();
  m_tools.erase(m_tools.begin() + pos);
  return true;
}

wxWindow* BasicToolBar::GetToolControl(size_t pos) const {
  return pos < m_tools.size() ? m_tools[pos] : nullptr;
}

void BasicToolBar::Realize() {
  InvalidateBestSize();
  LayoutTools();
  Refresh(false);
}

void BasicToolBar::RemoveChild(wxWindowBase* child) {
  // A control destroyed or moved elsewhere leaves the row with it.
  m_tools.erase(std::remove(m_tools.begin(), m_tools.end(), child), m_tools.end());
  wxControl::RemoveChild(child);
}

wxSize BasicToolBar::DoGetBestClientSize() const {
  int width = 2 * m_margins.x;
  // With the defaults (bitmap 16 x 15, frame 6, packing 10, zero margins) an empty row is 0 x 31;
  // two 24-wide tools and a separator make it 56 wide.
  int height = m_bitmapSize.y + kButtonFrameHeight;
  for (const wxWindow* tool : m_tools) {
    if (!tool) {
      width += m_separation;
      continue;
    }
    const wxSize size = tool->GetSize();
    width += size.x;
    height = std::max(height, size.y);
  }
  return wxSize(width, height + m_packing + 2 * m_margins.y);
}

void BasicToolBar::LayoutTools() {
  // The tools are centred vertically in the actual height: a 22-high tool in a 31-high row goes to
  // y 4 (9 / 2 truncated).
  const int rowHeight = GetClientSize().y;
  int x = m_margins.x;
  for (wxWindow* tool : m_tools) {
    if (!tool) {
      x += m_separation;
      continue;
    }
    const wxSize size = tool->GetSize();
    tool->Move(x, (rowHeight - size.y) / 2);
    x += size.x;
  }
}

void BasicToolBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintBackground(dc);
}

void BasicToolBar::OnSize(wxSizeEvent& event) {
  // The row's height may change, so the vertical centring is done again.
  LayoutTools();
  Refresh(false);
  event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicToolBar, wxControl)
  EVT_PAINT(BasicToolBar::OnPaint)
  EVT_SIZE(BasicToolBar::OnSize)
wxEND_EVENT_TABLE()
