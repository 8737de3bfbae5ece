#include "platform/PrinterPicture.h"

#include "platform/PictureScaler.h"
#include "platform/PictureThreads.h"
#include "platform/PrinterJpeg.h"

#include <cairo.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wx/dc.h>
#include <wx/dcprint.h>

#include <algorithm>
#include <atomic>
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

// The JPEG is one pass over the rows on one core, some 100 megapixels a
// second: a band of rows is compressed while the next is scaled, in pieces
// of 64 rows, a few at once. A piece also reads the source rows that reach
// into its neighbours, a seventh more for 32 rows of a picture shrunk six
// times, half that for 64.
constexpr int kBand = 256, kPiece = 64;

// Rows [y, y + n) of the part into band, w pixels a row.
bool ScaleBand(const PictureSource& picture, const wxSize& stretched, const wxRect& part, int y,
               int n, std::uint32_t* band) {
  std::atomic<bool> ok{true};
  ForEachPicturePart(std::size_t((n + kPiece - 1) / kPiece), 1,
                     [&](std::size_t first, std::size_t last) {
                       for (std::size_t piece = first; piece < last && ok; ++piece) {
                         const int at = int(piece) * kPiece, rows = std::min(kPiece, n - at);
                         const wxRect these(part.x, part.y + y + at, part.width, rows);
                         if (!ScalePartHere(picture, stretched, these,
                                            band + std::size_t(at) * part.width, part.width))
                           ok = false;
                       }
                     });
  return ok;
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

// The picture's own pixels are read only where the document rasterises a
// region it cannot write as it is (a PostScript page under a translucent
// picture), which GTK does at 300 ppi; the JPEG, drawn at the surface's
// place and size, keeps every pixel. So a print of 600 dpi or more keeps
// every other pixel of every other row, as much as that rasterising reads,
// and a coarser print keeps them all. A PDF document writes whatever the
// label draws as it is, translucency included, and rasterises none of it:
// it keeps the picture at 75 ppi, some 8 MB less for a CD label, only so
// that a region it might still rasterise would show the picture, not a
// hole.
constexpr int kFallbackPpi = 300;
constexpr int kUnreadPpi = 75;
constexpr int kMostEvery = 8;
int KeptEvery(const wxDC& dc) {
  const int ppi = dc.GetPPI().x;
  cairo_t* cr = PrinterCairo(dc);
  if (cr && cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_PDF)
    return std::clamp(ppi / kUnreadPpi, 1, kMostEvery);
  return ppi >= 2 * kFallbackPpi ? 2 : 1;
}

int Sparse(int n, int every) { return (n + every - 1) / every; }

// A picture for the printer: its surface and the device pixels it covers.
// Its pixels come from the heap, where a job that opened a label has freed
// more than they take: fresh pages of their own would add all of them to
// the job's peak. The document keeps a snapshot of a surface it drew and
// copies it when the surface goes, long after the page was written, though
// nothing reads it then: the pages are given back first, so the copy costs
// no more than what the program already holds.
struct Printed {
  cairo_surface_t* surface = nullptr;
  int width = 0, height = 0;
  ~Printed() {
    if (!surface) return;
    GiveBackPages(cairo_image_surface_get_data(surface),
                  std::size_t(cairo_image_surface_get_stride(surface)) *
                      std::size_t(cairo_image_surface_get_height(surface)));
    cairo_surface_destroy(surface);
  }
  // The whole pages inside the block: the allocator's own bookkeeping
  // around it stays.
  static void GiveBackPages(unsigned char* data, std::size_t bytes) {
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (std::uintptr_t(data) + page - 1) / page * page;
    const std::uintptr_t end = (std::uintptr_t(data) + bytes) / page * page;
    if (data && end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
  }
};

bool Stretched(const PictureSource& picture, const wxSize& stretched, const wxRect& part, int every,
               Printed& printed) {
  const int w = part.width, h = part.height;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, Sparse(w, every), Sparse(h, every));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  // Owned by printed from here on.
  printed.surface = surface;
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const bool opaque = picture.IsOpaque();
  PrinterJpeg jpeg;
  if (!jpeg.Start(w, h)) return false;
  std::vector<std::uint32_t> bands[2];
  for (auto& band : bands) band.resize(std::size_t(w) * std::min(kBand, h));
  const auto scale = [&](int y) {
    return std::async(std::launch::async, [&, y] {
      return ScaleBand(picture, stretched, part, y, std::min(kBand, h - y),
                       bands[y / kBand % 2].data());
    });
  };
  // Waited for before the bands go, whatever ends the loop.
  std::future<bool> next = scale(0);
  for (int y = 0; y < h; y += kBand) {
    if (!next.get()) return false;
    if (y + kBand < h) next = scale(y + kBand);
    const int n = std::min(kBand, h - y);
    std::uint32_t* const band = bands[y / kBand % 2].data();
    for (int i = 0; i < n; ++i) {
      std::uint32_t* line = band + std::size_t(i) * w;
      if (!opaque) OverWhite(line, w);
      if (!jpeg.WriteRow(reinterpret_cast<const unsigned char*>(line))) return false;
      const int at = y + i;
      if (at % every) continue;
      auto* kept = reinterpret_cast<std::uint32_t*>(rows + std::ptrdiff_t(at / every) * stride);
      for (int x = 0; x < w; x += every) *kept++ = line[x];
    }
  }
  std::size_t size = 0;
  unsigned char* data = jpeg.Finish(&size);
  if (!data) return false;
  // Before the JPEG is attached: marking a surface dirty drops it.
  cairo_surface_mark_dirty(surface);
  if (cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, data, size, std::free, data) !=
      CAIRO_STATUS_SUCCESS) {
    std::free(data);
    return false;
  }
  printed.width = w;
  printed.height = h;
  return true;
}

}  // namespace

std::shared_ptr<void> PictureForPrinter(const wxDC& dc, const PictureSource& picture,
                                        const wxSize& stretched, const wxRect& part) {
  const wxRect shown = part.Intersect(wxRect(stretched));
  if (!PrinterCairo(dc) || !picture.IsOk() || shown.IsEmpty()) return nullptr;
  auto printed = std::make_shared<Printed>();
  if (!Stretched(picture, stretched, shown, KeptEvery(dc), *printed)) return nullptr;
  return printed;
}

cairo_surface_t* PrinterPictureSurface(const std::shared_ptr<void>& picture) {
  return picture ? static_cast<Printed*>(picture.get())->surface : nullptr;
}

void DrawOnPrinter(wxDC& dc, const std::shared_ptr<void>& picture, const wxPoint& at) {
  cairo_t* cr = PrinterCairo(dc);
  if (!cr || !picture) return;
  const auto& printed = *static_cast<const Printed*>(picture.get());
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  // The document places the JPEG where the surface lands, at its size.
  cairo_scale(cr, double(printed.width) / cairo_image_surface_get_width(printed.surface),
              double(printed.height) / cairo_image_surface_get_height(printed.surface));
  cairo_set_source_surface(cr, printed.surface, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}
