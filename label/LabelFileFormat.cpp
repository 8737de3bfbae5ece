/*
 * Reads and writes label files. The file holds a magic string, the label's type and name, a shape
 * name from version 2 on, an optional background picture, a counted list of picture and text
 * objects, and an optional trailer whose sections carry picture masks. LblFileReader serves both
 * an in-memory block and a buffered stream, and checks each read against the bytes it allows, so a
 * bad count fails before any large allocation. ReadContent walks the fields in file order and
 * stops at the first error; a damaged trailer only costs the masks. LblFileWriter writes the same
 * fields, and once one write fails every later write returns false, so WriteLabelFile checks IsOk
 * only at the end.
 */
#include "label/LabelFileFormat.h"

#include "label/Charset.h"
#include "label/LabelCatalogue.h"

#include <wx/file.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace LblFileLimits;

// The reader accepts both magics; the writer writes only the version 2 one.
constexpr char kMagicVersion1[] = "ZDL";
constexpr char kMagicVersion2[] = "ZDL2";
// Only exactly this value marks a background; the reader takes any other value as no background.
constexpr std::int32_t kBackgroundPresent = 1;
// Bounds the magic string the reader accepts, using the longer magic's length without its
// terminator.
constexpr std::size_t kMagicLength = sizeof kMagicVersion2 - 1;
// What an Int32 count can say.
constexpr std::size_t kMaxStringBytes = 0x7FFFFFFF;

// The trailer's magic is a String, as the file's own.
constexpr char kTrailerMagic[] = "\x04\x00\x00\x00ZDLX";
// The length excludes the literal's terminating NUL.
constexpr std::size_t kTrailerMagicLength = sizeof kTrailerMagic - 1;
constexpr std::int32_t kTrailerVersion = 1;
constexpr char kMaskTag[] = "MASK";
constexpr std::size_t kTagLength = sizeof kMaskTag - 1;
// A mask section's record, width and height before its bits.
constexpr std::size_t kMaskHeadBytes = 12;

// Little-endian, low byte first: 0x01020304 is written as 04 03 02 01, the order ReadInt32
// assembles.
void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(bits >> shift));
}

void AppendRect(std::string& out, const LblRect& rect) {
  AppendInt32(out, rect.x);
  AppendInt32(out, rect.y);
  AppendInt32(out, rect.width);
  AppendInt32(out, rect.height);
}

// The bytes of a String field, or nothing when the text is too long for its
// count.
std::optional<std::string> StringField(const wxString& text,
                                       std::size_t maxBytes = kMaxStringBytes) {
  // The count is the number of encoded bytes, not of characters.
  const std::string bytes = EncodeFileString(text);
  if (bytes.size() > maxBytes) return std::nullopt;
  std::string field;
  field.reserve(4 + bytes.size());
  AppendInt32(field, static_cast<std::int32_t>(bytes.size()));
  field += bytes;
  return field;
}

// The byte count of a picture of this size and depth, or nothing when no
// label file may hold it.
std::optional<std::size_t> PictureBytes(std::int32_t width, std::int32_t height,
                                        std::int32_t depth) {
  // Each side must lie in 1..kMaxPictureSide. The 64-bit product below cannot overflow.
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
    return std::nullopt;
  const std::int64_t pixels = std::int64_t{width} * height;
  if (pixels > kMaxPicturePixels || depth < kMinDepth || depth > kMaxDepth) return std::nullopt;
  // Three bytes per pixel whatever the depth, which is only range-checked: a 10 by 20 picture
  // takes 600 bytes.
  return static_cast<std::size_t>(pixels) * 3;
}

bool ShapeFitsType(const wxString& shapeName, std::int32_t type) {
  const std::optional<LabelCatalogue::ShapeId> shape = LabelCatalogue::ParseShapeName(shapeName);
  return shape && shape->type == type;
}

LblReadError ReadMagic(LblFileReader& reader, int& version) {
  wxString magic;
  // Any failure to read the magic, including a count above four bytes, is reported as BadMagic, so
  // the document can say the file is no label at all.
  if (reader.ReadString(magic, kMagicLength) != LblReadError::None) return LblReadError::BadMagic;
  if (magic == kMagicVersion1)
    version = 1;
  else if (magic == kMagicVersion2)
    version = 2;
  else
    return LblReadError::BadMagic;
  return LblReadError::None;
}

}  // namespace

bool operator==(const LblRect& a, const LblRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Gives an empty buffer for size 0 or a failed allocation; ReadPixels detects this by comparing
// Size() with the size it asked for.
LblPixelBuffer LblPixelBuffer::Allocate(std::size_t size) {
  LblPixelBuffer buffer;
  if (size == 0) return buffer;
  buffer.m_data.reset(static_cast<unsigned char*>(std::malloc(size)));
  if (!buffer.m_data) return buffer;
  buffer.m_size = size;
#if defined(__linux__)
  // The block is filled at once: faulting its pages in one by one as the
  // data arrives costs several times the copy, so a large picture goes into
  // huge pages and the pages are made present in one call beforehand.
  constexpr std::uintptr_t kPage = 4096;
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(buffer.m_data.get());
#if defined(MADV_HUGEPAGE)
  // Rounds the start up and the end down to 2 MiB boundaries, so only whole huge pages inside the
  // block are advised. A block at 0x300000 of 0x500000 bytes advises 0x400000 to 0x800000.
  const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = (start + size) & ~(kHugePage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
  // Only for blocks of 64 KiB or more. The start is rounded down to its page, and the length grows
  // by the same amount.
  if (size >= 16 * kPage) {
    const std::uintptr_t first = start & ~(kPage - 1);
    ::madvise(reinterpret_cast<void*>(first), start + size - first, MADV_POPULATE_WRITE);
  }
#endif
#endif
  return buffer;
}

// Hands the block to the caller; the buffer then reads as empty.
unsigned char* LblPixelBuffer::Release() {
  m_size = 0;
  return m_data.release();
}

// Rows are padded to whole bytes: width 10 and height 3 take 2 * 3 = 6 bytes.
std::size_t LblMaskBytes(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  return (static_cast<std::size_t>(width) + 7) / 8 * static_cast<std::size_t>(height);
}

// An empty mask shows every pixel. Bits run from the high bit of each byte: x = 10 reads byte 1 of
// its row at shift 7 - 2 = 5. x and y must lie inside the picture.
bool LblPictureRecord::Shows(std::int32_t x, std::int32_t y) const {
  if (mask.empty()) return true;
  const std::size_t row = (static_cast<std::size_t>(pictureWidth) + 7) / 8;
  return (mask[static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x) / 8] >>
          (7 - x % 8)) &
         1;
}

// The memcmp is skipped for an empty buffer, whose data need not point anywhere.
bool operator==(const LblPictureRecord& a, const LblPictureRecord& b) {
  return a.base == b.base && a.pictureWidth == b.pictureWidth &&
         a.pictureHeight == b.pictureHeight && a.depth == b.depth &&
         a.pixels.Size() == b.pixels.Size() &&
         (a.pixels.IsEmpty() ||
          std::memcmp(a.pixels.Data(), b.pixels.Data(), a.pixels.Size()) == 0) &&
         a.mask == b.mask;
}

bool operator==(const LblTextRecord& a, const LblTextRecord& b) {
  return a.base == b.base && a.text == b.text && a.charWidth == b.charWidth &&
         a.reserved1 == b.reserved1 && a.reserved2 == b.reserved2 && a.direction == b.direction &&
         a.alignment == b.alignment && a.angle == b.angle && a.lineHeight == b.lineHeight &&
         a.textRect == b.textRect && a.red == b.red && a.green == b.green && a.blue == b.blue &&
         a.pointSize == b.pointSize && a.family == b.family && a.style == b.style &&
         a.weight == b.weight && a.underlined == b.underlined && a.faceName == b.faceName &&
         a.encoding == b.encoding;
}

bool operator==(const LblFileContent& a, const LblFileContent& b) {
  return a.version == b.version && a.type == b.type && a.name == b.name &&
         a.shapeName == b.shapeName && a.templateNumber == b.templateNumber &&
         a.background == b.background && a.objects == b.objects;
}

wxString InvalidLabelFormatMessage() {
  return wxString(L"Invalid Label format!\nThe label couldn\u00B4t be loaded!!");
}

wxString DroppedMasksMessage() {
  return "The transparency of the label's pictures could not be read: they show without "
         "it.\nEverything else of the label was loaded.";
}

// ---------------------------------------------------------------------------

LblFileReader::LblFileReader(const unsigned char* data, std::size_t size)
    : m_next(data), m_end(data ? data + size : nullptr), m_size(data ? size : 0) {}

// In stream mode the buffer starts empty, and Need fills it as fields are read.
LblFileReader::LblFileReader(wxInputStream& in, std::uint64_t size)
    : m_in(&in), m_buffer(new unsigned char[kBufferSize]), m_size(size) {
  m_next = m_end = m_buffer.get();
}

// Makes count bytes contiguous at m_next without consuming them. In memory mode every byte already
// lies between m_next and m_end. A request larger than the buffer can never be made contiguous, so
// it fails.
LblReadError LblFileReader::Need(std::size_t count) {
  if (Remaining() < count) return LblReadError::Truncated;
  const auto ready = static_cast<std::size_t>(m_end - m_next);
  if (ready >= count) return LblReadError::None;
  if (!m_in || count > kBufferSize) return LblReadError::Truncated;
  // What is left moves to the front; the rest of the buffer is filled with
  // no more than the file still holds.
  std::memmove(m_buffer.get(), m_next, ready);
  m_next = m_buffer.get();
  m_end = m_next + ready;
  // Remaining() is at least count, count is at most kBufferSize and count exceeds ready. So the
  // minimum is above ready and the subtraction cannot wrap.
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, Remaining())) - ready;
  m_end += ReadStream(m_buffer.get() + ready, wanted);
  // A stream that ends early leaves too few bytes, which reads as Truncated.
  return static_cast<std::size_t>(m_end - m_next) >= count ? LblReadError::None
                                                           : LblReadError::Truncated;
}

// Repeats the read until count bytes arrive or a read yields nothing, and returns how many bytes
// it got.
std::size_t LblFileReader::ReadStream(unsigned char* target, std::size_t count) {
  // The toolkit's stream clears every buffer it reads into before it reads;
  // a file stream's file reads straight into it.
  wxFile* file = nullptr;
  if (auto* fileStream = dynamic_cast<wxFileInputStream*>(m_in)) file = fileStream->GetFile();
  std::size_t done = 0;
  while (done < count) {
    std::size_t read = 0;
    if (file) {
      const ssize_t n = file->Read(target + done, count - done);
      // A negative result, an error, ends the loop like the end of the file.
      read = n > 0 ? static_cast<std::size_t>(n) : 0;
    } else {
      m_in->Read(target + done, count - done);
      read = m_in->LastRead();
    }
    if (read == 0) break;
    done += read;
  }
  return done;
}

// Copies the buffered bytes first, then reads the rest straight from the stream into the target,
// so large blocks skip the buffer.
LblReadError LblFileReader::Take(void* target, std::size_t count) {
  if (Remaining() < count) return LblReadError::Truncated;
  auto* out = static_cast<unsigned char*>(target);
  const std::size_t buffered = std::min(count, static_cast<std::size_t>(m_end - m_next));
  if (buffered > 0) std::memcpy(out, m_next, buffered);
  m_next += buffered;
  m_consumed += buffered;
  std::size_t left = count - buffered;
  if (left == 0) return LblReadError::None;
  // In memory mode the buffered bytes were all there is.
  if (!m_in) return LblReadError::Truncated;
  const std::size_t read = ReadStream(out + buffered, left);
  m_consumed += read;
  return read == left ? LblReadError::None : LblReadError::Truncated;
}

LblReadError LblFileReader::ReadInt32(std::int32_t& value) {
  if (const LblReadError error = Need(4); error != LblReadError::None) return error;
  const unsigned char* p = m_next;
  const std::uint32_t bits = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                             std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  value = static_cast<std::int32_t>(bits);
  m_next += 4;
  m_consumed += 4;
  return LblReadError::None;
}

LblReadError LblFileReader::ReadInt8(std::uint8_t& value) {
  if (const LblReadError error = Need(1); error != LblReadError::None) return error;
  value = *m_next++;
  ++m_consumed;
  return LblReadError::None;
}

LblReadError LblFileReader::ReadString(wxString& text, std::size_t maxBytes) {
  std::int32_t count = 0;
  if (const LblReadError error = ReadInt32(count); error != LblReadError::None) return error;
  // A negative count or one above maxBytes is BadString: when reading the magic, a count of 5
  // fails here.
  if (count < 0 || static_cast<std::size_t>(count) > maxBytes) return LblReadError::BadString;
  const auto size = static_cast<std::size_t>(count);
  if (Remaining() < size) return LblReadError::Truncated;
  // Bytes at hand are decoded where they are; a long text from a stream
  // comes through a block of its own size.
  if (static_cast<std::size_t>(m_end - m_next) >= size ||
      (size <= kBufferSize && Need(size) == LblReadError::None)) {
    text = DecodeFileString(m_next, size);
    m_next += size;
    m_consumed += size;
    return LblReadError::None;
  }
  std::string bytes(size, '\0');
  if (const LblReadError error = Take(bytes.data(), size); error != LblReadError::None)
    return error;
  text = DecodeFileString(bytes);
  return LblReadError::None;
}

LblReadError LblFileReader::ReadPixels(std::size_t size, LblPixelBuffer& pixels) {
  // Checked before allocating, so a large declared size with no bytes behind it allocates nothing.
  if (Remaining() < size) return LblReadError::Truncated;
  LblPixelBuffer buffer = LblPixelBuffer::Allocate(size);
  if (buffer.Size() != size) return LblReadError::OutOfMemory;
  if (const LblReadError error = Take(buffer.Data(), size); error != LblReadError::None)
    return error;
  // The caller's buffer is replaced only after every byte arrived.
  pixels = std::move(buffer);
  return LblReadError::None;
}

LblReadError LblFileReader::ReadBytes(void* target, std::size_t count) {
  return Take(target, count);
}

LblReadError LblFileReader::Skip(std::uint64_t count) {
  if (Remaining() < count) return LblReadError::Truncated;
  while (count > 0) {
    // Steps are capped at the buffer size, the most Need can hold at once.
    const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(count, kBufferSize));
    if (const LblReadError error = Need(step); error != LblReadError::None) return error;
    m_next += step;
    m_consumed += step;
    count -= step;
  }
  return LblReadError::None;
}

LblReadError LblFileReader::ReadRect(LblRect& rect) {
  for (std::int32_t* field : {&rect.x, &rect.y, &rect.width, &rect.height})
    if (const LblReadError error = ReadInt32(*field); error != LblReadError::None) return error;
  return LblReadError::None;
}

LblReadError LblFileReader::ReadBaseRecord(LblBaseRecord& record) { return ReadRect(record); }

LblReadError LblFileReader::ReadPictureRecord(LblPictureRecord& record) {
  if (const LblReadError error = ReadBaseRecord(record.base); error != LblReadError::None)
    return error;
  std::int32_t byteCount = 0;
  for (std::int32_t* field :
       {&record.pictureWidth, &record.pictureHeight, &record.depth, &byteCount})
    if (const LblReadError error = ReadInt32(*field); error != LblReadError::None) return error;

  // A 0 by 0 picture means no picture; its depth and byte count must be 0 too.
  if (record.pictureWidth == 0 && record.pictureHeight == 0) {
    if (record.depth != 0 || byteCount != 0) return LblReadError::BadPicture;
    record.pixels = LblPixelBuffer();
    return LblReadError::None;
  }
  const std::optional<std::size_t> size =
      PictureBytes(record.pictureWidth, record.pictureHeight, record.depth);
  // The stored byte count must equal width * height * 3 exactly.
  if (!size || byteCount < 0 || static_cast<std::size_t>(byteCount) != *size)
    return LblReadError::BadPicture;
  return ReadPixels(*size, record.pixels);
}

LblReadError LblFileReader::ReadTextRecord(LblTextRecord& record) {
  if (const LblReadError error = ReadBaseRecord(record.base); error != LblReadError::None)
    return error;
  // The field order here must match WriteTextRecord byte for byte.
  if (const LblReadError error = ReadString(record.text); error != LblReadError::None) return error;
  for (std::int32_t* field :
       {&record.charWidth, &record.reserved1, &record.reserved2, &record.direction,
        &record.alignment, &record.angle, &record.lineHeight})
    if (const LblReadError error = ReadInt32(*field); error != LblReadError::None) return error;
  if (const LblReadError error = ReadRect(record.textRect); error != LblReadError::None)
    return error;
  for (std::uint8_t* channel : {&record.red, &record.green, &record.blue})
    if (const LblReadError error = ReadInt8(*channel); error != LblReadError::None) return error;
  std::int32_t underlined = 0;
  for (std::int32_t* field :
       {&record.pointSize, &record.family, &record.style, &record.weight, &underlined})
    if (const LblReadError error = ReadInt32(*field); error != LblReadError::None) return error;
  // Any nonzero value reads as underlined; the writer stores 1.
  record.underlined = underlined != 0;
  if (const LblReadError error = ReadString(record.faceName); error != LblReadError::None)
    return error;
  return ReadInt32(record.encoding);
}

namespace {

// The picture record that a trailer's record number names: 0 the
// background, n the n-th object entry; null when that is no picture.
LblPictureRecord* NumberedPicture(LblFileContent& content, std::int32_t record) {
  LblPictureRecord* picture = nullptr;
  // Record 0 is the background when there is one, and record n is the n-th object.
  if (record == 0 && content.background) picture = &*content.background;
  if (record > 0 && static_cast<std::size_t>(record) <= content.objects.size())
    picture = std::get_if<LblPictureRecord>(&content.objects[record - 1]);
  // Only a record that holds a picture can take a mask.
  return picture && picture->HasPicture() ? picture : nullptr;
}

enum class Trailer { Absent, Read, Damaged };

// The trailer after the objects. Bytes that do not start with its magic are
// not looked at, as they never were. Its masks go to their records only once
// all of it was read: a damaged trailer gives none.
Trailer ReadTrailer(LblFileReader& reader, LblFileContent& content) {
  unsigned char magic[kTrailerMagicLength];
  // Too few bytes left, or bytes other than the magic, count as no trailer rather than a damaged
  // one.
  if (reader.Remaining() < kTrailerMagicLength ||
      reader.ReadBytes(magic, kTrailerMagicLength) != LblReadError::None ||
      std::memcmp(magic, kTrailerMagic, kTrailerMagicLength) != 0)
    return Trailer::Absent;
  std::int32_t version = 0, sections = 0;
  // The section count may not exceed what the remaining bytes could hold at kMinSectionBytes each,
  // which bounds the loop.
  if (reader.ReadInt32(version) != LblReadError::None || version != kTrailerVersion ||
      reader.ReadInt32(sections) != LblReadError::None || sections < 0 ||
      static_cast<std::uint64_t>(sections) > reader.Remaining() / kMinSectionBytes)
    return Trailer::Damaged;

  std::vector<std::pair<LblPictureRecord*, std::vector<unsigned char>>> masks;
  // Record numbers must rise strictly; starting at -1 lets the background, record 0, come first.
  std::int32_t lastRecord = -1;
  for (std::int32_t i = 0; i < sections; ++i) {
    char tag[kTagLength];
    std::int32_t length = 0;
    if (reader.ReadBytes(tag, kTagLength) != LblReadError::None ||
        reader.ReadInt32(length) != LblReadError::None || length < 0 ||
        static_cast<std::uint64_t>(length) > reader.Remaining())
      return Trailer::Damaged;
    // A section with another tag is skipped by its length, so the reader passes over sections it
    // does not know.
    if (std::memcmp(tag, kMaskTag, kTagLength) != 0) {
      if (reader.Skip(static_cast<std::uint64_t>(length)) != LblReadError::None)
        return Trailer::Damaged;
      continue;
    }
    std::int32_t record = 0, width = 0, height = 0;
    // The length must at least cover the 12-byte head of record, width and height.
    if (static_cast<std::size_t>(length) < kMaskHeadBytes ||
        reader.ReadInt32(record) != LblReadError::None ||
        reader.ReadInt32(width) != LblReadError::None ||
        reader.ReadInt32(height) != LblReadError::None)
      return Trailer::Damaged;
    // One mask a picture, in the pictures' order, of the picture's size.
    LblPictureRecord* picture = record > lastRecord ? NumberedPicture(content, record) : nullptr;
    // The bits must be exactly the packed mask size: a 10 by 3 picture needs length 12 + 6 = 18.
    if (!picture || width != picture->pictureWidth || height != picture->pictureHeight ||
        static_cast<std::size_t>(length) - kMaskHeadBytes != LblMaskBytes(width, height))
      return Trailer::Damaged;
    lastRecord = record;
    std::vector<unsigned char> bits(LblMaskBytes(width, height));
    if (reader.ReadBytes(bits.data(), bits.size()) != LblReadError::None) return Trailer::Damaged;
    masks.emplace_back(picture, std::move(bits));
  }
  // Runs only after the whole trailer was read, so a damaged trailer leaves every record without a
  // mask. The objects vector does not change while the trailer is read, so the pointers stay
  // valid.
  for (auto& [picture, bits] : masks) picture->mask = std::move(bits);
  return Trailer::Read;
}

LblReadResult ReadContent(LblFileReader& reader) {
  LblReadResult result;
  LblFileContent& content = result.content;
  // The result keeps whatever content was read before the error.
  auto fail = [&result](LblReadError error) {
    result.error = error;
    return std::move(result);
  };

  if (const LblReadError error = ReadMagic(reader, content.version); error != LblReadError::None)
    return fail(error);

  if (const LblReadError error = reader.ReadInt32(content.type); error != LblReadError::None)
    return fail(error);
  if (!LabelCatalogue::IsLabelType(content.type)) return fail(LblReadError::BadType);
  if (const LblReadError error = reader.ReadString(content.name); error != LblReadError::None)
    return fail(error);

  // Version 1 files store no shape name, so the type's first template is assumed: type 4 gives
  // "CDCASELBL_1".
  if (content.version == 1) {
    // The type passed IsLabelType, and the table check guarantees every type has template 1, so
    // the optional holds a value.
    content.shapeName = *LabelCatalogue::ShapeName(content.type, 1);
    content.templateNumber = 1;
  } else {
    if (const LblReadError error = reader.ReadString(content.shapeName, kMaxShapeNameBytes);
        error != LblReadError::None)
      return fail(error);
    const std::optional<LabelCatalogue::ShapeId> shape =
        LabelCatalogue::ParseShapeName(content.shapeName);
    // The shape must belong to the file's type: "CDLBL_2" in a type 2 file gives BadShapeName.
    if (!shape || shape->type != content.type) return fail(LblReadError::BadShapeName);
    content.templateNumber = shape->templateNumber;
  }

  std::int32_t backgroundFlag = 0;
  if (const LblReadError error = reader.ReadInt32(backgroundFlag); error != LblReadError::None)
    return fail(error);
  if (backgroundFlag == kBackgroundPresent) {
    LblPictureRecord background;
    if (const LblReadError error = reader.ReadPictureRecord(background);
        error != LblReadError::None)
      return fail(error);
    content.background = std::move(background);
  }

  std::int32_t count = 0;
  if (const LblReadError error = reader.ReadInt32(count); error != LblReadError::None)
    return fail(error);
  // Every entry takes bytes of the file: a count they cannot fill is no count.
  if (count > 0 && static_cast<std::uint64_t>(count) > reader.Remaining() / kMinObjectBytes)
    return fail(LblReadError::BadObjectCount);
  if (count > 0) content.objects.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t kind = 0;
    if (const LblReadError error = reader.ReadInt32(kind); error != LblReadError::None)
      return fail(error);
    // An unknown kind stops the read, since the size of its record cannot be known.
    if (kind == static_cast<std::int32_t>(LblObjectKind::Image)) {
      LblPictureRecord image;
      if (const LblReadError error = reader.ReadPictureRecord(image); error != LblReadError::None)
        return fail(error);
      content.objects.emplace_back(std::move(image));
    } else if (kind == static_cast<std::int32_t>(LblObjectKind::Text)) {
      LblTextRecord text;
      if (const LblReadError error = reader.ReadTextRecord(text); error != LblReadError::None)
        return fail(error);
      content.objects.emplace_back(std::move(text));
    } else {
      return fail(LblReadError::BadObjectKind);
    }
  }
  // A missing trailer is normal. A damaged one only sets masksDropped; the rest of the content
  // stands and no error is set.
  result.masksDropped = ReadTrailer(reader, content) == Trailer::Damaged;
  return result;
}

}  // namespace

LblReadResult ReadLabelFile(const unsigned char* data, std::size_t size) {
  LblFileReader reader(data, size);
  return ReadContent(reader);
}

LblReadResult ReadLabelFile(wxInputStream& in, std::uint64_t size) {
  LblFileReader reader(in, size);
  return ReadContent(reader);
}

// ---------------------------------------------------------------------------

LblFileWriter::LblFileWriter(wxOutputStream& out) : m_out(out), m_ok(out.IsOk()) {}

// The failure sticks: every later write sees m_ok false and returns at once.
bool LblFileWriter::Fail() {
  m_ok = false;
  return false;
}

// A zero-byte write succeeds without touching the stream; a short write or a stream error fails
// for good.
bool LblFileWriter::Put(const void* data, std::size_t size) {
  if (!m_ok) return false;
  if (size == 0) return true;
  m_out.Write(data, size);
  if (m_out.LastWrite() != size || !m_out.IsOk()) return Fail();
  return true;
}

// The header is built in memory and written in one Put, so a refused name or shape writes no
// bytes.
bool LblFileWriter::WriteHeader(std::int32_t type, const wxString& name,
                                const wxString& shapeName) {
  if (!m_ok) return false;
  const std::optional<std::string> nameField = StringField(name);
  const std::optional<std::string> shapeField = StringField(shapeName, kMaxShapeNameBytes);
  // The shape must parse and match the type, the same test ReadContent applies, so the file can be
  // read back.
  if (!nameField || !shapeField || !ShapeFitsType(shapeName, type)) return Fail();
  std::string header;
  // The magic goes out as a String, its count followed by its bytes, the form ReadMagic reads.
  AppendInt32(header, static_cast<std::int32_t>(kMagicLength));
  header.append(kMagicVersion2, kMagicLength);
  AppendInt32(header, type);
  header += *nameField;
  header += *shapeField;
  return Put(header.data(), header.size());
}

bool LblFileWriter::WriteBackgroundFlag(bool present) {
  std::string field;
  AppendInt32(field, present ? kBackgroundPresent : 0);
  return Put(field.data(), field.size());
}

// A rowStride of 0 means rows are packed; any other stride must be at least width * 3.
bool LblFileWriter::WritePictureRecord(const LblBaseRecord& base, std::int32_t width,
                                       std::int32_t height, std::int32_t depth,
                                       const unsigned char* rgb, std::size_t rowStride) {
  if (!m_ok) return false;
  std::size_t size = 0;
  const std::size_t rowBytes = static_cast<std::size_t>(std::max(width, 0)) * 3;
  // A 0 by 0 picture is written with depth 0 and byte count 0, the only form the reader accepts
  // for it.
  if (width == 0 && height == 0) {
    depth = 0;
  } else {
    const std::optional<std::size_t> bytes = PictureBytes(width, height, depth);
    if (!bytes || !rgb || (rowStride != 0 && rowStride < rowBytes)) return Fail();
    size = *bytes;
  }
  std::string head;
  AppendRect(head, base);
  AppendInt32(head, width);
  AppendInt32(head, height);
  AppendInt32(head, depth);
  AppendInt32(head, static_cast<std::int32_t>(size));
  if (!Put(head.data(), head.size())) return false;
  // Packed rows go in one Put. For a 0 by 0 picture the size is 0, so nothing is written even with
  // null rgb.
  if (rowStride == 0 || rowStride == rowBytes) return Put(rgb, size);
  // With padding, only the first rowBytes of each row are written: width 5 with stride 16 writes
  // 15 bytes a row.
  for (std::int32_t y = 0; y < height; ++y)
    if (!Put(rgb + static_cast<std::size_t>(y) * rowStride, rowBytes)) return false;
  return true;
}

bool LblFileWriter::WritePictureRecord(const LblPictureRecord& record) {
  if (record.HasPicture()) {
    const std::optional<std::size_t> bytes =
        PictureBytes(record.pictureWidth, record.pictureHeight, record.depth);
    // The pixel buffer must hold exactly the bytes its size implies, so the byte count written
    // matches the data.
    if (!bytes || record.pixels.Size() != *bytes) return Fail();
  }
  return WritePictureRecord(record.base, record.pictureWidth, record.pictureHeight, record.depth,
                            record.pixels.Data());
}

bool LblFileWriter::WriteObjectCount(std::int32_t count) {
  // A negative count is refused, as the reader would take it as no objects.
  if (count < 0) return Fail();
  std::string field;
  AppendInt32(field, count);
  return Put(field.data(), field.size());
}

bool LblFileWriter::WriteObjectKind(LblObjectKind kind) {
  std::string field;
  AppendInt32(field, static_cast<std::int32_t>(kind));
  return Put(field.data(), field.size());
}

bool LblFileWriter::WriteTextRecord(const LblTextRecord& record) {
  if (!m_ok) return false;
  const std::optional<std::string> textField = StringField(record.text);
  const std::optional<std::string> faceField = StringField(record.faceName);
  if (!textField || !faceField) return Fail();
  std::string bytes;
  bytes.reserve(textField->size() + faceField->size() + 100);
  AppendRect(bytes, record.base);
  bytes += *textField;
  for (const std::int32_t field :
       {record.charWidth, record.reserved1, record.reserved2, record.direction, record.alignment,
        record.angle, record.lineHeight})
    AppendInt32(bytes, field);
  AppendRect(bytes, record.textRect);
  bytes.push_back(static_cast<char>(record.red));
  bytes.push_back(static_cast<char>(record.green));
  bytes.push_back(static_cast<char>(record.blue));
  // Underlined is written as 1 or 0.
  for (const std::int32_t field : {record.pointSize, record.family, record.style, record.weight,
                                   std::int32_t{record.underlined ? 1 : 0}})
    AppendInt32(bytes, field);
  bytes += *faceField;
  AppendInt32(bytes, record.encoding);
  return Put(bytes.data(), bytes.size());
}

bool LblFileWriter::WriteTrailerHead(std::int32_t sections) {
  if (sections < 0) return Fail();
  std::string head(kTrailerMagic, kTrailerMagicLength);
  AppendInt32(head, kTrailerVersion);
  AppendInt32(head, sections);
  return Put(head.data(), head.size());
}

bool LblFileWriter::WriteMask(std::int32_t record, std::int32_t width, std::int32_t height,
                              const unsigned char* bits) {
  if (!m_ok) return false;
  // Record numbers must rise across calls, the order the reader demands, and the size must pass
  // PictureBytes' limits.
  if (record <= m_lastMask || !PictureBytes(width, height, 24) || !bits) return Fail();
  m_lastMask = record;
  const std::size_t size = LblMaskBytes(width, height);
  std::string head(kMaskTag, kTagLength);
  // The section length covers the 12-byte head and the bits: a 10 by 3 mask gives 18.
  AppendInt32(head, static_cast<std::int32_t>(kMaskHeadBytes + size));
  AppendInt32(head, record);
  AppendInt32(head, width);
  AppendInt32(head, height);
  return Put(head.data(), head.size()) && Put(bits, size);
}

// The calls go out in file order with their results ignored; failures stick, so the final IsOk
// answers for all of them.
bool WriteLabelFile(wxOutputStream& out, const LblFileContent& content) {
  LblFileWriter writer(out);
  writer.WriteHeader(content.type, content.name, content.shapeName);
  writer.WriteBackgroundFlag(content.background.has_value());
  if (content.background) writer.WritePictureRecord(*content.background);
  // The object count must fit the Int32 the file stores.
  if (content.objects.size() > 0x7FFFFFFF) return false;
  writer.WriteObjectCount(static_cast<std::int32_t>(content.objects.size()));
  for (const LblObjectRecord& object : content.objects) {
    if (const auto* text = std::get_if<LblTextBox>(&object)) {
      writer.WriteObjectKind(LblObjectKind::Text);
      writer.WriteTextRecord(**text);
    } else {
      writer.WriteObjectKind(LblObjectKind::Image);
      writer.WritePictureRecord(std::get<LblPictureRecord>(object));
    }
  }
  // The masks, numbered as the trailer names their records.
  std::vector<std::pair<std::int32_t, const LblPictureRecord*>> masked;
  // The background is numbered 0 and objects by position from 1, the numbering NumberedPicture
  // reads back.
  if (content.background && content.background->HasMask())
    masked.emplace_back(0, &*content.background);
  for (std::size_t i = 0; i < content.objects.size(); ++i)
    if (const auto* picture = std::get_if<LblPictureRecord>(&content.objects[i]))
      if (picture->HasMask()) masked.emplace_back(static_cast<std::int32_t>(i + 1), picture);
  // Without masks no trailer is written, and the file ends after its objects.
  if (masked.empty()) return writer.IsOk();
  writer.WriteTrailerHead(static_cast<std::int32_t>(masked.size()));
  for (const auto& [record, picture] : masked) {
    // A mask of the wrong length stops the save with false.
    if (picture->mask.size() != LblMaskBytes(picture->pictureWidth, picture->pictureHeight))
      return false;
    writer.WriteMask(record, picture->pictureWidth, picture->pictureHeight, picture->mask.data());
  }
  return writer.IsOk();
}
