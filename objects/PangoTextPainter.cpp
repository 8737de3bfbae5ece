#include "objects/PangoTextPainter.h"

#include <gdk/gdk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>

namespace {

// The toolkit scales every font it draws by the screen's resolution over 96,
// as GTK scales the fonts of its widgets.
float FontScalingFactor() {
  GdkScreen* screen = gdk_screen_get_default();
  return screen ? float(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
}

}  // namespace

PangoTextPainter::PangoTextPainter()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())),
      m_layout(pango_layout_new(m_context)) {}

PangoTextPainter::~PangoTextPainter() {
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
  // with its own, and its matrix.
  pango_cairo_update_context(cr, m_context);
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
  const wxFont shown = scaling == 1.0f ? font : font.Scaled(scaling);
  pango_layout_set_font_description(m_layout, shown.GetNativeFontInfo()->description);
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
  pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.length()));
  cairo_move_to(m_cr, x, y);
  pango_cairo_show_layout(m_cr, m_layout);
}
