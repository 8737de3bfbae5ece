// Picture records of the label file built in memory for tests and
// benchmarks: w x h pixels of 24 bits, each byte given by a function of its
// index, so that a fixture can make its pixels alike or all different.
#pragma once

#include "label/LabelFileFormat.h"

#include <cstddef>

namespace zdtest {

template <typename ByteAt>
LblPictureRecord PictureRecord(const LblRect& base, int w, int h, ByteAt byteAt) {
  LblPictureRecord record;
  record.base = base;
  record.pictureWidth = w;
  record.pictureHeight = h;
  record.depth = 24;
  record.pixels = LblPixelBuffer::Allocate(std::size_t(w) * h * 3);
  unsigned char* p = record.pixels.Data();
  for (std::size_t i = 0; i < record.pixels.Size(); ++i)
    p[i] = static_cast<unsigned char>(byteAt(i));
  return record;
}

}  // namespace zdtest
