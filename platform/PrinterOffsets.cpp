#include "platform/PrinterOffsets.h"

#include "platform/ImageBitmap.h"
#include "platform/PrinterJpeg.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/gtk/print.h>
#include <wx/region.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The GTK printer context draws through cairo, whose units are the device's
// pixels from the start of a page; its own device clipping is not
// implemented.
cairo_t* PrinterCairo(const wxDC& dc) {
  if (!dynamic_cast<const wxPrinterDC*>(&dc)) return nullptr;
  return static_cast<cairo_t*>(dc.GetHandle());
}

// The printer context keeps the print data, and with it the print
// operation's context and page set-up, behind a protected accessor.
struct PrinterContextData : wxGtkPrinterDCImpl {
  static constexpr wxPrintData& (wxGtkPrinterDCImpl::*Get)() = &PrinterContextData::GetPrintData;
};

}  // namespace

PageMargins TurnedMargins(const PageMargins& paper, int orientation) {
  // Landscape turns the paper a quarter anticlockwise: its bottom edge
  // becomes the page's left one.
  switch (orientation) {
    case GTK_PAGE_ORIENTATION_LANDSCAPE:
      return {paper.bottom, paper.left, paper.top, paper.right};
    case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT:
      return {paper.right, paper.bottom, paper.left, paper.top};
    case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE:
      return {paper.top, paper.right, paper.bottom, paper.left};
    default:
      return paper;
  }
}

wxPoint PrinterPhysicalOffset(const wxDC& dc) {
  const auto* printer = dynamic_cast<const wxPrinterDC*>(&dc);
  if (!printer) return wxPoint(0, 0);
  auto* impl = dynamic_cast<wxGtkPrinterDCImpl*>(const_cast<wxDC&>(dc).GetImpl());
  auto* native =
      impl ? dynamic_cast<wxGtkPrintNativeData*>((impl->*PrinterContextData::Get)().GetNativeData())
           : nullptr;
  GtkPrintContext* context = native ? native->GetPrintContext() : nullptr;
  GtkPageSetup* setup = context ? gtk_print_context_get_page_setup(context) : nullptr;
  if (!setup) return -printer->GetPaperRect().GetTopLeft();

  const PageMargins paper{gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS),
                          gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS),
                          gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS),
                          gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS)};
  // Where the operation put the origin: the printable area's corner of the
  // turned page, or the paper's corner when it draws on the full page.
  PageMargins moved = TurnedMargins(paper, gtk_page_setup_get_orientation(setup));
  if (GtkPrintOperation* job = native->GetPrintJob()) {
    gboolean fullPage = FALSE;
    g_object_get(job, "use-full-page", &fullPage, nullptr);
    if (fullPage) moved = PageMargins();
  }
  // The printer context takes back the unturned paper's left and top margin.
  const double perPoint = printer->GetResolution() / 72.0;
  return wxPoint(int(std::lround((moved.left - paper.left) * perPoint)),
                 int(std::lround((moved.top - paper.top) * perPoint)));
}

void ClipToDeviceRegion(wxDC& dc, const wxRegion& region) {
  dc.DestroyClippingRegion();
  cairo_t* cr = PrinterCairo(dc);
  if (!cr) {
    if (region.IsEmpty())
      // An empty region would mean no clipping at all to some contexts.
      dc.SetDeviceClippingRegion(wxRegion(-2, -2, 1, 1));
    else
      dc.SetDeviceClippingRegion(region);
    return;
  }
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  for (wxRegionIterator it(region); it; ++it)
    cairo_rectangle(cr, it.GetX(), it.GetY(), it.GetW(), it.GetH());
  // An empty path clips everything away, as an empty region should.
  cairo_clip(cr);
}

void RemoveDeviceClipping(wxDC& dc) {
  if (cairo_t* cr = PrinterCairo(dc)) cairo_reset_clip(cr);
  dc.DestroyClippingRegion();
}

namespace {

// The picture bilinearly stretched to dw x dh, pixel centres on pixel
// centres, weights in 1/256. With a JPEG for the document the pixels are
// only what a document that cannot take it would show, and 16 bits a pixel
// do for that; without one they are the picture.
cairo_surface_t* Stretched(const PixelView& source, int dw, int dh, bool withJpeg) {
  PrinterJpeg jpeg;
  if (withJpeg && !jpeg.Start(dw, dh)) return Stretched(source, dw, dh, false);
  cairo_surface_t* surface =
      cairo_image_surface_create(withJpeg ? CAIRO_FORMAT_RGB16_565 : CAIRO_FORMAT_RGB24, dw, dh);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  const int sw = source.width, sh = source.height, channels = source.channels;
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  struct Tap {
    int a, b, w;
  };
  const auto taps = [](int from, int to) {
    std::vector<Tap> t(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
      const double f = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
      const int a = int(f);
      t[std::size_t(i)] = {a, std::min(a + 1, from - 1), int((f - a) * 256)};
    }
    return t;
  };
  const std::vector<Tap> across = taps(sw, dw), down = taps(sh, dh);
  std::vector<std::uint32_t> line(static_cast<std::size_t>(dw));
  for (int y = 0; y < dh; ++y) {
    const Tap& v = down[std::size_t(y)];
    const unsigned char* top = source.data + std::size_t(v.a) * source.stride;
    const unsigned char* bottom = source.data + std::size_t(v.b) * source.stride;
    unsigned char* row = rows + std::ptrdiff_t(y) * stride;
    std::uint32_t* out = withJpeg ? line.data() : reinterpret_cast<std::uint32_t*>(row);
    for (int x = 0; x < dw; ++x) {
      const Tap& h = across[std::size_t(x)];
      const unsigned char* p00 = top + h.a * channels;
      const unsigned char* p01 = top + h.b * channels;
      const unsigned char* p10 = bottom + h.a * channels;
      const unsigned char* p11 = bottom + h.b * channels;
      std::uint32_t pixel = 0;
      for (int c = 0; c < 3; ++c) {
        const int upper = p00[c] * (256 - h.w) + p01[c] * h.w;
        const int lower = p10[c] * (256 - h.w) + p11[c] * h.w;
        pixel = (pixel << 8) | std::uint32_t((upper * (256 - v.w) + lower * v.w + 32768) >> 16);
      }
      out[x] = pixel;
    }
    if (!withJpeg) continue;
    if (!jpeg.WriteRow(reinterpret_cast<const unsigned char*>(line.data()))) {
      cairo_surface_destroy(surface);
      return Stretched(source, dw, dh, false);
    }
    auto* packed = reinterpret_cast<std::uint16_t*>(row);
    for (int x = 0; x < dw; ++x) {
      const std::uint32_t p = line[std::size_t(x)];
      packed[x] = std::uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
    }
  }
  cairo_surface_mark_dirty(surface);
  if (!withJpeg) return surface;
  std::size_t size = 0;
  unsigned char* data = jpeg.Finish(&size);
  if (!data || cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, data, size, std::free,
                                           data) != CAIRO_STATUS_SUCCESS) {
    std::free(data);
    cairo_surface_destroy(surface);
    return Stretched(source, dw, dh, false);
  }
  return surface;
}

}  // namespace

std::shared_ptr<void> StretchedForPrinter(const wxDC& dc, const wxBitmap& picture,
                                          const wxSize& stretched) {
  if (!PrinterCairo(dc) || !picture.IsOk() || picture.GetMask() || picture.HasAlpha())
    return nullptr;
  const PixelView source = PixelsOfBitmap(picture);
  const int sw = source.width, sh = source.height;
  const int dw = stretched.x, dh = stretched.y;
  if (!source.data || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || dw * 2 < sw || dh * 2 < sh ||
      dw > sw * 2 || dh > sh * 2)
    return nullptr;
  cairo_surface_t* surface = Stretched(source, dw, dh, true);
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
