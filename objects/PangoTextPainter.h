// Draws the upright lines (and stacked letters) of one text object on a cairo
// context as the toolkit's graphics context draws a text
// (wxGraphicsContext::DrawText on GTK): a Pango layout of it in the font,
// scaled by the screen's resolution over 96 as GTK scales its widgets' fonts,
// with the font's underline and strike-through, shown with its top-left
// corner at the place. The pixels are the toolkit's own.
//
// The toolkit makes a Pango context and a layout anew for every text it
// draws, and so shapes every line at every paint. Here a text object keeps a
// layout for each line it draws, which keeps the line shaped from one paint
// to the next, and every text shares one context, brought up to date from the
// cairo context drawn on; the library shapes a line again only when its text,
// its font or the context's settings changed.
//
// Each line is a layout of its own rather than a paragraph of one layout of
// the whole text: a paragraph without a letter of either direction would
// take the direction of the one before it, where the toolkit draws it left to
// right; and the lines stand the measured line height apart, not the font's.
#pragma once

#include <cairo.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

typedef struct _PangoLayout PangoLayout;

class PangoTextPainter {
 public:
  PangoTextPainter() = default;
  PangoTextPainter(const PangoTextPainter&) = delete;
  PangoTextPainter& operator=(const PangoTextPainter&) = delete;

  // The lines drawn next go onto cr in font and colour; the text draws at
  // most count of them.
  void Begin(cairo_t* cr, const wxFont& font, const wxColour& colour, std::size_t count);
  // Draws text as the text's line number index, with its top-left corner at
  // (x, y) in the cairo context's user units.
  void Draw(std::size_t index, const wxString& text, double x, double y);

 private:
  struct Unref {
    void operator()(PangoLayout* layout) const;
  };
  struct Line {
    wxString text;
    std::unique_ptr<PangoLayout, Unref> layout;
  };

  std::vector<Line> m_lines;
  cairo_t* m_cr = nullptr;
  wxFont m_font;
  float m_scaling = 1.0f;
  double m_rgba[4] = {0, 0, 0, 1};
};
