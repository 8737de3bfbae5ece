// A picture kept in the form the GTK paint contexts draw from: a cairo image
// surface of premultiplied 32-bit pixels.
//
// On GTK3 a wxBitmap is a GdkPixbuf; the first time a context draws it, the
// toolkit makes a new cairo surface from it and premultiplies every pixel, and
// the memory context it goes through adds a copy of its own. A picture written
// once into this form costs only the copy onto the window when it is drawn;
// made for an X window's context, it lies in memory shared with the X server
// (cairo's own upload copies every pixel into such memory first, which took
// as long as stretching the picture).
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

class CairoPicture {
 public:
  CairoPicture() = default;
  // A picture of size whose pixels are still to be written: with alpha when
  // transparent, opaque otherwise; made in the memory that like's cairo
  // context draws from fastest, when given. Not OK for a size without pixels
  // or when the memory cannot be had.
  CairoPicture(const wxSize& size, bool transparent, const wxDC* like = nullptr);
  ~CairoPicture();
  CairoPicture(CairoPicture&& other) noexcept;
  CairoPicture& operator=(CairoPicture&& other) noexcept;
  CairoPicture(const CairoPicture&) = delete;
  CairoPicture& operator=(const CairoPicture&) = delete;

  bool IsOk() const { return m_surface != nullptr; }
  wxSize GetSize() const { return m_size; }

  // The pixels, row after row, Stride() pixels apart: 0xAARRGGBB with the
  // colour premultiplied by alpha (alpha is ignored in an opaque picture).
  // Changed() must follow the writing, before the picture is drawn.
  std::uint32_t* Pixels();
  int Stride() const;
  void Changed();
  // Device pixels per unit where the picture is painted: a picture of a HiDPI
  // screen's pixels covers its size divided by the scale.
  void SetDeviceScale(double scale);

  // Whether dc draws through cairo, so that Paint can draw on it.
  static bool CanPaintOn(const wxDC& dc);

  // Draws the part `part` (in dc's logical units) of the picture placed with
  // its top-left corner at `at`, through its alpha. False, drawing nothing,
  // when dc does not draw through cairo.
  bool Paint(wxDC& dc, const wxPoint& at, const wxRect& part) const;

 private:
  cairo_surface_t* m_surface = nullptr;
  wxSize m_size;
};
