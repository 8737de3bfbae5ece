#include "objects/SimpleLine.h"

#include <hb.h>
#include <pango/pango.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Characters a PangoLayout treats apart (tabs, line breaks, controls, the
// soft hyphen it shows at a break): a text holding one goes through the
// layout.
bool IsSimple(const char* utf8, int length) {
  for (const char* p = utf8; p < utf8 + length; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad || c == 0x2028 || c == 0x2029)
      return false;
  }
  return true;
}

// Whether every byte of utf8 is a printable ASCII character, and whether
// one of them is a letter.
bool IsPrintableAscii(const char* utf8, int length, bool& letter) {
  letter = false;
  for (const char* p = utf8; p < utf8 + length; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c > 0x7e) return false;
    letter = letter || g_ascii_isalpha(static_cast<char>(c));
  }
  return true;
}

// Every printable ASCII character: with the letters, and without them.
constexpr char kAsciiLetters[] =
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr char kAsciiSigns[] = " !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~";

// The one item text itemizes into, or null where it makes several (a
// character of another font).
PangoItem* ItemizeWhole(PangoContext* context, const char* text) {
  PangoAttrList* attrs = pango_attr_list_new();
  GList* items =
      pango_itemize(context, text, 0, static_cast<int>(std::strlen(text)), attrs, nullptr);
  pango_attr_list_unref(attrs);
  if (items && !items->next) {
    auto* item = static_cast<PangoItem*>(items->data);
    g_list_free(items);
    return item;
  }
  g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
  return nullptr;
}

// How many fonts' items are kept: a label of many fonts paints them in turn.
constexpr std::size_t kAsciiFonts = 8;

// The items all printable ASCII, and all of it but its letters, make on a
// context in a font description, with the font map at a serial.
struct AsciiItems {
  AsciiItems() = default;
  AsciiItems(const AsciiItems&) = delete;
  AsciiItems& operator=(const AsciiItems&) = delete;
  ~AsciiItems() {
    if (desc) pango_font_description_free(desc);
    for (PangoItem* item : items)
      if (item) pango_item_free(item);
  }
  PangoFontDescription* desc = nullptr;
  guint serial = 0;
  PangoItem* items[2] = {nullptr, nullptr};
  bool made[2] = {false, false};
};
using AsciiFonts = std::vector<std::unique_ptr<AsciiItems>>;

// They are kept with the context itself, which every line it shapes shares
// and which frees them with itself.
GQuark AsciiQuark() {
  static const GQuark quark = g_quark_from_static_string("zd-ascii-items");
  return quark;
}

void FreeAsciiFonts(gpointer fonts) { delete static_cast<AsciiFonts*>(fonts); }

AsciiFonts& AsciiFontsOf(PangoContext* context) {
  auto* fonts = static_cast<AsciiFonts*>(g_object_get_qdata(G_OBJECT(context), AsciiQuark()));
  if (!fonts) {
    fonts = new AsciiFonts;
    g_object_set_qdata_full(G_OBJECT(context), AsciiQuark(), fonts, FreeAsciiFonts);
  }
  return *fonts;
}

}  // namespace

SimpleLine::~SimpleLine() { Clear(); }

void SimpleLine::Clear() {
  for (const Run& run : m_runs) {
    pango_item_free(run.item);
    pango_glyph_string_free(run.glyphs);
  }
  m_runs.clear();
  m_width = m_baseline = 0;
}

void SimpleLine::ForgetAsciiItems(PangoContext* context) {
  g_object_set_qdata(G_OBJECT(context), AsciiQuark(), nullptr);
}

GList* SimpleLine::Itemize(PangoContext* context, const char* utf8, int length) {
  // Itemizing costs a third of a short line's shaping. Printable ASCII has
  // no strong right-to-left character and two scripts only, Latin with its
  // letters and Common without: where all of it itemizes into one item, in
  // one font, any text of it is that item's analysis over its length.
  bool letter = false;
  if (IsPrintableAscii(utf8, length, letter)) {
    AsciiFonts& fonts = AsciiFontsOf(context);
    const PangoFontDescription* desc = pango_context_get_font_description(context);
    const guint serial = pango_font_map_get_serial(pango_context_get_font_map(context));
    auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto& kept) {
      return kept->serial == serial && pango_font_description_equal(kept->desc, desc);
    });
    if (it == fonts.end()) {
      if (fonts.size() >= kAsciiFonts) fonts.erase(fonts.begin());
      auto kept = std::make_unique<AsciiItems>();
      kept->desc = pango_font_description_copy(desc);
      kept->serial = serial;
      fonts.push_back(std::move(kept));
      it = fonts.end() - 1;
    }
    AsciiItems& kept = **it;
    const int kind = letter ? 0 : 1;
    if (!kept.made[kind]) {
      kept.items[kind] = ItemizeWhole(context, letter ? kAsciiLetters : kAsciiSigns);
      kept.made[kind] = true;
    }
    if (const PangoItem* whole = kept.items[kind]) {
      PangoItem* item = pango_item_copy(const_cast<PangoItem*>(whole));
      item->offset = 0;
      item->length = length;
      item->num_chars = length;
      return g_list_prepend(nullptr, item);
    }
  }
  PangoAttrList* attrs = pango_attr_list_new();
  GList* items = pango_itemize(context, utf8, 0, length, attrs, nullptr);
  pango_attr_list_unref(attrs);
  return items;
}

bool SimpleLine::Shape(PangoContext* context, const char* utf8, int length) {
  Clear();
  if (length <= 0 || !IsSimple(utf8, length)) return false;
  // A layout shapes a paragraph with its own base direction, from its first
  // strong character: a text whose items are all left to right at level 0
  // is one whose direction cannot matter.
  GList* items = Itemize(context, utf8, length);
  m_roundPositions = pango_context_get_round_glyph_positions(context);
  const PangoShapeFlags flags = m_roundPositions ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
  bool simple = true;
  int ascent = 0;
  for (GList* l = items; l; l = l->next) {
    auto* item = static_cast<PangoItem*>(l->data);
    if (!simple || item->analysis.level != 0) {
      simple = false;
      pango_item_free(item);
      continue;
    }
    PangoGlyphString* glyphs = pango_glyph_string_new();
    pango_shape_with_flags(utf8 + item->offset, item->length, utf8, length, &item->analysis, glyphs,
                           flags);
    PangoRectangle logical;
    pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &logical);
    ascent = std::max(ascent, -logical.y);
    m_runs.push_back({item, glyphs, m_width});
    m_width += logical.width;
  }
  g_list_free(items);
  if (!simple) {
    Clear();
    return false;
  }
  m_baseline = ascent;
  return true;
}

namespace {

// The state of a wrap of one run: the layout's own bookkeeping for a
// paragraph of one item, on which the breaks depend.
class RunWrap {
 public:
  RunWrap(const SimpleLine::Run& run, const char* utf8, int length)
      : m_text(utf8),
        m_length(length),
        m_chars(run.item->num_chars),
        m_attrs(static_cast<std::size_t>(m_chars) + 1),
        m_widths(static_cast<std::size_t>(m_chars)),
        m_rest(pango_item_copy(run.item)) {
    pango_default_break(utf8, length, nullptr, m_attrs.data(), m_chars + 1);
    pango_tailor_break(utf8, length, &run.item->analysis, -1, m_attrs.data(), m_chars + 1);
    PangoGlyphItem whole{run.item, run.glyphs, 0, 0, 0};
    pango_glyph_item_get_logical_widths(&whole, utf8, m_widths.data());
    m_fullWidth = pango_glyph_string_get_width(run.glyphs);
    PangoFontMetrics* metrics =
        pango_font_get_metrics(run.item->analysis.font, run.item->analysis.language);
    m_safeDistance = pango_font_metrics_get_approximate_char_width(metrics) * 3;
    pango_font_metrics_unref(metrics);
  }
  ~RunWrap() {
    pango_item_free(m_rest);
    if (m_glyphs) pango_glyph_string_free(m_glyphs);
  }
  RunWrap(const RunWrap&) = delete;
  RunWrap& operator=(const RunWrap&) = delete;

  const PangoLogAttr& Attr(int offset) const { return m_attrs[static_cast<std::size_t>(offset)]; }
  int Start() const { return m_start; }
  bool Done() const { return m_start >= m_chars; }

  // Fills one line of width units from the rest of the run; returns how
  // many characters it takes.
  int NextLine(int width, PangoShapeFlags flags) {
    const int count = m_rest->num_chars;
    int natural = m_first ? m_fullWidth : Sum(0, count);
    m_first = false;
    if (natural <= width || count == 1) {
      natural = MeasuredWidth(m_rest, flags);
      if (natural <= width || count == 1) return Take(count);
    }
    // The layout looks for the last break that fits, first between words,
    // then between any characters; breaks well inside the width are taken
    // from the run's widths, those near its end measured as shaped.
    bool anyCharacter = false;
    int breakAt = count;
    int breakWidth = natural;
    int breakExtra = 0;
    for (;;) {
      int sum = 0;
      for (int k = 0; k <= count; ++k) {
        int extra = k < count ? ExtraWidth(k) : 0;
        if (std::min(sum + extra, sum) > width + m_safeDistance && breakAt < count) break;
        if (k > 0 && CanBreakAt(m_start + k, anyCharacter)) {
          if (sum + extra < width - m_safeDistance) {
            breakAt = k;
            breakWidth = sum;
            breakExtra = extra;
          } else {
            int measured;
            if (k < count) {
              const int bytes = static_cast<int>(
                  g_utf8_offset_to_pointer(m_text + m_rest->offset, k) - (m_text + m_rest->offset));
              PangoItem* head = pango_item_copy(m_rest);
              head->length = bytes;
              head->num_chars = k;
              if (NeedsHyphen(m_start + k))
                head->analysis.flags |= PANGO_ANALYSIS_FLAG_NEED_HYPHEN;
              else
                head->analysis.flags &= ~PANGO_ANALYSIS_FLAG_NEED_HYPHEN;
              measured = MeasuredWidth(head, flags);
              // A space before the break takes no room at the line's end.
              extra = Attr(m_start + k - 1).is_white ? -m_widths[Index(k - 1)] : 0;
              pango_item_free(head);
            } else {
              // The paragraph's end keeps its spaces. The whole run, shaped
              // again, is the run as shaped.
              measured = m_start == 0 ? m_fullWidth : MeasuredWidth(m_rest, flags);
              extra = 0;
            }
            if (breakAt == count || measured + extra <= width ||
                measured + extra < breakWidth + breakExtra) {
              breakAt = k;
              breakWidth = measured;
              breakExtra = extra;
            }
          }
        }
        if (k < count) sum += m_widths[Index(k)];
      }
      if (anyCharacter || breakWidth + breakExtra <= width) break;
      anyCharacter = true;
      breakAt = count;
      breakWidth = natural;
      breakExtra = 0;
    }
    if (breakAt < count) {
      const int bytes = static_cast<int>(
          g_utf8_offset_to_pointer(m_text + m_rest->offset, breakAt) - (m_text + m_rest->offset));
      pango_item_free(pango_item_split(m_rest, bytes, breakAt));
    }
    return Take(breakAt);
  }

 private:
  std::size_t Index(int k) const { return static_cast<std::size_t>(m_start + k); }
  int Sum(int from, int to) const {
    int sum = 0;
    for (int k = from; k < to; ++k) sum += m_widths[Index(k)];
    return sum;
  }
  int Take(int count) {
    m_start += count;
    return count;
  }
  bool CanBreakAt(int offset, bool anyCharacter) const {
    if (offset == m_chars) return true;
    return anyCharacter ? Attr(offset).is_char_break : Attr(offset).is_line_break;
  }
  bool NeedsHyphen(int offset) const {
    return Attr(offset).break_inserts_hyphen || Attr(offset).break_removes_preceding;
  }
  // What a break before the run's character k adds to the width up to it:
  // the hyphen the layout shows there, or less the space before it.
  int ExtraWidth(int k) {
    const PangoLogAttr& at = Attr(m_start + k);
    if (at.break_inserts_hyphen) {
      const int hyphen = HyphenWidth();
      return at.break_removes_preceding && k > 0 ? hyphen - m_widths[Index(k - 1)] : hyphen;
    }
    if (k > 0 && Attr(m_start + k - 1).is_white) return -m_widths[Index(k - 1)];
    return 0;
  }
  // The advance of the font's hyphen, as the layout reckons it before it
  // measures a break.
  int HyphenWidth() {
    if (m_hyphenWidth >= 0) return m_hyphenWidth;
    m_hyphenWidth = 0;
    hb_font_t* font = pango_font_get_hb_font(m_rest->analysis.font);
    hb_codepoint_t glyph = 0;
    if (font && (hb_font_get_nominal_glyph(font, 0x2010, &glyph) ||
                 hb_font_get_nominal_glyph(font, '-', &glyph)))
      m_hyphenWidth = hb_font_get_glyph_h_advance(font, glyph);
    return m_hyphenWidth;
  }
  int MeasuredWidth(PangoItem* item, PangoShapeFlags flags) {
    if (!m_glyphs) m_glyphs = pango_glyph_string_new();
    pango_shape_item(item, m_text, m_length, m_attrs.data() + m_start, m_glyphs, flags);
    return pango_glyph_string_get_width(m_glyphs);
  }

  const char* m_text;
  int m_length;
  int m_chars;
  std::vector<PangoLogAttr> m_attrs;
  std::vector<int> m_widths;
  PangoItem* m_rest;
  int m_fullWidth = 0;
  int m_safeDistance = 0;
  int m_hyphenWidth = -1;
  int m_start = 0;
  bool m_first = true;
  PangoGlyphString* m_glyphs = nullptr;
};

}  // namespace

bool SimpleLine::Wrap(const char* utf8, int length, int width, std::size_t maxLines,
                      std::vector<std::size_t>& ends, std::vector<bool>& hyphens) const {
  // The breaks follow the layout of the library's 1.50 series; another
  // series may break otherwise, and its layout wraps instead.
  static const bool sameBreaker = pango_version() / 100 == 150;
  if (!sameBreaker || m_runs.size() != 1 || m_runs[0].item->offset != 0 ||
      m_runs[0].item->length != length)
    return false;
  // Spaces at the paragraph's end are measured by rules of the layout's own
  // (it keeps them on the last line where they would not fit): left to it.
  if (g_unichar_isspace(g_utf8_get_char(g_utf8_find_prev_char(utf8, utf8 + length)))) return false;
  RunWrap wrap(m_runs[0], utf8, length);
  const PangoShapeFlags flags = m_roundPositions ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
  std::size_t lines = 0;
  while (!wrap.Done() && lines < maxLines) {
    wrap.NextLine(width, flags);
    ends.push_back(static_cast<std::size_t>(wrap.Start()));
    hyphens.push_back(!wrap.Done() && wrap.Attr(wrap.Start()).break_inserts_hyphen);
    ++lines;
  }
  return true;
}
