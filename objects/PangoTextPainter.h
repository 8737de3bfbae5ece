// Draws upright lines of text on a cairo context exactly as the toolkit's
// graphics context draws them (wxGraphicsContext::DrawText on GTK), without
// its cost per call: the toolkit makes a Pango context and a layout for
// every text it draws, and fills the context anew from the cairo context. A
// label of a hundred thousand texts is painted with one context, brought up
// to date from each cairo context it draws on, and one layout per font.
//
// The context takes the font options and the matrix of the cairo context as
// the toolkit's does, and the font is scaled and attributed as the toolkit
// scales and attributes it, so that the pixels are the toolkit's own. A
// simple line is shaped and drawn as the layout would shape and draw it,
// without the layout (objects/SimpleLine.h), and its glyphs go to cairo as
// the library's renderer gives them, without the renderer's state per run.
#pragma once

#include "objects/SimpleLine.h"

#include <cairo.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

typedef struct _PangoLayout PangoLayout;

class PangoTextPainter {
 public:
  PangoTextPainter();
  ~PangoTextPainter();
  PangoTextPainter(const PangoTextPainter&) = delete;
  PangoTextPainter& operator=(const PangoTextPainter&) = delete;

  // The painter of the GUI thread; never destroyed, as it holds toolkit
  // objects that must not outlive the display.
  static PangoTextPainter& Shared();

  // The texts drawn next go onto cr in font and colour.
  void Begin(cairo_t* cr, const wxFont& font, const wxColour& colour);
  // Draws text with the top-left corner of its line at (x, y), in the
  // cairo context's user units.
  void Draw(const wxString& text, double x, double y);

 private:
  void SetFont(const wxFont& font);
  // The shaping of a simple line of text in the current font, from the
  // lines shaped lately or shaped now; null for a text that is not simple.
  const SimpleLine* Shaped(const char* utf8, int length);
  // Draws line as a layout of its text would be drawn at (x, y); false,
  // with nothing drawn, where its places cannot be given exactly.
  bool DrawLine(const SimpleLine& line, double x, double y);
  // Draws the glyphs of run with its start at (x, y) as the library's
  // renderer draws them; false, with nothing drawn, for a glyph the font
  // lacks.
  bool ShowGlyphs(const SimpleLine::Run& run, double x, double y);

  PangoContext* m_context;
  PangoLayout* m_layout;
  cairo_t* m_cr = nullptr;
  // What the context was last brought up to date from.
  cairo_font_options_t* m_options;
  cairo_font_options_t* m_lastOptions;
  cairo_t* m_lastCr = nullptr;
  cairo_surface_t* m_lastTarget = nullptr;
  int m_lastTargetType = -1;
  cairo_matrix_t m_lastMatrix{};
  wxFont m_font;
  // Whether the font draws lines of its own (underline, strike-through),
  // which only a layout draws.
  bool m_lined = false;
  // Lines shaped lately, by the hash of their text: a label repeats its
  // lines ("Track", "Side A") in one font, each shaped once. A line is
  // shaped anew once the font or the context changes (a new generation).
  struct ShapedLine {
    std::string text;
    unsigned generation = 0;
    bool simple = false;
    SimpleLine line;
  };
  std::unique_ptr<ShapedLine[]> m_shaped;
  // A long line, shaped for the moment.
  SimpleLine m_line;
  unsigned m_generation = 1;
  std::vector<cairo_glyph_t> m_glyphs;
  // Whether the cairo context's matrix scales by whole numbers only.
  bool m_wholeScale = false;
  float m_scaling = 1.0f;
  double m_rgba[4] = {0, 0, 0, 1};
};
