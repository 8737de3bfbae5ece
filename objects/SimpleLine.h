// One paragraph of left-to-right text shaped the way a PangoLayout of it
// shapes its one line, without the layout's machinery around the shaping
// (line breaking, the line's structures), which costs as much again as the
// shaping itself. Only a simple text qualifies: no tab, no control or line
// separator character, every item left to right. Anything else is left to
// a PangoLayout by the callers.
//
// A simple text of one run is also wrapped here as its PangoLayout wraps it
// in the word-or-character mode, from the same break opportunities and the
// same widths, shaping again only where the layout shapes again: it saves
// the layout's own shaping, break search and line structures.
#pragma once

#include <cstddef>
#include <vector>

typedef struct _GList GList;
typedef struct _PangoContext PangoContext;
typedef struct _PangoGlyphString PangoGlyphString;
typedef struct _PangoItem PangoItem;

class SimpleLine {
 public:
  SimpleLine() = default;
  ~SimpleLine();
  SimpleLine(const SimpleLine&) = delete;
  SimpleLine& operator=(const SimpleLine&) = delete;

  // Shapes utf8 (length bytes) on context in the context's font
  // description; false, with nothing kept, when the text is not simple.
  bool Shape(PangoContext* context, const char* utf8, int length);
  // To be called when the context's settings other than its font
  // description change (font options, matrix, language, direction): the
  // items kept with it for printable ASCII were itemized with the old ones.
  static void ForgetAsciiItems(PangoContext* context);
  // The line's width and the distance from its top to its baseline, in
  // Pango units, as its PangoLayout reports them.
  int Width() const { return m_width; }
  int Baseline() const { return m_baseline; }

  struct Run {
    PangoItem* item;
    PangoGlyphString* glyphs;
    int x;  // from the line's start, in Pango units
  };
  const std::vector<Run>& Runs() const { return m_runs; }

  // The lines of the text last shaped (utf8, length bytes, as given to
  // Shape) wrapped at width Pango units, as many as fit in maxLines: for
  // each, where the next one starts, in characters, and whether the layout
  // shows a hyphen at its end. False, with nothing appended, where the text
  // is not one run.
  bool Wrap(const char* utf8, int length, int width, std::size_t maxLines,
            std::vector<std::size_t>& ends, std::vector<bool>& hyphens) const;

 private:
  void Clear();
  // The items of utf8 as pango_itemize gives them.
  GList* Itemize(PangoContext* context, const char* utf8, int length);

  std::vector<Run> m_runs;
  int m_width = 0;
  int m_baseline = 0;
  bool m_roundPositions = true;
};
