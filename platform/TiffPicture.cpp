#include "platform/TiffPicture.h"

#include "platform/PictureThreads.h"

#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Rows that come as 8-bit RGB samples, top row first: read as they are
// stored. Everything else (alpha included, which libtiff premultiplies as
// the toolkit shows it) takes libtiff's conversion.
bool PlainRgbRows(TIFF* tiff) {
  std::uint16_t photometric = 0, bits = 0, planar = 0, spp = 0, orientation = 0;
  if (TIFFIsTiled(tiff) || !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) ||
      photometric != PHOTOMETRIC_RGB)
    return false;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
  return bits == 8 && spp == 3 && planar == PLANARCONFIG_CONTIG &&
         orientation == ORIENTATION_TOPLEFT;
}

bool ReadPlainRows(TIFF* tiff, wxImage& image) {
  const int w = image.GetWidth(), h = image.GetHeight();
  if (std::size_t(TIFFScanlineSize(tiff)) != std::size_t(w) * 3) return false;
  for (int y = 0; y < h; ++y)
    if (TIFFReadScanline(tiff, image.GetData() + std::size_t(y) * w * 3, std::uint32_t(y), 0) < 0)
      return false;
  return true;
}

// The other threads' libtiff messages: a failure fails the picture, which
// the caller reports once; the toolkit's log belongs to the main thread.
int QuietMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

std::unique_ptr<TIFF, TiffCloser> OpenQuietly(const wxString& path) {
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                       TIFFOpenOptionsFree);
  if (!options) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), QuietMessage, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), QuietMessage, nullptr);
  return std::unique_ptr<TIFF, TiffCloser>(TIFFOpenExt(path.fn_str(), "r", options.get()));
}

// Strips are compressed apart: each thread decodes a run of them straight
// into their rows of the image, through a libtiff handle of its own.
bool ReadPlainStrips(const wxString& path, TIFF* tiff, wxImage& image) {
  const std::size_t w = std::size_t(image.GetWidth()), h = std::size_t(image.GetHeight());
  const std::size_t rowBytes = w * 3;
  std::uint32_t perStrip = 0;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &perStrip);
  const std::size_t strips = TIFFNumberOfStrips(tiff);
  if (std::size_t(TIFFScanlineSize(tiff)) != rowBytes || perStrip == 0 || strips < 2 ||
      strips != (h + perStrip - 1) / perStrip)
    return ReadPlainRows(tiff, image);
  unsigned char* data = image.GetData();
  std::atomic<bool> ok{true};
  ForEachPicturePart(strips, 1, [&](std::size_t begin, std::size_t end) {
    std::unique_ptr<TIFF, TiffCloser> own;
    TIFF* reader = tiff;
    if (begin > 0) {
      own = OpenQuietly(path);
      reader = own.get();
    }
    for (std::size_t strip = begin; ok && reader && strip < end; ++strip) {
      const std::size_t first = strip * perStrip;
      const std::size_t bytes = std::min<std::size_t>(perStrip, h - first) * rowBytes;
      if (TIFFReadEncodedStrip(reader, std::uint32_t(strip), data + first * rowBytes,
                               tmsize_t(bytes)) != tmsize_t(bytes))
        ok = false;
    }
    if (!reader) ok = false;
  });
  return ok;
}

// libtiff's conversion to 8-bit RGBA, a band of whole strips or tiles at a
// time, so that no strip is decoded twice.
bool ReadConvertedRows(TIFF* tiff, wxImage& image) {
  char message[1024] = "";
  TIFFRGBAImage rgba;
  if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&rgba, tiff, 0, message)) return false;
  const int w = image.GetWidth(), h = image.GetHeight();
  rgba.req_orientation = ORIENTATION_TOPLEFT;
  std::uint32_t unit = 0;
  if (!TIFFGetField(tiff, TIFFIsTiled(tiff) ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &unit) ||
      unit == 0)
    unit = std::uint32_t(h);
  const std::uint32_t band =
      std::min<std::uint32_t>(std::uint32_t(h), unit * ((64 + unit - 1) / unit));
  std::vector<std::uint32_t> raster(std::size_t(w) * band);
  const bool alpha = rgba.alpha != 0;
  if (alpha) image.SetAlpha();
  bool ok = true;
  for (std::uint32_t y = 0; ok && y < std::uint32_t(h); y += band) {
    const std::uint32_t rows = std::min<std::uint32_t>(band, std::uint32_t(h) - y);
    rgba.row_offset = int(y);
    rgba.col_offset = 0;
    ok = TIFFRGBAImageGet(&rgba, raster.data(), std::uint32_t(w), rows) != 0;
    unsigned char* rgb = image.GetData() + std::size_t(y) * w * 3;
    unsigned char* a = alpha ? image.GetAlpha() + std::size_t(y) * w : nullptr;
    for (std::size_t i = 0; i < std::size_t(w) * rows; ++i) {
      const std::uint32_t p = raster[i];
      *rgb++ = static_cast<unsigned char>(TIFFGetR(p));
      *rgb++ = static_cast<unsigned char>(TIFFGetG(p));
      *rgb++ = static_cast<unsigned char>(TIFFGetB(p));
      if (a) *a++ = static_cast<unsigned char>(TIFFGetA(p));
    }
  }
  TIFFRGBAImageEnd(&rgba);
  return ok;
}

}  // namespace

bool ReadTiffPicture(const wxString& path, wxImage& image) {
  std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(path.fn_str(), "r"));
  if (!tiff) return false;
  std::uint32_t w = 0, h = 0;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &w) ||
      !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &h) || w == 0 || h == 0 || w > 1u << 15 ||
      h > 1u << 15)
    return false;
  if (!image.Create(int(w), int(h), false)) return false;
  const bool read = PlainRgbRows(tiff.get()) ? ReadPlainStrips(path, tiff.get(), image)
                                             : ReadConvertedRows(tiff.get(), image);
  if (!read) {
    image.Destroy();
    return false;
  }
  image.SetType(wxBITMAP_TYPE_TIFF);
  return true;
}
