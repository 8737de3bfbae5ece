// TIFF files that libtiff itself writes from the fuzzer's bytes, so that
// every input has a directory libtiff accepts and reaches the program's TIFF
// reader instead of stopping at the header: the picture's size, its kind of
// samples, layout, orientation, compression and rows per strip (the format's
// extremes among them) come from the first bytes, and the rest become either
// the samples, which libtiff compresses, or the compressed bytes of every
// strip or tile as they stand. The program reads each file as a background or
// an image gets it; a file of sound samples must come out as the toolkit's
// own reader shows it.
#include "objects/PictureFile.h"

#include "fuzz/FuzzFolder.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <tiffio.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct SampleKind {
  std::uint16_t photometric, samples, bits;
  std::uint16_t extra;  // the first extra sample's meaning, when there is one
};

constexpr std::uint16_t kNoExtra = 0xFFFF;

constexpr SampleKind kKinds[] = {
    {PHOTOMETRIC_MINISBLACK, 1, 1, kNoExtra},
    {PHOTOMETRIC_MINISBLACK, 1, 2, kNoExtra},
    {PHOTOMETRIC_MINISBLACK, 1, 4, kNoExtra},
    {PHOTOMETRIC_MINISBLACK, 1, 8, kNoExtra},
    {PHOTOMETRIC_MINISBLACK, 1, 16, kNoExtra},
    {PHOTOMETRIC_MINISWHITE, 1, 1, kNoExtra},
    {PHOTOMETRIC_MINISWHITE, 1, 8, kNoExtra},
    {PHOTOMETRIC_MINISBLACK, 2, 8, EXTRASAMPLE_UNASSALPHA},
    {PHOTOMETRIC_RGB, 3, 8, kNoExtra},
    {PHOTOMETRIC_RGB, 3, 16, kNoExtra},
    {PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA},
    {PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_ASSOCALPHA},
    {PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNSPECIFIED},
    {PHOTOMETRIC_RGB, 5, 8, EXTRASAMPLE_UNASSALPHA},
    {PHOTOMETRIC_PALETTE, 1, 1, kNoExtra},
    {PHOTOMETRIC_PALETTE, 1, 2, kNoExtra},
    {PHOTOMETRIC_PALETTE, 1, 4, kNoExtra},
    {PHOTOMETRIC_PALETTE, 1, 8, kNoExtra},
    {PHOTOMETRIC_SEPARATED, 4, 8, kNoExtra},
    {PHOTOMETRIC_SEPARATED, 4, 16, kNoExtra},
    {PHOTOMETRIC_YCBCR, 3, 8, kNoExtra},
    {PHOTOMETRIC_CIELAB, 3, 8, kNoExtra},
};

constexpr std::uint16_t kCompressions[] = {
    COMPRESSION_NONE,   COMPRESSION_LZW,      COMPRESSION_ADOBE_DEFLATE, COMPRESSION_PACKBITS,
    COMPRESSION_JPEG,   COMPRESSION_CCITTRLE, COMPRESSION_CCITTFAX3,     COMPRESSION_CCITTFAX4,
    COMPRESSION_LZMA,   COMPRESSION_ZSTD,     COMPRESSION_WEBP,          COMPRESSION_JBIG,
    COMPRESSION_LERC,   COMPRESSION_NEXT,     COMPRESSION_THUNDERSCAN,   COMPRESSION_PIXARLOG,
    COMPRESSION_SGILOG,
};

constexpr std::uint16_t kEncoders[] = {
    COMPRESSION_NONE, COMPRESSION_LZW,      COMPRESSION_ADOBE_DEFLATE, COMPRESSION_PACKBITS,
    COMPRESSION_JPEG, COMPRESSION_CCITTRLE, COMPRESSION_CCITTFAX3,     COMPRESSION_CCITTFAX4,
    COMPRESSION_LZMA, COMPRESSION_ZSTD,     COMPRESSION_WEBP,
};

// Rows per strip, besides any the bytes name: the extremes a writer may put
// in the file, 2^32 - 1 (the format's default) among them, and the picture's
// own height and its neighbours (filled in per file).
constexpr std::uint32_t kRowsPerStrip[] = {1, 2, 3,          8,          16,         64,        0,
                                           0, 0, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};

int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* OpenForWriting(const std::string& path) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
  TIFF* tiff = TIFFOpenExt(path.c_str(), "w", options);
  TIFFOpenOptionsFree(options);
  return tiff;
}

// Writes the file the bytes describe; false when libtiff takes no such file
// (a codec that is not built in, or one that refuses these samples).
// `sound` tells whether the blocks hold samples libtiff compressed itself,
// `comparable` whether the toolkit reads such a file through libtiff's
// conversion too: it reads pictures of two samples its own way, row by row
// as stored, whatever their orientation.
bool WriteTiff(FuzzedDataProvider& in, const std::string& path, bool& sound, bool& comparable) {
  const SampleKind kind = in.PickValueInArray(kKinds);
  const std::uint16_t compression = in.PickValueInArray(kCompressions);
  if (!TIFFIsCODECConfigured(compression)) return false;
  const std::uint32_t w = in.ConsumeIntegralInRange<std::uint32_t>(1, 300);
  const std::uint32_t h = in.ConsumeIntegralInRange<std::uint32_t>(1, 300);
  const bool planes = kind.samples > 1 && in.ConsumeBool();
  const bool tiled = in.ConsumeBool();
  const std::uint16_t orientation = in.ConsumeIntegralInRange<std::uint16_t>(1, 8);
  std::uint32_t rowsPerStrip = in.PickValueInArray(kRowsPerStrip);
  if (rowsPerStrip == 0)
    rowsPerStrip = std::max<std::uint32_t>(1, h + in.ConsumeIntegralInRange<int>(-1, 1));
  if (in.ConsumeBool())
    rowsPerStrip = std::max<std::uint32_t>(1, in.ConsumeIntegral<std::uint32_t>());
  const std::uint32_t tileW = 16 * in.ConsumeIntegralInRange<std::uint32_t>(1, 4);
  const std::uint32_t tileH = 16 * in.ConsumeIntegralInRange<std::uint32_t>(1, 4);
  const std::uint16_t predictor = in.ConsumeIntegralInRange<std::uint16_t>(1, 2);
  // Samples that libtiff compresses itself, with the codecs whose writers
  // are fit for any samples; the other codecs get raw blocks only.
  sound = in.ConsumeBool() &&
          std::find(std::begin(kEncoders), std::end(kEncoders), compression) != std::end(kEncoders);

  comparable = sound && (kind.samples != 2 || planes);

  TIFF* tiff = OpenForWriting(path);
  if (!tiff) return false;
  bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, w) &&
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, h) &&
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.samples) &&
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.bits) &&
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric) &&
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG,
                         planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG) &&
            TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation) &&
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
  if (ok && kind.extra != kNoExtra) {
    std::vector<std::uint16_t> extra(
        kind.samples - (kind.photometric == PHOTOMETRIC_MINISBLACK ? 1 : 3),
        EXTRASAMPLE_UNSPECIFIED);
    extra[0] = kind.extra;
    ok = TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, std::uint16_t(extra.size()), extra.data());
  }
  if (ok && kind.photometric == PHOTOMETRIC_PALETTE) {
    std::vector<std::uint16_t> map[3];
    for (auto& m : map) {
      m.resize(std::size_t(1) << kind.bits);
      for (auto& v : m) v = in.ConsumeIntegral<std::uint16_t>();
    }
    ok = TIFFSetField(tiff, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
  }
  if (ok && compression == COMPRESSION_JPEG && kind.photometric == PHOTOMETRIC_YCBCR)
    ok = TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  if (ok && (compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE))
    ok = TIFFSetField(tiff, TIFFTAG_PREDICTOR, predictor);
  if (ok && tiled)
    ok = TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tileW) &&
         TIFFSetField(tiff, TIFFTAG_TILELENGTH, tileH);
  else if (ok)
    ok = TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);

  // The rest of the bytes, over and over, fill every block.
  const std::vector<std::uint8_t> rest = in.ConsumeRemainingBytes<std::uint8_t>();
  auto fill = [&](std::vector<std::uint8_t>& block) {
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = rest.empty() ? 0 : rest[i % rest.size()];
  };
  const std::uint32_t blocks =
      ok ? (tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff)) : 0;
  const tmsize_t blockSize = ok ? (tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff)) : 0;
  ok = ok && blocks > 0 && blockSize > 0 && blockSize <= (tmsize_t(1) << 26);
  for (std::uint32_t b = 0; ok && b < blocks; ++b) {
    if (sound) {
      // The last strip of each plane holds only the rows that are left.
      tmsize_t size = blockSize;
      if (!tiled) {
        const std::uint32_t perPlane = TIFFNumberOfStrips(tiff) / (planes ? kind.samples : 1);
        const std::uint64_t first = std::uint64_t(b % perPlane) * rowsPerStrip;
        size =
            TIFFVStripSize(tiff, std::uint32_t(std::min<std::uint64_t>(rowsPerStrip, h - first)));
      }
      std::vector<std::uint8_t> block(static_cast<std::size_t>(size));
      fill(block);
      ok = (tiled ? TIFFWriteEncodedTile(tiff, b, block.data(), size)
                  : TIFFWriteEncodedStrip(tiff, b, block.data(), size)) >= 0;
    } else {
      // Blocks of differing lengths, so that some end before their rows do.
      std::vector<std::uint8_t> block(1 + (rest.empty() ? 0 : rest[b % rest.size()]) * 4);
      fill(block);
      ok = (tiled ? TIFFWriteRawTile(tiff, b, block.data(), tmsize_t(block.size()))
                  : TIFFWriteRawStrip(tiff, b, block.data(), tmsize_t(block.size()))) >= 0;
    }
  }
  TIFFClose(tiff);
  return ok;
}

[[noreturn]] void Differs(const char* what) {
  std::fprintf(stderr, "the program's picture differs from the toolkit's: %s\n", what);
  std::abort();
}

// A sound file: the program shows what the toolkit's reader shows.
void ExpectTheToolkitsPicture(const std::string& path, const LoadedPicture& ours) {
  wxImage toolkit;
  if (!toolkit.LoadFile(path, wxBITMAP_TYPE_TIFF)) return;
  if (ours.status != PictureStatus::Ok) Differs("refused");
  if (toolkit.HasAlpha()) toolkit.ConvertAlphaToMask();
  if (ours.image.GetSize() != toolkit.GetSize()) Differs("size");
  if (ours.image.HasMask() != toolkit.HasMask()) Differs("mask");
  const std::size_t bytes = std::size_t(toolkit.GetWidth()) * toolkit.GetHeight() * 3;
  if (std::memcmp(ours.image.GetData(), toolkit.GetData(), bytes) != 0) Differs("pixels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static const bool handlers = (wxInitAllImageHandlers(), true);
  (void)handlers;
  const std::string& folder = FuzzFolder("zd-fuzz-tiff");
  if (folder.empty()) return 0;
  const std::string path = folder + "/input.tif";
  wxLogNull quiet;
  FuzzedDataProvider in(data, size);
  bool sound = false, comparable = false;
  if (WriteTiff(in, path, sound, comparable)) {
    const LoadedPicture ours = LoadPictureFile(path);
    if (comparable) ExpectTheToolkitsPicture(path, ours);
  }
  std::remove(path.c_str());
  return 0;
}
