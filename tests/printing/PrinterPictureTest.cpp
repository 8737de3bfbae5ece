// The stretched background as it goes to the printer: the JPEG the document
// takes, joined from strips compressed on several threads, and the pixels
// kept for the document's own rasterising (every other one of every other
// row from 600 dpi up, all of them below) are made from the same rows, each
// in its place, band after band.
#include "platform/ImageBitmap.h"
#include "platform/PictureScaler.h"
#include "platform/PrinterPicture.h"
#include "tests/printing/PdfPrinter.h"
#include "tests/printing/PrintFixture.h"

#include <cairo.h>
#include <wx/mstream.h>
#include <wx/print.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace zdtest {
namespace {

using PrinterPicture = PrintFixture;

// Every row and column different from its neighbours' bands.
wxImage Rows(int w, int h) {
  wxImage image(w, h, false);
  unsigned char* p = image.GetData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 3) {
      p[0] = static_cast<unsigned char>(y * 7);
      p[1] = static_cast<unsigned char>(x * 5);
      p[2] = static_cast<unsigned char>(y / 3 + x / 7);
    }
  return image;
}

// The bilinear stretch, pixel centres on pixel centres, in floating point.
double Expected(const wxImage& image, int dw, int dh, int x, int y, int channel) {
  const auto at = [](int i, int from, int to) {
    return std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
  };
  const double fx = at(x, image.GetWidth(), dw), fy = at(y, image.GetHeight(), dh);
  const int x0 = int(fx), y0 = int(fy);
  const int x1 = std::min(x0 + 1, image.GetWidth() - 1),
            y1 = std::min(y0 + 1, image.GetHeight() - 1);
  const auto v = [&](int px, int py) {
    return double(image.GetData()[3 * (std::size_t(py) * image.GetWidth() + px) + channel]);
  };
  const double tx = fx - x0, ty = fy - y0;
  return (v(x0, y0) * (1 - tx) + v(x1, y0) * tx) * (1 - ty) +
         (v(x0, y1) * (1 - tx) + v(x1, y1) * tx) * ty;
}

class StretchingPrintout : public wxPrintout {
 public:
  StretchingPrintout(const wxBitmap& picture, const wxSize& size)
      : wxPrintout("Zandoria document"), m_picture(picture), m_size(size) {}
  bool OnPrintPage(int) override {
    m_stretched =
        PictureForPrinter(*GetDC(), SourceOf(PixelsOfBitmap(m_picture)), m_size, wxRect(m_size));
    return true;
  }
  std::shared_ptr<void> m_stretched;

 private:
  wxBitmap m_picture;
  wxSize m_size;
};

TEST_F(PrinterPicture, EveryRowIsStretchedInPlaceAndCompressedAsItIs) {
  const wxImage source = Rows(1000, 700);
  const int dw = 1429, dh = 1000;
  for (const auto& [dpi, every] : {std::pair{300, 1}, std::pair{600, 2}}) {
    SCOPED_TRACE(dpi);
    StretchingPrintout printout{wxBitmap(source), wxSize(dw, dh)};
    wxPrintData data;
    ASSERT_TRUE(PrintToPdf(printout, data, m_dir + "/picture.pdf", dpi));
    ASSERT_TRUE(printout.m_stretched);
    cairo_surface_t* surface = PrinterPictureSurface(printout.m_stretched);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_RGB24);
    ASSERT_EQ(cairo_image_surface_get_width(surface), (dw + every - 1) / every);
    ASSERT_EQ(cairo_image_surface_get_height(surface), (dh + every - 1) / every);
    const unsigned char* jpegData = nullptr;
    unsigned long jpegSize = 0;
    cairo_surface_get_mime_data(surface, CAIRO_MIME_TYPE_JPEG, &jpegData, &jpegSize);
    ASSERT_NE(jpegData, nullptr);
    wxMemoryInputStream stream(jpegData, jpegSize);
    const wxImage jpeg(stream, wxBITMAP_TYPE_JPEG);
    ASSERT_TRUE(jpeg.IsOk());
    ASSERT_EQ(jpeg.GetSize(), wxSize(dw, dh));

    cairo_surface_flush(surface);
    const unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // A row from another band or strip, or one stretched while its place was
    // reused, is off by tens of levels over the whole row.
    for (int y = 0; y < dh; ++y) {
      double jpegOff = 0;
      int worst = 0;
      for (int x = 0; x < dw; ++x)
        for (int c = 0; c < 3; ++c) {
          const double expected = Expected(source, dw, dh, x, y, c);
          jpegOff += std::abs(jpeg.GetData()[3 * (std::size_t(y) * dw + x) + c] - expected);
          if (y % every || x % every) continue;
          const auto* kept =
              reinterpret_cast<const std::uint32_t*>(rows + std::ptrdiff_t(y / every) * stride);
          const int channel = int((kept[x / every] >> (16 - 8 * c)) & 0xFF);
          worst = std::max(worst, int(std::abs(channel - expected)));
        }
      // The interpolation keeps 7 bits of each weight.
      ASSERT_LE(worst, 4) << "row " << y;
      ASSERT_LE(jpegOff / (3 * dw), 3.0) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace zdtest
