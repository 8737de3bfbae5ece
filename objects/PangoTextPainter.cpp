#include "objects/PangoTextPainter.h"

#include <gdk/gdk.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>

#include <cstring>

namespace {

// The toolkit scales every font it draws by the screen's resolution over 96,
// as GTK scales the fonts of its widgets.
float FontScalingFactor() {
  GdkScreen* screen = gdk_screen_get_default();
  return screen ? float(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
}

// The context every text's lines are laid out on, with what it was last
// brought up to date from. Never destroyed, as the layouts of the texts hold
// it to the end.
class SharedContext {
 public:
  static SharedContext& Get() {
    static SharedContext* const shared = new SharedContext;
    return *shared;
  }

  PangoContext* Context() const { return m_context; }

  // What a context made for cr would hold: its target's font options merged
  // with its own, and its matrix. Bringing the context up to date costs as
  // much as drawing a short line, so it is done only when one of them may
  // differ from the last cairo context's (a target of the same kind has the
  // same font options); where nothing changed, the layouts keep their lines.
  void UpdateFrom(cairo_t* cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_get_font_options(cr, m_options);
    cairo_surface_t* target = cairo_get_target(cr);
    if (cr == m_lastCr && target == m_lastTarget &&
        cairo_surface_get_type(target) == m_lastTargetType &&
        std::memcmp(&matrix, &m_lastMatrix, sizeof matrix) == 0 &&
        cairo_font_options_equal(m_options, m_lastOptions))
      return;
    pango_cairo_update_context(cr, m_context);
    m_lastCr = cr;
    m_lastTarget = target;
    m_lastTargetType = cairo_surface_get_type(target);
    m_lastMatrix = matrix;
    cairo_get_font_options(cr, m_lastOptions);
  }

 private:
  SharedContext()
      : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())),
        m_options(cairo_font_options_create()),
        m_lastOptions(cairo_font_options_create()) {}

  PangoContext* m_context;
  cairo_font_options_t* m_options;
  cairo_font_options_t* m_lastOptions;
  cairo_t* m_lastCr = nullptr;
  cairo_surface_t* m_lastTarget = nullptr;
  int m_lastTargetType = -1;
  cairo_matrix_t m_lastMatrix{};
};

}  // namespace

void PangoTextPainter::Unref::operator()(PangoLayout* layout) const { g_object_unref(layout); }

void PangoTextPainter::Begin(cairo_t* cr, const wxFont& font, const wxColour& colour,
                             std::size_t count) {
  m_cr = cr;
  SharedContext::Get().UpdateFrom(cr);
  const float scaling = FontScalingFactor();
  if (!font.IsSameAs(m_font) || scaling != m_scaling) {
    // Lines of another font are laid out anew.
    m_lines.clear();
    m_font = font;
    m_scaling = scaling;
  }
  m_lines.resize(count);
  m_rgba[0] = colour.Red() / 255.0;
  m_rgba[1] = colour.Green() / 255.0;
  m_rgba[2] = colour.Blue() / 255.0;
  m_rgba[3] = colour.Alpha() / 255.0;
}

void PangoTextPainter::Draw(std::size_t index, const wxString& text, double x, double y) {
  if (!m_cr || text.empty() || !m_font.IsOk() || index >= m_lines.size()) return;
  Line& line = m_lines[index];
  if (!line.layout || line.text != text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (!utf8) return;
    if (!line.layout) {
      line.layout.reset(pango_layout_new(SharedContext::Get().Context()));
      const wxFont shown = m_scaling == 1.0f ? m_font : m_font.Scaled(m_scaling);
      pango_layout_set_font_description(line.layout.get(), shown.GetNativeFontInfo()->description);
      // Underline and strike-through are the font's attributes, set only
      // when it has one of them.
      m_font.GTKSetPangoAttrs(line.layout.get());
    }
    pango_layout_set_text(line.layout.get(), utf8.data(), static_cast<int>(utf8.length()));
    line.text = text;
  }
  cairo_set_source_rgba(m_cr, m_rgba[0], m_rgba[1], m_rgba[2], m_rgba[3]);
  cairo_move_to(m_cr, x, y);
  pango_cairo_show_layout(m_cr, line.layout.get());
}
