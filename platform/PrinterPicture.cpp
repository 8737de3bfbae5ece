#include "platform/PrinterPicture.h"

#include "platform/PictureScaler.h"
#include "platform/PrinterJpeg.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/dcprint.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <vector>

namespace {

// The GTK printer context draws through cairo, whose units are the device's
// pixels from the start of a page.
cairo_t* PrinterCairo(const wxDC& dc) {
  if (!dynamic_cast<const wxPrinterDC*>(&dc)) return nullptr;
  return static_cast<cairo_t*>(dc.GetHandle());
}

// Rows scaled at a time (by a few threads for a large picture), then
// compressed while the next rows are scaled.
constexpr int kBand = 128;

void PackRow(const std::uint32_t* rgb, int width, unsigned char* row) {
  auto* packed = reinterpret_cast<std::uint16_t*>(row);
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = rgb[x];
    packed[x] = std::uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
  }
}

// Premultiplied pixels over white, opaque.
void OverWhite(std::uint32_t* row, int width) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = row[x];
    const std::uint32_t under = 255 - (p >> 24);
    row[x] = 0xFF000000u | (((p >> 16) & 0xFF) + under) << 16 | (((p >> 8) & 0xFF) + under) << 8 |
             ((p & 0xFF) + under);
  }
}

cairo_surface_t* Stretched(const PictureSource& picture, const wxSize& stretched,
                           const wxRect& part) {
  const int w = part.width, h = part.height;
  PrinterJpeg jpeg;
  if (!jpeg.Start(w, h)) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool opaque = picture.IsOpaque();
  std::vector<std::uint32_t> bands[2] = {std::vector<std::uint32_t>(std::size_t(w) * kBand),
                                         std::vector<std::uint32_t>(std::size_t(w) * kBand)};
  const auto scale = [&](int y) {
    return std::async(std::launch::async, [&, y] {
      const int n = std::min(kBand, h - y);
      return ScalePart(picture, stretched, wxRect(part.x, part.y + y, w, n),
                       bands[(y / kBand) % 2].data(), w);
    });
  };
  std::future<bool> next = scale(0);
  bool ok = true;
  for (int y = 0; y < h && ok; y += kBand) {
    if (!(ok = next.get())) break;
    if (y + kBand < h) next = scale(y + kBand);
    const int n = std::min(kBand, h - y);
    std::vector<std::uint32_t>& band = bands[(y / kBand) % 2];
    for (int r = 0; r < n && ok; ++r) {
      std::uint32_t* line = band.data() + std::size_t(r) * w;
      if (!opaque) OverWhite(line, w);
      ok = jpeg.WriteRow(reinterpret_cast<const unsigned char*>(line));
      PackRow(line, w, rows + std::ptrdiff_t(y + r) * stride);
    }
  }
  // Marked before the JPEG is attached: marking drops a surface's JPEG.
  cairo_surface_mark_dirty(surface);
  std::size_t size = 0;
  unsigned char* data = ok ? jpeg.Finish(&size) : nullptr;
  if (!data || cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, data, size, std::free,
                                           data) != CAIRO_STATUS_SUCCESS) {
    std::free(data);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace

std::shared_ptr<void> PictureForPrinter(const wxDC& dc, const PictureSource& picture,
                                        const wxSize& stretched, const wxRect& part) {
  const wxRect shown = part.Intersect(wxRect(stretched));
  if (!PrinterCairo(dc) || !picture.IsOk() || shown.IsEmpty()) return nullptr;
  cairo_surface_t* surface = Stretched(picture, stretched, shown);
  if (!surface) return nullptr;
  return std::shared_ptr<void>(
      surface, [](void* s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); });
}

void DrawOnPrinter(wxDC& dc, const std::shared_ptr<void>& picture, const wxPoint& at) {
  cairo_t* cr = PrinterCairo(dc);
  if (!cr || !picture) return;
  auto* surface = static_cast<cairo_surface_t*>(picture.get());
  cairo_save(cr);
  cairo_set_source_surface(cr, surface, at.x, at.y);
  cairo_paint(cr);
  cairo_restore(cr);
}
