// The texts of 1 MiB that the text benchmarks lay out and open.
#pragma once

#include <wx/string.h>

namespace {

// 1 MiB of characters (kind 0: one word of letters without a space; 1: words
// of six letters; 2: letters each carrying 50 combining accents, every letter
// and its accents one cluster to shape).
wxString MegabyteText(int kind) {
  if (kind == 2) {
    wxString text;
    text.reserve(1 << 20);
    while (text.length() + 51 <= (1u << 20)) {
      text += 'a';
      for (int k = 0; k < 50; ++k) text += wxUniChar(0x0300 + k % 5);
    }
    return text;
  }
  wxString text(wxUniChar('W'), 1 << 20);
  if (kind == 1)
    for (size_t i = 6; i < text.length(); i += 7) text[i] = ' ';
  return text;
}

}  // namespace
