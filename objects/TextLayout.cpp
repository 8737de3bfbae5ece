#include "objects/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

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

// Appends the lines of the paragraph text[begin, end) until lines holds
// maxLines. A line of a window that is not the window's last ended where the
// text inside the window decided (its next word did not fit, or fitted whole
// on the line after it), so it is the paragraph's line; the last one may run
// on past the window, and the next window starts where it starts.
void WrapParagraph(const wxString& text, size_t begin, size_t end, int maxWidth,
                   const TextMeasurer& measurer, size_t maxLines, std::vector<wxString>& lines) {
  size_t window = kWrapWindowChars;
  std::vector<wxString> got;
  std::vector<size_t> ends;
  while (begin < end && lines.size() < maxLines) {
    const size_t to = std::min(end, begin + window);
    got.clear();
    ends.clear();
    // One line more than still wanted, as the last of a window is dropped.
    const size_t wanted = maxLines - lines.size();
    // Most texts are one short paragraph: wrapped as they stand, uncopied.
    const bool whole = begin == 0 && to == text.length();
    const wxString part = whole ? wxString() : text.substr(begin, to - begin);
    measurer.WrapPiece(whole ? text : part, maxWidth, wanted < SIZE_MAX ? wanted + 1 : wanted, got,
                       ends);
    if (to == end || got.empty()) {
      for (size_t i = 0; i < got.size() && lines.size() < maxLines; ++i)
        lines.push_back(std::move(got[i]));
      return;
    }
    const size_t taken = got.size() < 2 ? 0 : ends[got.size() - 2];
    if (taken == 0) {
      window *= 2;
      continue;
    }
    for (size_t i = 0; i + 1 < got.size() && lines.size() < maxLines; ++i)
      lines.push_back(std::move(got[i]));
    begin += taken;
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
                                     const TextMeasurer& measurer, size_t maxLines) {
  std::vector<wxString> lines;
  ForEachParagraph(text, [&](size_t begin, size_t end, size_t) {
    if (lines.size() >= maxLines) return;
    if (begin == end) {
      lines.emplace_back();
      return;
    }
    WrapParagraph(text, begin, end, maxWidth, measurer, maxLines, lines);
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
  const int angle = p.angle;
  const bool upright = angle == 90 || angle == -270 || angle == 270 || angle == -90;
  // No more lines are laid out than the object can show at its largest: down
  // to the most it may grow to where the lines follow each other downwards,
  // across its width where they follow each other sideways.
  const bool across = p.direction == kTextStacked || upright;
  const int step =
      std::max(1, p.direction == kTextStacked ? 2 * out.charWidth : std::max(out.lineHeight, 1));
  const int room = across ? p.areaWidth : std::min(p.mostObjectHeight, kMaxObjectExtent);
  out.lines = BreakTextLines(p.text, p.areaWidth, measurer,
                             static_cast<size_t>(std::max(room, 0) / step) + 1);
  out.objectHeight = p.objectHeight;
  out.areaWidth = p.areaWidth;
  out.areaHeight = p.areaHeight;

  const int h = out.lineHeight;
  const int n = static_cast<int>(out.lines.size());
  int widest = 0;
  int longest = 0;
  // Widths only where they place or grow something: a left-aligned line
  // starts at 0 whatever its width.
  const bool withWidths = p.direction != kTextStacked &&
                          (upright || p.alignment == kAlignRight || p.alignment == kAlignCentre);
  std::vector<int> lineWidths(n, 0);
  for (int i = 0; i < n; ++i) {
    const wxString& line = out.lines[i];
    if (withWidths) lineWidths[i] = measurer.TextWidth(line);
    widest = std::max(widest, lineWidths[i]);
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
    if (!op.text.empty()) out.ops.push_back(std::move(op));
  }
  return out;
}

void ReplayTextLayout(const TextLayout& layout, int originX, int originY, TextSink& sink,
                      const wxRect* shown) {
  for (size_t i = 0; i < layout.ops.size(); ++i) {
    const TextDrawOp& op = layout.ops[i];
    // An upright line or letter wholly above or below what shows is left out.
    if (shown && op.angle == 0 &&
        (op.y > shown->GetBottom() || op.y + layout.lineHeight <= shown->y))
      continue;
    if (op.angle == 0)
      sink.DrawText(i, op.text, originX + op.x, originY + op.y);
    else
      sink.DrawRotatedText(op.text, originX + op.x, originY + op.y, op.angle);
  }
}
