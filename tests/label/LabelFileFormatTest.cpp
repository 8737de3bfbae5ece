/*
 * Checks reading and writing of label files against bytes built by hand. A header carries a magic
 * string ("ZDL" for version 1, "ZDL2" for version 2), the type, the name and, in version 2 only,
 * the shape name; a background flag with a picture record, an object count and image or text
 * entries follow, and an optional "ZDLX" trailer may carry sections of picture masks. Each file is
 * read both from memory and from a stream handing out small chunks, and both reads must agree.
 * Damaged files must fail with a specific LblReadError, except a damaged trailer, which only drops
 * the masks; the writer must refuse records it could not read back and must report short writes.
 */
#include "label/LabelFileFormat.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Label file bytes built by hand, independent of the code under test.
class Bytes {
 public:
  // The value goes out least significant byte first, by way of the unsigned cast, so -1 gives FF
  // FF FF FF and 6 gives 06 00 00 00.
  Bytes& I32(std::int32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
      m_bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> shift));
    return *this;
  }
  Bytes& I8(int v) {
    // Only the low byte is kept, so pixel patterns past 255 start over at 0.
    m_bytes.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& Raw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
  }
  Bytes& Str(const std::string& bytes) {
    // A string is an Int32 byte count followed by the bytes with no terminator: "ZDL2" takes 4 + 4
    // = 8 bytes.
    return I32(static_cast<std::int32_t>(bytes.size())).Raw(bytes);
  }
  Bytes& Rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return I32(x).I32(y).I32(w).I32(h);
  }
  // A picture record with pixels 1, 2, 3 ... and the byte count given.
  Bytes& Picture(std::int32_t w, std::int32_t h, std::int32_t depth, std::int32_t n,
                 std::size_t pixelBytes) {
    // The base rectangle is fixed, and the declared byte count n is given apart from the bytes
    // actually appended, so that tests can make the two disagree.
    Rect(0, 0, 100, 100).I32(w).I32(h).I32(depth).I32(n);
    for (std::size_t i = 0; i < pixelBytes; ++i) I8(static_cast<int>(i + 1));
    return *this;
  }
  const std::string& str() const { return m_bytes; }

 private:
  std::string m_bytes;
};

Bytes Head(std::int32_t type = 1, const std::string& shape = "CDLBL_1") {
  // Callers append the background flag and the object count after this header.
  return Bytes().Str("ZDL2").I32(type).Str("Name").Str(shape);
}

// A stream over bytes that hands out at most `chunk` bytes per read, as a
// pipe or a slow disk may, and notes where each read went.
class ChunkedStream : public wxInputStream {
 public:
  explicit ChunkedStream(std::string bytes, std::size_t chunk = 1000)
      : m_bytes(std::move(bytes)), m_chunk(chunk) {}

  struct Read {
    const void* target;
    std::size_t size;
  };
  // The target and size of each read, so that a test can see whether pixels went straight into
  // their final buffer.
  std::vector<Read> reads;

  wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(m_bytes.size()); }

 protected:
  std::size_t OnSysRead(void* buffer, std::size_t size) override {
    // Each read gives the smallest of the request, the chunk and the bytes left; once nothing is
    // left, the read returns 0 and flags EOF so that the reader sees the end.
    const std::size_t n = std::min({size, m_chunk, m_bytes.size() - m_pos});
    reads.push_back({buffer, n});
    std::memcpy(buffer, m_bytes.data() + m_pos, n);
    m_pos += n;
    if (n == 0) m_lasterror = wxSTREAM_EOF;
    return n;
  }

 private:
  std::string m_bytes;
  std::size_t m_chunk;
  std::size_t m_pos = 0;
};

// Reads the bytes from memory and, in small pieces, from a stream: both must
// come to the same result.
LblReadResult Read(const std::string& bytes) {
  LblReadResult fromMemory =
      ReadLabelFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  ChunkedStream stream(bytes);
  // The stream is told the file's size apart from its bytes, and both reads must end in the same
  // error; their contents are compared only when the read succeeded.
  const LblReadResult fromStream = ReadLabelFile(stream, bytes.size());
  EXPECT_EQ(fromStream.error, fromMemory.error);
  if (fromMemory.IsOk()) {
    EXPECT_TRUE(fromStream.content == fromMemory.content);
  }
  return fromMemory;
}

std::string Written(const LblFileContent& content, bool* ok = nullptr) {
  wxMemoryOutputStream out;
  const bool written = WriteLabelFile(out, content);
  // The bytes are returned even when the write failed, and callers that care ask for `ok`.
  if (ok) *ok = written;
  std::string bytes(static_cast<std::size_t>(out.GetLength()), '\0');
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

std::string MinimalFile() {
  // Background flag 0 and an object count of 0: the smallest complete version 2 file.
  return Bytes().Str("ZDL2").I32(1).Str("No Name").Str("CDLBL_1").I32(0).I32(0).str();
}

// A background, an image without picture, an image with one and a text with
// every field set, bottom-most first; `underlined` as the file has it.
std::string FullFile(std::int32_t underlined) {
  Bytes b;
  b.Str("ZDL2").I32(6).Str("Full label").Str("CDSIDELBL_3");
  // Background flag 1, then a 2 x 2 picture at depth 24 whose 12 pixel bytes are 2 x 2 x 3.
  b.I32(1).Rect(0, 0, 525, 720).I32(2).I32(2).I32(24).I32(12);
  for (int i = 1; i <= 12; ++i) b.I8(i);
  b.I32(3);
  // An image entry whose picture is four zeros takes 4 + 16 + 16 = 36 bytes, the entry size that
  // HostileFiles pads to.
  b.I32(1).Rect(10, 20, 100, 50).I32(0).I32(0).I32(0).I32(0);
  // Depth 32 still carries 3 bytes a pixel: 3 x 1 x 3 = 9.
  b.I32(1).Rect(-5, 7, 60, 20).I32(3).I32(1).I32(32).I32(9);
  for (const int v : {255, 0, 0, 0, 255, 0, 0, 0, 255}) b.I8(v);
  // The text is read as Windows-1252, where 0xE9 is é, 0x80 the euro sign and 0xB4 the acute
  // accent, and the unassigned 0x81 comes back as U+0081, as the field check expects.
  b.I32(2).Rect(30, 40, 200, 80).Str("Caf\xE9 \x80 \xB4 \x81");
  // In order: char width, two reserved fields, direction, alignment, angle and line height.
  b.I32(7).I32(11).I32(-12).I32(1).I32(2).I32(-90).I32(15);
  // The text rectangle, then red, green and blue at one byte each.
  b.Rect(4, 4, 192, 72).I8(0x12).I8(0x34).I8(0xFE);
  // Point size, family, style, weight, the underline as an Int32, the face name and the encoding.
  b.I32(14).I32(74).I32(93).I32(92).I32(underlined).Str("DejaVu Sans").I32(32);
  return b.str();
}

TEST(LabelFileRead, MinimalVersion2) {
  const LblReadResult result = Read(MinimalFile());
  ASSERT_TRUE(result.IsOk());
  const LblFileContent& c = result.content;
  EXPECT_EQ(c.version, 2);
  EXPECT_EQ(c.type, 1);
  EXPECT_EQ(c.name, "No Name");
  EXPECT_EQ(c.shapeName, "CDLBL_1");
  // The template number comes from the "_1" of the shape name.
  EXPECT_EQ(c.templateNumber, 1);
  EXPECT_FALSE(c.background);
  EXPECT_TRUE(c.objects.empty());
  EXPECT_EQ(Written(c), MinimalFile());
}

TEST(LabelFileRead, Version1IsTemplate1OfItsType) {
  // A version 1 file has no shape name field, so the reader takes template 1 of the type: type 4
  // gives "CDCASELBL_1".
  const std::string v1 = Bytes().Str("ZDL").I32(4).Str("Case").I32(0).I32(0).str();
  const LblReadResult result = Read(v1);
  ASSERT_TRUE(result.IsOk());
  EXPECT_EQ(result.content.version, 1);
  EXPECT_EQ(result.content.type, 4);
  EXPECT_EQ(result.content.shapeName, "CDCASELBL_1");
  EXPECT_EQ(result.content.templateNumber, 1);
  // Written back as version 2, with the shape name.
  EXPECT_EQ(Written(result.content),
            Bytes().Str("ZDL2").I32(4).Str("Case").Str("CDCASELBL_1").I32(0).I32(0).str());
}

TEST(LabelFileRead, FullFileFieldByField) {
  const LblReadResult result = Read(FullFile(1));
  ASSERT_TRUE(result.IsOk());
  const LblFileContent& c = result.content;
  EXPECT_EQ(c.type, 6);
  EXPECT_EQ(c.name, "Full label");
  EXPECT_EQ(c.shapeName, "CDSIDELBL_3");
  EXPECT_EQ(c.templateNumber, 3);

  ASSERT_TRUE(c.background);
  EXPECT_EQ(c.background->base, (LblRect{0, 0, 525, 720}));
  EXPECT_EQ(c.background->pictureWidth, 2);
  EXPECT_EQ(c.background->pictureHeight, 2);
  EXPECT_EQ(c.background->depth, 24);
  ASSERT_EQ(c.background->pixels.Size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(c.background->pixels.Data()[i], i + 1);

  ASSERT_EQ(c.objects.size(), 3u);
  const auto& empty = std::get<LblPictureRecord>(c.objects[0]);
  EXPECT_EQ(empty.base, (LblRect{10, 20, 100, 50}));
  EXPECT_FALSE(empty.HasPicture());
  EXPECT_EQ(empty.depth, 0);
  EXPECT_TRUE(empty.pixels.IsEmpty());

  const auto& image = std::get<LblPictureRecord>(c.objects[1]);
  EXPECT_EQ(image.base, (LblRect{-5, 7, 60, 20}));
  EXPECT_EQ(image.pictureWidth, 3);
  EXPECT_EQ(image.pictureHeight, 1);
  EXPECT_EQ(image.depth, 32);
  ASSERT_EQ(image.pixels.Size(), 9u);
  EXPECT_EQ(std::memcmp(image.pixels.Data(), "\xFF\0\0\0\xFF\0\0\0\xFF", 9), 0);

  ASSERT_TRUE(std::holds_alternative<LblTextBox>(c.objects[2]));
  const LblTextRecord& text = *std::get<LblTextBox>(c.objects[2]);
  EXPECT_EQ(text.base, (LblRect{30, 40, 200, 80}));
  EXPECT_EQ(text.text, wxString(L"Caf\u00E9 \u20AC \u00B4 \u0081"));
  EXPECT_EQ(text.charWidth, 7);
  EXPECT_EQ(text.reserved1, 11);
  EXPECT_EQ(text.reserved2, -12);
  EXPECT_EQ(text.direction, 1);
  EXPECT_EQ(text.alignment, 2);
  EXPECT_EQ(text.angle, -90);
  EXPECT_EQ(text.lineHeight, 15);
  EXPECT_EQ(text.textRect, (LblRect{4, 4, 192, 72}));
  EXPECT_EQ(text.red, 0x12);
  EXPECT_EQ(text.green, 0x34);
  EXPECT_EQ(text.blue, 0xFE);
  EXPECT_EQ(text.pointSize, 14);
  EXPECT_EQ(text.family, 74);
  EXPECT_EQ(text.style, 93);
  EXPECT_EQ(text.weight, 92);
  EXPECT_TRUE(text.underlined);
  EXPECT_EQ(text.faceName, "DejaVu Sans");
  EXPECT_EQ(text.encoding, 32);
}

TEST(LabelFileRead, FullFileWritesBackByteForByte) {
  // Any non-zero underline value reads as true and is written back as 1, so 5 and -1 give the same
  // bytes as 1, while 0 round-trips as 0.
  for (const std::int32_t underlined : {1, 5, -1}) {
    const LblReadResult result = Read(FullFile(underlined));
    ASSERT_TRUE(result.IsOk()) << underlined;
    bool ok = false;
    EXPECT_EQ(Written(result.content, &ok), FullFile(1)) << underlined;
    EXPECT_TRUE(ok);
  }
  const LblReadResult notUnderlined = Read(FullFile(0));
  ASSERT_TRUE(notUnderlined.IsOk());
  EXPECT_FALSE(std::get<LblTextBox>(notUnderlined.content.objects[2])->underlined);
  EXPECT_EQ(Written(notUnderlined.content), FullFile(0));
}

TEST(LabelFileRead, EveryTruncationFailsCleanly) {
  const std::string full = FullFile(1);
  for (std::size_t length = 0; length < full.size(); ++length) {
    // A copy of exactly that length, so that a read past it is caught.
    const std::vector<unsigned char> prefix(full.begin(), full.begin() + length);
    const LblReadResult result = ReadLabelFile(prefix.data(), prefix.size());
    // Cut among its entries, the object count (3, ending at byte 93) is
    // more than the bytes left could hold.
    constexpr std::size_t kCountEnd = 93;
    // Under 8 bytes not even the count and "ZDL2" of the magic are whole; from byte 93 on, the
    // object count is checked against the bytes left before any entry is read, so a cut among the
    // entries fails on the count. The 93 is 41 header bytes, 4 for the flag, 32 for the picture
    // head, 12 pixel bytes and 4 for the count.
    const LblReadError expected =
        length < 8 ? LblReadError::BadMagic
        : length >= kCountEnd && length - kCountEnd < 3 * LblFileLimits::kMinObjectBytes
            ? LblReadError::BadObjectCount
            : LblReadError::Truncated;
    EXPECT_EQ(result.error, expected) << length;
    // A stream that ends before the length it claims fails as a cut file.
    ChunkedStream shortStream(full.substr(0, length), 3);
    const LblReadError fromStream = ReadLabelFile(shortStream, full.size()).error;
    EXPECT_EQ(fromStream, length < 8 ? LblReadError::BadMagic : LblReadError::Truncated) << length;
  }
  // A null buffer of length 0 fails on the magic like any empty file.
  EXPECT_EQ(ReadLabelFile(nullptr, 0).error, LblReadError::BadMagic);
}

TEST(LabelFileRead, FlagsAndCountsKeepTheirOldMeaning) {
  // A background flag other than 1 means no background; a count of 0 or
  // less means no objects.
  for (const std::int32_t flag : {0, 2, -1}) {
    // Head() ends at the shape name, so the flag and the count follow directly.
    const LblReadResult result = Read(Head().I32(flag).I32(0).str());
    ASSERT_TRUE(result.IsOk()) << flag;
    EXPECT_FALSE(result.content.background);
  }
  for (const std::int32_t count : {0, -1, INT32_MIN}) {
    const LblReadResult result = Read(Head().I32(0).I32(count).str());
    ASSERT_TRUE(result.IsOk()) << count;
    EXPECT_TRUE(result.content.objects.empty());
  }
  // Bytes after the last object are not looked at.
  EXPECT_TRUE(Read(MinimalFile() + "trailing").IsOk());
}

TEST(LabelFileRead, WhatTheEditorCanHoldIsAccepted) {
  // Names and texts of any length the file holds; rectangles of any Int32.
  const std::string name(100 * 1024, 'n');
  EXPECT_TRUE(Read(Bytes().Str("ZDL2").I32(1).Str(name).Str("CDLBL_2").I32(0).I32(0).str()).IsOk());

  Bytes edges = Head().I32(0).I32(3);
  // Rectangles are stored as given, even at the Int32 extremes.
  edges.I32(1).Rect(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX).I32(0).I32(0).I32(0).I32(0);
  // A 16384 x 1 picture at the largest side, with depth -1, which is accepted here while -2 and 33
  // are refused in HostileFiles.
  edges.I32(1).Rect(0, 0, 1, 1).I32(16384).I32(1).I32(-1).I32(16384 * 3);
  edges.Raw(std::string(16384 * 3, '\x7F'));
  // A 2 MiB text with a rectangle of mixed signs.
  edges.I32(2).Rect(-1, -40000, 70000, -5).Str(std::string(2 * 1024 * 1024, 'W'));
  edges.I32(10).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).Rect(INT32_MAX, 4, -1, INT32_MIN);
  edges.I8(0).I8(0).I8(0).I32(12).I32(70).I32(90).I32(90).I32(0).Str(std::string(5000, 'f'));
  // The text's encoding field, the last field of the entry.
  edges.I32(0);
  const LblReadResult read = Read(edges.str());
  ASSERT_TRUE(read.IsOk());
  EXPECT_EQ(std::get<LblPictureRecord>(read.content.objects[0]).base,
            (LblRect{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}));
  const LblTextRecord& text = *std::get<LblTextBox>(read.content.objects[2]);
  EXPECT_EQ(text.text.length(), 2u * 1024 * 1024);
  EXPECT_EQ(text.textRect, (LblRect{INT32_MAX, 4, -1, INT32_MIN}));
  // Every edge value must come back byte for byte.
  EXPECT_EQ(Written(read.content), edges.str());

  Bytes many = Head().I32(0).I32(5000);
  // 5000 entries are accepted because their bytes follow, while "1001 objects" in HostileFiles,
  // with no entries after the count, is refused.
  for (int i = 0; i < 5000; ++i) many.I32(1).Rect(i, i, 10, 10).I32(0).I32(0).I32(0).I32(0);
  const LblReadResult result = Read(many.str());
  ASSERT_TRUE(result.IsOk());
  ASSERT_EQ(result.content.objects.size(), 5000u);
  EXPECT_EQ(std::get<LblPictureRecord>(result.content.objects[4999]).base.x, 4999);
}

// The trailer after the objects, built by hand: its head, then sections.
Bytes Trailer(std::int32_t sections, std::int32_t version = 1) {
  // The trailer head is the string "ZDLX", a version and the number of sections that follow.
  return Bytes().Str("ZDLX").I32(version).I32(sections);
}
Bytes& MaskSection(Bytes& b, std::int32_t record, std::int32_t w, std::int32_t h,
                   const std::string& bits) {
  // A section is a four-byte tag and an Int32 length, then that many bytes; for MASK the length
  // covers the three Int32 of record, width and height (12 bytes) plus the bits.
  return b.Raw("MASK")
      .I32(static_cast<std::int32_t>(12 + bits.size()))
      .I32(record)
      .I32(w)
      .I32(h)
      .Raw(bits);
}

// FullFile(1) with masks: the background's 2 x 2 picture hides its
// top-right and bottom-left pixels, the 3 x 1 image (entry 2) its middle one.
LblFileContent MaskedFullContent() {
  LblReadResult read = Read(FullFile(1));
  LblFileContent content = std::move(read.content);
  // Record 0 is the background and record k is objects[k - 1], so the 3 x 1 image is record 2;
  // each row here takes one byte with the first pixel in the top bit, so 0xA0 shows pixels 0 and 2
  // of the image and hides pixel 1.
  content.background->mask = {0x80, 0x40};
  std::get<LblPictureRecord>(content.objects[1]).mask = {0xA0};
  return content;
}
std::string MaskedFullTrailer() {
  Bytes b = Trailer(2);
  MaskSection(b, 0, 2, 2, "\x80\x40");
  MaskSection(b, 2, 3, 1, "\xA0");
  return b.str();
}

TEST(LabelFileMasks, TheTrailerFollowsTheObjectsWhereTheFormatTableEnds) {
  const LblFileContent masked = MaskedFullContent();
  bool ok = false;
  const std::string written = Written(masked, &ok);
  ASSERT_TRUE(ok);
  // Up to the trailer, byte for byte the file the format table describes:
  // a reader of the table alone reads the same objects and stops there.
  EXPECT_EQ(written, FullFile(1) + MaskedFullTrailer());
  // Cut where the format table ends, the masked file reads like the unmasked one.
  const LblReadResult tableOnly = Read(written.substr(0, FullFile(1).size()));
  ASSERT_TRUE(tableOnly.IsOk());
  EXPECT_EQ(tableOnly.content, Read(FullFile(1)).content);

  const LblReadResult back = Read(written);
  ASSERT_TRUE(back.IsOk());
  // A whole trailer is read without dropping anything.
  EXPECT_FALSE(back.masksDropped);
  EXPECT_EQ(back.content, masked);
  const LblPictureRecord& background = *back.content.background;
  EXPECT_TRUE(background.Shows(0, 0));
  EXPECT_FALSE(background.Shows(1, 0));
  EXPECT_FALSE(background.Shows(0, 1));
  EXPECT_TRUE(background.Shows(1, 1));
  // The image entry without a picture gets no mask.
  EXPECT_FALSE(std::get<LblPictureRecord>(back.content.objects[0]).HasMask());
  const LblPictureRecord& image = std::get<LblPictureRecord>(back.content.objects[1]);
  EXPECT_TRUE(image.Shows(0, 0));
  EXPECT_FALSE(image.Shows(1, 0));
  EXPECT_TRUE(image.Shows(2, 0));

  // A file without masks has no trailer, as before.
  EXPECT_EQ(Written(Read(FullFile(1)).content), FullFile(1));
  EXPECT_FALSE(Read(FullFile(1)).masksDropped);
}

TEST(LabelFileMasks, OtherSectionsArePassedOverAndVersion1FilesMayHaveMasks) {
  // Sections other than MASK are passed over by their length, including an empty one, and bytes
  // after the last section are ignored.
  Bytes trailer = Trailer(3);
  trailer.Raw("NOTE").I32(5).Raw("hello");
  MaskSection(trailer, 0, 2, 2, "\x80\x40");
  trailer.Raw("NOTE").I32(0);
  LblReadResult read = Read(FullFile(1) + trailer.str() + "and bytes beyond");
  ASSERT_TRUE(read.IsOk());
  EXPECT_FALSE(read.masksDropped);
  EXPECT_EQ(read.content.background->mask, (std::vector<unsigned char>{0x80, 0x40}));

  // A version 1 file with a 2 x 1 background at depth 24 (6 bytes) and no objects, followed by a
  // trailer with a mask for that background.
  Bytes v1 = Bytes().Str("ZDL").I32(1).Str("Old").I32(1).Picture(2, 1, 24, 6, 6).I32(0);
  Bytes mask = Trailer(1);
  MaskSection(mask, 0, 2, 1, "\x40");
  read = Read(v1.str() + mask.str());
  ASSERT_TRUE(read.IsOk());
  EXPECT_EQ(read.content.background->mask, (std::vector<unsigned char>{0x40}));
}

struct Hostile {
  const char* what;
  std::string bytes;
  LblReadError error;
  // Read without the masks of its damaged trailer: the objects of FullFile(1).
  bool masksDropped = false;
};

std::vector<Hostile> HostileFiles() {
  // One object entry, padded to the fewest bytes an entry takes, so that the
  // count itself is one the file can hold.
  const auto withObject = [](const Bytes& object) {
    // One entry, padded to 36 bytes, so that the count of 1 passes the check against the bytes
    // left and the failure comes from the entry itself.
    std::string entry = object.str();
    if (entry.size() < 36) entry.resize(36, '\0');
    return Head().I32(0).I32(1).Raw(entry).str();
  };
  const auto withText = [&](const std::string& text, const std::string& face,
                            const LblRect& area = {4, 4, 10, 10}) {
    Bytes t;
    // A text entry with its seven Int32 fields, the last being the line height of 10.
    t.I32(2).Rect(0, 0, 20, 20).Str(text).I32(10).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0);
    t.Rect(area.x, area.y, area.width, area.height).I8(0).I8(0).I8(0);
    t.I32(12).I32(70).I32(90).I32(90).I32(0).Str(face).I32(0);
    return withObject(t);
  };
  const auto withPicture = [](std::int32_t w, std::int32_t h, std::int32_t depth, std::int32_t n,
                              std::size_t pixelBytes) {
    // Background flag 1, the picture record, then an object count of 0.
    return Head().I32(1).Picture(w, h, depth, n, pixelBytes).I32(0).str();
  };
  // Background flag 0 and object count 0, to follow a header.
  const std::string tail = Bytes().I32(0).I32(0).str();
  const std::string full = FullFile(1);
  // FullFile(1) with a trailer of these masks.
  struct Mask {
    std::int32_t record, w, h;
    std::string bits;
  };
  const auto withMasks = [&](std::initializer_list<Mask> masks) {
    Bytes b = Trailer(static_cast<std::int32_t>(masks.size()));
    for (const Mask& m : masks) MaskSection(b, m.record, m.w, m.h, m.bits);
    return full + b.str();
  };
  const auto withMask = [&](std::int32_t record, std::int32_t w, std::int32_t h,
                            const std::string& bits) {
    return withMasks({{record, w, h, bits}});
  };
  const auto damaged = [](const char* what, std::string bytes) {
    // A damaged trailer still reads the objects (error None), with masksDropped set.
    return Hostile{what, std::move(bytes), LblReadError::None, true};
  };
  const std::string twoMasks = MaskedFullTrailer();

  // Expected errors by part: the magic gives BadMagic, the type BadType, the shape BadShapeName,
  // negative or too long strings BadString, and counts past the end Truncated. The picture cases
  // check that sides are multiplied without wrapping: 65536 x 65536 is 0 in 32 bits, and
  // 0x55555556 x 3 is 2. 16384 x 3907 is 64,012,288 pixels and is refused, while the largest
  // picture in the mask case, 16384 x 3906, is 63,995,904.
  return {
      {"empty file", "", LblReadError::BadMagic},
      {"magic count cut short", "\x04\x00", LblReadError::BadMagic},
      {"magic count 0", Bytes().I32(0).I32(1).str(), LblReadError::BadMagic},
      {"magic count -1", Bytes().I32(-1).Raw("ZDL2").str(), LblReadError::BadMagic},
      {"magic count huge", Bytes().I32(0x7FFFFFFF).Raw("ZDL2").str(), LblReadError::BadMagic},
      {"magic count past the end", Bytes().I32(4).Raw("ZD").str(), LblReadError::BadMagic},
      {"ZDL3", Bytes().Str("ZDL3").I32(1).str(), LblReadError::BadMagic},
      {"ZDL2 with a fifth byte", Bytes().Str("ZDL2X").I32(1).str(), LblReadError::BadMagic},
      {"ZDL and a zero", Bytes().Str(std::string("ZDL\0", 4)).I32(1).str(), LblReadError::BadMagic},
      {"lower case", Bytes().Str("zdl2").I32(1).str(), LblReadError::BadMagic},
      {"type 0", Head(0).Raw(tail).str(), LblReadError::BadType},
      {"type 7", Head(7).Raw(tail).str(), LblReadError::BadType},
      {"type -1", Head(-1).Raw(tail).str(), LblReadError::BadType},
      {"version 1 type 0", Bytes().Str("ZDL").I32(0).Str("x").Raw(tail).str(),
       LblReadError::BadType},
      {"version 1 type 7", Bytes().Str("ZDL").I32(7).Str("x").Raw(tail).str(),
       LblReadError::BadType},
      {"shape CDLBL_01", Head(1, "CDLBL_01").Raw(tail).str(), LblReadError::BadShapeName},
      {"shape CDLBL_", Head(1, "CDLBL_").Raw(tail).str(), LblReadError::BadShapeName},
      {"shape CDLBL_1x", Head(1, "CDLBL_1x").Raw(tail).str(), LblReadError::BadShapeName},
      {"shape CDLBL", Head(1, "CDLBL").Raw(tail).str(), LblReadError::BadShapeName},
      {"empty shape", Head(1, "").Raw(tail).str(), LblReadError::BadShapeName},
      {"template 3 of a type with 2", Head(1, "CDLBL_3").Raw(tail).str(),
       LblReadError::BadShapeName},
      {"shape of another type", Head(1, "MINICDLBL_1").Raw(tail).str(), LblReadError::BadShapeName},
      {"spine template 5", Head(6, "CDSIDELBL_5").Raw(tail).str(), LblReadError::BadShapeName},
      {"name count -1", Bytes().Str("ZDL2").I32(1).I32(-1).str(), LblReadError::BadString},
      {"name count huge", Bytes().Str("ZDL2").I32(1).I32(0x7FFFFFFF).str(),
       LblReadError::Truncated},
      {"name past the end", Bytes().Str("ZDL2").I32(1).I32(100).Raw("short").str(),
       LblReadError::Truncated},
      {"shape name longer than any shape's",
       Bytes().Str("ZDL2").I32(1).Str("n").Str(std::string(65, 'C')).Raw(tail).str(),
       LblReadError::BadString},
      {"text count beyond the file",
       withObject(Bytes().I32(2).Rect(0, 0, 20, 20).I32(1024 * 1024 + 1).Raw("short")),
       LblReadError::Truncated},
      {"face name cut short",
       [&] {
         // The entry ends in the face name and the 4-byte encoding, so cutting 20 bytes also
         // removes 16 of the face name's 50.
         const std::string whole = withText("t", std::string(50, 'f'));
         return whole.substr(0, whole.size() - 20);
       }(),
       LblReadError::Truncated},
      {"negative text count", withObject(Bytes().I32(2).Rect(0, 0, 20, 20).I32(-5)),
       LblReadError::BadString},
      {"sides that wrap 32 bits to no bytes", withPicture(65536, 65536, 24, 0, 0),
       LblReadError::BadPicture},
      {"width that wraps W x 3 to 2 bytes", withPicture(0x55555556, 1, 24, 2, 2),
       LblReadError::BadPicture},
      {"side over 16384", withPicture(16385, 1, 24, 16385 * 3, 0), LblReadError::BadPicture},
      {"over 64 megapixels", withPicture(16384, 3907, 24, 16384 * 3907 * 3, 0),
       LblReadError::BadPicture},
      {"N not W x H x 3", withPicture(2, 2, 24, 16, 16), LblReadError::BadPicture},
      {"N short of W x H x 3", withPicture(2, 2, 24, 11, 11), LblReadError::BadPicture},
      {"N beyond the data", withPicture(100, 100, 24, 30000, 10), LblReadError::Truncated},
      {"negative width", withPicture(-2, 2, 24, 12, 12), LblReadError::BadPicture},
      {"negative height", withPicture(2, -2, 24, 12, 12), LblReadError::BadPicture},
      {"negative N", withPicture(2, 2, 24, -12, 0), LblReadError::BadPicture},
      {"both negative", withPicture(-2, -2, 24, 12, 12), LblReadError::BadPicture},
      {"width without height", withPicture(5, 0, 24, 0, 0), LblReadError::BadPicture},
      {"no picture but bytes", withPicture(0, 0, 0, 3, 3), LblReadError::BadPicture},
      {"no picture but a depth", withPicture(0, 0, 24, 0, 0), LblReadError::BadPicture},
      {"depth 33", withPicture(1, 1, 33, 3, 3), LblReadError::BadPicture},
      {"depth -2", withPicture(1, 1, -2, 3, 3), LblReadError::BadPicture},
      {"object kind 0", withObject(Bytes().I32(0)), LblReadError::BadObjectKind},
      {"object kind 3", withObject(Bytes().I32(3)), LblReadError::BadObjectKind},
      {"object kind -1", withObject(Bytes().I32(-1)), LblReadError::BadObjectKind},
      {"1001 objects", Head().I32(0).I32(1001).str(), LblReadError::BadObjectCount},
      {"object count huge", Head().I32(0).I32(0x7FFFFFFF).str(), LblReadError::BadObjectCount},
      {"more objects than the bytes left could hold",
       Head().I32(0).I32(3).Raw(std::string(3 * 36 - 1, '\0')).str(), LblReadError::BadObjectCount},
      {"as many objects as the bytes could hold, a text among them cut short",
       Head()
           .I32(0)
           .I32(3)
           .Raw(Bytes().I32(1).Rect(0, 0, 1, 1).I32(0).I32(0).I32(0).I32(0).str())
           .Raw(Bytes().I32(2).Rect(0, 0, 1, 1).Str("").str())
           .Raw(std::string(2 * 36 - 24, '\0'))
           .str(),
       LblReadError::Truncated},
      // Trailers: each costs the masks only.
      {"bytes after the objects short of a trailer's magic", full + "\x04\x00\x00\x00ZDL",
       LblReadError::None},
      {"bytes after the objects that are no trailer",
       [&] {
         std::string other = Trailer(1).str();
         // Byte 7 is the last letter of "ZDLX", so the tail reads as "ZDLY", which is no trailer;
         // the bytes are ignored and no masks count as dropped.
         other[7] = 'Y';
         return full + other;
       }(),
       LblReadError::None},
      damaged("trailer without its head", full + Bytes().Str("ZDLX").I32(1).str()),
      damaged("trailer of version 2", full + Trailer(0, 2).str()),
      damaged("trailer of version -1", full + Trailer(0, -1).str()),
      damaged("negative section count", full + Trailer(-1).str()),
      damaged("more sections than the bytes left could hold",
              full + Trailer(3).Raw(std::string(3 * 8 - 1, '\0')).str()),
      damaged("section count huge", full + Trailer(0x7FFFFFFF).str()),
      damaged("section cut in its tag", full + Trailer(1).Raw("MAS").str()),
      damaged("negative section length", full + Trailer(1).Raw("MASK").I32(-1).Raw("1234").str()),
      damaged("section length past the end",
              full + Trailer(1).Raw("NOTE").I32(0x7FFFFFFF).Raw("1234").str()),
      damaged("other section cut short", full + Trailer(1).Raw("NOTE").I32(100).Raw("ab").str()),
      damaged("mask without its head", full + Trailer(1).Raw("MASK").I32(8).I32(0).I32(2).str()),
      damaged("mask bits short of the picture's", withMask(0, 2, 2, "\x80")),
      damaged("mask bits beyond the picture's", withMask(0, 2, 2, std::string("\x80\x40\x00", 3))),
      damaged("mask wider than its picture", withMask(0, 3, 2, "\x80\x40")),
      damaged("mask of a picture's width and no height", withMask(0, 2, 0, "")),
      damaged("mask the size of the largest picture", withMask(0, 16384, 3906, "\x80\x40")),
      damaged("mask of negative sides", withMask(0, -2, -2, "\x80\x40")),
      damaged("mask of an entry without picture", withMask(1, 0, 0, "")),
      damaged("mask of a text", withMask(3, 2, 2, "\x80\x40")),
      damaged("mask past the last entry", withMask(4, 2, 2, "\x80\x40")),
      damaged("mask of record -1", withMask(-1, 2, 2, "\x80\x40")),
      damaged("two masks of one picture",
              withMasks({{0, 2, 2, "\x80\x40"}, {0, 2, 2, "\x80\x40"}})),
      damaged("masks out of the pictures' order",
              withMasks({{2, 3, 1, "\xA0"}, {0, 2, 2, "\x80\x40"}})),
      damaged("good mask, then a damaged one", withMasks({{0, 2, 2, "\x80\x40"}, {2, 3, 1, ""}})),
      damaged("mask bits cut short by the end of the file",
              (full + twoMasks).substr(0, full.size() + twoMasks.size() - 1)),
  };
}

TEST(LabelFileRead, HostileFilesFailWithTheirReason) {
  const LblFileContent unmasked = Read(FullFile(1)).content;
  for (const Hostile& h : HostileFiles()) {
    const std::vector<unsigned char> bytes(h.bytes.begin(), h.bytes.end());
    // From memory, and then through a stream in 5-byte chunks, both with the same outcome.
    const LblReadResult result = ReadLabelFile(bytes.data(), bytes.size());
    EXPECT_EQ(result.error, h.error) << h.what;
    EXPECT_EQ(result.masksDropped, h.masksDropped) << h.what;
    if (h.masksDropped) {
      // Only the masks may be lost: the objects must equal those of the intact FullFile(1).
      EXPECT_TRUE(result.content == unmasked) << h.what;
    }
    ChunkedStream stream(h.bytes, 5);
    const LblReadResult fromStream = ReadLabelFile(stream, h.bytes.size());
    EXPECT_EQ(fromStream.error, h.error) << h.what;
    EXPECT_EQ(fromStream.masksDropped, h.masksDropped) << h.what;
  }
}

TEST(LabelFileRead, PixelsChangeHandsWithoutACopy) {
  LblReadResult result = Read(FullFile(1));
  ASSERT_TRUE(result.IsOk());
  LblPictureRecord& background = *result.content.background;
  // Release hands the block over and leaves the record empty; wxImage, given false for static
  // data, then takes the block as its own.
  unsigned char* pixels = background.pixels.Release();
  EXPECT_TRUE(background.pixels.IsEmpty());
  wxImage image(background.pictureWidth, background.pictureHeight, pixels, false);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetData(), pixels);
  // Pixel (1, 1) is pixel 3 of the 2 x 2 picture, bytes 9 to 11 with values 10, 11 and 12.
  EXPECT_EQ(image.GetRed(1, 1), 10);
  EXPECT_EQ(image.GetBlue(1, 1), 12);
}

TEST(LabelFileRead, PixelsComeFromTheStreamInOneReadIntoTheirBuffer) {
  // 300 x 300 x 3 = 270,000 pixel bytes.
  const std::int32_t side = 300;  // more pixels than the reader buffers
  Bytes b = Head().I32(1).Rect(0, 0, side, side).I32(side).I32(side).I32(24).I32(side * side * 3);
  for (std::int32_t i = 0; i < side * side * 3; ++i) b.I8(i % 251);
  b.I32(0);
  // Chunks of SIZE_MAX leave each read limited only by the request and the bytes left.
  ChunkedStream stream(b.str(), SIZE_MAX);
  LblReadResult result = ReadLabelFile(stream, b.str().size());
  ASSERT_TRUE(result.IsOk());
  const LblPixelBuffer& pixels = result.content.background->pixels;
  ASSERT_EQ(pixels.Size(), std::size_t(side) * side * 3);
  EXPECT_EQ(pixels.Data()[side * side * 3 - 1], (side * side * 3 - 1) % 251);
  // The header came through the reader's buffer; the rest of the pixels went
  // straight from the stream into the block the image takes over.
  // Then one more read for the object count.
  ASSERT_EQ(stream.reads.size(), 3u);
  const auto* at = static_cast<const unsigned char*>(stream.reads[1].target);
  // The first pixels already came in with the buffered header, so the direct read starts after the
  // start of the block and must end exactly at its end.
  EXPECT_GT(at, pixels.Data());
  EXPECT_EQ(at + stream.reads[1].size, pixels.Data() + pixels.Size());
}

TEST(LabelFileRead, FormatMessageCarriesTheAcuteAccent) {
  const wxString message = InvalidLabelFormatMessage();
  EXPECT_EQ(message,
            wxString::FromUTF8("Invalid Label format!\nThe label couldn\xC2\xB4t be loaded!!"));
  // "couldn" has 6 letters, so this is the character right after it, which must be U+00B4.
  EXPECT_EQ(message[message.find("couldn") + 6].GetValue(), 0xB4u);
}

// ---------------------------------------------------------------------------

// A stream that records every write it receives and, once its capacity is
// used up, takes no more.
class RecordingStream : public wxOutputStream {
 public:
  explicit RecordingStream(std::size_t capacity = SIZE_MAX) : m_capacity(capacity) {}

  struct Write {
    const void* data;
    std::size_t size;
  };
  std::vector<Write> writes;
  std::string bytes;

 protected:
  std::size_t OnSysWrite(const void* data, std::size_t size) override {
    writes.push_back({data, size});
    // Takes what the capacity still allows, so the stored bytes never exceed it; a partial write
    // flags an error.
    const std::size_t taken = std::min(size, m_capacity - bytes.size());
    bytes.append(static_cast<const char*>(data), taken);
    if (taken < size) m_lasterror = wxSTREAM_WRITE_ERROR;
    return taken;
  }

 private:
  std::size_t m_capacity;
};

TEST(LabelFileWrite, PixelsGoInOneWriteStraightFromTheBuffer) {
  std::vector<unsigned char> rgb(40 * 30 * 3, 0x5A);
  RecordingStream out;
  LblFileWriter writer(out);
  EXPECT_TRUE(writer.WritePictureRecord({1, 2, 40, 30}, 40, 30, 24, rgb.data()));
  // A 32-byte head (rectangle, width, height, depth, count), then the pixels in one write from the
  // caller's own buffer; 40 x 30 x 3 = 3600.
  ASSERT_EQ(out.writes.size(), 2u);
  EXPECT_EQ(out.writes[1].data, rgb.data());
  EXPECT_EQ(out.writes[1].size, rgb.size());
  EXPECT_EQ(out.bytes.substr(0, 32),
            Bytes().Rect(1, 2, 40, 30).I32(40).I32(30).I32(24).I32(3600).str());
}

TEST(LabelFileWrite, NoPictureIsFourZeros) {
  RecordingStream out;
  LblFileWriter writer(out);
  EXPECT_TRUE(writer.WritePictureRecord({5, 6, 7, 8}, 0, 0, 24, nullptr));
  // With no picture, depth and count are written as 0, even though 24 was passed.
  EXPECT_EQ(out.bytes, Bytes().Rect(5, 6, 7, 8).I32(0).I32(0).I32(0).I32(0).str());
}

TEST(LabelFileWrite, EveryShortWriteIsReported) {
  const LblReadResult full = Read(FullFile(1));
  ASSERT_TRUE(full.IsOk());
  const std::size_t size = FullFile(1).size();
  // Every capacity short of the whole file must make the write fail.
  for (std::size_t capacity = 0; capacity < size; ++capacity) {
    RecordingStream out(capacity);
    EXPECT_FALSE(WriteLabelFile(out, full.content)) << capacity;
  }
  RecordingStream out(size);
  EXPECT_TRUE(WriteLabelFile(out, full.content));
  EXPECT_EQ(out.bytes, FullFile(1));
}

TEST(LabelFileWrite, RefusesWhatCouldNotBeReadBack) {
  struct Case {
    const char* what;
    std::function<bool(LblFileWriter&)> write;
  };
  const std::vector<unsigned char> rgb(12, 0);
  LblPictureRecord missingPixels;
  missingPixels.pictureWidth = 2;
  missingPixels.pictureHeight = 2;
  missingPixels.depth = 24;
  // Each write must be refused before any byte goes out: the shape must belong to the type and
  // exist, the pixels must be present and come to W x H x 3, and a row stride of 5 is less than a
  // 2-pixel row's 6 bytes.
  const Case cases[] = {
      {"type 0", [](LblFileWriter& w) { return w.WriteHeader(0, "n", "CDLBL_1"); }},
      {"shape of another type", [](LblFileWriter& w) { return w.WriteHeader(2, "n", "CDLBL_1"); }},
      {"no template", [](LblFileWriter& w) { return w.WriteHeader(1, "n", "CDLBL_9"); }},
      {"width without height",
       [&](LblFileWriter& w) { return w.WritePictureRecord({}, 2, 0, 24, rgb.data()); }},
      {"picture without pixels",
       [](LblFileWriter& w) { return w.WritePictureRecord({}, 2, 2, 24, nullptr); }},
      {"pixels not W x H x 3",
       [&](LblFileWriter& w) { return w.WritePictureRecord(missingPixels); }},
      {"over 64 megapixels",
       [&](LblFileWriter& w) { return w.WritePictureRecord({}, 16384, 3907, 24, rgb.data()); }},
      {"depth 64",
       [&](LblFileWriter& w) { return w.WritePictureRecord({}, 2, 2, 64, rgb.data()); }},
      {"rows closer than a row's pixels",
       [&](LblFileWriter& w) { return w.WritePictureRecord({}, 2, 2, 24, rgb.data(), 5); }},
      {"negative count", [](LblFileWriter& w) { return w.WriteObjectCount(-1); }},
      {"negative section count", [](LblFileWriter& w) { return w.WriteTrailerHead(-1); }},
      {"mask of record -1", [&](LblFileWriter& w) { return w.WriteMask(-1, 2, 2, rgb.data()); }},
      {"mask without bits", [](LblFileWriter& w) { return w.WriteMask(0, 2, 2, nullptr); }},
      {"mask of no picture", [&](LblFileWriter& w) { return w.WriteMask(0, 0, 0, rgb.data()); }},
  };
  for (const Case& c : cases) {
    RecordingStream out;
    LblFileWriter writer(out);
    EXPECT_FALSE(c.write(writer)) << c.what;
    EXPECT_FALSE(writer.IsOk()) << c.what;
    // Nothing is written then, nor afterwards.
    EXPECT_FALSE(writer.WriteBackgroundFlag(false)) << c.what;
    EXPECT_TRUE(out.bytes.empty()) << c.what;
  }
}

TEST(LabelFileWrite, TextOutsideWindows1252SurvivesTheFile) {
  LblFileContent content;
  content.type = 2;
  content.name = wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC");  // "日本"
  content.shapeName = "MINICDLBL_2";
  content.templateNumber = 2;
  LblTextRecord text;
  text.text = wxString::FromUTF8("\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC\nzweite Zeile");
  text.faceName = wxString::FromUTF8("Noto Sans CJK \xE6\x97\xA5");
  text.underlined = true;
  content.objects.emplace_back(std::move(text));

  bool ok = false;
  const std::string bytes = Written(content, &ok);
  ASSERT_TRUE(ok);
  const LblReadResult result = Read(bytes);
  ASSERT_TRUE(result.IsOk());
  // Only the round trip of the name, the text and the face name is checked here, not the bytes
  // they are stored as.
  EXPECT_EQ(result.content, content);
}

}  // namespace
