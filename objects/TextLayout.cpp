#include "objects/TextLayout.h"

#include <algorithm>
#include <map>

namespace {

// The object's border around its text area, counted into every height the
// text needs.
constexpr int kBorder = 8;

bool IsSpace(wxUniChar c) { return c == ' ' || c == '\t'; }

// Wraps one paragraph (no line breaks in it) into lines.
void WrapParagraph(const wxString& para, int maxWidth, const TextMeasurer& measurer,
                   std::vector<wxString>& lines) {
  const size_t len = para.length();
  if (len == 0) {
    lines.push_back(wxString());
    return;
  }
  const std::vector<int> widths = measurer.PrefixWidths(para);
  auto widthOf = [&](size_t from, size_t to) {  // [from, to), to > from
    return widths[to - 1] - (from > 0 ? widths[from - 1] : 0);
  };

  size_t start = 0;
  while (start < len) {
    size_t i = start;
    // The last place where the line may end at a word boundary: the end of
    // its visible text and where the next line starts.
    size_t breakEnd = start;
    size_t breakNext = start;
    bool overflow = false;
    for (; i < len; ++i) {
      const wxUniChar c = para[i];
      // Spaces hang over the edge; only visible characters can overflow, and
      // the first character of a line always stays.
      if (!IsSpace(c) && i > start && widthOf(start, i + 1) > maxWidth) {
        overflow = true;
        break;
      }
      const bool nextVisible = i + 1 < len && !IsSpace(para[i + 1]);
      if (IsSpace(c) && nextVisible) {
        size_t end = i;
        while (end > start && IsSpace(para[end - 1])) --end;
        breakEnd = end;
        breakNext = i + 1;
      } else if (c == '-' && nextVisible && i > start) {
        breakEnd = i + 1;
        breakNext = i + 1;
      }
    }
    if (!overflow) {
      lines.push_back(para.Mid(start));
      return;
    }
    if (breakNext > start) {
      lines.push_back(para.Mid(start, breakEnd - start));
      start = breakNext;
    } else {
      lines.push_back(para.Mid(start, i - start));
      start = i;
    }
  }
}

// Offset of a line of width w along a run of length s for an alignment.
int AlignOffset(int alignment, int s, int w) {
  switch (alignment) {
    case kAlignRight:
      return s - w - 1;
    case kAlignCentre:
      return (s - w - 1) / 2;
    default:
      return 0;
  }
}

}  // namespace

std::vector<wxString> BreakTextLines(const wxString& text, int maxWidth,
                                     const TextMeasurer& measurer) {
  std::vector<wxString> lines;
  wxString para;
  for (size_t i = 0; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (c == '\r' || c == '\n') {
      WrapParagraph(para, maxWidth, measurer, lines);
      para.clear();
      if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n') ++i;
    } else {
      para += c;
    }
  }
  WrapParagraph(para, maxWidth, measurer, lines);
  return lines;
}

TextLayout LayOutText(const TextLayoutParams& p, const TextMeasurer& measurer) {
  TextLayout out;
  out.lineHeight = measurer.CharHeight();
  out.charWidth = measurer.AverageCharWidth();
  out.lines = BreakTextLines(p.text, p.areaWidth, measurer);
  out.objectHeight = p.objectHeight;
  out.areaWidth = p.areaWidth;
  out.areaHeight = p.areaHeight;

  const int h = out.lineHeight;
  const int n = static_cast<int>(out.lines.size());
  int widest = 0;
  int longest = 0;
  std::vector<int> lineWidths;
  lineWidths.reserve(n);
  for (const wxString& line : out.lines) {
    lineWidths.push_back(measurer.TextWidth(line));
    widest = std::max(widest, lineWidths.back());
    longest = std::max(longest, static_cast<int>(line.length()));
  }
  auto growTo = [&](int height) {
    if (out.objectHeight >= height) return;
    out.areaHeight += height - out.objectHeight;
    out.objectHeight = height;
  };

  if (p.direction == kTextStacked) {
    // Letters one above the other, one column per line, each letter centred
    // on the widest letter of its line; alignment and angle play no part.
    growTo(h * longest + kBorder);
    // Each letter is measured once, however often it occurs.
    std::map<wxUniChar::value_type, int> measured;
    auto letterWidth = [&](wxUniChar c) {
      auto it = measured.find(c.GetValue());
      if (it == measured.end())
        it = measured.emplace(c.GetValue(), measurer.TextWidth(wxString(c))).first;
      return it->second;
    };
    for (int j = 0; j < n; ++j) {
      const wxString& line = out.lines[j];
      const int x = 2 * out.charWidth * j;
      std::vector<int> letterWidths;
      int widestLetter = 0;
      for (size_t k = 0; k < line.length(); ++k) {
        letterWidths.push_back(letterWidth(line[k]));
        widestLetter = std::max(widestLetter, letterWidths.back());
      }
      for (size_t k = 0; k < line.length(); ++k)
        out.ops.push_back({wxString(line[k]), x + widestLetter / 2 - letterWidths[k] / 2,
                           static_cast<int>(k) * h, 0});
    }
    return out;
  }

  growTo(n * h + kBorder);
  const int angle = p.angle;
  const bool upright = angle == 90 || angle == -270 || angle == 270 || angle == -90;
  if (upright) growTo(widest + kBorder);
  // The run along which a line is aligned: across for horizontal and upside
  // down text, along the height for text that reads up or down.
  const int run = upright ? out.areaHeight : out.areaWidth;
  const int aw = out.areaWidth;
  const int ah = out.areaHeight;
  for (int i = 0; i < n; ++i) {
    const int offset = AlignOffset(p.alignment, run, lineWidths[i]);
    TextDrawOp op{out.lines[i], offset, i * h, angle};
    if (angle == 90 || angle == -270) {  // reads upward, lines left to right
      op.x = i * h;
      op.y = ah - offset;
    } else if (angle == 180 || angle == -180) {  // upside down, lines bottom to top
      op.x = aw - offset;
      op.y = ah - i * h;
    } else if (angle == 270 || angle == -90) {  // reads downward, lines right to left
      op.x = aw - i * h;
      op.y = offset;
    }
    // Any other angle (only a label file can hold one) keeps the horizontal
    // places and turns each line about its start. An empty line draws nothing
    // but still takes its place.
    if (!op.text.empty()) out.ops.push_back(op);
  }
  return out;
}

void ReplayTextLayout(const TextLayout& layout, int originX, int originY, TextSink& sink) {
  for (const TextDrawOp& op : layout.ops) {
    if (op.angle == 0)
      sink.DrawText(op.text, originX + op.x, originY + op.y);
    else
      sink.DrawRotatedText(op.text, originX + op.x, originY + op.y, op.angle);
  }
}
