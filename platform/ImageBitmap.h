// A picture drawn from the pixels of an image without copying them.
//
// A wxBitmap made from a wxImage copies every pixel into a GdkPixbuf on GTK;
// for a picture of tens of megapixels that copy costs as much time and memory
// as decoding it. Where the image has no alpha channel, the pixbuf is made
// over the image's own pixels instead (a mask colour becomes the bitmap's
// mask), and keeps the image's data alive for as long as the bitmap lives. wxImage copies its data
// before it changes it, so neither side ever sees the other's changes.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstddef>

// A bitmap showing image; sharing its pixels where the toolkit allows, a
// plain wxBitmap(image) otherwise. Invalid for an invalid image.
wxBitmap BitmapOverImage(const wxImage& image);
// The same, with a mask of the pixels of the colour `hidden` (the image's own
// mask colour aside).
wxBitmap BitmapOverImage(const wxImage& image, const wxColour& hidden);
// The bitmap shows the pixels of image itself (made over them above).
bool BitmapShowsImage(const wxBitmap& bitmap, const wxImage& image);

// The pixels a bitmap holds, read in place: 8-bit red, green and blue first,
// `channels` bytes a pixel, rows `stride` bytes apart. Null data where the
// bitmap keeps no such pixels of its own.
struct PixelView {
  const unsigned char* data = nullptr;
  int width = 0, height = 0, channels = 0;
  std::size_t stride = 0;
};
PixelView PixelsOfBitmap(const wxBitmap& bitmap);
