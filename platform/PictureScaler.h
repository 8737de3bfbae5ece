// The program's one smooth picture scaler, on pixman (which cairo, and so
// the toolkit on GTK, already links).
//
// pixman's bilinear filter over 32-bit pixels has SIMD paths that enlarge and
// slightly shrink a picture several times faster than the toolkit's
// resampling; its other pixel formats and its convolution filters are some
// twenty times slower. So the picture's pixels are first put in that form, and
// a picture shrunk by a factor of 1.5 or more is averaged over whole blocks of
// pixels on the way (bilinear alone would skip pixels, and the averaging costs
// no more than the copy it rides on). What is left of a shrinking after that,
// when it still shrinks (4000 pixels onto a label's 2858), is two bilinear
// samples a pixel each way, made in one pass of precomputed taps with pixman's
// own weights: through pixman itself, that took four times the pixels and made
// such a picture print half again as slowly as one at the label's size. Only
// the source pixels under the part asked for are read: the cost and the memory
// follow the part, whatever the scaled size (a 16384 x 16 strip covering a
// label is some 600 000 pixels wide scaled, of which a label's width shows). A
// large part's rows are shared among a few threads: reading a 64 Mpx picture
// on one takes longer than the rest of its print.
//
// Colours are weighted by what shows: a mask colour and an alpha channel
// become premultiplied alpha before anything is averaged, so no hidden
// pixel tints its neighbours. Needs no display.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>
#include <cstdint>

struct PixelView;

// A picture's pixels as the scaler reads them, in place: 8-bit red, green
// and blue first, `channels` bytes a pixel (4: a straight alpha byte
// follows), rows `stride` bytes apart; or an alpha plane of its own (one
// byte a pixel, `width` bytes a row, as wxImage keeps it); or a mask colour.
struct PictureSource {
  const unsigned char* rgb = nullptr;
  int width = 0, height = 0, channels = 3;
  std::size_t stride = 0;
  const unsigned char* alpha = nullptr;
  bool masked = false;
  unsigned char mask[3] = {0, 0, 0};

  bool IsOk() const { return rgb && width > 0 && height > 0; }
  // Whether every pixel shows.
  bool IsOpaque() const { return channels == 3 && !alpha && !masked; }
};

// image's pixels, its mask colour only with keepMask.
PictureSource SourceOf(const wxImage& image, bool keepMask);
// A bitmap's own pixels (platform/ImageBitmap.h).
PictureSource SourceOf(const PixelView& pixels);

// Writes the part `part` of the picture smoothly scaled to `scaled` (both in
// scaled pixels; the part is clipped to the scaled picture) into pixels,
// `stride` pixels a row, as 0xAARRGGBB with the colour premultiplied by
// alpha; the clipped part's top-left pixel goes to pixels[0]. False, writing
// nothing, for an invalid source, a scaled size without pixels or a part
// outside the picture.
bool ScalePart(const PictureSource& source, const wxSize& scaled, const wxRect& part,
               std::uint32_t* pixels, int stride);
// The same on the calling thread alone, for work that shares its parts among
// threads itself.
bool ScalePartHere(const PictureSource& source, const wxSize& scaled, const wxRect& part,
                   std::uint32_t* pixels, int stride);

// The part of the picture scaled to `scaled`, clipped to it, as an image:
// opaque pictures give an image without alpha; others an alpha channel,
// with the colour of the shown pixels as they are. Invalid for nothing to
// scale.
wxImage ScaledPartImage(const PictureSource& source, const wxSize& scaled, const wxRect& part);
wxImage ScaledPartImage(const wxImage& image, const wxSize& scaled, const wxRect& part,
                        bool keepMask);
