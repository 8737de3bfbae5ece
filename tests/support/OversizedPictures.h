// Picture files whole in their structure, as bytes: beyond the program's
// limits (refused by their headers, before any decoding), or with any data.
#pragma once

#include <cstdint>
#include <vector>

namespace zdtest {

// A PNG asking for w x h pixels, its data chunk holding idat.
inline std::vector<char> PngWithData(std::uint32_t w, std::uint32_t h,
                                     const std::vector<char>& idat) {
  std::vector<char> b = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
  const auto chunk = [&b](const char* type, const std::vector<char>& data) {
    const std::uint32_t n = data.size();
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char(n >> shift));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), data.begin(), data.end());
    b.insert(b.end(), 4, 0);  // CRC
  };
  std::vector<char> header;
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(char(v >> shift));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  chunk("IHDR", header);
  chunk("IDAT", idat);
  chunk("IEND", {});
  return b;
}

// A PNG asking for w x h pixels, with a token of data.
inline std::vector<char> OversizedPng(std::uint32_t w, std::uint32_t h) {
  return PngWithData(w, h, {1, 2, 3});
}

// A GIF of 800 frames of 300 x 300: 72 million pixels for the decoder to make.
inline std::vector<char> ManyFramesGif() {
  std::vector<char> b = {'G',        'I', 'F', '8', '9', 'a', 0x2C,      0x01,      0x2C,     0x01,
                         char(0x80), 0,   0,   0,   0,   0,   char(255), char(255), char(255)};
  for (int i = 0; i < 800; ++i)
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, 0x2C, 0x01, 0x2C, 0x01, 0, 2, 2, 0x4C, 0x01, 0});
  b.push_back(0x3B);
  return b;
}

}  // namespace zdtest
