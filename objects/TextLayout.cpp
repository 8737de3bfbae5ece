#include "objects/TextLayout.h"

#include <algorithm>
#include <map>

namespace {

// The object's border around its text area, counted into every height the
// text needs.
constexpr int kBorder = 8;

bool IsSpace(wxUniChar c) { return c == ' ' || c == '\t'; }

// The line breaks of the editor's text buffer.
bool IsBreak(wxUniChar c) { return c == '\n' || c == '\r' || c == kPieceSeparator; }

// Calls paragraph(begin, end, next) for every paragraph text[begin, end) of
// text, next being where the one after it starts (past its line break).
template <typename F>
void ForEachParagraph(const wxString& text, F&& paragraph) {
  const size_t len = text.length();
  size_t begin = 0;
  for (size_t i = 0; i < len; ++i) {
    const wxUniChar c = text[i];
    if (!IsBreak(c)) continue;
    const size_t next = (c == '\r' && i + 1 < len && text[i + 1] == '\n') ? i + 2 : i + 1;
    paragraph(begin, i, next);
    begin = next;
    i = next - 1;
  }
  paragraph(begin, len, len);
}

// Calls piece(from, to) for every piece of the paragraph text[begin, end).
template <typename F>
void ForEachPiece(const wxString& text, size_t begin, size_t end, F&& piece) {
  while (end - begin > kPieceChars) {
    size_t cut = begin + kPieceChars;
    for (size_t k = cut; k > begin + kPieceChars - kPieceLookBack; --k)
      if (IsSpace(text[k - 1])) {
        cut = k;
        break;
      }
    piece(begin, cut);
    begin = cut;
  }
  piece(begin, end);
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
                                     const TextMeasurer& measurer, size_t maxLines) {
  std::vector<wxString> lines;
  ForEachParagraph(text, [&](size_t begin, size_t end, size_t) {
    if (lines.size() >= maxLines) return;
    if (begin == end) {
      lines.emplace_back();
      return;
    }
    ForEachPiece(text, begin, end, [&](size_t from, size_t to) {
      if (lines.size() < maxLines)
        measurer.WrapPiece(text.substr(from, to - from), maxWidth, maxLines, lines);
    });
  });
  if (lines.empty()) lines.emplace_back();
  return lines;
}

wxString EditorText(const wxString& text) {
  if (text.length() <= kPieceChars) return text;
  wxString out;
  out.reserve(text.length() + text.length() / (kPieceChars - kPieceLookBack) + 1);
  ForEachParagraph(text, [&](size_t begin, size_t end, size_t next) {
    ForEachPiece(text, begin, end, [&](size_t from, size_t to) {
      if (from != begin) out += kPieceSeparator;
      out.append(text, from, to - from);
    });
    out.append(text, end, next - end);
  });
  return out;
}

wxString TextFromEditor(const wxString& value) {
  if (value.find(kPieceSeparator) == wxString::npos) return value;
  wxString out;
  out.reserve(value.length());
  for (wxUniChar c : value)
    if (c != kPieceSeparator) out += c;
  return out;
}

TextLayout LayOutText(const TextLayoutParams& p, const TextMeasurer& measurer) {
  TextLayout out;
  out.lineHeight = measurer.CharHeight();
  out.charWidth = measurer.AverageCharWidth();
  // No object shows more lines than fit into the largest one, whichever way
  // they follow each other.
  const int step = std::max(1, std::min(out.lineHeight, 2 * out.charWidth));
  out.lines = BreakTextLines(p.text, p.areaWidth, measurer,
                             static_cast<size_t>(kMaxObjectExtent / step) + 1);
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
  auto growTo = [&](int wanted) {
    const int height = std::min({wanted, kMaxObjectExtent, p.mostObjectHeight});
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
