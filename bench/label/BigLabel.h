// The large label that the label benchmarks read and write: a 120 mm disc
// at 600 dpi (a 2835 x 2835 background) with ten 300 x 300 images and ten
// texts on it; masked, every picture shows only the disc inscribed in it,
// as a logo with a transparent surround does.
#pragma once

#include "label/LabelFileFormat.h"

#include <wx/string.h>

#include <cstddef>

namespace {

constexpr int kBigBackgroundSide = 2835;

LblPictureRecord Picture(int side) {
  LblPictureRecord picture;
  picture.base = {10, 10, side / 4, side / 4};
  picture.pictureWidth = side;
  picture.pictureHeight = side;
  picture.depth = 24;
  picture.pixels = LblPixelBuffer::Allocate(static_cast<std::size_t>(side) * side * 3);
  for (std::size_t i = 0; i < picture.pixels.Size(); ++i)
    picture.pixels.Data()[i] = static_cast<unsigned char>(i * 7);
  return picture;
}

// The mask of a side x side picture that shows only its inscribed disc.
void MaskDisc(LblPictureRecord& picture) {
  const int side = picture.pictureWidth;
  const std::size_t row = (static_cast<std::size_t>(side) + 7) / 8;
  picture.mask.assign(LblMaskBytes(side, side), 0);
  const double r = side / 2.0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if ((x + 0.5 - r) * (x + 0.5 - r) + (y + 0.5 - r) * (y + 0.5 - r) < r * r)
        picture.mask[y * row + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
}

LblFileContent MakeBigLabel(bool masked = false) {
  LblFileContent c;
  c.type = 1;
  c.name = "Benchmark";
  c.shapeName = "CDLBL_1";
  c.templateNumber = 1;
  c.background = Picture(kBigBackgroundSide);
  if (masked) MaskDisc(*c.background);
  for (int i = 0; i < 10; ++i) {
    c.objects.emplace_back(Picture(300));
    if (masked) MaskDisc(std::get<LblPictureRecord>(c.objects.back()));
    LblTextRecord text;
    text.base = {20 * i, 30, 300, 80};
    text.text = wxString::Format("Track %d: a title long enough to wrap once or twice", i + 1);
    text.textRect = {4, 4, 292, 72};
    text.pointSize = 14;
    text.faceName = "DejaVu Sans";
    c.objects.emplace_back(std::move(text));
  }
  return c;
}

}  // namespace
