// Wraps arbitrary paragraphs with the text measurer and with a Pango layout
// in the editor's wrap mode, and stops at the first paragraph where the two
// break at other places. The measurer wraps short simple texts on its own,
// following the library's line breaker; everything else goes through a
// layout, so the two must agree for every input. Needs a display (Xvfb).
//
// Input: byte 0 picks the font, byte 1 the width (from one letter to past
// the whole paragraph), byte 2 how many lines are asked for; the rest is the
// paragraph, as UTF-8 when it is that, else as Latin-1. Line and paragraph
// separators become letters: the measurer is given one paragraph at a time.
#include "fuzz/FuzzToolkit.h"
#include "objects/EditorTextMeasurer.h"

#include <gdk/gdk.h>
#include <pango/pango.h>
#include <wx/app.h>
#include <wx/fontutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Font {
  wxFont font;
  std::unique_ptr<EditorTextMeasurer> measurer;
  PangoLayout* layout = nullptr;
};

std::vector<Font>& Fonts() {
  static std::vector<Font> fonts;
  return fonts;
}

wxString Paragraph(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  if (text.empty() && !bytes.empty()) text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
  for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
    const wxUniChar c = *it;
    if (c == '\n' || c == '\r' || c == 0 || c == 0x0b || c == 0x0c || c == 0x1c || c == 0x1d ||
        c == 0x1e || c == 0x85 || c == 0x2028 || c == 0x2029)
      *it = 'x';
  }
  return text;
}

void Fail(const wxString& text, int width, const char* what) {
  std::fprintf(stderr, "wrap differs (%s) at width %d: \"%s\"\n", what, width,
               static_cast<const char*>(text.utf8_str()));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  StartToolkitOrExit("fuzz_text_wrap", (*argv)[0]);
  const wxFont fonts[] = {wxFont(wxFontInfo(10).FaceName("DejaVu Sans")),
                          wxFont(wxFontInfo(14).FaceName("DejaVu Serif").Bold()),
                          wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono").Italic()),
                          wxFont(wxFontInfo(22).FaceName("DejaVu Sans Condensed"))};
  for (const wxFont& font : fonts) {
    Font f;
    f.font = font;
    f.measurer = std::make_unique<EditorTextMeasurer>(font);
    f.layout = pango_layout_new(gdk_pango_context_get());
    pango_layout_set_font_description(f.layout, font.GetNativeFontInfo()->description);
    pango_layout_set_wrap(f.layout, PANGO_WRAP_WORD_CHAR);
    Fonts().push_back(std::move(f));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4 || size > 400) return 0;
  Font& f = Fonts()[data[0] % Fonts().size()];
  const wxString text = Paragraph(data + 3, size - 3);
  if (text.empty()) return 0;
  const wxScopedCharBuffer utf8 = text.utf8_str();
  PangoLayout* layout = f.layout;
  pango_layout_set_text(layout, utf8.data(), -1);
  pango_layout_set_width(layout, -1);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const int natural = PANGO_PIXELS_CEIL(logical.width);
  const int width = 2 + static_cast<int>(data[1]) * (natural + 2) / 255;

  // The editor keeps one pixel of its width for the cursor.
  std::vector<wxString> lines;
  std::vector<size_t> ends;
  f.measurer->WrapPiece(text, width + 1, SIZE_MAX, lines, ends);

  pango_layout_set_width(layout, width * PANGO_SCALE);
  int attrCount = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &attrCount);
  std::vector<size_t> expected;
  std::vector<bool> hyphens;
  size_t at = 0;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    const auto* line = static_cast<const PangoLayoutLine*>(l->data);
    at += static_cast<size_t>(g_utf8_strlen(utf8.data() + line->start_index, line->length));
    expected.push_back(at);
    hyphens.push_back(l->next && at < static_cast<size_t>(attrCount) &&
                      attrs[at].break_inserts_hyphen);
  }
  if (ends != expected) Fail(text, width, "line ends");
  // A line another follows is drawn without the spaces at the wrap, or with
  // the hyphen where the wrap broke a word.
  size_t from = 0;
  for (size_t i = 0; i < ends.size(); ++i) {
    wxString shown = text.substr(from, ends[i] - from);
    if (ends[i] < text.length()) {
      if (hyphens[i])
        shown += '-';
      else
        while (!shown.empty() && (shown.Last() == ' ' || shown.Last() == '\t')) shown.RemoveLast();
    }
    if (lines[i] != shown) Fail(text, width, "line text");
    from = ends[i];
  }

  // Fewer lines asked for: the first of the same lines.
  const size_t most = 1 + data[2] % 4;
  std::vector<wxString> few;
  std::vector<size_t> fewEnds;
  f.measurer->WrapPiece(text, width + 1, most, few, fewEnds);
  expected.resize(std::min(most, expected.size()));
  lines.resize(expected.size());
  if (fewEnds != expected || few != lines) Fail(text, width, "first lines");
  return 0;
}
