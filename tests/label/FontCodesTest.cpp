/*
 * These tests fix how the integer codes in label files map to wxWidgets font families, styles,
 * weights, encodings and point sizes, and back. Each reader falls back to a default for a code it
 * has no mapping for: the default family, normal style or weight, the default encoding, or no
 * size. Each writer falls back to a fixed code.
 */
#include "label/FontCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(FontCodes, FamiliesKeepTheirNumbers) {
  // Family codes 70 to 76 are the wxFontFamily values themselves. Anything outside that range
  // reads as the default family, and wxFONTFAMILY_UNKNOWN writes as 70.
  for (int code = 70; code <= 76; ++code) {
    EXPECT_EQ(FontFamilyFromFile(code), code);
    EXPECT_EQ(FontFamilyToFile(static_cast<wxFontFamily>(code)), code);
  }
  for (const int code : {-1, 0, 69, 77, 1000})
    EXPECT_EQ(FontFamilyFromFile(code), wxFONTFAMILY_DEFAULT);
  EXPECT_EQ(FontFamilyToFile(wxFONTFAMILY_UNKNOWN), 70);
}

TEST(FontCodes, Styles) {
  EXPECT_EQ(FontStyleFromFile(90), wxFONTSTYLE_NORMAL);
  EXPECT_EQ(FontStyleFromFile(93), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(FontStyleFromFile(94), wxFONTSTYLE_SLANT);
  // Codes 91 and 92 are not styles: they read as normal, as does every code other than 90, 93 and
  // 94.
  for (const int code : {0, 91, 92, 95, -90})
    EXPECT_EQ(FontStyleFromFile(code), wxFONTSTYLE_NORMAL);
  EXPECT_EQ(FontStyleToFile(wxFONTSTYLE_NORMAL), 90);
  EXPECT_EQ(FontStyleToFile(wxFONTSTYLE_ITALIC), 93);
  EXPECT_EQ(FontStyleToFile(wxFONTSTYLE_SLANT), 94);
  EXPECT_EQ(FontStyleToFile(wxFONTSTYLE_MAX), 90);
}

TEST(FontCodes, Weights) {
  EXPECT_EQ(FontWeightFromFile(90), wxFONTWEIGHT_NORMAL);
  EXPECT_EQ(FontWeightFromFile(91), wxFONTWEIGHT_LIGHT);
  EXPECT_EQ(FontWeightFromFile(92), wxFONTWEIGHT_BOLD);
  for (const int code : {0, 89, 93, 400, 700})
    EXPECT_EQ(FontWeightFromFile(code), wxFONTWEIGHT_NORMAL);

  struct Case {
    int weight;
    int code;
  };
  // Weights of 600 and above write 92, 350 to 599 write 90, and 100 to 349 write 91, while 0
  // writes 90.
  const Case cases[] = {{400, 90}, {300, 91}, {700, 92},  {600, 92}, {599, 90}, {350, 90},
                        {349, 91}, {100, 91}, {1000, 92}, {500, 90}, {0, 90}};
  for (const Case& c : cases) EXPECT_EQ(FontWeightToFile(c.weight), c.code) << c.weight;
}

TEST(FontCodes, EncodingsFromCodePage437UpMoved) {
  struct Case {
    int code;
    wxFontEncoding encoding;
  };
  // Codes up to 19 equal the wxFontEncoding values. From 20 on the file code is one less than the
  // enum value, as the check below shows for CP1252: enum 33, code 32.
  const Case cases[] = {
      {-1, wxFONTENCODING_SYSTEM},    {0, wxFONTENCODING_DEFAULT},
      {1, wxFONTENCODING_ISO8859_1},  {15, wxFONTENCODING_ISO8859_15},
      {17, wxFONTENCODING_KOI8},      {18, wxFONTENCODING_ALTERNATIVE},
      {19, wxFONTENCODING_BULGARIAN}, {20, wxFONTENCODING_CP437},
      {26, wxFONTENCODING_CP932},     {29, wxFONTENCODING_CP950},
      {30, wxFONTENCODING_CP1250},    {32, wxFONTENCODING_CP1252},
      {37, wxFONTENCODING_CP1257},    {39, wxFONTENCODING_UTF7},
      {40, wxFONTENCODING_UTF8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontEncodingFromFile(c.code), c.encoding) << c.code;
    EXPECT_EQ(FontEncodingToFile(c.encoding), c.code) << c.code;
  }
  EXPECT_EQ(wxFONTENCODING_CP1252, 33);
}

TEST(FontCodes, EncodingsWithoutCounterpartAreTheDefault) {
  // Codes 16, 38 and 41 fall in gaps of that mapping and read as the default, as do negatives
  // below -1 and large values.
  for (const int code : {-2, 16, 38, 41, 42, 100, 0x7FFFFFFF})
    EXPECT_EQ(FontEncodingFromFile(code), wxFONTENCODING_DEFAULT) << code;
  for (const wxFontEncoding encoding :
       {wxFONTENCODING_ISO8859_MAX, wxFONTENCODING_KOI8_U, wxFONTENCODING_CP1258,
        wxFONTENCODING_CP1361, wxFONTENCODING_CP12_MAX, wxFONTENCODING_EUC_JP,
        wxFONTENCODING_MACROMAN, wxFONTENCODING_MAX})
    EXPECT_EQ(FontEncodingToFile(encoding), 0) << encoding;
}

TEST(FontCodes, PointSizes) {
  for (const int code : {1, 10, 72, 1000}) EXPECT_EQ(FontPointSizeFromFile(code), code);
  // Sizes 1 to 1000 pass through unchanged; zero, negatives and anything above 1000 read as no
  // size.
  for (const int code : {-0x7FFFFFFF - 1, -5, 0, 1001, 0x7FFFFFFF})
    EXPECT_FALSE(FontPointSizeFromFile(code)) << code;
}

}  // namespace
