// The program's GIF reader against the toolkit's: every embedded picture and
// a table of made files, valid and damaged, give the toolkit's image (size,
// pixels, mask, palette, options) or, where the toolkit reads undefined memory
// or out of bounds, a clean refusal.
#include "platform/GifImageHandler.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/imaggif.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A stream that can only be read forward, as a pipe or a socket would be.
class OneWayStream : public wxInputStream {
 public:
  // Keeps only a reference, so the byte vector must outlive the stream; the position starts at 0
  // and only moves forward.
  explicit OneWayStream(const Bytes& bytes) : m_bytes(bytes) {}
  bool IsSeekable() const override { return false; }

 protected:
  // Copies at most the bytes left from the current position and advances it; a read with nothing
  // left returns 0 and marks end of stream, which is how a decoder sees truncated data here.
  size_t OnSysRead(void* buffer, size_t size) override {
    // m_pos never passes m_bytes.size(), so this subtraction cannot wrap.
    const size_t n = std::min(size, m_bytes.size() - m_pos);
    std::copy_n(m_bytes.begin() + long(m_pos), n, static_cast<unsigned char*>(buffer));
    m_pos += n;
    if (n == 0) m_lasterror = wxSTREAM_EOF;
    return n;
  }

 private:
  const Bytes& m_bytes;
  size_t m_pos = 0;
};

// What one decoder made of a file.
struct Outcome {
  // False when either the handler reported failure or the image it left is not valid; every other
  // field then keeps its default.
  bool ok = false;
  int width = 0, height = 0;
  Bytes rgb;
  bool hasMask = false;
  unsigned char mask[3] = {};
  // -1 marks an image with no valid palette, so it differs from a palette of zero colours.
  int paletteColours = -1;
  // Each entry is packed as 0xRRGGBB, the same form as Gif::colours.
  std::vector<unsigned long> palette;
  wxString comment;
  // Filled only by the byte-vector Load, which can read the data a second time.
  int count = 0;
};

// Converts a load into plain values that ExpectSame can compare field by field; a failed load
// returns early, so two failures compare equal whatever the images hold.
Outcome Describe(bool ok, const wxImage& image) {
  Outcome o;
  o.ok = ok && image.IsOk();
  if (!o.ok) return o;
  o.width = image.GetWidth();
  o.height = image.GetHeight();
  // Takes exactly width*height*3 bytes of RGB; any alpha channel is not compared.
  o.rgb.assign(image.GetData(), image.GetData() + size_t(o.width) * size_t(o.height) * 3);
  o.hasMask = image.HasMask();
  if (o.hasMask) {
    o.mask[0] = image.GetMaskRed();
    o.mask[1] = image.GetMaskGreen();
    o.mask[2] = image.GetMaskBlue();
  }
  const wxPalette& palette = image.GetPalette();
  if (palette.IsOk()) {
    o.paletteColours = palette.GetColoursCount();
    for (int i = 0; i < o.paletteColours; ++i) {
      unsigned char r, g, b;
      palette.GetRGB(i, &r, &g, &b);
      // For example r=0xFF, g=0x88, b=0x00 gives 0xFF8800.
      o.palette.push_back(r << 16 | g << 8 | b);
    }
  }
  o.comment = image.GetOption(wxIMAGE_OPTION_GIF_COMMENT);
  return o;
}

Outcome Load(wxImageHandler& handler, wxInputStream& stream, int index,
             const wxString& transparency) {
  wxImage image;
  // The option must be on the image before LoadFile, because the handler reads it while loading;
  // an empty string leaves it unset.
  if (!transparency.empty()) image.SetOption(wxIMAGE_OPTION_GIF_TRANSPARENCY, transparency);
  // Keeps broken files from filling the test output with the handlers' log messages.
  wxLogNull quiet;
  // The false argument keeps messages off; index -1 leaves the frame choice to the handler.
  const bool ok = handler.LoadFile(&image, stream, false, index);
  Outcome o = Describe(ok, image);
  return o;
}

// Loads from a fresh memory stream, then counts the images from a second fresh stream, because the
// first one has already been consumed.
Outcome Load(wxImageHandler& handler, const Bytes& bytes, int index = -1,
             const wxString& transparency = wxString()) {
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  Outcome o = Load(handler, stream, index, transparency);
  wxMemoryInputStream again(bytes.data(), bytes.size());
  o.count = handler.GetImageCount(again);
  return o;
}

// The ok flag is asserted first, so a mismatch stops before fields that only a success fills;
// counts are compared even when both loads fail.
void ExpectSame(const Outcome& ours, const Outcome& theirs, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(ours.ok, theirs.ok);
  EXPECT_EQ(ours.count, theirs.count);
  if (!ours.ok) return;
  // Width and height are asserted before the pixels, because the RGB vectors are compared whole.
  ASSERT_EQ(ours.width, theirs.width);
  ASSERT_EQ(ours.height, theirs.height);
  EXPECT_TRUE(ours.rgb == theirs.rgb) << "pixels differ";
  ASSERT_EQ(ours.hasMask, theirs.hasMask);
  EXPECT_EQ(std::vector<int>(ours.mask, ours.mask + 3),
            std::vector<int>(theirs.mask, theirs.mask + 3));
  EXPECT_EQ(ours.paletteColours, theirs.paletteColours);
  EXPECT_EQ(ours.palette, theirs.palette);
  EXPECT_EQ(ours.comment, theirs.comment);
}

class GifTest : public ::testing::Test {
 protected:
  // One initializer serves the whole suite and is deleted after its last test, so wxImage and
  // palettes work in every test.
  static void SetUpTestSuite() { s_toolkit = new wxInitializer; }
  static void TearDownTestSuite() { delete s_toolkit; }

  // Ours through a memory stream and through a one-way stream, against the
  // toolkit's.
  void Compare(const Bytes& bytes, const std::string& what, int index = -1,
               const wxString& transparency = wxString()) {
    // The toolkit is only read from memory; its result is the reference for both of our reads.
    const Outcome theirs = Load(m_toolkit, bytes, index, transparency);
    ExpectSame(Load(m_ours, bytes, index, transparency), theirs, what);
    OneWayStream oneWay(bytes);
    Outcome ours = Load(m_ours, oneWay, index, transparency);
    // A one-way stream cannot be read twice to count images, so the count is copied and only the
    // image is compared.
    ours.count = theirs.count;
    ExpectSame(ours, theirs, what + " (one-way stream)");
  }

  GifImageHandler m_ours;
  wxGIFHandler m_toolkit;
  static wxInitializer* s_toolkit;
};
wxInitializer* GifTest::s_toolkit = nullptr;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(GifTest, EveryEmbeddedPictureDecodesAsTheToolkitDecodesIt) {
  int pictures = 0;
  // ZD_DATA_DIR is searched recursively and only .gif files are taken.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ZD_DATA_DIR)) {
    if (entry.path().extension() != ".gif") continue;
    const Bytes bytes = ReadFile(entry.path());
    const Outcome theirs = Load(m_toolkit, bytes);
    // Every embedded picture must load with the toolkit; otherwise there is no reference to
    // compare against.
    ASSERT_TRUE(theirs.ok) << entry.path();
    ExpectSame(Load(m_ours, bytes), theirs, entry.path().string());
    ++pictures;
  }
  // More than 150 pictures must be found, so a wrong or empty directory fails instead of passing
  // with nothing checked.
  EXPECT_GT(pictures, 150);
}

// ---------------------------------------------------------------------------
// Made files.

struct Gif {
  int width = 8, height = 8;
  std::vector<int> pixels;  // colour indexes, row by row; empty: a pattern
  // The palette as 0xRRGGBB values; TableBits pads the written table to a power of two.
  std::vector<unsigned long> colours = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00};
  bool local = false;  // the colours as the frame's table, none for the file
  // Index written in a graphic control extension; -1 writes none.
  int transparent = -1;
  bool interlaced = false;
  int left = 0, top = 0, screenWidth = -1, screenHeight = -1;  // -1: the frame's
  int rootBits = 0;                                            // 0: from the colours
  const char* version = "89a";
  int clearEvery = 0;          // a clear code after so many codes
  bool keepFullTable = false;  // no clear code when the table is full
  // Largest data sub-block length; 1 splits the LZW data into one-byte blocks.
  int blockSize = 255;
  std::string comment;
  // Adds a second frame holding the same pixels in reverse order.
  bool secondFrame = false;
  std::vector<int> codes;  // raw codes instead of the pixels' (widths as a decoder reads them)
};

// Smallest bit count with 2^bits >= n, at least 1: n=2 gives 1, n=3 or 4 gives 2, n=256 gives 8.
int TableBits(size_t n) {
  int bits = 1;
  while ((size_t(2) << (bits - 1)) < n) ++bits;
  return bits;
}

// LZW with the code widths a decoder follows: a width grows once the decoder's
// table reaches its limit, one code after the encoder's.
struct CodeWriter {
  Bytes data;
  // Bits are packed least significant first; count is how many of them are still pending.
  unsigned long acc = 0;
  int count = 0;
  // next is the code the decoder will define next, and limit is the largest code that fits in the
  // current width.
  int rootBits, bits, next, limit;
  bool first = true;
  explicit CodeWriter(int root) : rootBits(root) { Reset(); }
  // After a clear, root 2 gives width 3, clear 4, end 5, next 6 and limit 7.
  void Reset() {
    bits = rootBits + 1;
    next = (1 << rootBits) + 2;
    limit = (1 << bits) - 1;
    first = true;
  }
  void Put(int code) {
    // Writes the code at the width in force before it, then moves whole bytes out of the
    // accumulator.
    acc |= (unsigned long)code << count;
    count += bits;
    while (count >= 8) {
      data.push_back((unsigned char)acc);
      acc >>= 8;
      count -= 8;
    }
    // A clear code starts the widths over, exactly as the decoder does when it reads one.
    if (code == (1 << rootBits)) return Reset();
    // The first code after a clear defines nothing in the decoder's table. With root 2, the third
    // code after a clear pushes next from 7 to 8, so the fourth code is written in 4 bits. At 12
    // bits the limit stays at 4095 and the width stops growing.
    if (!first && next <= limit) {
      if (++next > limit && bits < 12) limit = (1 << ++bits) - 1;
    }
    first = false;
  }
  void Flush() {
    // The last partial byte is written with zero high bits.
    if (count > 0) data.push_back((unsigned char)acc);
    count = 0;
    acc = 0;
  }
};

// Writes a leading clear, then either the raw codes or a plain LZW encoding of pixels, sized by
// CodeWriter to match the decoder.
Bytes Lzw(const Gif& g, int rootBits, const std::vector<int>& pixels) {
  CodeWriter out(rootBits);
  const int clear = 1 << rootBits;
  out.Put(clear);
  // Raw codes get no end code of their own; a case that wants one lists it (5 for root 2).
  if (!g.codes.empty()) {
    for (int c : g.codes) out.Put(c);
    out.Flush();
    return out.data;
  }
  // The encoder's table maps a prefix code and the next pixel to the code for that string; its
  // next counter runs apart from CodeWriter's.
  std::map<std::pair<int, int>, int> table;
  int next = clear + 2, emitted = 0, current = -1;
  auto restart = [&] {
    out.Put(clear);
    table.clear();
    next = clear + 2;
  };
  for (int p : pixels) {
    if (current < 0) {
      current = p;
      continue;
    }
    auto found = table.find({current, p});
    if (found != table.end()) {
      current = found->second;
      continue;
    }
    out.Put(current);
    ++emitted;
    // Table entries stop at code 4095. At that point the encoder either clears or, with
    // keepFullTable, keeps emitting codes and adds no new entries.
    if (next < 4096) {
      table[{current, p}] = next++;
    } else if (!g.keepFullTable) {
      restart();
    }
    // The forced clear is counted by emitted codes and comes on top of any clear caused by a full
    // table.
    if (g.clearEvery && emitted % g.clearEvery == 0) restart();
    current = p;
  }
  // The pending string is emitted, then the end code (clear+1).
  if (current >= 0) out.Put(current);
  out.Put(clear + 1);
  out.Flush();
  return out.data;
}

// Little-endian, as GIF stores 16-bit fields.
void Put16(Bytes& b, int v) {
  b.push_back((unsigned char)(v & 0xFF));
  b.push_back((unsigned char)(v >> 8));
}

void PutBlocks(Bytes& b, const Bytes& data, int blockSize) {
  // Each block is a length byte plus up to blockSize bytes, and a zero length ends the run: 600
  // bytes with 255 give blocks of 255, 255 and 90, then 0.
  for (size_t at = 0; at < data.size(); at += size_t(blockSize)) {
    const size_t n = std::min(size_t(blockSize), data.size() - at);
    b.push_back((unsigned char)n);
    b.insert(b.end(), data.begin() + long(at), data.begin() + long(at + n));
  }
  b.push_back(0);
}

void PutFrame(Bytes& b, const Gif& g, const std::vector<int>& pixels) {
  const int tableBits = TableBits(g.colours.size());
  if (g.transparent >= 0) {
    // Graphic control extension: four data bytes, flags 0x01 (transparency on), zero delay, the
    // index, then the terminator.
    b.insert(b.end(), {0x21, 0xF9, 4, 0x01, 0, 0, (unsigned char)g.transparent, 0});
  }
  b.push_back(',');
  Put16(b, g.left);
  Put16(b, g.top);
  Put16(b, g.width);
  Put16(b, g.height);
  // Bit 0x80 marks a local table with its size as bits-1 in the low bits; 0x40 marks interlacing.
  b.push_back((unsigned char)((g.local ? 0x80 | (tableBits - 1) : 0) | (g.interlaced ? 0x40 : 0)));
  if (g.local) {
    for (size_t i = 0; i < (size_t(2) << (tableBits - 1)); ++i) {
      // Table slots past the given colours are filled with 0x808080.
      const unsigned long c = i < g.colours.size() ? g.colours[i] : 0x808080;
      b.insert(b.end(), {(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c});
    }
  }
  // Without an override the root size is at least 2, so one- or two-colour tables still start at
  // root 2.
  const int rootBits = g.rootBits ? g.rootBits : std::max(2, tableBits);
  b.push_back((unsigned char)rootBits);
  // The rows as the file holds them: in interlace order when interlaced.
  std::vector<int> rows;
  if (g.interlaced) {
    // The four interlace passes: rows 0 step 8, 4 step 8, 2 step 4, 1 step 2; height 9 gives
    // 0,8,4,2,6,1,3,5,7.
    for (int y = 0; y < g.height; y += 8) rows.push_back(y);
    for (int y = 4; y < g.height; y += 8) rows.push_back(y);
    for (int y = 2; y < g.height; y += 4) rows.push_back(y);
    for (int y = 1; y < g.height; y += 2) rows.push_back(y);
  } else {
    for (int y = 0; y < g.height; ++y) rows.push_back(y);
  }
  std::vector<int> ordered;
  for (int y : rows)
    for (int x = 0; x < g.width; ++x)
      ordered.push_back(pixels[size_t(y) * size_t(g.width) + size_t(x)]);
  // Pixels are reordered into file order before LZW, so a decoder must put the rows back.
  PutBlocks(b, Lzw(g, rootBits, ordered), g.blockSize);
}

std::vector<int> Pixels(const Gif& g) {
  if (!g.pixels.empty()) return g.pixels;
  std::vector<int> p;
  const int n = int(g.colours.size());
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) p.push_back(((x / 3) ^ (y * 5 + x * x / 7)) % n);
  return p;
}

Bytes Encode(const Gif& g) {
  Bytes b = {'G',
             'I',
             'F',
             (unsigned char)g.version[0],
             (unsigned char)g.version[1],
             (unsigned char)g.version[2]};
  // A negative size means the screen just covers the frame at its offset.
  Put16(b, g.screenWidth >= 0 ? g.screenWidth : g.width + g.left);
  Put16(b, g.screenHeight >= 0 ? g.screenHeight : g.height + g.top);
  const int tableBits = TableBits(g.colours.size());
  // A local table clears the global-table flag and writes no global table.
  b.push_back((unsigned char)(g.local ? 0 : 0x80 | (tableBits - 1)));
  // Background index and aspect ratio are both 0.
  b.insert(b.end(), {0, 0});
  if (!g.local) {
    for (size_t i = 0; i < (size_t(2) << (tableBits - 1)); ++i) {
      const unsigned long c = i < g.colours.size() ? g.colours[i] : 0x808080;
      b.insert(b.end(), {(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c});
    }
  }
  if (!g.comment.empty()) {
    // Comment extension: label 0xFE followed by the text as sub-blocks.
    b.insert(b.end(), {0x21, 0xFE});
    PutBlocks(b, Bytes(g.comment.begin(), g.comment.end()), 255);
  }
  const std::vector<int> pixels = Pixels(g);
  PutFrame(b, g, pixels);
  if (g.secondFrame) {
    // The second frame reuses the whole descriptor, so it has the same size, offset and table.
    std::vector<int> other(pixels.rbegin(), pixels.rend());
    PutFrame(b, g, other);
  }
  b.push_back(';');
  return b;
}

// The image a correct decoder makes of a valid file.
Bytes Expected(const Gif& g) {
  Bytes rgb;
  for (int p : Pixels(g)) {
    unsigned long c = g.colours[size_t(p)];
    // Transparent pixels become 0xFF00FF, and an opaque magenta becomes 0xFF00FE so it cannot be
    // taken for the mask colour.
    if (p == g.transparent)
      c = 0xFF00FF;
    else if (g.transparent >= 0 && c == 0xFF00FF)
      c = 0xFF00FE;
    rgb.insert(rgb.end(), {(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c});
  }
  return rgb;
}

std::vector<unsigned long> Noise(int n, int colours) {
  std::vector<unsigned long> p;
  unsigned long state = 12345;
  for (int i = 0; i < n; ++i) {
    // A fixed linear congruential sequence, so every run makes the same noise; bits from 16 up are
    // reduced to a colour index.
    state = state * 1103515245 + 12345;
    p.push_back((state >> 16) % unsigned(colours));
  }
  return p;
}

std::vector<unsigned long> Grey(int n) {
  std::vector<unsigned long> c;
  // i*0x010101 is the grey i,i,i and the XOR flips green bits, so the first 256 values are
  // distinct: i=1 gives 0x013E01.
  for (int i = 0; i < n; ++i) c.push_back((unsigned long)(i * 0x010101 % 0x1000000) ^ 0x003F00);
  return c;
}

std::vector<int> AsInts(const std::vector<unsigned long>& v) {
  return std::vector<int>(v.begin(), v.end());
}

Gif Big(int colours) {
  Gif g;
  g.width = 197;
  g.height = 101;
  g.colours = Grey(colours);
  // 197*101 = 19897 noisy pixels give strings too short to repeat, so many codes are written and
  // 256 colours fill the table.
  g.pixels = AsInts(Noise(g.width * g.height, colours));
  return g;
}

struct ValidCase {
  const char* what;
  std::function<void(Gif&)> make;
};

TEST_F(GifTest, ValidFilesGiveTheToolkitsImage) {
  const ValidCase cases[] = {
      {"plain 4 colours", [](Gif&) {}},
      {"two colours, smallest table",
       [](Gif& g) {
         g.colours = {0x102030, 0xF0E0D0};
       }},
      {"local table",
       [](Gif& g) {
         g.local = true;
         g.colours = {0xFF8800, 0x0088FF, 0x123456};
       }},
      {"transparent index", [](Gif& g) { g.transparent = 2; }},
      {"transparent and an opaque magenta",
       [](Gif& g) {
         g.transparent = 1;
         g.colours = {0xFF00FF, 0x00FF00, 0x0000FF, 0xFF00FF};
       }},
      {"transparent index beyond the colours used",
       [](Gif& g) {
         g.transparent = 3;
         // All 64 pixels use index 1, so the transparent index 3 hides nothing.
         g.pixels = std::vector<int>(64, 1);
       }},
      {"frame smaller than the screen",
       [](Gif& g) {
         g.left = 5;
         g.top = 7;
         g.screenWidth = 40;
         g.screenHeight = 30;
       }},
      {"frame larger than the screen",
       [](Gif& g) {
         // A 3x2 screen under an 8x8 frame.
         g.screenWidth = 3;
         g.screenHeight = 2;
       }},
      {"GIF87a", [](Gif& g) { g.version = "87a"; }},
      {"GIF87a with a zero screen",
       [](Gif& g) {
         g.version = "87a";
         g.screenWidth = 0;
         g.screenHeight = 0;
       }},
      {"one-byte sub-blocks",
       [](Gif& g) {
         g.blockSize = 1;
         // Width 30 makes more LZW data, so there are many one-byte blocks.
         g.width = 30;
       }},
      {"8-bit codes, growth to 12 bits and clear codes", [](Gif& g) { g = Big(256); }},
      {"clear codes at small widths",
       [](Gif& g) {
         g = Big(16);
         g.clearEvery = 7;
       }},
      {"one long run (long strings)",
       [](Gif& g) {
         g.width = 300;
         g.height = 200;
         // 300*200 = 60000 pixels of the same index, so each string is one longer than the last.
         g.pixels = std::vector<int>(60000, 3);
       }},
      {"root size 8 for 4 colours", [](Gif& g) { g.rootBits = 8; }},
      {"root size 1, one pixel",
       [](Gif& g) {
         // Root size 1 gives clear 2, end 3 and codes starting at 2 bits.
         g.rootBits = 1;
         g.width = g.height = 1;
         g.colours = {1, 2};
       }},
  };
  std::vector<std::pair<std::string, Gif>> files;
  for (const ValidCase& c : cases) {
    files.emplace_back(c.what, Gif());
    // Each case starts from a default Gif and changes only what it names.
    c.make(files.back().second);
  }
  // Interlaced heights that end in each of the four passes.
  for (int height : {1, 2, 3, 5, 9, 21}) {
    files.emplace_back("interlaced, height " + std::to_string(height), Gif());
    files.back().second.interlaced = true;
    files.back().second.height = height;
  }
  for (const auto& [what, g] : files) {
    const Bytes bytes = Encode(g);
    const Outcome theirs = Load(m_toolkit, bytes);
    ASSERT_TRUE(theirs.ok) << what;
    // The made file is checked against the toolkit first, so a fault in Encode shows up as itself,
    // not as a difference between decoders.
    EXPECT_TRUE(theirs.rgb == Expected(g)) << what << ": the made file is not what it says";
    Compare(bytes, what);
  }
}

struct OddCase {
  const char* what;
  std::function<Bytes()> make;
  int index = -1;
  // The empty string leaves the transparency option unset.
  const wxChar* transparency = wxS("");
};

// A 4x2 frame needs exactly 8 pixels. Four colours give root 2, so clear is 4, end is 5 and the
// first defined code is 6; two colours still use root 2 but have a two-entry table.
Bytes WithCodes(std::vector<int> codes, int colours = 4) {
  Gif g;
  g.width = 4;
  g.height = 2;
  g.colours = Grey(colours);
  g.codes = std::move(codes);
  return Encode(g);
}

// Files the toolkit reads deterministically, valid or not: ours gives the same.
TEST_F(GifTest, UnusualAndBrokenFilesGiveTheToolkitsOutcome) {
  const OddCase cases[] = {
      {"empty", [] { return Bytes(); }},
      {"signature only", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a'}; }},
      {"no frame",
       [] {
         Bytes b = Encode(Gif());
         // 13 header bytes plus the 12-byte table of four colours, then the trailer straight away.
         b.resize(13 + 12);
         b.push_back(';');
         return b;
       }},
      {"truncated colour table",
       [] {
         Bytes b = Encode(Gif());
         b.resize(20);
         return b;
       }},
      {"truncated frame descriptor",
       [] {
         Bytes b = Encode(Gif());
         // Keeps the separator and four of the frame descriptor's bytes.
         b.resize(13 + 12 + 5);
         return b;
       }},
      {"zero screen in GIF89a",
       [] {
         Gif g;
         g.screenWidth = 0;
         g.screenHeight = 0;
         return Encode(g);
       }},
      {"other version",
       [] {
         Bytes b = Encode(Gif());
         // The version becomes "89b".
         b[4] = '9';
         b[5] = 'b';
         return b;
       }},
      {"comment",
       [] {
         Gif g;
         g.comment = "made by hand";
         return Encode(g);
       }},
      {"two frames",
       [] {
         Gif g;
         g.secondFrame = true;
         return Encode(g);
       }},
      {"two frames, second asked for",
       [] {
         Gif g;
         g.secondFrame = true;
         return Encode(g);
       },
       1},
      {"transparency left unchanged",
       [] {
         Gif g;
         g.transparent = 1;
         return Encode(g);
       },
       -1, wxIMAGE_OPTION_GIF_TRANSPARENCY_UNCHANGED},
      {"stray bytes after the frame",
       [] {
         Bytes b = Encode(Gif());
         // Three bytes go in just before the trailer.
         b.insert(b.end() - 1, {7, 9, 0});
         return b;
       }},
      {"no trailer",
       [] {
         Bytes b = Encode(Gif());
         b.pop_back();
         return b;
       }},
      {"extension after the frame",
       [] {
         Bytes b = Encode(Gif());
         // Extension label 0x01 with one data block of 'x' and its terminator.
         b.insert(b.end() - 1, {0x21, 0x01, 1, 'x', 0});
         return b;
       }},
      {"GIF87a, broken extension after the frame",
       [] {
         Gif g;
         g.version = "87a";
         Bytes b = Encode(g);
         // The block claims 9 bytes, but only 'x' and the trailer follow.
         b.insert(b.end() - 1, {0x21, 0x01, 9, 'x'});
         return b;
       }},
      {"GIF87a, two frames",
       [] {
         Gif g;
         g.version = "87a";
         g.secondFrame = true;
         return Encode(g);
       }},
      {"application extension before the frame",
       [] {
         Bytes b = Encode(Gif());
         // An application extension: an 11-byte identifier, then a 3-byte data block and a
         // terminator, put in right after the global table.
         const Bytes app = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                            'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
         b.insert(b.begin() + 13 + 12, app.begin(), app.end());
         return b;
       }},
      {"no end code, frame full",
       [] {
         // Eight single-pixel codes fill the frame exactly, and no end code follows.
         return WithCodes({0, 1, 2, 3, 0, 1, 2, 3});
       }},
      {"codes after the frame is full",
       [] {
         return WithCodes({0, 1, 2, 3, 0, 1, 2, 3, 1, 1, 1, 5});
       }},
      {"string running past the frame's end",
       [] {
         // Codes 6, 7 and 8 decode to 2, 2 and 3 pixels, so the 8-pixel frame is passed by one
         // pixel.
         return WithCodes({0, 1, 6, 7, 8, 9, 5});
       }},
      {"the code being defined",
       [] {
         // Each of 6, 7 and 8 is the code the decoder is about to define when it reads it, so each
         // one decodes as the previous string plus its first pixel.
         return WithCodes({1, 6, 7, 8, 5});
       }},
      // The toolkit takes a code after a full table for an error.
      {"full table kept without a clear",
       [] {
         Gif g = Big(256);
         g.keepFullTable = true;
         return Encode(g);
       }},
      {"root size 1",
       [] {
         Gif g;
         g.rootBits = 1;
         g.colours = {1, 2};
         return Encode(g);
       }},
      {"code size grown to 12 bits, then cleared",
       [] {
         Gif g = Big(256);
         // Clears every 3900 emitted codes, on top of the clears a full table forces.
         g.clearEvery = 3900;
         return Encode(g);
       }},
  };
  // Each case goes through Compare, with its own frame index and transparency option.
  for (const OddCase& c : cases) Compare(c.make(), c.what, c.index, c.transparency);
}

// Files the toolkit would read beyond its buffers or into memory it never
// wrote: ours refuses them without asking for more memory than the data can
// fill.
TEST_F(GifTest, DamagedFilesAreRefused) {
  const std::pair<const char*, std::function<Bytes()>> cases[] = {
      {"data ends before the frame is full",
       [] {
         // Cut to half, the noisy frame's data ends well before its 19897 pixels.
         Bytes b = Encode(Big(256));
         b.resize(b.size() / 2);
         return b;
       }},
      {"end code before the frame is full",
       [] {
         return WithCodes({0, 1, 5});
       }},
      {"code beyond the table",
       [] {
         // After 0 and 1 only code 6 is defined, so 9 is past the table.
         return WithCodes({0, 1, 9, 5});
       }},
      {"undefined code after a clear",
       [] {
         // Right after the clear no code is defined yet.
         return WithCodes({6, 0, 5});
       }},
      {"colour index beyond the table",
       [] {
         // With a two-entry table, indexes 2 and 3 have no colour.
         return WithCodes({0, 1, 3, 2, 0, 1, 2, 3, 5}, 2);
       }},
      {"no colour table",
       [] {
         Gif g;
         Bytes b = Encode(g);
         b[10] &= 0x7F;  // the table's bytes are then read as blocks
         b.erase(b.begin() + 13, b.begin() + 13 + 12);
         return b;
       }},
      {"zero width",
       [] {
         Bytes b = Encode(Gif());
         // The frame starts at byte 25 (13 header + 12 table), so bytes 30-31 are the width and
         // 32-33 the height.
         b[13 + 12 + 5] = b[13 + 12 + 6] = 0;
         return b;
       }},
      {"zero height",
       [] {
         Bytes b = Encode(Gif());
         b[13 + 12 + 7] = b[13 + 12 + 8] = 0;
         return b;
       }},
      {"root size 12",
       [] {
         Bytes b = Encode(Gif());
         // Byte 35 (descriptor offset 10) is the LZW root size.
         b[13 + 12 + 10] = 12;
         return b;
       }},
      {"root size 0",
       [] {
         Bytes b = Encode(Gif());
         b[13 + 12 + 10] = 0;
         return b;
       }},
      {"65535 x 65535 declared over a few bytes",
       [] {
         Bytes b = Encode(Gif());
         // Sets both the width and the height to 0xFFFF over data that holds only 64 pixels.
         for (int i : {5, 6, 7, 8}) b[size_t(13 + 12 + i)] = 0xFF;
         return b;
       }},
  };
  for (const auto& c : cases) {
    const Bytes bytes = c.second();
    // Only our handler is loaded here: it must refuse from memory and from a one-way stream.
    EXPECT_FALSE(Load(m_ours, bytes).ok) << c.first;
    OneWayStream oneWay(bytes);
    EXPECT_FALSE(Load(m_ours, oneWay, -1, wxString()).ok) << c.first << " (one-way stream)";
  }
}

TEST_F(GifTest, InstallPutsOursFirstInPlaceOfTheToolkits) {
  // A toolkit GIF handler is added first, so Install has one to take out.
  wxImage::AddHandler(new wxGIFHandler);
  GifImageHandler::Install();
  // Installing twice must still leave a single GIF handler.
  GifImageHandler::Install();
  int gifHandlers = 0;
  for (wxList::compatibility_iterator n = wxImage::GetHandlers().GetFirst(); n; n = n->GetNext())
    if (static_cast<wxImageHandler*>(n->GetData())->GetType() == wxBITMAP_TYPE_GIF) ++gifHandlers;
  EXPECT_EQ(gifHandlers, 1);
  // Ours must be first in the list and must report the toolkit's name, extension and MIME type.
  wxImageHandler* first =
      static_cast<wxImageHandler*>(wxImage::GetHandlers().GetFirst()->GetData());
  EXPECT_NE(dynamic_cast<GifImageHandler*>(first), nullptr);
  EXPECT_EQ(first->GetName(), "GIF file");
  EXPECT_EQ(first->GetExtension(), "gif");
  EXPECT_EQ(first->GetMimeType(), "image/gif");

  Gif g;
  g.transparent = 0;
  const Bytes bytes = Encode(g);
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage image;
  // With wxBITMAP_TYPE_ANY the type comes from the handlers, so this load goes through the
  // installed handler.
  ASSERT_TRUE(image.LoadFile(stream, wxBITMAP_TYPE_ANY));
  EXPECT_EQ(image.GetType(), wxBITMAP_TYPE_GIF);
  EXPECT_TRUE(image.HasMask());
  // The 8x8 image's RGB must match Expected, including the magenta on transparent index 0.
  EXPECT_TRUE(Bytes(image.GetData(), image.GetData() + 8 * 8 * 3) == Expected(g));
}

}  // namespace
