#include "objects/PangoTextPainter.h"

#include <gdk/gdk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

// The toolkit scales every font it draws by the screen's resolution over 96,
// as GTK scales the fonts of its widgets.
float FontScalingFactor() {
  GdkScreen* screen = gdk_screen_get_default();
  return screen ? float(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
}

// How many lines are kept shaped, and the longest kept, in bytes: a label's
// repeated lines are short, and a long one would hold its glyphs for nothing.
constexpr std::size_t kShapedLines = 256;
constexpr int kShapedBytes = 128;

}  // namespace

PangoTextPainter::PangoTextPainter()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())),
      m_layout(pango_layout_new(m_context)),
      m_options(cairo_font_options_create()),
      m_lastOptions(cairo_font_options_create()),
      m_shaped(new ShapedLine[kShapedLines]) {}

PangoTextPainter::~PangoTextPainter() {
  cairo_font_options_destroy(m_options);
  cairo_font_options_destroy(m_lastOptions);
  g_object_unref(m_layout);
  g_object_unref(m_context);
}

PangoTextPainter& PangoTextPainter::Shared() {
  static PangoTextPainter* const painter = new PangoTextPainter;
  return *painter;
}

void PangoTextPainter::Begin(cairo_t* cr, const wxFont& font, const wxColour& colour) {
  m_cr = cr;
  // What a context made for cr would hold: its target's font options merged
  // with its own, and its matrix. Bringing the context up to date costs as
  // much as drawing a short text, so it is done only when one of them may
  // differ from the last cairo context's (a target of the same kind has the
  // same font options).
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_get_font_options(cr, m_options);
  cairo_surface_t* target = cairo_get_target(cr);
  const bool same = cr == m_lastCr && target == m_lastTarget &&
                    cairo_surface_get_type(target) == m_lastTargetType &&
                    std::memcmp(&matrix, &m_lastMatrix, sizeof matrix) == 0 &&
                    cairo_font_options_equal(m_options, m_lastOptions);
  if (!same) {
    // What was itemized and shaped on the context stands while the update
    // changes nothing of it (another cairo context of the same kind).
    const guint serial = pango_context_get_serial(m_context);
    pango_cairo_update_context(cr, m_context);
    if (pango_context_get_serial(m_context) != serial) {
      SimpleLine::ForgetAsciiItems(m_context);
      ++m_generation;
    }
    m_lastCr = cr;
    m_lastTarget = target;
    m_lastTargetType = cairo_surface_get_type(target);
    m_lastMatrix = matrix;
    cairo_get_font_options(cr, m_lastOptions);
  }
  // A whole-number scale without a turn, and a shift by whole 1/256 pixels,
  // put a place on the line on a whole 1/256 device pixel whenever the place
  // is on one itself.
  const auto whole = [](double v) { return v == std::floor(v); };
  m_wholeScale = matrix.xy == 0 && matrix.yx == 0 && matrix.xx >= 1 && matrix.yy >= 1 &&
                 whole(matrix.xx) && whole(matrix.yy) && whole(matrix.x0 * 256) &&
                 whole(matrix.y0 * 256);
  SetFont(font);
  m_rgba[0] = colour.Red() / 255.0;
  m_rgba[1] = colour.Green() / 255.0;
  m_rgba[2] = colour.Blue() / 255.0;
  m_rgba[3] = colour.Alpha() / 255.0;
}

void PangoTextPainter::SetFont(const wxFont& font) {
  const float scaling = FontScalingFactor();
  if (font.IsSameAs(m_font) && scaling == m_scaling) return;
  m_font = font;
  m_scaling = scaling;
  ++m_generation;
  const wxFont shown = scaling == 1.0f ? font : font.Scaled(scaling);
  pango_layout_set_font_description(m_layout, shown.GetNativeFontInfo()->description);
  pango_context_set_font_description(m_context, shown.GetNativeFontInfo()->description);
  m_lined = font.GetUnderlined() || font.GetStrikethrough();
  // Underline and strike-through are the font's attributes, set only when
  // it has one of them.
  pango_layout_set_attributes(m_layout, nullptr);
  font.GTKSetPangoAttrs(m_layout);
}

void PangoTextPainter::Draw(const wxString& text, double x, double y) {
  if (!m_cr || text.empty() || !m_font.IsOk()) return;
  const wxScopedCharBuffer utf8 = text.utf8_str();
  if (!utf8) return;
  cairo_set_source_rgba(m_cr, m_rgba[0], m_rgba[1], m_rgba[2], m_rgba[3]);
  if (!m_lined) {
    const SimpleLine* line = Shaped(utf8.data(), static_cast<int>(utf8.length()));
    if (line && DrawLine(*line, x, y)) return;
  }
  pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.length()));
  cairo_move_to(m_cr, x, y);
  pango_cairo_show_layout(m_cr, m_layout);
}

namespace {

// Cairo keeps its current point in 24.8 fixed point, in device pixels: a
// place is held exactly when it is a whole number of 1/256 pixels.
bool HeldExactly(int pangoUnits) { return pangoUnits % (PANGO_SCALE / 256) == 0; }

}  // namespace

const SimpleLine* PangoTextPainter::Shaped(const char* utf8, int length) {
  if (length > kShapedBytes) return m_line.Shape(m_context, utf8, length) ? &m_line : nullptr;
  const std::string_view text(utf8, static_cast<std::size_t>(length));
  ShapedLine& kept = m_shaped[std::hash<std::string_view>{}(text) % kShapedLines];
  if (kept.generation != m_generation || kept.text != text) {
    kept.text.assign(text);
    kept.generation = m_generation;
    kept.simple = kept.line.Shape(m_context, utf8, length);
  }
  return kept.simple ? &kept.line : nullptr;
}

bool PangoTextPainter::DrawLine(const SimpleLine& line, double x, double y) {
  // The layout draws each run from its place on the line's baseline: where
  // the current point could not hold such a place exactly, the layout draws.
  if (!m_wholeScale || !HeldExactly(line.Baseline())) return false;
  for (const SimpleLine::Run& run : line.Runs())
    if (!HeldExactly(run.x)) return false;
  const double baseline = y + static_cast<double>(line.Baseline()) / PANGO_SCALE;
  for (const SimpleLine::Run& run : line.Runs()) {
    const double start = x + static_cast<double>(run.x) / PANGO_SCALE;
    if (!ShowGlyphs(run, start, baseline)) {
      cairo_move_to(m_cr, start, baseline);
      pango_cairo_show_glyph_string(m_cr, run.item->analysis.font, run.glyphs);
    }
  }
  return true;
}

bool PangoTextPainter::ShowGlyphs(const SimpleLine::Run& run, double x, double y) {
  // What the library's renderer does for a run of glyphs of the font's own
  // (a glyph it lacks is drawn as a box, by the library), at the places it
  // reckons from the current point, which is (x, y) exactly here: without
  // the renderer's own state, set up and saved anew for every run.
  cairo_scaled_font_t* font =
      pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.item->analysis.font));
  if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return false;
  const PangoGlyphString* glyphs = run.glyphs;
  m_glyphs.clear();
  int at = 0;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& g = glyphs->glyphs[i];
    if (g.glyph != PANGO_GLYPH_EMPTY) {
      if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
      const double gx = x + static_cast<double>(at + g.geometry.x_offset) / PANGO_SCALE;
      const double gy =
          g.geometry.y_offset == 0 ? y : y + static_cast<double>(g.geometry.y_offset) / PANGO_SCALE;
      m_glyphs.push_back({g.glyph, gx, gy});
    }
    at += g.geometry.width;
  }
  cairo_save(m_cr);
  cairo_set_scaled_font(m_cr, font);
  cairo_show_glyphs(m_cr, m_glyphs.data(), static_cast<int>(m_glyphs.size()));
  cairo_restore(m_cr);
  return true;
}
