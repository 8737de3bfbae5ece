// The character set of the strings in label files.
//
// Label files hold 8-bit text in Windows-1252, whatever the locale: every one
// of the 256 byte values reads as one character and writes back as the same
// byte (the five bytes Windows-1252 leaves undefined stand for U+0081,
// U+008D, U+008F, U+0090 and U+009D). A text with characters that
// Windows-1252 lacks is written as UTF-8 behind the byte-order mark EF BB BF
// instead, and such a string reads back as UTF-8, so nothing typed is lost.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

wxString DecodeFileString(const unsigned char* bytes, std::size_t size);
wxString DecodeFileString(const std::string& bytes);
std::string EncodeFileString(const wxString& text);
