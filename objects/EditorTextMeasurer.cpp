#include "objects/EditorTextMeasurer.h"

#include <gdk/gdk.h>
#include <pango/pango.h>
#include <wx/fontutil.h>

#include <algorithm>

namespace {

// The text view lays its lines out this much narrower than its window: the
// cursor's room at the end of a line.
constexpr int kCursorRoom = 1;

// One context of the screen's font settings (resolution, hinting) for every
// text, as the editor's widget gets it; left to right, as the text view's.
PangoContext* ScreenContext() {
  static PangoContext* const context = [] {
    PangoContext* c = gdk_pango_context_get();
    pango_context_set_base_dir(c, PANGO_DIRECTION_LTR);
    return c;
  }();
  return context;
}

// Characters that end a line inside a paragraph, kept out of its text.
bool IsLineSeparator(wxUniChar c) { return c == 0x2028 || c == 0x0B || c == 0x0C || c == 0x85; }

// Appends the line piece[from, to) as it is drawn: a line that another
// follows without its line separator, and with the hyphen the wrap shows
// where it broke a word, or else without the spaces at the wrap, which show
// nothing.
void AddLine(const wxString& piece, size_t from, size_t to, bool followed, bool hyphen,
             std::vector<wxString>& lines, std::vector<size_t>& ends) {
  wxString text = piece.substr(from, to - from);
  if (followed) {
    while (!text.empty() && IsLineSeparator(text.Last())) text.RemoveLast();
    if (hyphen)
      text += '-';
    else
      while (!text.empty() && (text.Last() == ' ' || text.Last() == '\t')) text.RemoveLast();
  }
  lines.push_back(text);
  ends.push_back(to);
}

}  // namespace

EditorTextMeasurer::EditorTextMeasurer(const wxFont& font)
    : m_font(font), m_surface(1, 1), m_dc(m_surface), m_layout(pango_layout_new(ScreenContext())) {
  m_dc.SetFont(font);
  pango_layout_set_font_description(m_layout, font.GetNativeFontInfo()->description);
  pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
}

EditorTextMeasurer::~EditorTextMeasurer() { g_object_unref(m_layout); }

bool EditorTextMeasurer::IsFor(const wxFont& font) const {
  if (font.IsSameAs(m_font)) return true;
  if (!font.IsOk() || !m_font.IsOk()) return false;
  return pango_font_description_equal(font.GetNativeFontInfo()->description,
                                      m_font.GetNativeFontInfo()->description) &&
         font.GetUnderlined() == m_font.GetUnderlined() &&
         font.GetStrikethrough() == m_font.GetStrikethrough();
}

// The font's two measurements, taken once: each is a text laid out anew.
int EditorTextMeasurer::CharHeight() const {
  if (m_charHeight < 0) m_charHeight = m_dc.GetCharHeight();
  return m_charHeight;
}

int EditorTextMeasurer::AverageCharWidth() const {
  if (m_charWidth < 0) m_charWidth = m_dc.GetCharWidth();
  return m_charWidth;
}

int EditorTextMeasurer::TextWidth(const wxString& text) const { return m_dc.GetTextExtent(text).x; }

void EditorTextMeasurer::WrapPiece(const wxString& piece, int maxWidth, size_t maxLines,
                                   std::vector<wxString>& lines, std::vector<size_t>& ends) const {
  const wxScopedCharBuffer utf8 = piece.utf8_str();
  const int width = std::max(maxWidth - kCursorRoom, 1) * PANGO_SCALE;
  // Most texts of a label are a line each, well inside their width: laid
  // out unwrapped, a piece no wider than the width is the one line a wrap
  // would make of it, for little more than half of what the layout's wrap
  // costs it. A piece that looks half as long again as its room at the
  // font's average character width hardly ever fits, and is wrapped at once.
  if (maxLines > 0 &&
      static_cast<double>(piece.length()) * AverageCharWidth() * PANGO_SCALE < 1.5 * width) {
    pango_layout_set_width(m_layout, -1);
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.length()));
    if (pango_layout_get_line_count(m_layout) == 1) {
      PangoRectangle logical;
      pango_layout_line_get_extents(pango_layout_get_line_readonly(m_layout, 0), nullptr, &logical);
      if (logical.width <= width) {
        AddLine(piece, 0, piece.length(), false, false, lines, ends);
        return;
      }
    }
  }
  pango_layout_set_width(m_layout, width);
  pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.length()));
  int attrCount = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(m_layout, &attrCount);
  size_t at = 0;  // in characters
  for (GSList* item = pango_layout_get_lines_readonly(m_layout); item && lines.size() < maxLines;
       item = item->next) {
    const auto* line = static_cast<const PangoLayoutLine*>(item->data);
    const size_t length =
        static_cast<size_t>(g_utf8_strlen(utf8.data() + line->start_index, line->length));
    AddLine(piece, at, at + length, item->next != nullptr,
            at + length < static_cast<size_t>(attrCount) && attrs[at + length].break_inserts_hyphen,
            lines, ends);
    at += length;
  }
}
