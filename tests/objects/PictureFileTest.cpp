/*
 * Checks how picture files are named, probed, vetted and loaded. Names go through PictureExtension
 * and PictureTypeForExtension, in-memory bytes through ProbePicture and CheckPicture, and files
 * through LoadPictureFile and PictureFromSource, compared with what wxImage itself reads. Test
 * pictures come from wxImage savers, from hand-built headers of oversized pictures, from libtiff
 * and libpng writers with many colour types and layouts, and from byte-level damage to written
 * files. A global environment registers the image handlers before any test runs. Each load
 * compared with the toolkit runs in a forked child under a 60-second alarm, so a reader that hangs
 * fails only its own case.
 */
#include "objects/PictureFile.h"
#include "platform/GifImageHandler.h"
#include "tests/support/HostilePictures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Registered as a global environment, so SetUp runs once before the first test. m_init is
// constructed with the object, earlier still, so wxWidgets is initialised before any handler is
// added. The program's GIF handler is installed after all the stock handlers.
class ImageHandlers : public testing::Environment {
 public:
  void SetUp() override {
    wxInitAllImageHandlers();
    GifImageHandler::Install();
  }

 private:
  // Keeps wxWidgets initialised for as long as gtest holds the environment, which is until the end
  // of the run.
  wxInitializer m_init;
};
// Initialising a namespace-scope constant makes the registration happen before main; the pointer
// itself is not used.
const auto* const kHandlers = testing::AddGlobalTestEnvironment(new ImageHandlers);

using Bytes = std::vector<unsigned char>;

// A 30 x 20 picture of 240 colours (few enough for a GIF), saved in the
// given format.
Bytes Saved(wxBitmapType type) {
  // Each pixel's colour comes from its column and row: red from x, green from y % 4, and blue from
  // the parity of x + y. A reader that swaps or shifts pixels therefore gives different bytes.
  wxImage image(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) image.SetRGB(x, y, x * 8, (y % 4) * 60, (x + y) % 2 ? 255 : 0);
  // The GIF writer takes only pictures with a palette.
  if (type == wxBITMAP_TYPE_GIF) {
    wxImage indexed;
    wxPalette* palette = nullptr;
    // Quantize hands back a newly allocated palette, which the caller deletes once it has been set
    // on the indexed image.
    wxQuantize::Quantize(image, indexed, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE);
    indexed.SetPalette(*palette);
    delete palette;
    image = indexed;
  }
  wxMemoryOutputStream out;
  // EXPECT rather than ASSERT, so a failed save is reported and the function still returns
  // whatever bytes the stream holds.
  EXPECT_TRUE(image.SaveFile(out, type));
  Bytes bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

PictureProbe Probe(const Bytes& bytes) {
  // The source reads from the vector's storage, which outlives it because the source exists only
  // for this call.
  MemoryPictureBytes source(bytes.data(), bytes.size());
  return ProbePicture(source);
}

PictureStatus Check(const Bytes& bytes, wxBitmapType type) {
  MemoryPictureBytes source(bytes.data(), bytes.size());
  return CheckPicture(source, type);
}

// Appends the low 16 bits of v, most significant byte first when be is set. For example, 0x1234
// gives 12 34 big-endian and 34 12 little-endian.
void Put16(Bytes& b, unsigned v, bool be) {
  if (be) {
    b.push_back(v >> 8);
    b.push_back(v & 255);
  } else {
    b.push_back(v & 255);
    b.push_back(v >> 8);
  }
}
// Built from two Put16 calls, with the high half first for big-endian and last for little-endian.
// So 0x00010002 gives 00 01 00 02 or 02 00 01 00.
void Put32(Bytes& b, std::uint32_t v, bool be) {
  if (be) {
    Put16(b, v >> 16, true);
    Put16(b, v & 0xFFFF, true);
  } else {
    Put16(b, v & 0xFFFF, false);
    Put16(b, v >> 16, false);
  }
}
// Takes an explicit length, so text with an embedded zero byte, such as the TIFF header, is copied
// whole.
void PutText(Bytes& b, const char* s, std::size_t n) { b.insert(b.end(), s, s + n); }

// Well-formed headers of pictures far too large to decode; the bodies are
// token bytes, as the size is refused before any decoding.
Bytes HugePng() {
  // The IHDR chunk is well formed apart from its size: 9000 x 9000 = 81 million pixels, and its
  // data is the 13 bytes its length field says.
  Bytes b;
  PutText(b, "\x89PNG\r\n\x1A\n", 8);
  Put32(b, 13, true);
  PutText(b, "IHDR", 4);
  Put32(b, 9000, true);
  Put32(b, 9000, true);
  b.insert(b.end(), {8, 2, 0, 0, 0});
  Put32(b, 0, true);  // CRC, not checked
  // A two-byte IDAT and an empty IEND follow, so the file has each chunk that a header reader
  // looks for.
  Put32(b, 2, true);
  PutText(b, "IDAT", 4);
  b.insert(b.end(), {0, 0});
  Put32(b, 0, true);
  Put32(b, 0, true);
  PutText(b, "IEND", 4);
  Put32(b, 0, true);
  return b;
}

Bytes HugeJpeg() {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xC0};
  // Segment lengths count their own two bytes: 11 = 2 + 1 (precision) + 2 (height) + 2 (width) + 1
  // (component count) + 3 (one component).
  Put16(b, 11, true);
  b.push_back(8);
  Put16(b, 9000, true);  // height
  Put16(b, 9000, true);  // width
  b.insert(b.end(), {1, 1, 0x11, 0});
  b.insert(b.end(), {0xFF, 0xDA});
  // The scan header's length is 8 = 2 + 1 (component count) + 2 (one component) + 3 trailing
  // bytes.
  Put16(b, 8, true);
  b.insert(b.end(), {1, 1, 0, 0, 63, 0});
  // A few entropy-coded bytes. The 0xFF pairs among them are a stuffed byte and a restart marker,
  // which a marker scanner has to step over before it reaches the end marker.
  b.insert(b.end(), {0x12, 0x34, 0xFF, 0x00, 0x56, 0xFF, 0xD0, 0x78});
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// A GIF of `frames` frames of w x h on a w x h screen.
Bytes Gif(unsigned w, unsigned h, int frames, bool trailer = true) {
  // The logical screen and every frame are w x h at (0, 0), and each frame carries only a minimal
  // LZW stream. The size checks can therefore see huge or many frames while the file stays a few
  // dozen bytes.
  Bytes b;
  PutText(b, "GIF89a", 6);
  Put16(b, w, false);
  Put16(b, h, false);
  b.insert(b.end(), {0x80, 0, 0});  // global colour table of 2 entries
  b.insert(b.end(), {0, 0, 0, 255, 255, 255});
  for (int i = 0; i < frames; ++i) {
    b.insert(b.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});  // graphic control extension
    b.push_back(0x2C);
    Put16(b, 0, false);
    Put16(b, 0, false);
    Put16(b, w, false);
    Put16(b, h, false);
    b.push_back(0);
    b.insert(b.end(), {2, 2, 0x4C, 0x01, 0});  // LZW code size, one sub-block, end
  }
  // Can be left out, to check that a file ending right after its last frame is still accepted.
  if (trailer) b.push_back(0x3B);
  return b;
}

Bytes HugeTiff() {
  // A little-endian TIFF whose only directory starts at byte 8 and holds four 12-byte entries:
  // width 9000, length 9000, one strip offset, and a strip byte count of 4.
  Bytes b;
  PutText(b, "II*\0", 4);
  Put32(b, 8, false);
  const std::uint16_t entries = 4;
  Put16(b, entries, false);
  auto entry = [&](unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value) {
    Put16(b, tag, false);
    Put16(b, type, false);
    Put32(b, count, false);
    Put32(b, value, false);
  };
  // The strip data starts right after the directory: 8 (header) + 2 (entry count) + 12 x 4
  // (entries) + 4 (next-directory offset) = 62.
  const std::uint32_t data = 8 + 2 + 12 * entries + 4;
  entry(256, 4, 1, 9000);
  entry(257, 4, 1, 9000);
  entry(273, 4, 1, data);
  entry(279, 4, 1, 4);
  // A next-directory offset of 0 ends the chain, so the file holds a single image.
  Put32(b, 0, false);
  b.insert(b.end(), {1, 2, 3, 4});
  return b;
}

Bytes Truncated(Bytes b, std::size_t size = 0) {
  // A size of 0 means half the bytes, so this helper cannot cut a picture down to nothing; the
  // empty case is written out directly instead.
  b.resize(size ? size : b.size() / 2);
  return b;
}

TEST(PictureExtension, IsTheTextAfterTheLastDotLowered) {
  const struct {
    const char* path;
    const char* extension;
    wxBitmapType type;
  } rows[] = {
      {"/home/u/photo.JPEG", "jpeg", wxBITMAP_TYPE_JPEG},
      {"/home/u/photo.jpg", "jpg", wxBITMAP_TYPE_JPEG},
      {"a.b/c.Png", "png", wxBITMAP_TYPE_PNG},
      {"x.bmp", "bmp", wxBITMAP_TYPE_BMP},
      {"x.GIF", "gif", wxBITMAP_TYPE_GIF},
      {"x.tif", "tif", wxBITMAP_TYPE_TIFF},
      {"x.TIFF", "tiff", wxBITMAP_TYPE_TIFF},
      {"x.jpe", "jpe", wxBITMAP_TYPE_INVALID},
      {"/home/u/nodot", "/home/u/nodot", wxBITMAP_TYPE_INVALID},
      // A dot in a folder's name and none in the file's: all after that dot.
      {"/home/u/pics.d/photo", "d/photo", wxBITMAP_TYPE_INVALID},
      {"archive.png.gz", "gz", wxBITMAP_TYPE_INVALID},
  };
  // The rows show that the extension is everything after the last dot in the whole path, lowered,
  // regardless of folder separators. With no dot at all, the whole path is returned. jpe and gz
  // give no type.
  for (const auto& row : rows) {
    EXPECT_EQ(PictureExtension(row.path), row.extension) << row.path;
    EXPECT_EQ(PictureTypeForExtension(PictureExtension(row.path)), row.type) << row.path;
  }
}

TEST(ProbePicture, ReadsFormatSizeAndCompletenessOfEveryFormat) {
  for (wxBitmapType type : {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_PNG,
                            wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_TIFF}) {
    // Each format is written by wxImage and read back from memory. The probe must name the format,
    // the 30 x 20 size and a complete file, and CheckPicture must accept the bytes under their own
    // type.
    const Bytes bytes = Saved(type);
    const PictureProbe probe = Probe(bytes);
    EXPECT_EQ(probe.type, type) << type;
    EXPECT_EQ(probe.size, wxSize(30, 20)) << type;
    EXPECT_TRUE(probe.complete) << type;
    EXPECT_EQ(Check(bytes, type), PictureStatus::Ok) << type;
  }
}

// The rows put the pixel limit at 64 million inclusive: 8000 x 8000 passes, while 9000 x 9000 = 81
// million does not. The longest side allowed is 16384, and every GIF frame counts toward the limit
// (70 x 1000 x 1000 = 70 million fails). The "png header only" row keeps 33 bytes: the 8-byte
// signature plus the 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC), so the size is known
// but no data follows.
TEST(CheckPicture, RefusesWhatIsNotTheClaimedPictureOrIsCutShortOrTooLarge) {
  const struct {
    const char* what;
    Bytes bytes;
    wxBitmapType claimed;
    PictureStatus status;
  } rows[] = {
      {"png content named jpg", Saved(wxBITMAP_TYPE_PNG), wxBITMAP_TYPE_JPEG,
       PictureStatus::Unreadable},
      {"jpeg content named bmp", Saved(wxBITMAP_TYPE_JPEG), wxBITMAP_TYPE_BMP,
       PictureStatus::Unreadable},
      {"text named png", Bytes{'h', 'e', 'l', 'l', 'o'}, wxBITMAP_TYPE_PNG,
       PictureStatus::Unreadable},
      {"empty file", Bytes{}, wxBITMAP_TYPE_GIF, PictureStatus::Unreadable},
      {"truncated bmp", Truncated(Saved(wxBITMAP_TYPE_BMP)), wxBITMAP_TYPE_BMP,
       PictureStatus::Unreadable},
      {"truncated gif", Truncated(Saved(wxBITMAP_TYPE_GIF)), wxBITMAP_TYPE_GIF,
       PictureStatus::Unreadable},
      {"truncated png", Truncated(Saved(wxBITMAP_TYPE_PNG)), wxBITMAP_TYPE_PNG,
       PictureStatus::Unreadable},
      {"truncated jpeg", Truncated(Saved(wxBITMAP_TYPE_JPEG)), wxBITMAP_TYPE_JPEG,
       PictureStatus::Unreadable},
      {"truncated tiff", Truncated(Saved(wxBITMAP_TYPE_TIFF)), wxBITMAP_TYPE_TIFF,
       PictureStatus::Unreadable},
      {"png header only", Truncated(HugePng(), 33), wxBITMAP_TYPE_PNG, PictureStatus::Unreadable},
      {"81 megapixel png", HugePng(), wxBITMAP_TYPE_PNG, PictureStatus::TooLarge},
      {"81 megapixel jpeg", HugeJpeg(), wxBITMAP_TYPE_JPEG, PictureStatus::TooLarge},
      {"81 megapixel gif", Gif(9000, 9000, 1), wxBITMAP_TYPE_GIF, PictureStatus::TooLarge},
      {"81 megapixel tiff", HugeTiff(), wxBITMAP_TYPE_TIFF, PictureStatus::TooLarge},
      {"exactly 64 megapixels", Gif(8000, 8000, 1), wxBITMAP_TYPE_GIF, PictureStatus::Ok},
      {"a side the label file cannot hold", Gif(16385, 10, 1), wxBITMAP_TYPE_GIF,
       PictureStatus::TooLarge},
      {"the longest side it can", Gif(16384, 10, 1), wxBITMAP_TYPE_GIF, PictureStatus::Ok},
      // Every frame is decoded: 70 frames of 1000 x 1000 are 70 megapixels.
      {"many frames", Gif(1000, 1000, 70), wxBITMAP_TYPE_GIF, PictureStatus::TooLarge},
      {"gif without trailer", Gif(10, 10, 1, false), wxBITMAP_TYPE_GIF, PictureStatus::Ok},
  };
  for (const auto& row : rows) EXPECT_EQ(Check(row.bytes, row.claimed), row.status) << row.what;
}

// The toolkit's BMP reader writes wherever run-length codes lead and reads
// colours past the palette: such files are refused before it sees them.
TEST(CheckPicture, RefusesBmpsWhoseDataLeadsOutsideThePictureOrPalette) {
  // Each case from the support header says whether it is sound. Sound cases must pass, and all
  // others must be refused.
  for (const auto& bmp : zdtest::BmpCases()) {
    const Bytes bytes(bmp.bytes.begin(), bmp.bytes.end());
    EXPECT_EQ(Check(bytes, wxBITMAP_TYPE_BMP),
              bmp.sound ? PictureStatus::Ok : PictureStatus::Unreadable)
        << bmp.what;
  }
  // A 12-byte header, which the reader would take for a 40-byte one.
  Bytes core = {'B', 'M'};
  // File size: a 14-byte file header plus a 12-byte core header makes 26, then a 6-byte palette of
  // two 3-byte entries and 40 zeroed bytes.
  Put32(core, 26 + 6 + 40, false);
  Put32(core, 0, false);
  // Pixel data starts after the headers and the palette, at 26 + 6 = 32.
  Put32(core, 26 + 6, false);
  // A header size of 12 marks the core form, whose width, height, planes and bit count are 16-bit
  // fields: 10 x 2 pixels, one plane, 1 bit per pixel.
  Put32(core, 12, false);
  Put16(core, 10, false);
  Put16(core, 2, false);
  Put16(core, 1, false);
  Put16(core, 1, false);
  core.insert(core.end(), 6 + 40, 0);
  EXPECT_EQ(Check(core, wxBITMAP_TYPE_BMP), PictureStatus::Unreadable);
}

// 64 x 48 progressive JPEGs with the given number of scans. 100 scans pass and 101 do not, so the
// limit is 100 scans inclusive.
TEST(CheckPicture, RefusesJpegsOfAbsurdlyManyScans) {
  const struct {
    int scans;
    PictureStatus status;
  } rows[] = {{6, PictureStatus::Ok},
              {100, PictureStatus::Ok},
              {101, PictureStatus::Unreadable},
              {2000, PictureStatus::Unreadable}};
  for (const auto& row : rows) {
    const zdtest::PictureBytes jpeg = zdtest::ProgressiveJpeg(64, 48, row.scans);
    const Bytes bytes(jpeg.begin(), jpeg.end());
    EXPECT_EQ(Check(bytes, wxBITMAP_TYPE_JPEG), row.status) << row.scans;
  }
}

// The toolkit's other decoders (TGA, PCX, ICO, CUR, PNM, IFF, XPM) never see
// a picture file: whatever its name, its bytes must be one of the five.
TEST(CheckPicture, RefusesTheToolkitsOtherFormatsUnderEveryName) {
  // Each of these formats is written by wxImage itself, so the bytes are real files of that
  // format; the IFF sample is built by hand below.
  std::vector<std::pair<const char*, Bytes>> others;
  for (auto [name, type] : {std::pair{"tga", wxBITMAP_TYPE_TGA},
                            {"pcx", wxBITMAP_TYPE_PCX},
                            {"ico", wxBITMAP_TYPE_ICO},
                            {"cur", wxBITMAP_TYPE_CUR},
                            {"pnm", wxBITMAP_TYPE_PNM},
                            {"xpm", wxBITMAP_TYPE_XPM}})
    others.emplace_back(name, Saved(type));
  // A 12-byte IFF header: the FORM chunk, a big-endian length of 4, and the form type ILBM.
  Bytes iff;
  PutText(iff, "FORM", 4);
  Put32(iff, 4, true);
  PutText(iff, "ILBM", 4);
  others.emplace_back("iff", iff);
  for (const auto& [name, bytes] : others) {
    // Guards the samples themselves, since an empty or header-only vector would be refused for
    // being short rather than for its format.
    ASSERT_GT(bytes.size(), 8u) << name;
    // Each file must be refused under each of the five accepted types, so no claimed type opens
    // it.
    for (wxBitmapType claimed : {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_PNG,
                                 wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_TIFF})
      EXPECT_EQ(Check(bytes, claimed), PictureStatus::Unreadable) << name << " as " << claimed;
  }
}

// The program's picture of the file is the toolkit's, its alpha turned into
// a mask: the same size, pixels, mask and mask colour.
testing::AssertionResult SamePicture(const LoadedPicture& ours, const wxImage& toolkit) {
  // Checks run in order: status, size, that alpha became a mask, mask presence and colour, then
  // the RGB bytes. The first difference ends the check with a message naming it.
  if (ours.status != PictureStatus::Ok)
    return testing::AssertionFailure() << "refused: " << int(ours.status);
  if (ours.image.GetSize() != toolkit.GetSize())
    return testing::AssertionFailure()
           << "size " << ours.image.GetWidth() << " x " << ours.image.GetHeight();
  if (ours.image.HasAlpha()) return testing::AssertionFailure() << "alpha kept";
  if (ours.image.HasMask() != toolkit.HasMask())
    return testing::AssertionFailure() << (toolkit.HasMask() ? "no mask" : "a mask");
  if (toolkit.HasMask() &&
      wxColour(ours.image.GetMaskRed(), ours.image.GetMaskGreen(), ours.image.GetMaskBlue()) !=
          wxColour(toolkit.GetMaskRed(), toolkit.GetMaskGreen(), toolkit.GetMaskBlue()))
    return testing::AssertionFailure() << "another mask colour";
  // Three bytes per pixel. A byte index i maps back to column i / 3 % width and row i / 3 / width;
  // for example, i = 100 on a width of 30 is pixel 33, at (3, 1).
  const std::size_t bytes = std::size_t(toolkit.GetWidth()) * toolkit.GetHeight() * 3;
  for (std::size_t i = 0; i < bytes; ++i)
    if (ours.image.GetData()[i] != toolkit.GetData()[i])
      return testing::AssertionFailure()
             << "pixel " << i / 3 % toolkit.GetWidth() << ", " << i / 3 / toolkit.GetWidth()
             << ": sample " << int(ours.image.GetData()[i]) << " for " << int(toolkit.GetData()[i]);
  return testing::AssertionSuccess();
}

// Runs check() in a child process that has a minute for it: a reader that
// never ends fails the test instead of holding up the suite.
template <typename Check>
void ExpectWithinAMinute(Check check, const std::string& what) {
  // EXPECT_EXIT runs the block in a child process. If the alarm fires after 60 seconds, SIGALRM
  // ends the child by a signal, which ExitedWithCode(0) counts as a failure. Otherwise the child
  // writes the result's message to stderr, which gtest shows on failure, and leaves through _Exit
  // with 0 or 1 without running static destructors. The empty pattern matches any output.
  EXPECT_EXIT(
      {
        alarm(60);
        const testing::AssertionResult result = check();
        std::fputs(result.message(), stderr);
        std::fflush(stderr);
        std::_Exit(result ? 0 : 1);
      },
      testing::ExitedWithCode(0), "")
      << what;
}

void ExpectReadAsTheToolkitReads(const wxString& path, wxBitmapType type, const char* what) {
  wxImage toolkit;
  // The toolkit's reading is the reference. If the toolkit cannot read the file, this case stops
  // here; otherwise its alpha is turned into a mask, as SamePicture requires of the program's
  // picture.
  ASSERT_TRUE(toolkit.LoadFile(path, type)) << what;
  if (toolkit.HasAlpha()) toolkit.ConvertAlphaToMask();
  ExpectWithinAMinute([&] { return SamePicture(LoadPictureFile(path), toolkit); }, what);
}

// Each kind of picture written to a file by write(path, kind), and read.
template <typename Kinds, typename Write>
void ExpectEachReadAsTheToolkitReads(const Kinds& kinds, wxBitmapType type, Write write) {
  // A unique temporary file name is made, then the file is removed so the name can be used for a
  // directory.
  const wxString dir = wxFileName::CreateTempFileName("zd-picture");
  wxRemoveFile(dir);
  ASSERT_TRUE(wxMkdir(dir));
  for (const auto& kind : kinds) {
    // Every kind is written to the same path in turn, overwriting the one before.
    const wxString path = dir + (type == wxBITMAP_TYPE_PNG ? "/picture.png" : "/picture.tif");
    ASSERT_TRUE(write(path, kind)) << kind.what;
    ExpectReadAsTheToolkitReads(path, type, kind.what);
  }
  // Removes the directory together with the last picture written into it.
  wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

// A 37 x 150 TIFF written by libtiff: grey, RGB, RGB and unassociated alpha,
// CMYK, a palette or JPEG's YCbCr (given RGB samples), at 1 to 16 bits; in
// strips (5 rows each unless told), tiles of 16 x 16 or strips of one sample
// each, with the given orientation.
enum class TiffLayout { Strips, Tiles, Planes };

// One TIFF to write. photometric, orientation and compression take libtiff's tag values; samples
// counts samples per pixel and bits counts bits per sample.
struct TiffKind {
  const char* what;
  int photometric, samples, bits;
  TiffLayout layout;
  int orientation;
  int compression;
  // The format's own default, 2^32 - 1, stands for one strip of every row.
  std::uint32_t rowsPerStrip = 5;
};

// Taller than the bands the reader converts at a time.
constexpr int kTiffWidth = 37, kTiffHeight = 150;

// All tags are set before the first row or tile is written, as libtiff requires. Pixel values come
// from sample() and are packed by pack() to the kind's depth and layout.
bool WriteTiff(const wxString& path, const TiffKind& kind) {
  TIFF* tiff = TIFFOpen(path.fn_str(), "w");
  if (!tiff) return false;
  const int w = kTiffWidth, h = kTiffHeight;
  const bool planes = kind.layout == TiffLayout::Planes;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.bits);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, kind.orientation);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.compression);
  // With JPEG compression, this colour mode lets libtiff take RGB rows and convert them to YCbCr
  // itself.
  if (kind.compression == COMPRESSION_JPEG)
    TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  // A fourth RGB sample is declared as unassociated alpha.
  if (kind.photometric == PHOTOMETRIC_RGB && kind.samples == 4) {
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  if (kind.photometric == PHOTOMETRIC_PALETTE) {
    // The 2^bits colours are spread over 0 to 255, then widened to 16 bits by multiplying by 257.
    // With 4 bits, index 15 gives v = 255 and an entry of 65535.
    const int colours = 1 << kind.bits;
    std::vector<std::uint16_t> red(colours), green(colours), blue(colours);
    for (int i = 0; i < colours; ++i) {
      const int v = i * 255 / (colours - 1);
      red[i] = std::uint16_t(v * 257);
      green[i] = std::uint16_t((255 - v) * 257);
      blue[i] = std::uint16_t((v * 3 % 256) * 257);
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  }
  // Sample s of pixel (x, y), at 8 bits.
  auto sample = [&](int x, int y, int s) {
    // 1-bit pictures get a diagonal pattern of full white and black. Otherwise the fourth sample
    // (alpha or black) depends on the column alone, and the others mix column, row and sample
    // index.
    if (kind.bits == 1) return (x + y) % 3 == 0 ? 255 : 0;
    return s == 3 ? (x * 7) % 256 : (x * 11 + y * 5 + s * 70) % 256;
  };
  // The samples of pixels x0 to x0 + n - 1 of row y: all of them, or those
  // of one plane.
  auto pack = [&](int x0, int y, int n, int plane, std::vector<unsigned char>& into) {
    // Appends to into, so tile rows follow one another. bit counts from this call's first byte, so
    // each call's samples start on a byte boundary, as TIFF rows do.
    const std::size_t start = into.size();
    std::size_t bit = 0;
    for (int x = x0; x < x0 + n; ++x)
      for (int s = 0; s < kind.samples; ++s) {
        if (planes && s != plane) continue;
        // Pixels past the picture's right or bottom edge are 0, which fills the parts of the 16 x
        // 16 tiles beyond 37 x 150.
        const int v = x < w && y < h ? sample(x, y, s) : 0;
        if (kind.bits == 16) {
          // Kept in the machine's byte order, which is the order libtiff takes buffers in; 255 x
          // 257 = 65535.
          const std::uint16_t wide = std::uint16_t(v * 257);
          const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&wide);
          into.insert(into.end(), bytes, bytes + 2);
        } else if (kind.bits == 8) {
          into.push_back(static_cast<unsigned char>(v));
        } else {
          if (bit % 8 == 0) into.push_back(0);
          // Sub-byte samples are packed from the high bits: the top bits of v are shifted left by
          // the room left in the byte. At 4 bits, the first sample goes into the high nibble
          // (shift 4) and the second into the low one (shift 0).
          into[start + bit / 8] |=
              static_cast<unsigned char>((v >> (8 - kind.bits)) << (8 - kind.bits - bit % 8));
          bit += std::size_t(kind.bits);
        }
      }
  };
  // Once a write fails, ok stays false and the && skips every later write.
  bool ok = true;
  if (kind.layout == TiffLayout::Tiles) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    // The tiles cover 48 x 160 pixels for the 37 x 150 picture: three columns and ten rows of
    // tiles.
    for (int ty = 0; ty < h; ty += 16)
      for (int tx = 0; tx < w; tx += 16) {
        std::vector<unsigned char> tile;
        for (int y = ty; y < ty + 16; ++y) pack(tx, y, 16, 0, tile);
        // TIFFWriteTile returns -1 on failure. In the tile layout planes is false, so pack puts
        // every sample in and the sample index is 0.
        ok = ok && TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) >= 0;
      }
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.rowsPerStrip);
    // For separate planes, every row of plane 0 is written, then every row of plane 1, and so on,
    // each row carrying one sample per pixel. Rows go in ascending order because libtiff writes
    // compressed scanlines only sequentially.
    for (int plane = 0; plane < (planes ? kind.samples : 1); ++plane)
      for (int y = 0; y < h; ++y) {
        std::vector<unsigned char> row;
        pack(0, y, w, plane, row);
        ok = ok && TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), std::uint16_t(plane)) >= 0;
      }
  }
  TIFFClose(tiff);
  return ok;
}

// The program reads TIFF pictures itself, a band at a time; what it shows is
// what the toolkit's reader makes of the same file.
TEST(LoadPictureFile, ReadsTiffsAsTheToolkitDoes) {
  // Short names for the values that most kinds share.
  constexpr int rgb = PHOTOMETRIC_RGB, grey = PHOTOMETRIC_MINISBLACK, lzw = COMPRESSION_LZW;
  constexpr int top = ORIENTATION_TOPLEFT;
  constexpr TiffLayout strips = TiffLayout::Strips;
  const TiffKind kinds[] = {
      {"rgb, lzw strips", rgb, 3, 8, strips, top, lzw},
      {"rgb, deflate tiles", rgb, 3, 8, TiffLayout::Tiles, top, COMPRESSION_ADOBE_DEFLATE},
      {"rgb in planes", rgb, 3, 8, TiffLayout::Planes, top, lzw},
      {"rgb from the bottom left", rgb, 3, 8, strips, ORIENTATION_BOTLEFT, COMPRESSION_NONE},
      {"rgb tiles from the bottom left", rgb, 3, 8, TiffLayout::Tiles, ORIENTATION_BOTLEFT, lzw},
      {"rgb planes from the bottom right", rgb, 3, 8, TiffLayout::Planes, ORIENTATION_BOTRIGHT,
       lzw},
      {"rgb from the top right", rgb, 3, 8, strips, ORIENTATION_TOPRIGHT, lzw},
      {"grey from the bottom right", grey, 1, 8, strips, ORIENTATION_BOTRIGHT, lzw},
      {"rgb and alpha", rgb, 4, 8, strips, top, lzw},
      {"grey", grey, 1, 8, strips, top, COMPRESSION_PACKBITS},
      {"16-bit grey", grey, 1, 16, strips, top, lzw},
      {"black and white", grey, 1, 1, strips, top, COMPRESSION_CCITTFAX4},
      {"cmyk", PHOTOMETRIC_SEPARATED, 4, 8, strips, top, lzw},
      {"palette", PHOTOMETRIC_PALETTE, 1, 8, strips, top, lzw},
      {"16-colour palette", PHOTOMETRIC_PALETTE, 1, 4, strips, top, lzw},
      {"jpeg", PHOTOMETRIC_YCBCR, 3, 8, strips, top, COMPRESSION_JPEG, 16},
  };
  ExpectEachReadAsTheToolkitReads(kinds, wxBITMAP_TYPE_TIFF, WriteTiff);
}

// RowsPerStrip 2^32 - 1, the format's default, which some writers put in the
// file: one strip holds every row, on each of the reader's paths.
TEST(LoadPictureFile, ReadsTiffsInOneStripOfTheFormatsDefaultLength) {
  constexpr int rgb = PHOTOMETRIC_RGB, lzw = COMPRESSION_LZW, top = ORIENTATION_TOPLEFT;
  constexpr TiffLayout strips = TiffLayout::Strips;
  // 2^32 - 1 rows per strip. The last kind gives exactly the picture's height instead, making one
  // strip by a plain count.
  constexpr std::uint32_t kDefault = 0xFFFFFFFF;
  const TiffKind kinds[] = {
      {"grey", PHOTOMETRIC_MINISBLACK, 1, 8, strips, top, lzw, kDefault},
      {"rgb and alpha", rgb, 4, 8, strips, top, lzw, kDefault},
      {"cmyk", PHOTOMETRIC_SEPARATED, 4, 8, strips, top, lzw, kDefault},
      {"palette", PHOTOMETRIC_PALETTE, 1, 8, strips, top, lzw, kDefault},
      {"rgb from the bottom left", rgb, 3, 8, strips, ORIENTATION_BOTLEFT, lzw, kDefault},
      {"rgb", rgb, 3, 8, strips, top, lzw, kDefault},
      {"rgb in planes", rgb, 3, 8, TiffLayout::Planes, top, lzw, kDefault},
      {"grey in one strip of its height", PHOTOMETRIC_MINISBLACK, 1, 8, strips, top, lzw,
       kTiffHeight},
  };
  ExpectEachReadAsTheToolkitReads(kinds, wxBITMAP_TYPE_TIFF, WriteTiff);
}

Bytes ReadBytes(const wxString& path) {
  wxFFile file(path, "rb");
  // A failed Length() is negative and gives an empty buffer; a short read also empties it. Callers
  // therefore get either the whole file or nothing.
  Bytes bytes(std::size_t(std::max<wxFileOffset>(file.Length(), 0)));
  if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != bytes.size()) bytes.clear();
  return bytes;
}

bool WriteBytes(const wxString& path, const Bytes& bytes) {
  wxFFile file(path, "wb");
  // True only if the file opened and every byte was written; the file closes when it goes out of
  // scope.
  return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size();
}

std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

// Where value i of the little-endian TIFF's strip table `tag` lies, and its
// width in bytes.
std::pair<std::size_t, int> StripEntry(const Bytes& b, unsigned tag, std::uint32_t i) {
  // Byte 4 holds the offset of the first directory. Its entries follow a 2-byte count and take 12
  // bytes each: tag, type, count, then the value or its offset.
  const std::size_t ifd = Get32(b, 4);
  const unsigned entries = b[ifd] | b[ifd + 1] << 8;
  for (unsigned e = 0; e < entries; ++e) {
    const std::size_t at = ifd + 2 + 12 * e;
    if (unsigned(b[at] | b[at + 1] << 8) != tag) continue;
    // Type 3 is SHORT, two bytes wide; any other type is read as four bytes.
    const int width = (b[at + 2] | b[at + 3] << 8) == 3 ? 2 : 4;
    const std::uint32_t count = Get32(b, at + 4);
    // Values that fit in the 4-byte field sit in it; longer arrays sit at the offset it holds. A
    // single LONG strip offset is stored in the field, while 30 strips of 5 rows at 4 bytes each
    // (120 bytes) are stored elsewhere.
    const std::size_t values = count * width <= 4 ? at + 8 : Get32(b, at + 8);
    return {values + std::size_t(i) * width, width};
  }
  // A tag that is not found gives width 0.
  return {0, 0};
}

std::uint32_t StripValue(const Bytes& b, unsigned tag, std::uint32_t i) {
  const auto [at, width] = StripEntry(b, tag, i);
  return width == 2 ? std::uint32_t(b[at] | b[at + 1] << 8) : Get32(b, at);
}

void SetStripValue(Bytes& b, unsigned tag, std::uint32_t i, std::uint32_t v) {
  const auto [at, width] = StripEntry(b, tag, i);
  // Written little-endian in the entry's own width, so a SHORT entry keeps only the low 16 bits of
  // v.
  for (int k = 0; k < width; ++k) b[at + k] = static_cast<unsigned char>(v >> (8 * k));
}

// Every sample of the picture is the sound file's, or blank (0) in the
// damaged strip, where at least one row is blank.
testing::AssertionResult TheStripsShown(const LoadedPicture& ours, const wxImage& sound,
                                        std::uint32_t strip) {
  // Rows whose strip index, y / 5, is the damaged one may hold 0 in place of a sample; every other
  // sample must equal the sound file's. With strip 2, rows 10 to 14 are the damaged ones.
  if (ours.status != PictureStatus::Ok)
    return testing::AssertionFailure() << "refused: " << int(ours.status);
  if (ours.image.GetSize() != sound.GetSize()) return testing::AssertionFailure() << "resized";
  const unsigned char* shown = ours.image.GetData();
  const unsigned char* sent = sound.GetData();
  int blank = 0;
  for (int y = 0; y < kTiffHeight; ++y) {
    const bool damaged = std::uint32_t(y) / 5 == strip;
    const std::size_t row = std::size_t(y) * kTiffWidth * 3;
    bool empty = true;
    for (std::size_t i = row; i < row + kTiffWidth * 3; ++i) {
      empty = empty && shown[i] == 0;
      if ((!damaged || shown[i] != 0) && shown[i] != sent[i])
        return testing::AssertionFailure()
               << "row " << y << ": sample " << int(shown[i]) << " for " << int(sent[i]);
    }
    // A damaged row counts as blank only when all its samples are 0. At least one such row is
    // required, so a picture whose damaged strip matches the sound file in full fails.
    if (damaged && empty) ++blank;
  }
  if (blank == 0) return testing::AssertionFailure() << "no blank row";
  return testing::AssertionSuccess();
}

// A TIFF with one damaged strip shows what the file still holds, as the
// toolkit shows it: the other strips' rows as they are, and in the damaged
// strip what can be decoded of it, the rest blank.
TEST(LoadPictureFile, ShowsTheRowsOfATiffWhoseStripIsDamaged) {
  constexpr int top = ORIENTATION_TOPLEFT, lzw = COMPRESSION_LZW;
  const TiffKind kinds[] = {
      {"grey", PHOTOMETRIC_MINISBLACK, 1, 8, TiffLayout::Strips, top, lzw},
      {"rgb", PHOTOMETRIC_RGB, 3, 8, TiffLayout::Strips, top, lzw},
  };
  constexpr std::uint32_t kStrip = 2;  // rows 10 to 14
  const struct {
    const char* what;
    void (*damage)(Bytes&);
  } damages[] = {
      {"garbage",
       [](Bytes& b) {
         // Overwrites every byte of the strip with 0xFF, leaving its offset and byte count as they
         // were.
         const std::uint32_t at = StripValue(b, TIFFTAG_STRIPOFFSETS, kStrip);
         std::fill_n(b.begin() + at, StripValue(b, TIFFTAG_STRIPBYTECOUNTS, kStrip), 0xFF);
       }},
      {"cut short",
       [](Bytes& b) {
         // The strip's byte count is cut to a third, so only part of its data is offered to the
         // decoder.
         SetStripValue(b, TIFFTAG_STRIPBYTECOUNTS, kStrip,
                       StripValue(b, TIFFTAG_STRIPBYTECOUNTS, kStrip) / 3);
       }},
      {"past the end of the file",
       [](Bytes& b) {
         // A byte count as large as the whole file makes the strip run past the file's end.
         SetStripValue(b, TIFFTAG_STRIPBYTECOUNTS, kStrip, std::uint32_t(b.size()));
       }},
  };
  const wxString dir = wxFileName::CreateTempFileName("zd-picture");
  wxRemoveFile(dir);
  ASSERT_TRUE(wxMkdir(dir));
  const wxString path = dir + "/picture.tif";
  for (const TiffKind& kind : kinds)
    for (const auto& damage : damages) {
      const std::string what = std::string(kind.what) + ", " + damage.what;
      // Each case writes a fresh file and reads the undamaged picture through the toolkit as the
      // reference. It then damages the bytes and writes them back over the same path.
      ASSERT_TRUE(WriteTiff(path, kind)) << what;
      wxImage sound;
      ASSERT_TRUE(sound.LoadFile(path, wxBITMAP_TYPE_TIFF)) << what;
      Bytes bytes = ReadBytes(path);
      damage.damage(bytes);
      ASSERT_TRUE(WriteBytes(path, bytes)) << what;
      ExpectWithinAMinute([&] { return TheStripsShown(LoadPictureFile(path), sound, kStrip); },
                          what);
    }
  wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

// A PNG written by libpng: its colour type and depth, and its transparency
// (an alpha channel, or a tRNS chunk).
struct PngKind {
  // colour and bits are libpng's colour type and bit depth; w and h default to 37 x 23.
  const char* what;
  int colour, bits;
  int w = 37, h = 23;
  bool transparentColour = false;  // a tRNS chunk
  // Alpha: every pixel its own (0), only 0 and 255 (1), all opaque (2).
  int alphaKind = 0;
  // The first row counts through (1..254, 0, 0) and (0..254, 1, 0): the mask
  // colour is the first one after those.
  bool usedColours = false;
};

bool WritePng(const wxString& path, const PngKind& kind) {
  std::FILE* f = std::fopen(path.fn_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp to this point, where the structures are freed and the file is
  // closed; on the first pass setjmp returns 0.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kind.w, kind.h, kind.bits, kind.colour, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (kind.colour == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[16];
    for (int i = 0; i < 16; ++i)
      palette[i] = {png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * i)};
    // A 16-entry palette, so palette sample values are kept below 16.
    png_set_PLTE(png, info, palette, 16);
  }
  if (kind.transparentColour) {
    // For a palette, the chunk gives the first four entries their alpha. For other colour types,
    // it names the value 3, in grey or in each channel, as the transparent colour.
    png_byte alphas[4] = {0, 90, 200, 255};
    png_color_16 colour{};
    colour.red = colour.green = colour.blue = colour.gray = 3;
    png_set_tRNS(png, info, kind.colour == PNG_COLOR_TYPE_PALETTE ? alphas : nullptr,
                 kind.colour == PNG_COLOR_TYPE_PALETTE ? 4 : 0, &colour);
  }
  // The header and any palette or tRNS chunk are written before the rows. png_get_channels then
  // counts the samples per pixel, for example 4 for RGBA and 1 for a palette.
  png_write_info(png, info);
  const int channels = png_get_channels(png, info);
  const int maxValue = (1 << kind.bits) - 1;
  const bool alpha = kind.colour & PNG_COLOR_MASK_ALPHA;
  auto sample = [&](int x, int y, int s) {
    if (alpha && s == channels - 1) {
      const int a = kind.alphaKind == 2   ? 255
                    : kind.alphaKind == 1 ? ((x + y) % 3 ? 255 : 0)
                                          : (x * 37 + y * 11) % 256;
      // Alpha is made on the 8-bit scale and stretched to the depth, so at 16 bits 255 becomes
      // 65535.
      return a * maxValue / 255;
    }
    if (kind.usedColours && y == 0) {
      // Columns 0 to 253 give red 1 to 254; columns 254 to 508 give red 0 to 254 with green 1. The
      // count repeats from column 509, so a width of 600 covers every one of these colours.
      const int i = x % 509;  // (1..254, 0, 0), then (0..254, 1, 0)
      return s == 0 ? (i < 254 ? i + 1 : i - 254) : s == 1 ? (i >= 254 ? 1 : 0) : 0;
    }
    const int v = (x * 7 + y * 13 + s * 50 + (x * y) % 17) % 256;
    // The transparent colour of a tRNS chunk now and then.
    if (kind.transparentColour && (x + y) % 4 == 0) return kind.colour == 3 ? 1 : 3;
    // Palette samples are indices below 16; others are scaled from 0..255 to the depth. The
    // transparent-colour branch above gives the tRNS value 3, or palette index 1, whose alpha is
    // 90.
    return kind.colour == PNG_COLOR_TYPE_PALETTE ? v % 16 : v * maxValue / 255;
  };
  const int bytesPerSample = kind.bits == 16 ? 2 : 1;
  // Eight spare bytes beyond the 8- and 16-bit image size; each row starts at y * rowBytes, as
  // libpng counts rows.
  std::vector<png_byte> image(std::size_t(kind.h) * kind.w * channels * bytesPerSample + 8);
  std::vector<png_bytep> rows(kind.h);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  for (int y = 0; y < kind.h; ++y) {
    png_bytep row = image.data() + y * rowBytes;
    rows[y] = row;
    // Rows are cleared first because sub-byte samples are ORed in.
    std::memset(row, 0, rowBytes);
    for (int x = 0; x < kind.w; ++x)
      for (int s = 0; s < channels; ++s) {
        const int v = sample(x, y, s);
        if (kind.bits == 16) {
          // 16-bit samples are stored most significant byte first, the order PNG files use and
          // libpng takes by default.
          row[(x * channels + s) * 2] = png_byte(v >> 8);
          row[(x * channels + s) * 2 + 1] = png_byte(v);
        } else if (kind.bits == 8) {
          row[x * channels + s] = png_byte(v);
        } else {
          const int bit = x * kind.bits;
          row[bit / 8] |= png_byte(v << (8 - kind.bits - bit % 8));
        }
      }
  }
  png_write_image(png, rows.data());
  // A text chunk set after the rows goes out with png_write_end, so the file carries a chunk after
  // its image data.
  png_text text{};
  text.compression = PNG_TEXT_COMPRESSION_NONE;
  text.key = const_cast<char*>("Comment");
  text.text = const_cast<char*>("after the pixels");
  png_set_text(png, info, &text, 1);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // fclose's result is checked, so a failed final flush makes the write fail.
  return std::fclose(f) == 0;
}

// PNG pictures are the toolkit's, their alpha turned into a mask by the
// program's own search for the mask colour: the same pixels and mask colour
// as the toolkit's conversion gives.
TEST(LoadPictureFile, ReadsPngsAsTheToolkitDoes) {
  PngKind kinds[] = {
      {"rgb", PNG_COLOR_TYPE_RGB, 8},
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
      {"rgba, only 0 and 255", PNG_COLOR_TYPE_RGB_ALPHA, 8},
      {"rgba, all opaque", PNG_COLOR_TYPE_RGB_ALPHA, 8},
      {"rgba, the first colours used", PNG_COLOR_TYPE_RGB_ALPHA, 8},
      {"rgba, 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16},
      {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8},
  };
  // Kinds that differ from the defaults in more than colour and depth are set by index. Kind 2
  // uses only 0 and 255 alpha, 3 is fully opaque, 4 uses the first colours across 600 columns, and
  // 6 and 8 get a tRNS chunk.
  kinds[2].alphaKind = 1;
  kinds[3].alphaKind = 2;
  kinds[4].usedColours = true;
  kinds[4].w = 600;
  kinds[6].transparentColour = kinds[8].transparentColour = true;
  ExpectEachReadAsTheToolkitReads(kinds, wxBITMAP_TYPE_PNG, WritePng);
}

// The CRC of PNG chunks, to forge chunks that libpng takes as sound.
std::uint32_t Crc(const unsigned char* p, std::size_t n) {
  // The bitwise CRC-32 over the given bytes, starting from all ones and inverted at the end.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// The chunk of that type in a PNG: where its length field starts.
std::size_t ChunkAt(const Bytes& png, const char* type) {
  // Finds the first match of the 4-byte type; the chunk's length field is the 4 bytes before it.
  const auto at = std::search(png.begin(), png.end(), type, type + 4);
  return std::size_t(at - png.begin()) - 4;
}

void PutCrc(Bytes& png, std::size_t chunk) {
  // The chunk length is big-endian. The CRC covers the type and data, 4 + length bytes from chunk
  // + 4, and is stored big-endian right after the data.
  const std::uint32_t length =
      std::uint32_t(png[chunk]) << 24 | png[chunk + 1] << 16 | png[chunk + 2] << 8 | png[chunk + 3];
  const std::uint32_t crc = Crc(png.data() + chunk + 4, 4 + length);
  for (int i = 0; i < 4; ++i) png[chunk + 8 + length + i] = (crc >> (24 - 8 * i)) & 0xFF;
}

// Whole PNGs whose data the decoder refuses: a clear failure, never a
// picture made of whatever the buffer held.
TEST(LoadPictureFile, RefusesPngsWhoseDataIsBroken) {
  Bytes garbage = Saved(wxBITMAP_TYPE_PNG);
  // Ten bytes starting 2 bytes into the IDAT data (which begins 8 after the length field) become
  // 0xFF. The CRC is then recomputed, so only inflation fails.
  const std::size_t data = ChunkAt(garbage, "IDAT");
  std::fill(garbage.begin() + data + 10, garbage.begin() + data + 20, 0xFF);
  PutCrc(garbage, data);
  Bytes badCrc = Saved(wxBITMAP_TYPE_PNG);
  // One data byte is flipped without fixing the CRC.
  badCrc[ChunkAt(badCrc, "IDAT") + 12] ^= 0x55;
  Bytes taller = Saved(wxBITMAP_TYPE_PNG);
  // Counting from the length field, 4 type bytes come first, then the width at 8 to 11 and the
  // height at 12 to 15. The CRC is redone, so the header is sound while the data holds only 20
  // rows.
  taller[ChunkAt(taller, "IHDR") + 15] = 40;  // the height's low byte: 40 rows of 20
  PutCrc(taller, ChunkAt(taller, "IHDR"));
  const std::pair<const char*, Bytes> files[] = {{"data that does not inflate", garbage},
                                                 {"a chunk whose CRC is wrong", badCrc},
                                                 {"fewer rows than the header says", taller}};
  const wxString path = wxFileName::CreateTempFileName("zd-png") + ".png";
  for (const auto& [what, bytes] : files) {
    {
      wxFFile out(path, "wb");
      ASSERT_TRUE(out.IsOpened() && out.Write(bytes.data(), bytes.size()) == bytes.size());
    }
    // The header checks pass, so the refusal has to come from decoding the data.
    ASSERT_EQ(Check(bytes, wxBITMAP_TYPE_PNG), PictureStatus::Ok) << what;
    const LoadedPicture picture = LoadPictureFile(path);
    EXPECT_EQ(picture.status, PictureStatus::Unreadable) << what;
    // A refusal comes with no image at all.
    EXPECT_FALSE(picture.image.IsOk()) << what;
  }
  wxRemoveFile(path);
}

// The image a masked picture comes with is the one its bitmap converts to,
// so that the objects keep it instead of converting 192 MB each time.
TEST(PictureFromSource, GivesTheImageTheBitmapConvertsTo) {
  // An RGBA picture that uses the first colours, so its mask colour lies beyond them, and an RGB
  // picture with no mask.
  PngKind kinds[] = {{"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}, {"rgb", PNG_COLOR_TYPE_RGB, 8}};
  kinds[0].w = 600;
  kinds[0].usedColours = true;
  const wxString path = wxFileName::CreateTempFileName("zd-png") + ".png";
  for (const auto& kind : kinds) {
    ASSERT_TRUE(WritePng(path, kind)) << kind.what;
    wxImage pixels;
    // PictureFromSource fills pixels alongside the bitmap, and pixels must match the bitmap's own
    // conversion in mask and RGB bytes.
    const wxBitmap picture = PictureFromSource(path, kSourceFile, &pixels);
    ASSERT_TRUE(picture.IsOk()) << kind.what;
    const wxImage converted = picture.ConvertToImage();
    ASSERT_EQ(pixels.HasMask(), converted.HasMask()) << kind.what;
    EXPECT_EQ(pixels.HasMask(), kind.colour == PNG_COLOR_TYPE_RGB_ALPHA) << kind.what;
    if (pixels.HasMask()) {
      EXPECT_EQ(wxColour(pixels.GetMaskRed(), pixels.GetMaskGreen(), pixels.GetMaskBlue()),
                wxColour(converted.GetMaskRed(), converted.GetMaskGreen(), converted.GetMaskBlue()))
          << kind.what;
    }
    EXPECT_EQ(std::memcmp(pixels.GetData(), converted.GetData(), std::size_t(kind.w) * kind.h * 3),
              0)
        << kind.what;
  }
  wxRemoveFile(path);
}

TEST(ProbePicture, HugeSizesComeFromTheHeaderAlone) {
  const PictureProbe probe = Probe(HugeJpeg());
  EXPECT_EQ(probe.type, wxBITMAP_TYPE_JPEG);
  EXPECT_EQ(probe.size, wxSize(9000, 9000));
  // 9000 x 9000 = 81,000,000, read from the frame header although the scan holds only a few bytes.
  EXPECT_EQ(probe.pixels, 81'000'000u);
  EXPECT_TRUE(probe.complete);
}

TEST(FittedPictureSize, KeepsTheAspectInsideTheBox) {
  // 400 x 100 in a 200 x 200 box scales by 200 / 400 = 1/2, giving 200 x 50; the tall case is the
  // mirror image.
  EXPECT_EQ(FittedPictureSize(wxSize(400, 100), wxSize(200, 200)), wxSize(200, 50));
  EXPECT_EQ(FittedPictureSize(wxSize(100, 400), wxSize(200, 200)), wxSize(50, 200));
  // A default size has no box to fit into: it stays.
  EXPECT_EQ(FittedPictureSize(wxSize(400, 100), wxSize(-1, -1)), wxSize(-1, -1));
}

TEST(PictureFileWildcard, OffersUpperCasePatternsToo) {
  // The combined filter lists only lower-case patterns in its label, while the filter text also
  // carries upper-case spellings such as *.JPEG and *.TIFF.
  const wxString wildcard = PictureFileWildcard();
  EXPECT_TRUE(wildcard.StartsWith("Image files (*.bmp,*.gif,*.jpg,*.jpeg,*.png,*.tif,*.tiff)|"));
  EXPECT_NE(wildcard.Find("*.JPEG"), wxNOT_FOUND);
  EXPECT_NE(wildcard.Find("TIFF files (*.tif,*.tiff)|*.tif;*.tiff;*.TIF;*.TIFF"), wxNOT_FOUND);
}

}  // namespace
