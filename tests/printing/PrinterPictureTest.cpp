// The stretched background as it goes to the printer: the JPEG the document
// takes, compressed in one pass, and the pixels kept for the document's own
// rasterising (in a PDF, which rasterises nothing, one of every 4 x 4 at
// 300 dpi and 8 x 8 at 600) are made from the same rows, each in its place,
// band after band.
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
#include <fstream>
#include <iterator>
#include <string>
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
    if (m_veiled && m_stretched) {
      // The picture, and over its left half a translucent white veil.
      DrawOnPrinter(*GetDC(), m_stretched, wxPoint(0, 0));
      auto* cr = static_cast<cairo_t*>(GetDC()->GetHandle());
      cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
      cairo_rectangle(cr, 0, 0, m_size.x / 2, m_size.y);
      cairo_fill(cr);
    }
    return true;
  }
  std::shared_ptr<void> m_stretched;
  bool m_veiled = false;

 private:
  wxBitmap m_picture;
  wxSize m_size;
};

TEST_F(PrinterPicture, EveryRowIsStretchedInPlaceAndCompressedAsItIs) {
  const wxImage source = Rows(1000, 700);
  const int dw = 1429, dh = 1000;
  for (const auto& [dpi, every] : {std::pair{300, 4}, std::pair{600, 8}}) {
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

// The few pixels a PDF keeps are never what it shows: a translucent drawing
// over the picture is written as it is, over the JPEG, and nothing of the
// page is rasterised into an image of its own.
TEST_F(PrinterPicture, APdfShowsOnlyTheJpegUnderATranslucentDrawing) {
  StretchingPrintout printout{wxBitmap(Rows(400, 300)), wxSize(1200, 900)};
  printout.m_veiled = true;
  wxPrintData data;
  const wxString pdf = m_dir + "/veiled.pdf";
  ASSERT_TRUE(PrintToPdf(printout, data, pdf, 600));
  std::ifstream in(pdf.ToStdString(), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int images = 0;
  for (std::size_t at = text.find("/Subtype /Image"); at != std::string::npos;
       at = text.find("/Subtype /Image", at + 1)) {
    ++images;
    const std::size_t open = text.rfind("<<", at), end = text.find(">>", at);
    ASSERT_TRUE(open != std::string::npos && end != std::string::npos);
    const std::string dictionary = text.substr(open, end - open);
    EXPECT_NE(dictionary.find("/DCTDecode"), std::string::npos) << dictionary;
    EXPECT_NE(dictionary.find("/Width 1200"), std::string::npos) << dictionary;
  }
  EXPECT_EQ(images, 1);
  // The veil is in the document as the translucency it is.
  EXPECT_NE(text.find("/ca 0.5"), std::string::npos);
}

}  // namespace
}  // namespace zdtest
