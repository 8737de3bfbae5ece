// One paragraph of left-to-right text shaped the way a PangoLayout of it
// shapes its one line, without the layout's machinery around the shaping
// (line breaking, the line's structures), which costs as much again as the
// shaping itself. Only a simple text qualifies: no tab, no control or line
// separator character, every item left to right. Anything else is left to
// a PangoLayout by the callers.
#pragma once

#include <vector>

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

 private:
  void Clear();

  std::vector<Run> m_runs;
  int m_width = 0;
  int m_baseline = 0;
};
