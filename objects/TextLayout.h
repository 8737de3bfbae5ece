// The layout of a text object's text, with no drawing surface of its own: the
// lines (the typed line breaks and the in-place editor's wrap at the text
// area's width), the two font measurements, the growth the object needs, and
// where every line or letter goes for the three directions, the three
// alignments and the turns. The text object lays its text out when the text,
// the font, the size, the direction, the alignment or the angle changes, and
// painting and printing only replay the result, so the printed lines are the
// ones laid out at the screen's size.
//
// The wrap within a paragraph is the measurer's: the real one asks the
// library the editor wraps with, so the label shows the editor's lines. It
// stays linear in the text's length whatever the text holds: a long
// paragraph is wrapped a window of text at a time, each window starting where
// a line starts, and of each window only the lines that the text after it
// cannot change are kept; no more lines are laid out than the object can
// show. A text given to the editor has its paragraphs longer than
// kPieceChars cut into pieces (EditorText), which the editor shows as
// paragraphs of their own: its text view lays out each paragraph whole, at a
// cost that grows with the square of its length. The lines are those of the
// text as the editor holds it, cuts and all, so they stay the editor's also
// when the user types a paragraph of any length.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

// What the layout asks of a drawing surface that has the text's font set.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The height of a line of text.
  virtual int CharHeight() const = 0;
  // The average width of a character.
  virtual int AverageCharWidth() const = 0;
  virtual int TextWidth(const wxString& text) const = 0;
  // Appends the lines of text (a paragraph, or the start of one, without a
  // line break) wrapped at maxWidth pixels, as they are drawn, until lines
  // holds maxLines lines; and to ends, for each line appended, the number of
  // characters of text up to where the line after it starts.
  virtual void WrapPiece(const wxString& text, int maxWidth, size_t maxLines,
                         std::vector<wxString>& lines, std::vector<size_t>& ends) const = 0;
};

// Text directions and alignments as the text record stores them.
enum TextDirection { kTextHorizontal = 0, kTextTurned = 1, kTextStacked = 2 };
enum TextAlignment { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

// The largest width or height of an object that a label file holds.
inline constexpr int kMaxObjectExtent = 32767;
// How much of a paragraph is wrapped at once, in characters: a window at
// least this long, or longer where it holds fewer than two lines.
inline constexpr size_t kWrapWindowChars = 4096;
// Paragraphs of a text given to the editor that are longer than this are
// cut into pieces.
inline constexpr size_t kPieceChars = 2048;
// A cut goes after the last space or tab of a piece's last so many
// characters, or, in an unbroken run, at kPieceChars.
inline constexpr size_t kPieceLookBack = 512;
// Where the editor shows a cut: the paragraph separator, a line break of its
// own that no key types and the object's text never holds.
inline constexpr wchar_t kPieceSeparator = L'\x2029';

// The lines of text, as the editor holds it, as the editor shows them: a new
// line at every line break (LF, CR LF, CR or a paragraph separator, which
// every cut is), and within a paragraph wherever the measurer wraps it. An
// empty text is one empty line. At most maxLines lines.
std::vector<wxString> BreakTextLines(const wxString& text, int maxWidth,
                                     const TextMeasurer& measurer, size_t maxLines);

// The text as the editor gets it: a separator at every cut of a long
// paragraph. And back: what the user typed, without the separators.
wxString EditorText(const wxString& text);
wxString TextFromEditor(const wxString& value);

// One call of the drawing surface: the text with its top-left corner (before
// turning) at (x, y) relative to the text area's origin, turned by angle
// degrees counter-clockwise (0: not turned).
struct TextDrawOp {
  wxString text;
  int x = 0;
  int y = 0;
  int angle = 0;

  bool operator==(const TextDrawOp& o) const {
    return text == o.text && x == o.x && y == o.y && angle == o.angle;
  }
};

struct TextLayoutParams {
  wxString text;
  int direction = kTextHorizontal;
  int alignment = kAlignLeft;
  int angle = 0;
  int areaWidth = 0;  // the text area, where the lines are drawn
  int areaHeight = 0;
  int objectHeight = 0;  // the object around it (the area plus its border)
  // The most the object may grow to (the room down to the canvas's edge).
  int mostObjectHeight = kMaxObjectExtent;
};

struct TextLayout {
  std::vector<wxString> lines;
  int lineHeight = 0;
  int charWidth = 0;
  // The object's height once it has grown to hold the text; never less than
  // the height it was laid out with (objects do not shrink).
  int objectHeight = 0;
  // The text area after the growth.
  int areaWidth = 0;
  int areaHeight = 0;
  std::vector<TextDrawOp> ops;
};

TextLayout LayOutText(const TextLayoutParams& params, const TextMeasurer& measurer);

// Where the operations of a layout end up. An upright operation comes with
// its place in the layout's list, by which a sink that keeps something for
// each line finds it again.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void DrawText(size_t index, const wxString& text, int x, int y) = 0;
  virtual void DrawRotatedText(const wxString& text, int x, int y, double angle) = 0;
};

// Draws the layout with the text area's origin at (originX, originY); with
// shown (relative to that origin), only what can fall into it.
void ReplayTextLayout(const TextLayout& layout, int originX, int originY, TextSink& sink,
                      const wxRect* shown = nullptr);
