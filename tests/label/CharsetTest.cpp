/*
 * These tests pin down DecodeFileString and EncodeFileString, which turn label file bytes into
 * wxString and back. Plain text maps byte for byte through Windows-1252, and the five bytes that
 * code page leaves unassigned stand for the control characters of the same value, so all 256 bytes
 * round-trip. Text with any character outside that set is written as UTF-8 after the kBom mark.
 * Marked bytes are read as UTF-8 only when they form valid UTF-8; otherwise they stay
 * Windows-1252, one character per byte.
 */
#include "label/Charset.h"

#include <gtest/gtest.h>

namespace {

// Builds a byte string from ints, so values above 0x7F need no escapes or casts at each use.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

const std::string kBom = Bytes({0xEF, 0xBB, 0xBF});

TEST(Charset, EveryByteValueReadsAndWritesBackUnchanged) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const wxString text = DecodeFileString(all);
  // One character per byte: without the mark, decoding never merges bytes, even where a run would
  // form valid UTF-8.
  ASSERT_EQ(text.length(), 256u);
  EXPECT_EQ(EncodeFileString(text), all);

  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(EncodeFileString(DecodeFileString(one)), one) << b;
  }
}

TEST(Charset, Windows1252Characters) {
  struct Case {
    int byte;
    wchar_t character;
  };
  // The rows cover ASCII, bytes the code page moves above U+00FF (0x80 to the euro sign, 0x99 to
  // the trade mark sign), unassigned bytes kept as the control character of the same value,
  // Latin-1 bytes equal to their code point, and the zero byte.
  const Case cases[] = {
      {0x41, L'A'},      {0x80, L'\u20AC'}, {0x81, L'\u0081'}, {0x8A, L'\u0160'}, {0x8D, L'\u008D'},
      {0x8F, L'\u008F'}, {0x90, L'\u0090'}, {0x99, L'\u2122'}, {0x9D, L'\u009D'}, {0x9F, L'\u0178'},
      {0xA0, L'\u00A0'}, {0xB4, L'\u00B4'}, {0xE9, L'\u00E9'}, {0xFF, L'\u00FF'}, {0x00, L'\0'},
  };
  for (const Case& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(DecodeFileString(byte), wxString(1, c.character)) << c.byte;
    EXPECT_EQ(EncodeFileString(wxString(1, c.character)), byte) << c.byte;
  }
}

TEST(Charset, TextOutsideWindows1252GoesAsUtf8BehindTheMark) {
  const wxString text = wxString::FromUTF8("\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC");  // "€ 日本"
  const std::string bytes = EncodeFileString(text);
  EXPECT_EQ(bytes, kBom + "\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(DecodeFileString(bytes), text);

  // U+0080 is a control character Windows-1252 has no byte for.
  const wxString control(1, L'\u0080');
  // Since byte 0x80 already stands for the euro sign, U+0080 has no single byte and forces the
  // UTF-8 form, C2 80 behind the mark.
  EXPECT_EQ(EncodeFileString(control), kBom + "\xC2\x80");
  EXPECT_EQ(DecodeFileString(EncodeFileString(control)), control);

  const wxString beyondBmp = wxString::FromUTF8("a\xF0\x9F\x8E\xB5");  // a musical note
  // A character above U+FFFF must survive the round trip whatever the width of wchar_t.
  EXPECT_EQ(DecodeFileString(EncodeFileString(beyondBmp)), beyondBmp);
}

TEST(Charset, Windows1252TextIsNeverMarked) {
  // Both é and € have Windows-1252 bytes (E9 and 80), so no mark is written; empty text writes no
  // bytes at all.
  EXPECT_EQ(EncodeFileString(wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC")), "Caf\xE9 \x80");
  EXPECT_EQ(EncodeFileString(wxString()), "");
  EXPECT_EQ(DecodeFileString(std::string()), wxString());
}

TEST(Charset, TextThatLooksLikeTheMarkSurvives) {
  // "ï»¿abc" in Windows-1252 is EF BB BF 61 62 63, which would read as UTF-8.
  const wxString lookalike = wxString::FromUTF8(
      "\xC3\xAF\xC2\xBB\xC2\xBF"
      "abc");
  // The plain bytes of this text would begin with the mark and decode as valid UTF-8 "abc", so the
  // round trip holds only if the encoder does not write those six bytes plainly.
  EXPECT_EQ(DecodeFileString(EncodeFileString(lookalike)), lookalike);

  // Followed by bytes that are not UTF-8 it stays Windows-1252, byte for byte.
  const std::string notUtf8 = kBom + "\xFF\xE9";
  const wxString read = DecodeFileString(notUtf8);
  // After the mark, FF E9 is not valid UTF-8, so all five bytes read as five Windows-1252
  // characters and encode back unchanged.
  EXPECT_EQ(read.length(), 5u);
  EXPECT_EQ(EncodeFileString(read), notUtf8);
}

TEST(Charset, MarkedBytesThatAreNotUtf8ReadAsWindows1252) {
  const std::string invalid[] = {
      kBom + "\xC0\xAF",          // overlong "/"
      kBom + "\xE0\x80\xAF",      // overlong
      kBom + "\xED\xA0\x80",      // a surrogate
      kBom + "\xF4\x90\x80\x80",  // above U+10FFFF
      kBom + "\xE6\x97",          // cut short
      kBom + "\x80",              // a lone continuation byte
      kBom + "\xF8\x88\x80\x80\x80",
  };
  for (const std::string& bytes : invalid) {
    const wxString text = DecodeFileString(bytes);
    // Each byte, the mark's three included, reads as one character, so the length equals the byte
    // count.
    EXPECT_EQ(text.length(), bytes.size()) << text;
    EXPECT_EQ(EncodeFileString(text), bytes);
  }
}

TEST(Charset, ALoneSurrogateIsWrittenAsReplacementCharacter) {
  // Only a 4-byte wchar_t lets a wxString hold a lone 0xD800 as one unit; it goes out as U+FFFD,
  // EF BF BD, behind the mark.
  if constexpr (sizeof(wchar_t) == 4) {
    const wxString broken(1, static_cast<wchar_t>(0xD800));
    EXPECT_EQ(EncodeFileString(broken), kBom + "\xEF\xBF\xBD");
  }
}

}  // namespace
