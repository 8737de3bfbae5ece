#include "objects/PictureFile.h"

#include "label/LabelFileFormat.h"
#include "platform/ImageBitmap.h"
#include "platform/PictureThreads.h"
#include "platform/RegularFile.h"
#include "platform/TiffPicture.h"
#include "widgets/BitmapHelpers.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

const char kBadPictureMessage[] = "Invalid Graphic File Format!\nCould not load image file!";
const char kBadSourceMessage[] = "Invalid Image Type!\nCould not load image!";
const char kFileErrorCaption[] = "File Error";

wxString TooLargePictureMessage() {
  return wxString::Format(
      "Picture Too Large!\nA picture may have at most %d pixels on a side and %d million "
      "pixels in all (the frames of an animation count together).\nCould not load image file!",
      kMaxPictureSide, static_cast<int>(kMaxPicturePixels / 1000000));
}

wxString PictureExtension(const wxString& path) {
  int dot = path.Find('.', true);
  wxString ext = dot == wxNOT_FOUND ? path : path.Mid(dot + 1);
  return ext.Lower();
}

wxBitmapType PictureTypeForExtension(const wxString& extension) {
  static const struct {
    const char* extension;
    wxBitmapType type;
  } kTypes[] = {
      {"bmp", wxBITMAP_TYPE_BMP},   {"gif", wxBITMAP_TYPE_GIF},   {"png", wxBITMAP_TYPE_PNG},
      {"jpg", wxBITMAP_TYPE_JPEG},  {"jpeg", wxBITMAP_TYPE_JPEG}, {"tif", wxBITMAP_TYPE_TIFF},
      {"tiff", wxBITMAP_TYPE_TIFF},
  };
  for (const auto& row : kTypes)
    if (extension == row.extension) return row.type;
  return wxBITMAP_TYPE_INVALID;
}

bool MemoryPictureBytes::Read(std::uint64_t offset, void* buffer, std::size_t count) const {
  if (offset > m_size || count > m_size - offset) return false;
  std::memcpy(buffer, m_data + offset, count);
  return true;
}

namespace {

// Reads small values at arbitrary offsets through a window of the file, so
// that scanning a JPEG's entropy-coded data byte by byte stays cheap.
class Reader {
 public:
  explicit Reader(const PictureBytes& bytes) : m_bytes(bytes), m_size(bytes.Size()) {}

  std::uint64_t Size() const { return m_size; }

  bool U8(std::uint64_t at, unsigned& v) {
    if (at >= m_size) return false;
    if (at < m_start || at >= m_start + m_window.size()) {
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, m_size - at));
      m_window.resize(n);
      if (!m_bytes.Read(at, m_window.data(), n)) {
        m_window.clear();
        return false;
      }
      m_start = at;
    }
    v = m_window[static_cast<std::size_t>(at - m_start)];
    return true;
  }
  bool U16(std::uint64_t at, bool bigEndian, unsigned& v) {
    unsigned a, b;
    if (!U8(at, a) || !U8(at + 1, b)) return false;
    v = bigEndian ? (a << 8 | b) : (b << 8 | a);
    return true;
  }
  bool U32(std::uint64_t at, bool bigEndian, std::uint32_t& v) {
    unsigned a, b;
    if (!U16(at, bigEndian, a) || !U16(at + 2, bigEndian, b)) return false;
    v = bigEndian ? (std::uint32_t(a) << 16 | b) : (std::uint32_t(b) << 16 | a);
    return true;
  }
  bool Matches(std::uint64_t at, const char* magic, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      unsigned v;
      if (!U8(at + i, v) || v != static_cast<unsigned char>(magic[i])) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kWindow = 64 * 1024;
  const PictureBytes& m_bytes;
  std::uint64_t m_size;
  std::uint64_t m_start = 0;
  std::vector<unsigned char> m_window;
};

std::uint64_t Area(std::uint64_t w, std::uint64_t h) { return w * h; }

PictureProbe Broken() { return PictureProbe(); }

PictureProbe Probed(wxBitmapType type, unsigned w, unsigned h, std::uint64_t pixels,
                    bool complete) {
  PictureProbe p;
  p.type = type;
  p.size = wxSize(static_cast<int>(w), static_cast<int>(h));
  p.pixels = pixels;
  p.complete = complete;
  return p;
}

// Picture sizes beyond this are certainly far over the pixel limit; keeping
// them out keeps wxSize's ints from overflowing.
constexpr std::uint32_t kMaxSide = 1u << 30;

// The toolkit's BMP reader trusts the file: it reads the header as the
// 40-byte Windows one whatever its size, looks colours up in the palette
// without checking the index, and follows run-length codes wherever they
// lead, writing past its picture's buffer. So the pixel data it would read is
// walked here first, in its own terms (where it puts each pixel), as well as
// in the format's (no run past its row, no move past the picture).
struct BmpLayout {
  std::int64_t width = 0, height = 0;  // height > 0
  unsigned bpp = 0;
  std::uint32_t compression = 0;
  std::uint64_t data = 0;     // where the reader takes the pixels from
  std::uint32_t colours = 0;  // palette entries; 0 without a palette
};

constexpr std::uint32_t kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3;

// Every index of the uncompressed rows names a palette entry.
bool BmpIndicesInPalette(Reader& r, const BmpLayout& bmp) {
  if (bmp.bpp > 8 || bmp.colours >= (1u << bmp.bpp)) return true;
  const std::uint64_t row = (std::uint64_t(bmp.width) * bmp.bpp + 31) / 32 * 4;
  const unsigned mask = (1u << bmp.bpp) - 1;
  for (std::int64_t y = 0; y < bmp.height; ++y) {
    const std::uint64_t start = bmp.data + row * std::uint64_t(y);
    for (std::int64_t x = 0; x < bmp.width; ++x) {
      const std::uint64_t bit = std::uint64_t(x) * bmp.bpp;
      unsigned byte;
      if (!r.U8(start + bit / 8, byte)) return false;
      const unsigned index = byte >> (8 - bmp.bpp - bit % 8) & mask;
      if (index >= bmp.colours) return false;
    }
  }
  return true;
}

// Walks run-length data as the toolkit's reader does (its row and column,
// including its quirks: an end of line does not move a full row on, and a
// delta moves an RLE8 picture's row the wrong way), and as the format
// means it. False when either would put a pixel outside the picture or look
// up a colour outside the palette, or when the data ends before the picture.
bool BmpRunsInside(Reader& r, const BmpLayout& bmp) {
  const bool rle4 = bmp.compression == kBmpRle4;
  const std::int64_t w = bmp.width, h = bmp.height;
  std::uint64_t pos = bmp.data;
  std::int64_t fx = 0, fy = 0;  // the format's position
  auto byte = [&](unsigned& v) { return r.U8(pos++, v); };
  // n pixels from the reader's (column, row) and the format's position on.
  auto pixels = [&](std::int64_t column, std::int64_t row, std::int64_t n) {
    const bool reader = row >= 0 && row < h && column + n <= w;
    const bool format = fy < h && fx + n <= w;
    fx += n;
    return reader && format;
  };
  auto colour = [&](unsigned index) { return index < bmp.colours; };
  for (std::int64_t row = 0; row < h; ++row) {
    for (std::int64_t column = 0; column < w;) {
      unsigned first, second;
      if (!byte(first) || !byte(second)) return false;
      if (first > 0) {  // a run of one colour (two alternating in RLE4)
        const std::int64_t n = std::min<std::int64_t>(first, w - column);
        if (!pixels(column, row, first) ||
            !(rle4 ? colour(second >> 4) && (n < 2 || colour(second & 15)) : colour(second)))
          return false;
        column += n;
      } else if (second == 0) {  // end of line
        column = w;
        --row;
        fx = 0;
        if (++fy > h) return false;
      } else if (second == 1) {  // end of picture
        return true;
      } else if (second == 2) {  // delta
        unsigned dx, dy;
        if (!byte(dx) || !byte(dy)) return false;
        column += dx;
        row += rle4 ? dy : -std::int64_t(dy);
        fx += dx;
        fy += dy;
        if (fx > w || fy >= h) return false;
      } else {  // absolute: `second` indices, padded to a whole word
        if (!pixels(column, row, second)) return false;
        const unsigned bytes = rle4 ? (second + 1) / 2 : second;
        for (unsigned k = 0; k < bytes; ++k) {
          unsigned v;
          if (!byte(v)) return false;
          const bool low = !rle4 || 2 * k + 1 < second;
          if (!(rle4 ? colour(v >> 4) && (!low || colour(v & 15)) : colour(v))) return false;
        }
        pos += bytes % 2;
        column += second;
      }
    }
  }
  return true;
}

PictureProbe ProbeBmp(Reader& r) {
  std::uint32_t offBits, headerSize;
  if (!r.U32(10, false, offBits) || !r.U32(14, false, headerSize)) return Broken();
  // The reader takes every header for the 40-byte one: an older 12-byte
  // header would be read as another picture.
  if (headerSize < 40 || headerSize > 124) return Broken();
  std::uint32_t w32, h32, colours;
  unsigned bpp;
  BmpLayout bmp;
  if (!r.U32(18, false, w32) || !r.U32(22, false, h32) || !r.U16(28, false, bpp) ||
      !r.U32(30, false, bmp.compression) || !r.U32(46, false, colours))
    return Broken();
  std::int64_t w = static_cast<std::int32_t>(w32);
  std::int64_t h = static_cast<std::int32_t>(h32);
  if (h < 0) h = -h;  // rows stored top to bottom
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return Broken();
  bmp.width = w;
  bmp.height = h;
  bmp.bpp = bpp;
  switch (bmp.compression) {
    case kBmpRgb:
      if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return Broken();
      break;
    case kBmpRle8:
    case kBmpRle4:
      if (bpp != (bmp.compression == kBmpRle8 ? 8u : 4u)) return Broken();
      break;
    case kBmpBitFields:
      if (bpp != 16 && bpp != 32) return Broken();
      break;
    default:
      return Broken();
  }
  // The palette follows the 40 bytes of header (the bit masks in its place
  // for bit fields); the pixels follow it, or start at offBits if later.
  std::uint64_t afterHeader = 54;
  if (bpp <= 8) {
    // The reader makes a palette of as many entries as the header says.
    if (colours > (1u << bpp)) return Broken();
    bmp.colours = colours != 0 ? colours : 1u << bpp;
    afterHeader += 4ull * bmp.colours;
  } else if (bmp.compression == kBmpBitFields) {
    afterHeader += 12;
  }
  bmp.data = std::max<std::uint64_t>(offBits, afterHeader);
  bool complete;
  if (bmp.compression == kBmpRle8 || bmp.compression == kBmpRle4) {
    if (!BmpRunsInside(r, bmp)) return Broken();
    complete = true;
  } else {
    const std::uint64_t row = (std::uint64_t(w) * bpp + 31) / 32 * 4;
    complete = bmp.data + row * std::uint64_t(h) <= r.Size();
    if (complete && !BmpIndicesInPalette(r, bmp)) return Broken();
  }
  return Probed(wxBITMAP_TYPE_BMP, unsigned(w), unsigned(h), Area(w, h), complete);
}

// Skips a chain of GIF data sub-blocks starting at pos; false when it runs
// past the end of the file.
bool SkipGifSubBlocks(Reader& r, std::uint64_t& pos) {
  for (;;) {
    unsigned n;
    if (!r.U8(pos, n)) return false;
    pos += 1 + n;
    if (n == 0) return true;
    if (pos > r.Size()) return false;
  }
}

PictureProbe ProbeGif(Reader& r) {
  unsigned screenW, screenH, flags;
  if (!r.U16(6, false, screenW) || !r.U16(8, false, screenH) || !r.U8(10, flags)) return Broken();
  std::uint64_t pos = 13;
  if (flags & 0x80) pos += 3u << ((flags & 7) + 1);
  unsigned firstW = 0, firstH = 0;
  int frames = 0;
  std::uint64_t largest = Area(screenW, screenH), total = 0;
  bool complete = false;
  for (;;) {
    unsigned block;
    if (!r.U8(pos, block)) {
      // A file that ends between blocks after a whole frame only lacks its
      // trailer; the decoder takes it as it stands.
      complete = frames > 0 && pos == r.Size();
      break;
    }
    if (block == 0x3B) {
      complete = frames > 0;
      break;
    }
    if (block == 0x21) {
      pos += 2;
      if (!SkipGifSubBlocks(r, pos)) break;
    } else if (block == 0x2C) {
      unsigned w, h, imageFlags, codeSize;
      if (!r.U16(pos + 5, false, w) || !r.U16(pos + 7, false, h) || !r.U8(pos + 9, imageFlags))
        break;
      if (w == 0 || h == 0) return Broken();
      if (frames == 0) {
        firstW = w;
        firstH = h;
      }
      ++frames;
      largest = std::max(largest, Area(w, h));
      total += Area(w, h);
      pos += 10;
      if (imageFlags & 0x80) pos += 3u << ((imageFlags & 7) + 1);
      if (!r.U8(pos, codeSize)) break;
      ++pos;
      if (!SkipGifSubBlocks(r, pos)) break;
    } else {
      return Broken();
    }
  }
  if (frames == 0) return Broken();
  return Probed(wxBITMAP_TYPE_GIF, firstW, firstH, std::max(largest, total), complete);
}

PictureProbe ProbePng(Reader& r) {
  std::uint64_t pos = 8;
  std::uint32_t w = 0, h = 0;
  bool sawHeader = false, sawData = false;
  for (;;) {
    std::uint32_t length;
    if (!r.U32(pos, true, length) || length > 0x7FFFFFFFu) break;
    bool header = r.Matches(pos + 4, "IHDR", 4);
    if (!sawHeader) {
      if (!header || length != 13 || !r.U32(pos + 8, true, w) || !r.U32(pos + 12, true, h))
        return Broken();
      sawHeader = true;
    }
    std::uint64_t next = pos + 12 + length;
    if (next > r.Size()) break;
    if (r.Matches(pos + 4, "IDAT", 4)) sawData = true;
    if (r.Matches(pos + 4, "IEND", 4)) {
      if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return Broken();
      return Probed(wxBITMAP_TYPE_PNG, w, h, Area(w, h), sawData);
    }
    pos = next;
  }
  if (!sawHeader || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return Broken();
  return Probed(wxBITMAP_TYPE_PNG, w, h, Area(w, h), false);
}

bool IsJpegFrameMarker(unsigned m) {
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// The toolkit's JPEG reader decodes every scan of a progressive picture
// over the whole picture: a small file of thousands of near-empty scans
// keeps it busy for a minute. Encoders write about ten.
constexpr int kMaxJpegScans = 100;

PictureProbe ProbeJpeg(Reader& r) {
  std::uint64_t pos = 2;
  unsigned w = 0, h = 0;
  int scans = 0;
  bool sawFrame = false, inScan = false;
  for (;;) {
    unsigned b, m;
    if (inScan) {
      // Entropy-coded data: a marker is 0xFF followed by anything but a
      // stuffed zero, a restart marker or another fill byte.
      if (!r.U8(pos, b)) break;
      if (b != 0xFF) {
        ++pos;
        continue;
      }
      if (!r.U8(pos + 1, m)) break;
      if (m == 0x00 || (m >= 0xD0 && m <= 0xD7) || m == 0xFF) {
        pos += (m == 0xFF) ? 1 : 2;
        continue;
      }
      inScan = false;
    } else {
      if (!r.U8(pos, b) || b != 0xFF) break;
      if (!r.U8(pos + 1, m)) break;
      if (m == 0xFF) {
        ++pos;
        continue;
      }
    }
    if (m == 0xD9) {
      if (!sawFrame) return Broken();
      return Probed(wxBITMAP_TYPE_JPEG, w, h, Area(w, h), true);
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
      pos += 2;
      continue;
    }
    unsigned length;
    if (!r.U16(pos + 2, true, length) || length < 2) break;
    if (IsJpegFrameMarker(m)) {
      if (!r.U16(pos + 5, true, h) || !r.U16(pos + 7, true, w)) break;
      if (w == 0 || h == 0) return Broken();
      sawFrame = true;
    }
    if (m == 0xDA) {
      if (!sawFrame || ++scans > kMaxJpegScans) return Broken();
      inScan = true;
    }
    pos += 2 + length;
  }
  if (!sawFrame) return Broken();
  return Probed(wxBITMAP_TYPE_JPEG, w, h, Area(w, h), false);
}

// One array-valued field of a TIFF directory entry.
struct TiffArray {
  unsigned type = 0;
  std::uint32_t count = 0;
  std::uint64_t at = 0;  // where the values are
};

bool TiffValue(Reader& r, bool be, const TiffArray& a, std::uint32_t i, std::uint32_t& v) {
  if (a.type == 3) {
    unsigned s;
    if (!r.U16(a.at + 2ull * i, be, s)) return false;
    v = s;
    return true;
  }
  if (a.type == 4) return r.U32(a.at + 4ull * i, be, v);
  return false;
}

// The directory's tables of strips or tiles lie inside the file, and so does
// at least one of the blocks they name. libtiff reads no block past the
// file's end: a strip that is not all there shows blank, as the toolkit
// shows it, and the rest of the picture as it is.
bool TiffBlocksFound(Reader& r, bool be, const TiffArray& offsets, const TiffArray& counts) {
  if (offsets.count == 0 || offsets.count != counts.count) return false;
  bool inside = false;
  for (std::uint32_t i = 0; i < offsets.count; ++i) {
    std::uint32_t off, n;
    if (!TiffValue(r, be, offsets, i, off) || !TiffValue(r, be, counts, i, n)) return false;
    inside = inside || std::uint64_t(off) + n <= r.Size();
  }
  return inside;
}

PictureProbe ProbeTiff(Reader& r) {
  const bool be = r.Matches(0, "MM", 2);
  std::uint32_t ifd;
  unsigned entries;
  if (!r.U32(4, be, ifd) || !r.U16(ifd, be, entries)) return Broken();
  std::uint32_t w = 0, h = 0;
  TiffArray stripOffsets, stripCounts, tileOffsets, tileCounts;
  for (unsigned i = 0; i < entries; ++i) {
    std::uint64_t e = std::uint64_t(ifd) + 2 + 12ull * i;
    unsigned tag, type;
    std::uint32_t count, value;
    if (!r.U16(e, be, tag) || !r.U16(e + 2, be, type) || !r.U32(e + 4, be, count) ||
        !r.U32(e + 8, be, value))
      return Broken();
    TiffArray a;
    a.type = type;
    a.count = count;
    std::uint64_t bytes = std::uint64_t(count) * (type == 3 ? 2 : 4);
    a.at = bytes <= 4 ? e + 8 : value;
    if (tag == 256 || tag == 257) {
      std::uint32_t v;
      if (count != 1 || !TiffValue(r, be, a, 0, v)) return Broken();
      (tag == 256 ? w : h) = v;
    } else if (tag == 273) {
      stripOffsets = a;
    } else if (tag == 279) {
      stripCounts = a;
    } else if (tag == 324) {
      tileOffsets = a;
    } else if (tag == 325) {
      tileCounts = a;
    }
  }
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return Broken();
  bool complete = TiffBlocksFound(r, be, stripOffsets, stripCounts) ||
                  TiffBlocksFound(r, be, tileOffsets, tileCounts);
  return Probed(wxBITMAP_TYPE_TIFF, w, h, Area(w, h), complete);
}

class FilePictureBytes : public PictureBytes {
 public:
  explicit FilePictureBytes(const wxString& path) : m_file(path, "rb") {
    if (m_file.IsOpened()) {
      wxFileOffset length = m_file.Length();
      m_size = length > 0 ? std::uint64_t(length) : 0;
    }
  }
  bool IsOk() const { return m_file.IsOpened(); }
  std::uint64_t Size() const override { return m_size; }
  bool Read(std::uint64_t offset, void* buffer, std::size_t count) const override {
    if (offset > m_size || count > m_size - offset) return false;
    if (!m_file.Seek(static_cast<wxFileOffset>(offset))) return false;
    return m_file.Read(buffer, count) == count;
  }

 private:
  // wxFFile's reading members are not const; reading does not change what
  // the object stands for.
  mutable wxFFile m_file;
  std::uint64_t m_size = 0;
};

}  // namespace

PictureProbe ProbePicture(const PictureBytes& bytes) {
  Reader r(bytes);
  if (r.Matches(0, "BM", 2)) return ProbeBmp(r);
  if (r.Matches(0, "GIF87a", 6) || r.Matches(0, "GIF89a", 6)) return ProbeGif(r);
  if (r.Matches(0, "\x89PNG\r\n\x1A\n", 8)) return ProbePng(r);
  if (r.Matches(0, "\xFF\xD8\xFF", 3)) return ProbeJpeg(r);
  if (r.Matches(0, "II*\0", 4) || r.Matches(0, "MM\0*", 4)) return ProbeTiff(r);
  return Broken();
}

PictureStatus CheckPicture(const PictureBytes& bytes, wxBitmapType expected) {
  PictureProbe probe = ProbePicture(bytes);
  if (probe.type != expected || !probe.complete) return PictureStatus::Unreadable;
  if (probe.pixels > kMaxPicturePixels || probe.size.x > kMaxPictureSide ||
      probe.size.y > kMaxPictureSide)
    return PictureStatus::TooLarge;
  return PictureStatus::Ok;
}

LoadedPicture LoadPictureFile(const wxString& path) {
  LoadedPicture result;
  wxBitmapType type = PictureTypeForExtension(PictureExtension(path));
  if (type == wxBITMAP_TYPE_INVALID) {
    result.status = PictureStatus::UnknownExtension;
    return result;
  }
  // Only a regular file is opened: opening a pipe would block the program.
  if (!IsRegularFile(path)) return result;
  {
    wxLogNull quiet;  // a file that cannot be opened is reported by the caller
    FilePictureBytes bytes(path);
    if (!bytes.IsOk()) return result;
    result.status = CheckPicture(bytes, type);
    if (result.status != PictureStatus::Ok) return result;
  }
  wxImage image;
  {
    wxLogNull quiet;
    // TIFF pictures skip the toolkit's full-size intermediate raster.
    const bool read =
        type == wxBITMAP_TYPE_TIFF ? ReadTiffPicture(path, image) : image.LoadFile(path, type);
    if (!read || !image.IsOk()) {
      result.status = PictureStatus::Unreadable;
      return result;
    }
    if (Area(image.GetWidth(), image.GetHeight()) > kMaxPicturePixels ||
        image.GetWidth() > kMaxPictureSide || image.GetHeight() > kMaxPictureSide) {
      result.status = PictureStatus::TooLarge;
      return result;
    }
  }
  if (image.HasAlpha()) AlphaToMask(image);
  result.image = image;
  return result;
}

wxString PictureFileWildcard() {
  static const char* const kFilters[][2] = {
      {"Image files (*.bmp,*.gif,*.jpg,*.jpeg,*.png,*.tif,*.tiff)",
       "*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.tif;*.tiff"},
      {"BMP files (*.bmp)", "*.bmp"},
      {"GIF files (*.gif)", "*.gif"},
      {"JPG/JPEG files (*.jpg,*.jpeg)", "*.jpg;*.jpeg"},
      {"PNG files (*.png)", "*.png"},
      {"TIFF files (*.tif,*.tiff)", "*.tif;*.tiff"},
  };
  wxString wildcard;
  for (const auto& filter : kFilters) {
    if (!wildcard.empty()) wildcard += "|";
    const wxString patterns = filter[1];
    wildcard += wxString(filter[0]) + "|" + patterns + ";" + patterns.Upper();
  }
  return wildcard;
}

void ShowFileError(const wxString& message) {
  wxMessageBox(message, kFileErrorCaption, wxOK | wxCENTRE | wxICON_ERROR, nullptr);
}

namespace {

// The toolkit's conversion of a masked bitmap to an image gives the hidden
// pixels this colour, and takes it for the mask; a shown pixel of that
// colour keeps it with another blue.
constexpr unsigned char kConversionMask[3] = {1, 2, 3};
constexpr unsigned char kShownMaskBlue = 2;

// Gives the pixels of the image for which hidden(x, y, p) holds the colour
// of the conversion's mask, and the shown ones of that colour another, in
// place, row by row.
template <typename Hidden>
void HideAsConverted(wxImage& image, const Hidden& hidden) {
  const std::size_t w = std::size_t(image.GetWidth());
  unsigned char* data = image.GetData();
  const auto rows = [&](std::size_t begin, std::size_t end) {
    for (std::size_t y = begin; y != end; ++y) {
      unsigned char* p = data + 3 * w * y;
      for (std::size_t x = 0; x != w; ++x, p += 3) {
        if (hidden(x, y, p))
          std::memcpy(p, kConversionMask, 3);
        else if (std::equal(p, p + 3, kConversionMask))
          p[2] = kShownMaskBlue;
      }
    }
  };
  ForEachPicturePart(std::size_t(image.GetHeight()), std::max<std::size_t>(1, (1 << 16) / w), rows);
}

// The bitmap of a masked picture, and the picture made the image that
// converting that bitmap would give, without the 192 MB copy of the
// conversion: its hidden pixels take the conversion's colour once the bitmap
// over them has made its mask, which hides them whatever their colour.
wxBitmap BitmapAndConvertedImage(wxImage& image) {
  const unsigned char hidden[3] = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
  // Before the bitmap shares the pixels: an image copies shared pixels
  // before it changes anything.
  image.SetMaskColour(kConversionMask[0], kConversionMask[1], kConversionMask[2]);
  const wxBitmap bitmap = BitmapOverImage(image, wxColour(hidden[0], hidden[1], hidden[2]));
  HideAsConverted(image, [&](std::size_t, std::size_t, const unsigned char* p) {
    return std::equal(p, p + 3, hidden);
  });
  return bitmap;
}

}  // namespace

wxBitmap PictureFromSource(const wxString& source, int sourceKind, wxImage* pixels,
                           wxString* failure) {
  const auto fail = [failure](const wxString& message) {
    if (failure) *failure = message;
    return wxBitmap();
  };
  if (failure) failure->clear();
  if (sourceKind == kSourceFile) {
    LoadedPicture picture = LoadPictureFile(source);
    if (picture.status != PictureStatus::Ok)
      return fail(picture.status == PictureStatus::TooLarge ? TooLargePictureMessage()
                                                            : wxString(kBadPictureMessage));
    if (!pixels) return BitmapOverImage(picture.image);
    const wxBitmap bitmap = picture.image.HasMask() ? BitmapAndConvertedImage(picture.image)
                                                    : BitmapOverImage(picture.image);
    *pixels = picture.image;
    return bitmap;
  }
  if (sourceKind == kSourceResource) return wxXmlResource::Get()->LoadBitmap(source);
  return fail(kBadSourceMessage);
}

wxSize FittedPictureSize(const wxSize& picture, const wxSize& box) {
  if (box.x <= 0 || box.y <= 0 || picture.x <= 0 || picture.y <= 0) return box;
  const float s = FitScale(picture, box, 0, 0);
  return wxSize(static_cast<int>(std::floor(picture.x * s + 0.5)),
                static_cast<int>(std::floor(picture.y * s + 0.5)));
}

bool PictureIsMasked(const wxBitmap& picture) {
  return picture.IsOk() && (picture.GetMask() || picture.HasAlpha());
}

std::vector<unsigned char> PictureMaskBits(const wxImage& image) {
  if (!image.IsOk() || (!image.HasMask() && !image.HasAlpha())) return {};
  const int w = image.GetWidth(), h = image.GetHeight();
  const std::size_t row = (std::size_t(w) + 7) / 8;
  std::vector<unsigned char> bits(LblMaskBytes(w, h), 0);
  const unsigned char* data = image.GetData();
  const unsigned char* alpha = image.HasMask() ? nullptr : image.GetAlpha();
  const unsigned char hidden[3] = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
  // Rows start on a byte of their own: they are made apart.
  ForEachPicturePart(std::size_t(h), 64, [&](std::size_t begin, std::size_t end) {
    for (std::size_t y = begin; y != end; ++y) {
      unsigned char* out = bits.data() + y * row;
      for (int x = 0; x < w; ++x) {
        const std::size_t i = y * std::size_t(w) + std::size_t(x);
        const bool shows =
            alpha ? alpha[i] >= 128 : !std::equal(data + 3 * i, data + 3 * i + 3, hidden);
        if (shows) out[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
    }
  });
  return bits;
}

bool WritePictureRecord(wxOutputStream& out, const wxPoint& pos, const wxSize& size,
                        const wxBitmap& picture, int depth, const wxImage& kept) {
  LblBaseRecord base;
  base.x = pos.x;
  base.y = pos.y;
  base.width = size.x;
  base.height = size.y;
  LblFileWriter writer(out);
  if (!picture.IsOk()) return writer.WritePictureRecord(base, 0, 0, 0, nullptr);
  if (depth == 0) depth = picture.GetDepth();
  const auto fromImage = [&](const wxImage& image) {
    if (!image.IsOk()) return writer.WritePictureRecord(base, 0, 0, 0, nullptr);
    return writer.WritePictureRecord(base, image.GetWidth(), image.GetHeight(), depth,
                                     image.GetData());
  };
  if (kept.IsOk()) return fromImage(kept);
  // The bitmap's pixels are read in place only where they are the picture
  // as it is saved: three colour bytes a pixel, nothing hidden.
  if (!picture.GetMask() && !picture.HasAlpha()) {
    const PixelView pixels = PixelsOfBitmap(picture);
    if (pixels.data && pixels.channels == 3)
      return writer.WritePictureRecord(base, pixels.width, pixels.height, depth, pixels.data,
                                       pixels.stride);
  }
  return fromImage(picture.ConvertToImage());
}

wxBitmap PictureFromRecord(LblPictureRecord& record, wxImage* pixels) {
  if (!record.HasPicture() ||
      record.pixels.Size() != std::size_t(record.pictureWidth) * record.pictureHeight * 3)
    return wxBitmap();
  wxImage image(record.pictureWidth, record.pictureHeight, record.pixels.Release());
  // A 1-bit picture comes back strictly two-coloured; every other depth at
  // the screen's.
  if (record.depth == 1) image = MonochromeImage(image);
  // The mask as the picture had it when it was inserted: a mask colour of
  // the image, the one its bitmap's conversion gives.
  if (record.mask.size() == LblMaskBytes(record.pictureWidth, record.pictureHeight) &&
      record.HasMask()) {
    const std::size_t row = (std::size_t(record.pictureWidth) + 7) / 8;
    const unsigned char* bits = record.mask.data();
    HideAsConverted(image, [&](std::size_t x, std::size_t y, const unsigned char*) {
      return !((bits[y * row + x / 8] >> (7 - x % 8)) & 1);
    });
    image.SetMaskColour(kConversionMask[0], kConversionMask[1], kConversionMask[2]);
  }
  if (pixels) *pixels = image;
  return BitmapOverImage(image);
}
