// The font codes of label files and the fonts of today's toolkit.
//
// Label files number font families, styles, weights and encodings as the
// toolkit generation that wrote the first of them did. Families (70-76) and
// styles (90, 93, 94) kept their numbers; weights were 90 normal, 91 light and
// 92 bold and are CSS-like numbers now; encodings from 18 up moved by one
// when KOI8-U was added (code page 1252: 32 in a file, 33 now). Codes without
// a counterpart give the default when a font is made from them; the caller
// keeps the codes it read and writes those back, so nothing changes a file
// that was only opened and saved.
#pragma once

#include <wx/font.h>
#include <wx/fontenc.h>

#include <cstdint>
#include <optional>

wxFontFamily FontFamilyFromFile(std::int32_t code);
std::int32_t FontFamilyToFile(wxFontFamily family);

wxFontStyle FontStyleFromFile(std::int32_t code);
std::int32_t FontStyleToFile(wxFontStyle style);

// Numeric weights (wxFontWeight): 400 normal, 300 light, 700 bold.
int FontWeightFromFile(std::int32_t code);
// Any weight of 600 or more is bold, below 350 light.
std::int32_t FontWeightToFile(int weight);

wxFontEncoding FontEncodingFromFile(std::int32_t code);
std::int32_t FontEncodingToFile(wxFontEncoding encoding);

// A point size a font can be made with; empty for sizes no label can use
// (the caller takes its normal font's size).
std::optional<int> FontPointSizeFromFile(std::int32_t code);
