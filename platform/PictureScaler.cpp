#include "platform/PictureScaler.h"

#include "platform/ImageBitmap.h"
#include "platform/PictureThreads.h"

#include <pixman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Rows of the part scaled at a time: the block-averaged pixels under them
// are all that is held besides the output.
constexpr int kBand = 128;

// A shrinking by this factor or more is averaged over blocks first; below
// it bilinear reads every pixel anyway.
constexpr double kAverageFrom = 1.5;

int BlockFor(double sourcePerScaled) {
  return sourcePerScaled >= kAverageFrom ? int(std::lround(sourcePerScaled)) : 1;
}

// Below that, a shrinking is sampled twice a pixel and the two averaged:
// bilinear alone would weigh some source rows far less than others, which
// shows as bands on a fine texture.
int SamplesFor(double blocksPerScaled) { return blocksPerScaled > 1.0 ? 2 : 1; }

// A little-endian word's bytes in big-endian order.
std::uint32_t ToBigEndian(std::uint32_t word) {
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return __builtin_bswap32(word);
#else
  unsigned char b[4];
  std::memcpy(b, &word, 4);
  return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
#endif
}

// Room for pixels that are all written before they are read: never
// cleared, and kept while it is big enough.
class Scratch {
 public:
  template <typename T>
  T* Get(std::size_t n) {
    const std::size_t words = (n * sizeof(T) + 7) / 8;
    if (words > m_words) {
      m_data.reset(new std::uint64_t[words]);
      m_words = words;
    }
    return reinterpret_cast<T*>(m_data.get());
  }

 private:
  std::unique_ptr<std::uint64_t[]> m_data;
  std::size_t m_words = 0;
};

// The rounded mean of sums of `count` bytes. A division is some forty
// cycles, three of them a pixel most of a large picture's shrinking: the
// divisor is the same for a whole row but its last block, and a multiply by
// its 64-bit reciprocal gives the exact quotient of any 32-bit sum.
class Divider {
 public:
  void By(std::uint64_t count) {
    if (count == m_count) return;
    m_count = count;
    m_reciprocal = count > 1 && count <= kMaxCount ? ~std::uint64_t(0) / count + 1 : 0;
  }
  // Whether the sums stay in 32 bits and a multiply gives their means.
  bool Exact() const { return m_reciprocal != 0; }
  std::uint32_t Mean(std::uint64_t sum) const {
    const std::uint64_t n = sum + m_count / 2;
    if (!m_reciprocal) return std::uint32_t(m_count > 1 ? n / m_count : sum);
    return std::uint32_t((static_cast<unsigned __int128>(m_reciprocal) * n) >> 64);
  }

 private:
  // Sums of up to this many bytes, plus half of it, stay below 2^32.
  static constexpr std::uint64_t kMaxCount = (std::uint64_t(1) << 32) / 256;
  std::uint64_t m_count = 0, m_reciprocal = 0;
};

// The means of the first n blocks of kBlock columns of a row's column sums
// (three channels a column) into row; returns n.
template <int kBlock, typename Sum>
int WholeBlocks(const Sum* sum, int n, const Divider& divide, std::uint32_t* row) {
  for (int x = 0; x < n; ++x, sum += 3 * kBlock) {
    std::uint32_t r = 0, g = 0, b = 0;
    for (int i = 0; i < kBlock; ++i) {
      r += sum[3 * i];
      g += sum[3 * i + 1];
      b += sum[3 * i + 2];
    }
    row[x] = 0xFF000000u | divide.Mean(r) << 16 | divide.Mean(g) << 8 | divide.Mean(b);
  }
  return n;
}

// AverageBlocks for a picture whose every pixel shows: the block's rows are
// first added up byte by byte, a loop the compiler turns into wide vector
// additions, and only the column sums are then added up across the block.
// That reads a large picture about as fast as memory gives it.
template <typename Sum>
void AverageOpaqueBlocks(const PictureSource& s, int blockX, int blockY, int x0, int y0, int w,
                         int h, std::uint32_t* out, Scratch& scratch) {
  const int first = x0 * blockX, end = std::min(s.width, (x0 + w) * blockX);
  const std::size_t bytes = std::size_t(end - first) * 3;
  Sum* sum = scratch.Get<Sum>(bytes);
  for (int y = 0; y < h; ++y) {
    const int sy0 = (y0 + y) * blockY, sy1 = std::min(s.height, sy0 + blockY);
    std::uint32_t* row = out + std::size_t(y) * w;
    const auto line = [&](int sy) {
      return s.rgb + std::size_t(sy) * s.stride + std::size_t(first) * 3;
    };
    // A piece of the row at a time, its sums staying in the first cache
    // while every source row adds to them.
    constexpr std::size_t kPiece = 4096;
    for (std::size_t from = 0; from < bytes; from += kPiece) {
      const std::size_t to = std::min(bytes, from + kPiece);
      const unsigned char* top = line(sy0);
      for (std::size_t i = from; i < to; ++i) sum[i] = top[i];
      for (int sy = sy0 + 1; sy < sy1; ++sy) {
        const unsigned char* next = line(sy);
        for (std::size_t i = from; i < to; ++i) sum[i] = Sum(sum[i] + next[i]);
      }
    }
    Divider divide;
    divide.By(std::uint64_t(blockX) * std::uint64_t(sy1 - sy0));
    // The whole blocks of the usual narrow widths unrolled, the rest as they
    // come.
    const int whole = std::min(w, (end - first) / blockX);
    int x = 0;
    if (divide.Exact() && sizeof(Sum) == 2) {
      using Whole = int (*)(const Sum*, int, const Divider&, std::uint32_t*);
      static constexpr Whole kWhole[] = {nullptr,
                                         nullptr,
                                         WholeBlocks<2, Sum>,
                                         WholeBlocks<3, Sum>,
                                         WholeBlocks<4, Sum>,
                                         WholeBlocks<5, Sum>,
                                         WholeBlocks<6, Sum>,
                                         WholeBlocks<7, Sum>,
                                         WholeBlocks<8, Sum>};
      if (blockX < int(std::size(kWhole)) && kWhole[blockX])
        x = kWhole[blockX](sum, whole, divide, row);
    }
    for (; x < w; ++x) {
      const int sx0 = (x0 + x) * blockX - first, sx1 = std::min(end, (x0 + x + 1) * blockX) - first;
      std::uint64_t rgb[3] = {0, 0, 0};
      for (const Sum* p = sum + std::size_t(sx0) * 3; p < sum + std::size_t(sx1) * 3; p += 3) {
        rgb[0] += p[0];
        rgb[1] += p[1];
        rgb[2] += p[2];
      }
      divide.By(std::uint64_t(sx1 - sx0) * std::uint64_t(sy1 - sy0));
      row[x] =
          0xFF000000u | divide.Mean(rgb[0]) << 16 | divide.Mean(rgb[1]) << 8 | divide.Mean(rgb[2]);
    }
  }
}

// The block-averaged picture's pixels from (x0, y0), w x h of them, as
// premultiplied 0xAARRGGBB: each the mean of a block x block source pixels
// (fewer at the picture's right and bottom edges).
void AverageBlocks(const PictureSource& s, int blockX, int blockY, int x0, int y0, int w, int h,
                   std::uint32_t* out, Scratch& scratch) {
  if (s.IsOpaque() && blockX == 1 && blockY == 1) {
    for (int y = 0; y < h; ++y) {
      const unsigned char* p = s.rgb + std::size_t(y0 + y) * s.stride + std::size_t(x0) * 3;
      std::uint32_t* row = out + std::size_t(y) * w;
      // A pixel's three bytes and the next one's first in one load, turned
      // round; the last pixel of a row alone, the row perhaps ending there.
      int x = 0;
      for (; x < w - 1; ++x, p += 3) {
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        row[x] = 0xFF000000u | ToBigEndian(word) >> 8;
      }
      for (; x < w; ++x, p += 3)
        row[x] = 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    return;
  }
  // Column sums of up to 257 rows fit in 16 bits, half the memory to go over.
  if (s.IsOpaque() && blockY <= 257)
    return AverageOpaqueBlocks<std::uint16_t>(s, blockX, blockY, x0, y0, w, h, out, scratch);
  if (s.IsOpaque())
    return AverageOpaqueBlocks<std::uint32_t>(s, blockX, blockY, x0, y0, w, h, out, scratch);
  std::vector<std::uint64_t> sums(std::size_t(w) * 4);
  for (int y = 0; y < h; ++y) {
    const int sy0 = (y0 + y) * blockY, sy1 = std::min(s.height, sy0 + blockY);
    std::uint32_t* row = out + std::size_t(y) * w;
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = sy0; sy < sy1; ++sy) {
      const unsigned char* line = s.rgb + std::size_t(sy) * s.stride;
      const unsigned char* alphaLine = s.alpha ? s.alpha + std::size_t(sy) * s.width : nullptr;
      std::uint64_t* sum = sums.data();
      for (int x = 0; x < w; ++x, sum += 4) {
        const int sx0 = (x0 + x) * blockX, sx1 = std::min(s.width, sx0 + blockX);
        const unsigned char* p = line + std::size_t(sx0) * s.channels;
        for (int sx = sx0; sx < sx1; ++sx, p += s.channels) {
          unsigned a = s.channels == 4 ? p[3] : alphaLine ? alphaLine[sx] : 255;
          if (s.masked && p[0] == s.mask[0] && p[1] == s.mask[1] && p[2] == s.mask[2]) a = 0;
          sum[0] += p[0] * a;
          sum[1] += p[1] * a;
          sum[2] += p[2] * a;
          sum[3] += a;
        }
      }
    }
    const std::uint64_t* sum = sums.data();
    for (int x = 0; x < w; ++x, sum += 4) {
      const int columns = std::min(s.width, (x0 + x + 1) * blockX) - (x0 + x) * blockX;
      const std::uint64_t count = std::uint64_t(columns) * std::uint64_t(sy1 - sy0);
      // Premultiplied: colour times alpha over 255, both averaged.
      const std::uint64_t whole = count * 255;
      const auto mean = [&](int c) { return std::uint32_t((sum[c] + whole / 2) / whole); };
      row[x] = std::uint32_t((sum[3] + count / 2) / count) << 24 | mean(0) << 16 | mean(1) << 8 |
               mean(2);
    }
  }
}

// The scaled picture's pixel centre at (i + 0.5) falls on (i + 0.5) *
// sourcePerScaled in the source; the source pixels the bilinear filter reads
// for the scaled pixels [from, to), one beyond on each side, within [0, n).
void SourceSpan(double sourcePerScaled, int from, int to, int n, int& first, int& last) {
  first = std::max(0, int(std::floor((from + 0.5) * sourcePerScaled - 0.5)) - 1);
  last = std::min(n, int(std::floor((to - 0.5) * sourcePerScaled - 0.5)) + 3);
  first = std::min(first, n - 1);
  last = std::max(last, first + 1);
}

// Where a shrinking is sampled twice a pixel (SamplesFor), the two bilinear
// samples of each pixel, each way, are one filter of up to four taps whose
// weights sum to 256: the rows under a scaled row are added up once with
// their weights, then the columns. Through pixman that took four times the
// pixels and a pass to average them: a picture shrunk by a factor between 1
// and 1.5 printed half again as slowly as one at its size. The positions and
// 128ths of the weights are pixman's own, so the pixels are the same within
// a level (one rounding where pixman makes two).
constexpr int kTaps = 4;
struct Taps {
  int first = 0;
  std::uint32_t weight[kTaps] = {0, 0, 0, 0};
  // Each weight four times over, one for each channel of its pixel.
  std::uint16_t lanes[4 * kTaps] = {};
};

// The taps of the scaled pixels [0, n) over source pixels [0, size), for a
// pixman transform of scale `unit` and offset `offset` (16.16) over n *
// samples destination pixels, the picture's edge pixels repeated.
std::vector<Taps> TapsFor(pixman_fixed_t unit, pixman_fixed_t offset, int samples, int n,
                          int size) {
  std::vector<Taps> taps(static_cast<std::size_t>(n));
  // pixman's first destination centre, then a step a pixel.
  const std::int64_t start =
      ((std::int64_t(unit) * 0x8000 + 0x8000) >> 16) + std::int64_t(offset) - 0x8000;
  const std::uint32_t scale = 2 / samples;
  for (int o = 0; o < n; ++o) {
    Taps& t = taps[std::size_t(o)];
    int at[2 * 2];
    std::uint32_t w[2 * 2];
    for (int k = 0; k < samples; ++k) {
      const std::int64_t v = start + std::int64_t(o * samples + k) * unit;
      const int left = int(v >> 16);
      const std::uint32_t right = std::uint32_t(v >> (16 - 7)) & 0x7F;
      at[2 * k] = std::clamp(left, 0, size - 1);
      at[2 * k + 1] = std::clamp(left + 1, 0, size - 1);
      w[2 * k] = (128 - right) * scale;
      w[2 * k + 1] = right * scale;
    }
    t.first = at[0];
    for (int i = 1; i < 2 * samples; ++i) t.first = std::min(t.first, at[i]);
    t.first = std::min(t.first, std::max(0, size - kTaps));
    for (int i = 0; i < 2 * samples; ++i) t.weight[at[i] - t.first] += w[i];
    for (int i = 0; i < 4 * kTaps; ++i) t.lanes[i] = std::uint16_t(t.weight[i / 4]);
  }
  return taps;
}

// One row of column sums (four channels a pixel, 256 times the level)
// filtered across to pixels.
void FilterColumns(const std::uint16_t* sum, const std::vector<Taps>& columns, std::uint32_t* out) {
#ifdef __SSE2__
  // The four taps' channels at once: 16-bit products widened to 32 bits.
  const __m128i round = _mm_set1_epi32(0x8000);
  for (std::size_t x = 0; x < columns.size(); ++x) {
    const Taps& c = columns[x];
    const std::uint16_t* p = sum + std::size_t(c.first) * 4;
    const __m128i near = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i far = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    const __m128i nearW = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.lanes));
    const __m128i farW = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.lanes + 8));
    const __m128i nearLo = _mm_mullo_epi16(near, nearW), nearHi = _mm_mulhi_epu16(near, nearW);
    const __m128i farLo = _mm_mullo_epi16(far, farW), farHi = _mm_mulhi_epu16(far, farW);
    __m128i v =
        _mm_add_epi32(_mm_unpacklo_epi16(nearLo, nearHi), _mm_unpackhi_epi16(nearLo, nearHi));
    v = _mm_add_epi32(
        v, _mm_add_epi32(_mm_unpacklo_epi16(farLo, farHi), _mm_unpackhi_epi16(farLo, farHi)));
    v = _mm_srli_epi32(_mm_add_epi32(v, round), 16);
    v = _mm_packs_epi32(v, v);
    out[x] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
  }
#else
  for (std::size_t x = 0; x < columns.size(); ++x) {
    const Taps& c = columns[x];
    const std::uint16_t* p = sum + std::size_t(c.first) * 4;
    std::uint32_t pixel = 0;
    for (int ch = 0; ch < 4; ++ch) {
      const std::uint32_t v = c.weight[0] * p[ch] + c.weight[1] * p[4 + ch] +
                              c.weight[2] * p[8 + ch] + c.weight[3] * p[12 + ch];
      pixel |= ((v + 0x8000) >> 16) << (8 * ch);
    }
    out[x] = pixel;
  }
#endif
}

// from (w x h premultiplied pixels, rows w apart) filtered to colW x bandH
// pixels at to, `stride` pixels a row.
void FilterSampled(const std::uint32_t* from, int w, int h, const std::vector<Taps>& columns,
                   const std::vector<Taps>& rows, std::uint32_t* to, int stride, Scratch& scratch) {
  const std::size_t bytes = std::size_t(w) * 4;
  // Columns padded so that the last taps read inside.
  const std::size_t padded = std::max<std::size_t>(bytes, kTaps * 4);
  std::uint16_t* sum = scratch.Get<std::uint16_t>(padded);
  std::fill(sum + bytes, sum + padded, 0);
  const auto* source = reinterpret_cast<const unsigned char*>(from);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const Taps& r = rows[y];
    // 255 x 256 fits the 16 bits.
    // A tap of no weight reads the first's row again, already at hand.
    const unsigned char* line[kTaps];
    for (int i = 0; i < kTaps; ++i)
      line[i] = source + std::size_t(r.weight[i] ? std::min(r.first + i, h - 1) : r.first) * bytes;
    const auto w0 = std::uint16_t(r.weight[0]), w1 = std::uint16_t(r.weight[1]),
               w2 = std::uint16_t(r.weight[2]), w3 = std::uint16_t(r.weight[3]);
    for (std::size_t i = 0; i < bytes; ++i)
      sum[i] = std::uint16_t(w0 * line[0][i] + w1 * line[1][i] + w2 * line[2][i] + w3 * line[3][i]);
    FilterColumns(sum, columns, to + y * std::size_t(stride));
  }
}

}  // namespace

PictureSource SourceOf(const wxImage& image, bool keepMask) {
  PictureSource s;
  if (!image.IsOk()) return s;
  s.rgb = image.GetData();
  s.width = image.GetWidth();
  s.height = image.GetHeight();
  s.stride = std::size_t(s.width) * 3;
  s.alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  s.masked = keepMask && image.HasMask();
  s.mask[0] = image.GetMaskRed();
  s.mask[1] = image.GetMaskGreen();
  s.mask[2] = image.GetMaskBlue();
  return s;
}

PictureSource SourceOf(const PixelView& pixels) {
  PictureSource s;
  if (!pixels.data || (pixels.channels != 3 && pixels.channels != 4)) return s;
  s.rgb = pixels.data;
  s.width = pixels.width;
  s.height = pixels.height;
  s.channels = pixels.channels;
  s.stride = pixels.stride;
  return s;
}

namespace {

// The rows of shown, scaled on the calling thread.
bool ScaleRows(const PictureSource& source, const wxSize& scaled, const wxRect& shown,
               std::uint32_t* pixels, int stride) {
  const double fx = double(source.width) / scaled.x, fy = double(source.height) / scaled.y;
  const int blockX = BlockFor(fx), blockY = BlockFor(fy);
  const int reducedW = (source.width + blockX - 1) / blockX;
  const int reducedH = (source.height + blockY - 1) / blockY;
  // Block-averaged pixels per scaled pixel.
  const double gx = fx / blockX, gy = fy / blockY;
  const int samplesX = SamplesFor(gx), samplesY = SamplesFor(gy);
  const bool sampled = samplesX > 1 || samplesY > 1;
  int x0, x1;
  SourceSpan(gx, shown.x, shown.GetRight() + 1, reducedW, x0, x1);
  const pixman_format_code_t format = source.IsOpaque() ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;

  // Columns as well as rows go in pieces: pixman's 16.16 coordinates end at
  // 32768 pixels.
  constexpr int kColumns = 4096;
  Scratch blocks, samples, sums;
  for (int bandY = shown.y; bandY <= shown.GetBottom(); bandY += kBand) {
    const int bandH = std::min(kBand, shown.GetBottom() + 1 - bandY);
    int y0, y1;
    SourceSpan(gy, bandY, bandY + bandH, reducedH, y0, y1);
    for (int colX = shown.x; colX <= shown.GetRight(); colX += kColumns) {
      const int colW = std::min(kColumns, shown.GetRight() + 1 - colX);
      if (colW != shown.width) SourceSpan(gx, colX, colX + colW, reducedW, x0, x1);
      const int w = x1 - x0, h = y1 - y0;
      std::uint32_t* averaged = blocks.Get<std::uint32_t>(std::size_t(w) * h);
      AverageBlocks(source, blockX, blockY, x0, y0, w, h, averaged, sums);

      pixman_f_transform_t f;
      pixman_f_transform_init_identity(&f);
      f.m[0][0] = gx / samplesX;
      f.m[1][1] = gy / samplesY;
      f.m[0][2] = colX * gx - x0;
      f.m[1][2] = bandY * gy - y0;
      pixman_transform_t t;
      if (!pixman_transform_from_pixman_f_transform(&t, &f)) return false;
      std::uint32_t* first = pixels + std::size_t(bandY - shown.y) * stride + (colX - shown.x);
      if (sampled) {
        FilterSampled(averaged, w, h, TapsFor(t.matrix[0][0], t.matrix[0][2], samplesX, colW, w),
                      TapsFor(t.matrix[1][1], t.matrix[1][2], samplesY, bandH, h), first, stride,
                      samples);
        continue;
      }
      pixman_image_t* from = pixman_image_create_bits(format, w, h, averaged, w * 4);
      pixman_image_t* to =
          pixman_image_create_bits(PIXMAN_a8r8g8b8, colW, bandH, first, stride * 4);
      bool ok = from && to && pixman_image_set_transform(from, &t);
      if (ok) {
        pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, colW, bandH);
      }
      if (from) pixman_image_unref(from);
      if (to) pixman_image_unref(to);
      if (!ok) return false;
    }
  }
  return true;
}

// Source pixels read before a part is worth more than one thread: below it,
// starting the threads costs more than they save.
constexpr double kPixelsPerThread = 1 << 18;
// Rows a thread takes at least, so that the bands stay whole.
constexpr int kRowsPerThread = 32;

// The rows of shown one thread takes at least, by the source pixels each
// row reads.
std::size_t LeastRowsPerThread(const PictureSource& source, const wxSize& scaled,
                               const wxRect& shown) {
  const double read =
      double(shown.width) * (double(source.width) / scaled.x) * (double(source.height) / scaled.y);
  const double perRow = std::max(read, double(shown.width));
  return std::size_t(std::max<double>(kRowsPerThread, std::ceil(kPixelsPerThread / perRow)));
}

}  // namespace

bool ScalePart(const PictureSource& source, const wxSize& scaled, const wxRect& part,
               std::uint32_t* pixels, int stride) {
  if (!source.IsOk() || scaled.x <= 0 || scaled.y <= 0 || !pixels) return false;
  const wxRect shown = part.Intersect(wxRect(scaled));
  if (shown.IsEmpty() || stride < shown.width) return false;
  // A large picture's reading (a 64 Mpx picture is some 200 MB) is shared
  // by a few threads, each with rows of its own: every scaled pixel comes
  // from the same source pixels whichever thread makes it.
  std::atomic<bool> ok{true};
  ForEachPicturePart(
      std::size_t(shown.height), LeastRowsPerThread(source, scaled, shown),
      [&](std::size_t y0, std::size_t y1) {
        const wxRect rows(shown.x, shown.y + int(y0), shown.width, int(y1 - y0));
        if (!ScaleRows(source, scaled, rows, pixels + y0 * std::size_t(stride), stride)) ok = false;
      });
  return ok;
}

bool ScalePartHere(const PictureSource& source, const wxSize& scaled, const wxRect& part,
                   std::uint32_t* pixels, int stride) {
  if (!source.IsOk() || scaled.x <= 0 || scaled.y <= 0 || !pixels) return false;
  const wxRect shown = part.Intersect(wxRect(scaled));
  if (shown.IsEmpty() || stride < shown.width) return false;
  return ScaleRows(source, scaled, shown, pixels, stride);
}

wxImage ScaledPartImage(const PictureSource& source, const wxSize& scaled, const wxRect& part) {
  if (!source.IsOk() || scaled.x <= 0 || scaled.y <= 0) return wxImage();
  const wxRect shown = part.Intersect(wxRect(scaled));
  if (shown.IsEmpty()) return wxImage();
  std::vector<std::uint32_t> pixels(std::size_t(shown.width) * shown.height);
  if (!ScalePart(source, scaled, shown, pixels.data(), shown.width)) return wxImage();
  wxImage image(shown.width, shown.height, false);
  const bool opaque = source.IsOpaque();
  if (!opaque) image.SetAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (std::size_t i = 0; i < pixels.size(); ++i, rgb += 3) {
    const std::uint32_t p = pixels[i];
    const unsigned a = p >> 24;
    unsigned c[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
    if (!opaque) {
      alpha[i] = static_cast<unsigned char>(a);
      // Straight colour back from premultiplied.
      for (unsigned& v : c) v = a ? std::min(255u, (v * 255 + a / 2) / a) : 0;
    }
    rgb[0] = static_cast<unsigned char>(c[0]);
    rgb[1] = static_cast<unsigned char>(c[1]);
    rgb[2] = static_cast<unsigned char>(c[2]);
  }
  return image;
}

wxImage ScaledPartImage(const wxImage& image, const wxSize& scaled, const wxRect& part,
                        bool keepMask) {
  return ScaledPartImage(SourceOf(image, keepMask), scaled, part);
}
