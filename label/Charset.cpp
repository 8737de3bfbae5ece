/*
 * Converts between wxString and the bytes of label-file strings. Decoding reads a body behind the
 * mark as UTF-8 only when that body is valid UTF-8, and reads anything else byte by byte as
 * Windows-1252. Encoding tries Windows-1252 first and falls back to the mark plus UTF-8. Both
 * paths share the code point helpers, which split or pair surrogates only where wchar_t is 16
 * bits, so decoding what was encoded gives the same text back.
 */
#include "label/Charset.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the undefined ones stand for themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
constexpr char32_t kReplacement = 0xFFFD;

// Bytes below 0x80 and from 0xA0 up keep their value as the code point; only 0x80 to 0x9F go
// through the table.
char32_t FromCp1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

// Inverse of FromCp1252, found by a linear search of the 32 entries. A C1 code point the table
// does not hold, a surrogate, or anything above U+00FF that is missing from the table has no byte.
std::optional<unsigned char> ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void AppendCodePoint(std::wstring& out, char32_t c) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (c >= 0x10000) {
      c -= 0x10000;
      // Example: U+1F600 leaves 0xF600 after the subtraction, giving the units 0xD83D and 0xDE00.
      out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
      return;
    }
  }
  out.push_back(static_cast<wchar_t>(c));
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::wstring> DecodeUtf8(const unsigned char* bytes, std::size_t size) {
  std::wstring out;
  // A code point never takes more wchar_t units than it took bytes, so size is always enough.
  out.reserve(size);
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
      // Continuation bytes 0x80 to 0xBF in the lead position, and leads from 0xF8 up, start no
      // sequence.
      return std::nullopt;
    }
    // A sequence cut off by the end of the input fails the whole decode.
    if (size - i < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = bytes[i + k];
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms such as C0 80, which yields 0, below its minimum of 0x80. It also
    // rejects leads F4 to F7 whose sequences build values past U+10FFFF.
    if (c < minimum || !IsScalarValue(c)) return std::nullopt;
    AppendCodePoint(out, c);
    i += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  // Lone surrogates, which CodePoints can pass on, become U+FFFD.
  if (!IsScalarValue(c)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // Example: U+00E9 gives C3 A9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The text's code points, pairing surrogates where wchar_t is 16 bits wide.
std::u32string CodePoints(const wxString& text) {
  const std::wstring units = text.ToStdWstring();
  std::u32string points;
  points.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = static_cast<char32_t>(units[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      // A high surrogate with no low one after it, or a lone low one, is kept as a single code
      // point.
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
        const char32_t low = static_cast<char32_t>(units[i + 1]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
    }
    points.push_back(c);
  }
  return points;
}

bool StartsWithBom(const unsigned char* bytes, std::size_t size) {
  return size >= sizeof kBom && bytes[0] == kBom[0] && bytes[1] == kBom[1] && bytes[2] == kBom[2];
}

}  // namespace

wxString DecodeFileString(const unsigned char* bytes, std::size_t size) {
  // When the body after the mark is not valid UTF-8, the whole input, mark included, is read as
  // Windows-1252.
  if (StartsWithBom(bytes, size)) {
    if (std::optional<std::wstring> text = DecodeUtf8(bytes + sizeof kBom, size - sizeof kBom))
      return wxString(*text);
  }
  std::wstring text;
  text.reserve(size);
  // No Windows-1252 value reaches U+10000, so each byte gives exactly one unit.
  for (std::size_t i = 0; i < size; ++i) AppendCodePoint(text, FromCp1252(bytes[i]));
  return wxString(text);
}

wxString DecodeFileString(const std::string& bytes) {
  return DecodeFileString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string EncodeFileString(const wxString& text) {
  const std::u32string points = CodePoints(text);
  std::string bytes;
  bytes.reserve(points.size());
  // Stays true for empty text, which encodes to no bytes at all.
  bool fits = true;
  for (const char32_t c : points) {
    const std::optional<unsigned char> byte = ToCp1252(c);
    if (!byte) {
      fits = false;
      break;
    }
    bytes.push_back(static_cast<char>(*byte));
  }
  // Windows-1252 text that happens to begin with the bytes of the mark and go
  // on as valid UTF-8 would read back as UTF-8: it takes the UTF-8 form too.
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  if (fits && !(StartsWithBom(raw, bytes.size()) &&
                DecodeUtf8(raw + sizeof kBom, bytes.size() - sizeof kBom)))
    return bytes;

  // Starts over, because the UTF-8 form carries every code point, however far the Windows-1252
  // attempt got.
  bytes.assign(reinterpret_cast<const char*>(kBom), sizeof kBom);
  for (const char32_t c : points) AppendUtf8(bytes, c);
  return bytes;
}
