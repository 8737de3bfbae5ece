/*
 * Wraps a cairo image surface that the program writes pixels into and then paints onto wx contexts
 * backed by cairo. The surface is made like an existing context's target when one is given, falls
 * back to a plain image surface, and a picture without a surface is simply not OK. Writers must
 * call Pixels, write, then Changed before Paint.
 */
#include "platform/CairoPicture.h"

#include <cairo.h>
#include <wx/graphics.h>

#include <utility>

namespace {

// The window and memory contexts of GTK3 draw through a cairo graphics
// context; the printer's and the generic ones do not offer one.
cairo_t* CairoOf(const wxDC& dc) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  // Only the cairo renderer's native context is a cairo_t, so other renderers give null.
  if (!gc || !gc->GetRenderer() || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
    return nullptr;
  return static_cast<cairo_t*>(gc->GetNativeContext());
}

}  // namespace

CairoPicture::CairoPicture(const wxSize& size, bool transparent, const wxDC* like) {
  // A size with no pixels leaves m_surface null, so IsOk is false.
  if (size.x <= 0 || size.y <= 0) return;
  const cairo_format_t format = transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  // On an X window's context the picture goes into memory shared with the
  // server, which then reads it without another copy of every pixel.
  cairo_t* cr = like ? CairoOf(*like) : nullptr;
  cairo_surface_t* surface =
      cr ? cairo_surface_create_similar_image(cairo_get_target(cr), format, size.x, size.y)
         : cairo_image_surface_create(format, size.x, size.y);
  // Pixels and Stride need an image surface, so a similar surface of any other type is swapped for
  // a plain one.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_surface_destroy(surface);
    surface = cairo_image_surface_create(format, size.x, size.y);
  }
  // Cairo hands back an error surface rather than null on failure, and it still has to be
  // destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  m_surface = surface;
  m_size = size;
}

CairoPicture::~CairoPicture() {
  if (m_surface) cairo_surface_destroy(m_surface);
}

CairoPicture::CairoPicture(CairoPicture&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)), m_size(std::exchange(other.m_size, {})) {}

CairoPicture& CairoPicture::operator=(CairoPicture&& other) noexcept {
  // The old surface goes to other, whose destructor frees it.
  std::swap(m_surface, other.m_surface);
  std::swap(m_size, other.m_size);
  return *this;
}

std::uint32_t* CairoPicture::Pixels() {
  if (!m_surface) return nullptr;
  // Pending cairo drawing must finish before the memory is read or written.
  cairo_surface_flush(m_surface);
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(m_surface));
}

int CairoPicture::Stride() const {
  // Cairo gives the stride in bytes; a 10-pixel ARGB32 row of 40 bytes gives 10.
  return m_surface ? cairo_image_surface_get_stride(m_surface) / 4 : 0;
}

void CairoPicture::Changed() {
  if (m_surface) cairo_surface_mark_dirty(m_surface);
}

void CairoPicture::SetDeviceScale(double scale) {
  if (m_surface && scale > 0) cairo_surface_set_device_scale(m_surface, scale, scale);
}

bool CairoPicture::CanPaintOn(const wxDC& dc) { return CairoOf(dc) != nullptr; }

bool CairoPicture::Paint(wxDC& dc, const wxPoint& at, const wxRect& part) const {
  cairo_t* cr = CairoOf(dc);
  if (!cr) return false;
  // The context does draw through cairo, so an empty picture or part counts as drawn.
  if (!m_surface || part.IsEmpty()) return true;
  // Saving and restoring keeps the operator and source the context had before.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, m_surface, at.x, at.y);
  cairo_rectangle(cr, part.x, part.y, part.width, part.height);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}
