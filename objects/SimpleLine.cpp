#include "objects/SimpleLine.h"

#include <pango/pango.h>

#include <algorithm>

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

bool SimpleLine::Shape(PangoContext* context, const char* utf8, int length) {
  Clear();
  if (length <= 0 || !IsSimple(utf8, length)) return false;
  // A layout shapes a paragraph with its own base direction, from its first
  // strong character: a text whose items are all left to right at level 0
  // is one whose direction cannot matter.
  PangoAttrList* attrs = pango_attr_list_new();
  GList* items = pango_itemize(context, utf8, 0, length, attrs, nullptr);
  pango_attr_list_unref(attrs);
  const PangoShapeFlags flags = pango_context_get_round_glyph_positions(context)
                                    ? PANGO_SHAPE_ROUND_POSITIONS
                                    : PANGO_SHAPE_NONE;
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
