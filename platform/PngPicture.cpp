#include "platform/PngPicture.h"

#include "platform/PictureThreads.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

using Byte = unsigned char;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using Block = std::unique_ptr<Byte, FreeDeleter>;

std::uint32_t Be32(const Byte* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool IsLetter(Byte c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The whole file in one block; false when it cannot be read.
bool ReadWhole(const wxString& path, Block& data, std::size_t& size) {
  const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  if (ok) {
    size = std::size_t(st.st_size);
    data.reset(static_cast<Byte*>(std::malloc(size)));
    ok = data != nullptr;
  }
  if (ok) {
    PopulatedPages pages(data.get(), size);
    for (std::size_t at = 0; ok && at < size;) {
      const ssize_t n = pread(fd, data.get() + at, size - at, off_t(at));
      ok = n > 0;
      if (ok) at += std::size_t(n);
    }
  }
  close(fd);
  return ok;
}

struct Header {
  std::uint32_t width = 0, height = 0;
  bool alpha = false;
};

// Checks the chunks of the file as libpng reads them and gathers the data of
// its IDAT chunks at the start of the block. False for anything this reader
// leaves to the toolkit.
bool GatherData(Byte* file, std::size_t size, Header& header, std::size_t& dataSize) {
  static const Byte kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 + 25 || std::memcmp(file, kSignature, 8) != 0) return false;
  dataSize = 0;
  bool sawHeader = false, inData = false, afterData = false;
  for (std::size_t at = 8;;) {
    if (size - at < 12) return false;
    const std::uint32_t length = Be32(file + at);
    const Byte* type = file + at + 4;
    if (length > 0x7FFFFFFFu || size - at - 12 < length) return false;
    if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3]))
      return false;
    const bool critical = type[0] <= 'Z';
    const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
    const bool isData = std::memcmp(type, "IDAT", 4) == 0;
    const bool isEnd = std::memcmp(type, "IEND", 4) == 0;
    if (!sawHeader && !isHeader) return false;
    // libpng checks every critical chunk's CRC and skips the ancillary ones
    // it does not read; the toolkit asks for none of them.
    if (critical &&
        libdeflate_crc32(0, type, 4 + std::size_t(length)) != Be32(file + at + 8 + length))
      return false;
    const Byte* body = file + at + 8;
    if (isHeader) {
      if (sawHeader || length != 13) return false;
      header.width = Be32(body);
      header.height = Be32(body + 4);
      const Byte depth = body[8], colour = body[9];
      // Compression, filter method and interlacing all 0.
      if (depth != 8 || (colour != 2 && colour != 6) || body[10] || body[11] || body[12])
        return false;
      if (header.width == 0 || header.height == 0 || header.width > (1u << 15) ||
          header.height > (1u << 15))
        return false;
      header.alpha = colour == 6;
      sawHeader = true;
    } else if (isData) {
      if (afterData) return false;  // libpng refuses a second run of IDAT chunks
      inData = true;
      // Nothing gathered so far reaches past this chunk's data.
      std::memmove(file + dataSize, body, length);
      dataSize += length;
    } else if (isEnd) {
      return inData && length == 0;
    } else if (critical) {
      return false;  // a palette, or a chunk libpng does not know
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      return false;  // transparency by colour: the toolkit's alpha plane
    } else {
      afterData = inData;
    }
    at += 12 + std::size_t(length);
  }
}

// Unfiltering one row of bpp bytes a pixel from src into cur, prev being the
// row above as unfiltered (zeros above the first).
template <int bpp>
void UnfilterSub(const Byte* src, Byte* cur, std::size_t n) {
  for (int i = 0; i < bpp; ++i) cur[i] = src[i];
  for (std::size_t i = bpp; i < n; ++i) cur[i] = Byte(src[i] + cur[i - bpp]);
}

void UnfilterUp(const Byte* src, const Byte* prev, Byte* cur, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) cur[i] = Byte(src[i] + prev[i]);
}

template <int bpp>
void UnfilterAverage(const Byte* src, const Byte* prev, Byte* cur, std::size_t n) {
  for (int i = 0; i < bpp; ++i) cur[i] = Byte(src[i] + (prev[i] >> 1));
  for (std::size_t i = bpp; i < n; ++i)
    cur[i] = Byte(src[i] + ((unsigned(cur[i - bpp]) + prev[i]) >> 1));
}

#ifdef __SSE2__
template <int bpp>
__m128i LoadPixel(const Byte* p) {
  int v = 0;
  std::memcpy(&v, p, bpp);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}

template <int bpp>
void StorePixel(Byte* p, __m128i v) {
  const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(v, v));
  std::memcpy(p, &packed, bpp);
}

__m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

__m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// The samples of a pixel side by side in 16-bit lanes: the Paeth predictor
// of all of them at once.
template <int bpp>
void UnfilterPaeth(const Byte* src, const Byte* prev, Byte* cur, std::size_t n) {
  __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
  for (std::size_t i = 0; i < n; i += bpp) {
    const __m128i b = LoadPixel<bpp>(prev + i);
    const __m128i d = LoadPixel<bpp>(src + i);
    const __m128i pa = Abs16(_mm_sub_epi16(b, c));
    const __m128i pb = Abs16(_mm_sub_epi16(a, c));
    const __m128i pc = Abs16(_mm_add_epi16(_mm_sub_epi16(b, c), _mm_sub_epi16(a, c)));
    const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
    // Ties go to the left, then to the one above.
    const __m128i nearest =
        Select(_mm_cmpeq_epi16(smallest, pa), a, Select(_mm_cmpeq_epi16(smallest, pb), b, c));
    a = _mm_and_si128(_mm_add_epi16(d, nearest), _mm_set1_epi16(0xFF));
    StorePixel<bpp>(cur + i, a);
    c = b;
  }
}
#else
template <int bpp>
void UnfilterPaeth(const Byte* src, const Byte* prev, Byte* cur, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const int a = i >= bpp ? cur[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int nearest = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    cur[i] = Byte(src[i] + nearest);
  }
}
#endif

template <int bpp>
bool Unfilter(Byte filter, const Byte* src, const Byte* prev, Byte* cur, std::size_t n) {
  switch (filter) {
    case 0:
      if (cur != src) std::memcpy(cur, src, n);
      return true;
    case 1:
      UnfilterSub<bpp>(src, cur, n);
      return true;
    case 2:
      UnfilterUp(src, prev, cur, n);
      return true;
    case 3:
      UnfilterAverage<bpp>(src, prev, cur, n);
      return true;
    case 4:
      UnfilterPaeth<bpp>(src, prev, cur, n);
      return true;
    default:
      return false;  // libpng refuses the row
  }
}

// The colours the pixels use, a bit for each of the 2^24.
std::vector<std::uint64_t> UsedColours(const Byte* rgb, std::size_t pixels) {
  std::vector<std::uint64_t> used((std::size_t(1) << 24) / 64);
  std::mutex merging;
  ForEachPicturePart(pixels, 1 << 16, [&](std::size_t begin, std::size_t end) {
    std::vector<std::uint64_t> part(used.size());
    for (const Byte* p = rgb + begin * 3; p != rgb + end * 3; p += 3) {
      const std::uint32_t key = std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
      part[key / 64] |= std::uint64_t(1) << (key % 64);
    }
    std::lock_guard<std::mutex> lock(merging);
    for (std::size_t i = 0; i < used.size(); ++i) used[i] |= part[i];
  });
  return used;
}

// The colour the toolkit's ConvertAlphaToMask() picks: the first that no pixel
// has, in its order from (1, 0, 0), red fastest, no component reaching 255.
// firstPlane: the colours of blue 0 that are used, which nearly always hold
// the answer; all colours are counted only when they do not.
bool FirstUnusedColour(const Byte* rgb, std::size_t pixels,
                       const std::vector<std::uint64_t>& firstPlane, Byte colour[3]) {
  std::vector<std::uint64_t> all;
  unsigned r = 1, g = 0, b = 0;
  for (;;) {
    bool used;
    if (b == 0) {
      const unsigned key = r << 8 | g;
      used = firstPlane[key / 64] >> (key % 64) & 1;
    } else {
      if (all.empty()) all = UsedColours(rgb, pixels);
      const unsigned key = r << 16 | g << 8 | b;
      used = all[key / 64] >> (key % 64) & 1;
    }
    if (!used) break;
    if (++r >= 255) {
      r = 0;
      if (++g >= 255) {
        g = 0;
        if (++b >= 255) return false;
      }
    }
  }
  colour[0] = Byte(r);
  colour[1] = Byte(g);
  colour[2] = Byte(b);
  return true;
}

// RGB rows: each is unfiltered into one of two row buffers (the row above in
// the other), then written to its place in the same block, which ends before
// the next row's filtered data begins.
bool UnfilterRgb(Byte* block, std::size_t w, std::size_t h) {
  const std::size_t rowBytes = w * 3;
  std::vector<Byte> rows(3 * rowBytes);
  Byte* above = rows.data();  // zeros above the first row
  Byte* current = rows.data() + rowBytes;
  Byte* spare = rows.data() + 2 * rowBytes;
  for (std::size_t y = 0; y < h; ++y) {
    const Byte* filtered = block + y * (rowBytes + 1);
    if (!Unfilter<3>(filtered[0], filtered + 1, above, current, rowBytes)) return false;
    std::memcpy(block + y * rowBytes, current, rowBytes);
    Byte* done = y == 0 ? spare : above;
    above = current;
    current = done;
  }
  return true;
}

// What the rows of an RGBA picture say about its alpha.
struct AlphaFacts {
  bool translucent = false;               // a pixel is not opaque
  std::vector<std::uint64_t> hidden;      // alpha below the mask's threshold, a bit a pixel
  std::vector<std::uint64_t> firstPlane;  // the colours of blue 0 used
};

// RGBA rows: unfiltered in their place by this thread, one after the other;
// other threads follow a band of rows behind, copying the colours of each
// band into rgb and noting its alpha.
bool UnfilterRgba(const Byte* block, std::size_t w, std::size_t h, Byte* rgb, AlphaFacts& facts) {
  const std::size_t rowBytes = w * 4;
  constexpr std::size_t kBand = 64;  // rows: whole words of `hidden` a band
  facts.hidden.assign((w * h + 63) / 64, 0);
  facts.firstPlane.assign((1 << 16) / 64, 0);
  std::mutex lock;
  std::condition_variable progress;
  std::size_t ready = 0;  // rows unfiltered
  bool failed = false;
  const std::size_t bands = (h + kBand - 1) / kBand;
  const unsigned followers = std::max(1u, PictureThreadCount() - 1);
  auto follow = [&](unsigned first) {
    bool translucent = false;
    std::vector<std::uint64_t> plane(facts.firstPlane.size());
    for (std::size_t band = first; band < bands; band += followers) {
      const std::size_t end = std::min(h, (band + 1) * kBand);
      {
        std::unique_lock<std::mutex> waiting(lock);
        progress.wait(waiting, [&] { return failed || ready >= end; });
        if (failed) return;
      }
      for (std::size_t i = band * kBand * w; i < end * w; ++i) {
        const Byte* p = block + (i / w) * (rowBytes + 1) + 1 + (i % w) * 4;
        Byte* out = rgb + 3 * i;
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        if (p[2] == 0) plane[(p[0] << 8 | p[1]) / 64] |= std::uint64_t(1) << (p[1] % 64);
        if (p[3] != 0xFF) {
          translucent = true;
          // ConvertAlphaToMask's default threshold.
          if (p[3] < wxIMAGE_ALPHA_THRESHOLD) facts.hidden[i / 64] |= std::uint64_t(1) << (i % 64);
        }
      }
    }
    std::lock_guard<std::mutex> merging(lock);
    facts.translucent = facts.translucent || translucent;
    for (std::size_t k = 0; k < plane.size(); ++k) facts.firstPlane[k] |= plane[k];
  };
  std::vector<std::thread> threads;
  for (unsigned k = 0; k < followers; ++k) threads.emplace_back(follow, k);
  const std::vector<Byte> zeros(rowBytes);
  const Byte* above = zeros.data();
  bool ok = true;
  for (std::size_t y = 0; ok && y < h; ++y) {
    Byte* row = const_cast<Byte*>(block) + y * (rowBytes + 1);
    ok = Unfilter<4>(row[0], row + 1, above, row + 1, rowBytes);
    above = row + 1;
    if (!ok || (y + 1) % kBand == 0 || y + 1 == h) {
      std::lock_guard<std::mutex> publishing(lock);
      ready = y + 1;
      failed = !ok;
      progress.notify_all();
    }
  }
  for (auto& t : threads) t.join();
  return ok;
}

}  // namespace

PngRead ReadPngPicture(const wxString& path, wxImage& image) {
  Block file;
  std::size_t fileSize = 0, dataSize = 0;
  Header header;
  if (!ReadWhole(path, file, fileSize) || !GatherData(file.get(), fileSize, header, dataSize))
    return PngRead::LeftToToolkit;

  const std::size_t w = header.width, h = header.height, count = w * h;
  const std::size_t rowBytes = w * (header.alpha ? 4 : 3);
  const std::size_t filteredSize = h * (rowBytes + 1);
  Block filtered(static_cast<Byte*>(std::malloc(filteredSize)));
  if (!filtered) return PngRead::LeftToToolkit;
  {
    PopulatedPages pages(filtered.get(), filteredSize);
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    std::size_t inflated = 0;
    // Exactly the rows the header announces: libpng takes no less, and warns
    // of more, which is left to it.
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), file.get(), dataSize, filtered.get(),
                                   filteredSize, &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != filteredSize)
      return PngRead::LeftToToolkit;
  }
  file.reset();

  Block pixels;
  AlphaFacts alpha;
  Byte mask[3] = {0, 0, 0};
  if (!header.alpha) {
    // The picture takes the block it was inflated into.
    if (!UnfilterRgb(filtered.get(), w, h)) return PngRead::LeftToToolkit;
    pixels = std::move(filtered);
  } else {
    pixels.reset(static_cast<Byte*>(std::malloc(count * 3)));
    if (!pixels || !UnfilterRgba(filtered.get(), w, h, pixels.get(), alpha))
      return PngRead::LeftToToolkit;
    filtered.reset();
    // No colour left for the mask: the toolkit keeps the alpha.
    if (alpha.translucent && !FirstUnusedColour(pixels.get(), count, alpha.firstPlane, mask))
      return PngRead::LeftToToolkit;
    if (alpha.translucent)
      ForEachPicturePart(count, 1 << 16, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
          if (alpha.hidden[i / 64] >> (i % 64) & 1) std::memcpy(pixels.get() + 3 * i, mask, 3);
      });
  }

  // The block keeps only the picture's bytes.
  Byte* data = pixels.release();
  if (Byte* shrunk = static_cast<Byte*>(std::realloc(data, count * 3))) data = shrunk;
  image = wxImage(int(w), int(h), data, false);
  if (alpha.translucent) image.SetMaskColour(mask[0], mask[1], mask[2]);
  image.SetType(wxBITMAP_TYPE_PNG);
  return PngRead::Read;
}
