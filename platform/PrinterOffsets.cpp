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
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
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

// The taps of a bilinear stretch along one axis from `from` pixels to `to`,
// pixel centres on pixel centres, weights in 1/256.
struct Tap {
  int a, b, w;
};

std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> taps(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double f = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
    const int a = int(f);
    taps[std::size_t(i)] = {a, std::min(a + 1, from - 1), int((f - a) * 256)};
  }
  return taps;
}

// The picture bilinearly stretched, a row at a time, as 0x00RRGGBB pixels;
// the rows are written apart and can be made on several threads at once.
class Stretch {
 public:
  Stretch(const PixelView& source, int dw, int dh)
      : m_source(source), m_across(Taps(source.width, dw)), m_down(Taps(source.height, dh)) {}

  void Row(int y, std::uint32_t* out) const {
    const Tap& v = m_down[std::size_t(y)];
    const int channels = m_source.channels;
    const unsigned char* top = m_source.data + std::size_t(v.a) * m_source.stride;
    const unsigned char* bottom = m_source.data + std::size_t(v.b) * m_source.stride;
    for (std::size_t x = 0; x < m_across.size(); ++x) {
      const Tap& h = m_across[x];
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
  }

 private:
  PixelView m_source;
  std::vector<Tap> m_across, m_down;
};

void PackRow(const std::uint32_t* rgb, int width, unsigned char* row) {
  auto* packed = reinterpret_cast<std::uint16_t*>(row);
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = rgb[x];
    packed[x] = std::uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
  }
}

// Threads that stretch beside the one that compresses: on a machine with
// one core, none.
int HelperThreads() {
  return int(std::min(4u, std::max(1u, std::thread::hardware_concurrency()) - 1));
}

// Stretches the rows of the picture in bands, on `helpers` threads, into the
// 16-bit surface and hands each row in order to jpeg, which compresses
// while the later bands are stretched. False when a row could not be
// compressed or the threads could not be had; the surface is then
// incomplete.
bool StretchAndCompress(const Stretch& stretch, int dw, int dh, unsigned char* rows, int stride,
                        PrinterJpeg& jpeg, int helpers) {
  constexpr int kBand = 16;
  const int bands = (dh + kBand - 1) / kBand;
  // Bands stretched ahead of the compressor: enough to keep every helper busy.
  const int slots = 2 * helpers;
  std::vector<std::uint32_t> ring(std::size_t(slots) * kBand * std::size_t(dw));
  std::vector<char> ready(std::size_t(bands), 0);
  std::mutex mutex;
  std::condition_variable changed;
  int next = 0, compressed = 0;
  bool stop = false;

  const auto work = [&] {
    for (;;) {
      int band;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stop || next >= bands || next < compressed + slots; });
        if (stop || next >= bands) return;
        band = next++;
      }
      std::uint32_t* slot = ring.data() + std::size_t(band % slots) * kBand * std::size_t(dw);
      for (int y = band * kBand; y < std::min(dh, (band + 1) * kBand); ++y) {
        std::uint32_t* line = slot + std::size_t(y - band * kBand) * std::size_t(dw);
        stretch.Row(y, line);
        PackRow(line, dw, rows + std::ptrdiff_t(y) * stride);
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        ready[std::size_t(band)] = 1;
      }
      changed.notify_all();
    }
  };

  std::vector<std::thread> threads;
  const auto finish = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& t : threads) t.join();
  };
  try {
    for (int i = 0; i < helpers; ++i) threads.emplace_back(work);
  } catch (const std::system_error&) {
    finish();
    return false;
  }
  bool ok = true;
  for (int band = 0; band < bands && ok; ++band) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return ready[std::size_t(band)] != 0; });
    }
    const std::uint32_t* slot = ring.data() + std::size_t(band % slots) * kBand * std::size_t(dw);
    for (int y = band * kBand; y < std::min(dh, (band + 1) * kBand) && ok; ++y)
      ok = jpeg.WriteRow(
          reinterpret_cast<const unsigned char*>(slot + std::size_t(y - band * kBand) * dw));
    {
      std::lock_guard<std::mutex> lock(mutex);
      compressed = band + 1;
    }
    changed.notify_all();
  }
  finish();
  return ok;
}

// The picture bilinearly stretched to dw x dh. With a JPEG for the document
// the pixels are only what a document that cannot take it would show, and
// 16 bits a pixel do for that; without one they are the picture.
cairo_surface_t* Stretched(const PixelView& source, int dw, int dh, bool withJpeg) {
  PrinterJpeg jpeg;
  if (withJpeg && !jpeg.Start(dw, dh)) return Stretched(source, dw, dh, false);
  cairo_surface_t* surface =
      cairo_image_surface_create(withJpeg ? CAIRO_FORMAT_RGB16_565 : CAIRO_FORMAT_RGB24, dw, dh);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const Stretch stretch(source, dw, dh);
  bool compressed = false;
  if (withJpeg) {
    const int helpers = HelperThreads();
    if (helpers > 0) {
      compressed = StretchAndCompress(stretch, dw, dh, rows, stride, jpeg, helpers);
    } else {
      std::vector<std::uint32_t> line(static_cast<std::size_t>(dw));
      compressed = true;
      for (int y = 0; y < dh && compressed; ++y) {
        stretch.Row(y, line.data());
        compressed = jpeg.WriteRow(reinterpret_cast<const unsigned char*>(line.data()));
        PackRow(line.data(), dw, rows + std::ptrdiff_t(y) * stride);
      }
    }
    if (!compressed) {
      cairo_surface_destroy(surface);
      return Stretched(source, dw, dh, false);
    }
  } else {
    for (int y = 0; y < dh; ++y)
      stretch.Row(y, reinterpret_cast<std::uint32_t*>(rows + std::ptrdiff_t(y) * stride));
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
