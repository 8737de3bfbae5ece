// A text measurer of fixed-width characters that wraps at spaces, for tests
// of the text layout and of text objects without a display.
#pragma once

#include "objects/TextLayout.h"

#include <map>

namespace zdtest {

// Characters 6 pixels wide and lines 10 high, except a few letters.
class FixedMeasurer : public TextMeasurer {
 public:
  int CharHeight() const override { return 10; }
  int AverageCharWidth() const override { return 6; }
  int TextWidth(const wxString& text) const override {
    int w = 0;
    for (wxUniChar c : text) w += Width(c);
    return w;
  }
  // The longest start that fits, ending before a space where there is one;
  // at least one character a line.
  void WrapPiece(const wxString& piece, int maxWidth, size_t maxLines, std::vector<wxString>& lines,
                 std::vector<size_t>& ends) const override {
    size_t start = 0;
    while (start < piece.length() && lines.size() < maxLines) {
      size_t end = start + 1;
      while (end < piece.length() && TextWidth(piece.substr(start, end + 1 - start)) <= maxWidth)
        ++end;
      const size_t space = end < piece.length() ? piece.rfind(' ', end) : wxString::npos;
      if (space != wxString::npos && space > start) {
        lines.push_back(piece.substr(start, space - start));
        start = space + 1;
      } else {
        lines.push_back(piece.substr(start, end - start));
        start = end;
      }
      ends.push_back(start);
    }
  }

 private:
  static int Width(wxUniChar c) {
    static const std::map<wxUniChar, int> special = {{'i', 2}, {'W', 10}};
    auto it = special.find(c);
    return it == special.end() ? 6 : it->second;
  }
};

}  // namespace zdtest
