/*
 * Translates font family, style, weight, encoding and point size codes between label files and the
 * toolkit, with one function for each direction. Families and styles pass through when in range,
 * and weights map between the three file codes and numeric weights. Encodings are shifted past the
 * toolkit values the file lacks, and static_asserts tie those shifts to the toolkit's numbering.
 */
#include "label/FontCodes.h"

namespace {

// The file's encodings beyond code page 437's neighbourhood: the file knows
// neither KOI8-U (now 18) nor code pages 1258 and 1361 (now 39, 40).
constexpr std::int32_t kFileKoi8 = 17;
constexpr std::int32_t kFileAlternative = 18;
constexpr std::int32_t kFileCp1257 = 37;
constexpr std::int32_t kFileUtf7 = 39;
constexpr std::int32_t kFileUtf8 = 40;
// With the asserts below, this shift maps file code 32 to the toolkit's code page 1252.
constexpr int kShiftAfterKoi8 = wxFONTENCODING_ALTERNATIVE - kFileAlternative;
// Covers the two code pages the file lacks, which sit between code page 1257 and UTF-7.
constexpr int kShiftAfterCodePages = wxFONTENCODING_UTF7 - kFileUtf7;
static_assert(wxFONTENCODING_KOI8 == kFileKoi8);
static_assert(wxFONTENCODING_CP1252 == 32 + kShiftAfterKoi8);
static_assert(wxFONTENCODING_CP1257 == kFileCp1257 + kShiftAfterKoi8);
static_assert(wxFONTENCODING_UTF8 == kFileUtf8 + kShiftAfterCodePages);

constexpr std::int32_t kFileWeightNormal = 90;
constexpr std::int32_t kFileWeightLight = 91;
constexpr std::int32_t kFileWeightBold = 92;

// Larger than any label can show.
constexpr std::int32_t kMaxPointSize = 1000;

bool IsIso8859(std::int32_t code) {
  return code >= wxFONTENCODING_ISO8859_1 && code <= wxFONTENCODING_ISO8859_15;
}

}  // namespace

wxFontFamily FontFamilyFromFile(std::int32_t code) {
  // Codes outside the toolkit's family range become the default family.
  if (code >= wxFONTFAMILY_DEFAULT && code <= wxFONTFAMILY_TELETYPE)
    return static_cast<wxFontFamily>(code);
  return wxFONTFAMILY_DEFAULT;
}

std::int32_t FontFamilyToFile(wxFontFamily family) {
  if (family >= wxFONTFAMILY_DEFAULT && family <= wxFONTFAMILY_TELETYPE) return family;
  return wxFONTFAMILY_DEFAULT;
}

wxFontStyle FontStyleFromFile(std::int32_t code) {
  switch (code) {
    case wxFONTSTYLE_ITALIC:
    case wxFONTSTYLE_SLANT:
      return static_cast<wxFontStyle>(code);
    default:
      return wxFONTSTYLE_NORMAL;
  }
}

std::int32_t FontStyleToFile(wxFontStyle style) {
  switch (style) {
    case wxFONTSTYLE_ITALIC:
    case wxFONTSTYLE_SLANT:
      return style;
    default:
      return wxFONTSTYLE_NORMAL;
  }
}

int FontWeightFromFile(std::int32_t code) {
  switch (code) {
    case kFileWeightLight:
      return wxFONTWEIGHT_LIGHT;
    case kFileWeightBold:
      return wxFONTWEIGHT_BOLD;
    default:
      return wxFONTWEIGHT_NORMAL;
  }
}

std::int32_t FontWeightToFile(int weight) {
  // Example: 500 and 0 give normal, 300 gives light, and 600 and up give bold; negative weights
  // are normal too.
  if (weight >= wxFONTWEIGHT_SEMIBOLD) return kFileWeightBold;
  // 0 is the toolkit's "no weight", not a light one.
  if (weight > wxFONTWEIGHT_INVALID && weight < 350) return kFileWeightLight;
  return kFileWeightNormal;
}

wxFontEncoding FontEncodingFromFile(std::int32_t code) {
  if (code == wxFONTENCODING_SYSTEM || code == wxFONTENCODING_DEFAULT || IsIso8859(code) ||
      code == kFileKoi8)
    return static_cast<wxFontEncoding>(code);
  // File codes 18 to 37 all move by the same shift. The file's 38 and any code after 40 fall to
  // the default.
  if (code >= kFileAlternative && code <= kFileCp1257)
    return static_cast<wxFontEncoding>(code + kShiftAfterKoi8);
  if (code == kFileUtf7 || code == kFileUtf8)
    return static_cast<wxFontEncoding>(code + kShiftAfterCodePages);
  return wxFONTENCODING_DEFAULT;
}

std::int32_t FontEncodingToFile(wxFontEncoding encoding) {
  const std::int32_t code = encoding;
  if (code == wxFONTENCODING_SYSTEM || code == wxFONTENCODING_DEFAULT || IsIso8859(code) ||
      code == wxFONTENCODING_KOI8)
    return code;
  // Mirrors the file-side ranges, so a code that survives one direction comes back unchanged in
  // the other.
  if (code >= wxFONTENCODING_ALTERNATIVE && code <= wxFONTENCODING_CP1257)
    return code - kShiftAfterKoi8;
  if (code == wxFONTENCODING_UTF7 || code == wxFONTENCODING_UTF8)
    return code - kShiftAfterCodePages;
  return wxFONTENCODING_DEFAULT;
}

std::optional<int> FontPointSizeFromFile(std::int32_t code) {
  // Zero and negative sizes count as unusable, as does anything above the limit.
  if (code < 1 || code > kMaxPointSize) return std::nullopt;
  return code;
}
