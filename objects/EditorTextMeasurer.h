// Measures and wraps a text object's text as its in-place editor does. The
// editor is a GTK text view: it wraps each paragraph with a PangoLayout in
// the word-or-character mode (Unicode line breaking, then between characters
// for a word wider than the line) at its width less the one pixel it keeps
// for the cursor. The same layout, on the screen's font settings and with the
// text's font, gives the lines here, so the label shows the editor's lines
// even while no editor exists. Heights and widths come from a memory DC with
// the font, as the renderer draws.
#pragma once

#include "objects/TextLayout.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

typedef struct _PangoLayout PangoLayout;

class EditorTextMeasurer : public TextMeasurer {
 public:
  explicit EditorTextMeasurer(const wxFont& font);
  ~EditorTextMeasurer() override;
  EditorTextMeasurer(const EditorTextMeasurer&) = delete;
  EditorTextMeasurer& operator=(const EditorTextMeasurer&) = delete;

  const wxFont& GetFont() const { return m_font; }
  // Whether the measurer lays out in font: the same font description (the
  // toolkit's font comparison measures a text on the screen each time).
  bool IsFor(const wxFont& font) const;

  int CharHeight() const override;
  int AverageCharWidth() const override;
  int TextWidth(const wxString& text) const override;
  void WrapPiece(const wxString& text, int maxWidth, size_t maxLines, std::vector<wxString>& lines,
                 std::vector<size_t>& ends) const override;

 private:
  wxFont m_font;
  wxBitmap m_surface;
  wxMemoryDC m_dc;
  PangoLayout* m_layout;
  mutable int m_charHeight = -1;
  mutable int m_charWidth = -1;
};
