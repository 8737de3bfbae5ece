#include "platform/TiffPicture.h"

#include "platform/PictureThreads.h"

#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Rows a band of the converted path holds at least: the band's buffers stay
// small beside the picture.
constexpr std::uint64_t kBandRows = 64;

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

// Reads row y into row, which is blank beforehand: what a damaged strip
// cannot give stays blank, as libtiff leaves it. False when the row is not
// all there.
bool ReadRow(TIFF* tiff, std::uint32_t y, unsigned char* row) {
  return TIFFReadScanline(tiff, row, y, 0) >= 0;
}

bool ReadPlainRows(TIFF* tiff, wxImage& image) {
  const int w = image.GetWidth(), h = image.GetHeight();
  const std::size_t rowBytes = std::size_t(w) * 3;
  if (std::size_t(TIFFScanlineSize(tiff)) != rowBytes) return false;
  bool any = false;
  for (int y = 0; y < h; ++y)
    any = ReadRow(tiff, std::uint32_t(y), image.GetData() + std::size_t(y) * rowBytes) || any;
  return any;
}

// The other threads' libtiff messages: a failure fails the picture, which
// the caller reports once; the toolkit's log belongs to the main thread.
int QuietMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

std::unique_ptr<TIFF, TiffCloser> OpenQuietly(const char* name) {
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                       TIFFOpenOptionsFree);
  if (!options) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), QuietMessage, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), QuietMessage, nullptr);
  return std::unique_ptr<TIFF, TiffCloser>(TIFFOpenExt(name, "r", options.get()));
}

// Strips are compressed apart: each thread decodes a run of them straight
// into their rows of the image, through a libtiff handle of its own on the
// file named `name` (converted once, by the caller: a string's conversion is
// not for several threads at once).
bool ReadPlainStrips(const std::string& name, TIFF* tiff, wxImage& image) {
  const std::size_t w = std::size_t(image.GetWidth()), h = std::size_t(image.GetHeight());
  const std::size_t rowBytes = w * 3;
  std::uint32_t perStrip = 0;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &perStrip);
  const std::size_t strips = TIFFNumberOfStrips(tiff);
  if (std::size_t(TIFFScanlineSize(tiff)) != rowBytes || perStrip == 0 || strips < 2 ||
      strips != (h + perStrip - 1) / perStrip)
    return ReadPlainRows(tiff, image);
  unsigned char* data = image.GetData();
  std::atomic<bool> opened{true}, any{false};
  ForEachPicturePart(strips, 1, [&](std::size_t begin, std::size_t end) {
    std::unique_ptr<TIFF, TiffCloser> own;
    TIFF* reader = tiff;
    if (begin > 0) {
      own = OpenQuietly(name.c_str());
      reader = own.get();
    }
    if (!reader) {
      opened = false;
      return;
    }
    for (std::size_t strip = begin; strip < end; ++strip) {
      unsigned char* rows = data + strip * perStrip * rowBytes;
      const std::size_t bytes = std::min<std::size_t>(perStrip, h - strip * perStrip) * rowBytes;
      // A damaged strip shows what libtiff decodes of it; the rest of its
      // rows stays blank.
      if (TIFFReadEncodedStrip(reader, std::uint32_t(strip), rows, tmsize_t(bytes)) ==
          tmsize_t(bytes))
        any = true;
    }
  });
  return opened && any;
}

// How libtiff's conversion turns a picture stored in `orientation` top row
// first, left column first, as its own reading does: the orientations that
// swap rows and columns are read as their unswapped kin.
struct Flips {
  bool rows, columns;
};

Flips FlipsOf(std::uint16_t orientation) {
  switch (orientation) {
    case ORIENTATION_TOPRIGHT:
    case ORIENTATION_RIGHTTOP:
      return {false, true};
    case ORIENTATION_BOTRIGHT:
    case ORIENTATION_RIGHTBOT:
      return {true, true};
    case ORIENTATION_BOTLEFT:
    case ORIENTATION_LEFTBOT:
      return {true, false};
    default:
      return {false, false};
  }
}

// The image's pixels from libtiff's 8-bit ABGR: rows of w pixels, the first
// for image row y, the next ones below it, or above it when `upwards`.
void PutRows(const std::uint32_t* raster, int w, int rows, int y, bool upwards, bool mirrored,
             wxImage& image) {
  for (int i = 0; i < rows; ++i) {
    const std::size_t at = std::size_t(upwards ? y - i : y + i) * std::size_t(w);
    unsigned char* rgb = image.GetData() + at * 3;
    unsigned char* a = image.HasAlpha() ? image.GetAlpha() + at : nullptr;
    const std::uint32_t* line = raster + std::size_t(i) * std::size_t(w);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = line[mirrored ? w - 1 - x : x];
      *rgb++ = static_cast<unsigned char>(TIFFGetR(p));
      *rgb++ = static_cast<unsigned char>(TIFFGetG(p));
      *rgb++ = static_cast<unsigned char>(TIFFGetB(p));
      if (a) *a++ = static_cast<unsigned char>(TIFFGetA(p));
    }
  }
}

// Whether the rows of the file can be read one by one and handed to
// libtiff's conversion of the whole sample rows of its strips: strips whose
// samples lie together, each row a whole number of pixels (not subsampled
// YCbCr, nor the codecs that give other sample rows than stored).
bool ConvertsRowByRow(TIFF* tiff, const TIFFRGBAImage& rgba) {
  std::uint16_t compression = 0;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  if (TIFFIsTiled(tiff) || !rgba.isContig || compression == COMPRESSION_OJPEG) return false;
  switch (rgba.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_PALETTE:
    case PHOTOMETRIC_SEPARATED:
      return true;
    default:
      return false;
  }
}

// Rows read one by one, a band at a time, and converted by libtiff's own
// routine for the kind of samples: a strip of any length is decoded once,
// and no more than a band of it is held.
bool ReadRowsConverted(TIFF* tiff, TIFFRGBAImage& rgba, wxImage& image) {
  const int w = image.GetWidth(), h = image.GetHeight();
  const tmsize_t scanline = TIFFScanlineSize(tiff);
  if (scanline <= 0) return false;
  const int band = int(std::min<std::uint64_t>(kBandRows, std::uint64_t(h)));
  std::vector<unsigned char> samples(std::size_t(scanline) * std::size_t(band));
  std::vector<std::uint32_t> raster(std::size_t(w) * std::size_t(band));
  const Flips flips = FlipsOf(rgba.orientation);
  bool any = false;
  for (int y = 0; y < h; y += band) {
    const int rows = std::min(band, h - y);
    std::fill(samples.begin(), samples.end(), 0);
    for (int i = 0; i < rows; ++i)
      any = ReadRow(tiff, std::uint32_t(y + i), samples.data() + std::size_t(i) * scanline) || any;
    (*rgba.put.contig)(&rgba, raster.data(), 0, std::uint32_t(y), std::uint32_t(w),
                       std::uint32_t(rows), 0, 0, samples.data());
    PutRows(raster.data(), w, rows, flips.rows ? h - 1 - y : y, flips.rows, flips.columns, image);
  }
  return any;
}

// libtiff's whole conversion, a band of whole strips or tiles at a time, so
// that no strip is decoded twice.
bool ReadBandsConverted(TIFF* tiff, TIFFRGBAImage& rgba, wxImage& image) {
  const int w = image.GetWidth(), h = image.GetHeight();
  rgba.req_orientation = ORIENTATION_TOPLEFT;
  std::uint32_t unit = 0;
  if (!TIFFGetField(tiff, TIFFIsTiled(tiff) ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &unit) ||
      unit == 0)
    unit = std::uint32_t(h);
  // In 64 bits: a strip may be the format's 2^32 - 1 rows long.
  const std::uint64_t whole = (kBandRows + unit - 1) / unit * std::uint64_t(unit);
  const int band = int(std::min<std::uint64_t>(std::uint64_t(h), whole));
  std::vector<std::uint32_t> raster(std::size_t(w) * std::size_t(band));
  // libtiff turns the band's rows over within the band: a picture stored
  // bottom row first has the file's first band at the image's foot.
  const bool upsideDown = FlipsOf(rgba.orientation).rows;
  bool ok = true;
  for (int y = 0; ok && y < h; y += band) {
    const int rows = std::min(band, h - y);
    rgba.row_offset = y;
    rgba.col_offset = 0;
    ok = TIFFRGBAImageGet(&rgba, raster.data(), std::uint32_t(w), std::uint32_t(rows)) != 0;
    PutRows(raster.data(), w, rows, upsideDown ? h - y - rows : y, false, false, image);
  }
  return ok;
}

// Whether the picture has an alpha channel, by the toolkit's rule: libtiff's
// conversion also takes the fourth plane of a CMYK picture in planes for
// one, which the toolkit leaves out.
bool HasAlpha(TIFF* tiff) {
  std::uint16_t samples = 0, photometric = 0, extras = 0;
  const std::uint16_t* meanings = nullptr;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extras, &meanings);
  if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric)) photometric = PHOTOMETRIC_MINISWHITE;
  if (extras >= 1 && meanings)
    return meanings[0] == EXTRASAMPLE_UNSPECIFIED || meanings[0] == EXTRASAMPLE_ASSOCALPHA ||
           meanings[0] == EXTRASAMPLE_UNASSALPHA;
  return extras == 0 && samples == 4 && photometric == PHOTOMETRIC_RGB;
}

bool ReadConverted(TIFF* tiff, wxImage& image) {
  char message[1024] = "";
  TIFFRGBAImage rgba;
  if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&rgba, tiff, 0, message)) return false;
  if (HasAlpha(tiff)) {
    unsigned char* alpha = static_cast<unsigned char*>(
        std::calloc(std::size_t(image.GetWidth()) * std::size_t(image.GetHeight()), 1));
    if (!alpha) {
      TIFFRGBAImageEnd(&rgba);
      return false;
    }
    image.SetAlpha(alpha);
  }
  const bool read = ConvertsRowByRow(tiff, rgba) ? ReadRowsConverted(tiff, rgba, image)
                                                 : ReadBandsConverted(tiff, rgba, image);
  TIFFRGBAImageEnd(&rgba);
  return read;
}

}  // namespace

bool ReadTiffPicture(const wxString& path, wxImage& image) {
  const std::string name(path.fn_str());
  std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(name.c_str(), "r"));
  if (!tiff) return false;
  std::uint32_t w = 0, h = 0;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &w) ||
      !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &h) || w == 0 || h == 0 || w > 1u << 15 ||
      h > 1u << 15)
    return false;
  // Zeroed, without touching pages the system gives zeroed: a decoder may
  // report a row read and leave part of it as it was.
  unsigned char* pixels = static_cast<unsigned char*>(std::calloc(std::size_t(w) * h, 3));
  if (!pixels) return false;
  image.SetData(pixels, int(w), int(h));
  const bool read = PlainRgbRows(tiff.get()) ? ReadPlainStrips(name, tiff.get(), image)
                                             : ReadConverted(tiff.get(), image);
  if (!read) {
    image.Destroy();
    return false;
  }
  image.SetType(wxBITMAP_TYPE_TIFF);
  return true;
}
