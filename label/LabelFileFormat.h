// The label file ("tql").
//
// A little-endian binary file of Int32 (4 bytes, two's complement), Int8
// (1 byte) and String (an Int32 byte count, then the bytes; see Charset.h):
//
//   magic "ZDL2" (also "ZDL" when read: version 1, without the shape name),
//   label type, label name, shape name, background flag (1: a picture record
//   follows), object count, then per object its kind (1 image, 2 text) and its
//   picture or text record, from the bottom-most object up.
//
// The pictures' transparency follows the last object, in a trailer where
// the readers of the older files stop (they never look past the objects):
//
//   the String "ZDLX", Int32 version (1), Int32 section count, then per
//   section 4 tag bytes, an Int32 byte count and that many bytes. A "MASK"
//   section holds one picture's mask: Int32 record (0 the background, n the
//   n-th object entry), Int32 width and height (the record's picture's), then
//   1 bit a pixel, 1 where the picture shows, each row from a byte of its
//   own, its first pixel in the highest bit. Sections of other tags are
//   passed over.
//
// A file without a trailer reads as it always did, and so do the bytes of
// one with it up to the trailer. A trailer that cannot be read (damaged, or
// of a later version) costs the masks only: the label reads without them,
// and the result says so.
//
// The writer works over the stream the document opened, so that each object
// can write its own record through it. The reader parses a whole file, from
// memory or straight from a stream, and checks everything before the caller
// builds anything from it: a damaged or hostile file fails cleanly, never
// reads past its bytes and never asks for more memory than its bytes could
// fill. Pixels are read in one piece into the buffer an image takes over.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class wxInputStream;
class wxOutputStream;

// Texts, names and object counts are bounded only by the bytes the file has
// left: a count whose data cannot follow is refused before anything is
// allocated for it, and whatever the editor holds can be written. Pictures
// keep a fixed limit, which the editor applies when a picture comes in.
// Rectangles are kept as they are written (any Int32): what draws them
// clamps what it must.
namespace LblFileLimits {
inline constexpr std::int32_t kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 64'000'000;
// Shape names come from the catalogue; a longer one is no shape at all.
inline constexpr std::size_t kMaxShapeNameBytes = 64;
// The depths a picture can be stored with (-1: the screen's).
inline constexpr std::int32_t kMinDepth = -1;
inline constexpr std::int32_t kMaxDepth = 32;
// The fewest bytes an object entry takes: its kind and a picture record
// without picture.
inline constexpr std::uint64_t kMinObjectBytes = 4 + 16 + 16;
// The fewest bytes a trailer section takes: its tag and its byte count.
inline constexpr std::uint64_t kMinSectionBytes = 4 + 4;
}  // namespace LblFileLimits

enum class LblObjectKind : std::int32_t { Image = 1, Text = 2 };

// A rectangle in pixels: x, y, width, height, in this order in the file.
struct LblRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
bool operator==(const LblRect& a, const LblRect& b);

// The base record of every object: its rectangle in the canvas's client area.
using LblBaseRecord = LblRect;

// Picture bytes in one malloc'd block, so that a wxImage can take them over
// as they are: wxImage::SetData(Release(), w, h) or wxImage(w, h, Release()).
class LblPixelBuffer {
 public:
  LblPixelBuffer() = default;
  // Empty when the memory cannot be had.
  static LblPixelBuffer Allocate(std::size_t size);

  unsigned char* Data() { return m_data.get(); }
  const unsigned char* Data() const { return m_data.get(); }
  std::size_t Size() const { return m_size; }
  bool IsEmpty() const { return m_size == 0; }
  // Hands the block over to the caller, who frees it with free().
  unsigned char* Release();

 private:
  struct Free {
    void operator()(unsigned char* p) const { std::free(p); }
  };
  std::unique_ptr<unsigned char, Free> m_data;
  std::size_t m_size = 0;
};

// The bytes of a mask of width x height pixels: a byte for every eight
// pixels of a row, or part of them.
std::size_t LblMaskBytes(std::int32_t width, std::int32_t height);

// Background and image objects: the base record, then the picture as RGB
// bytes, rows top to bottom. Without a picture all three numbers are 0.
struct LblPictureRecord {
  LblBaseRecord base;
  std::int32_t pictureWidth = 0;
  std::int32_t pictureHeight = 0;
  std::int32_t depth = 0;
  LblPixelBuffer pixels;  // pictureWidth x pictureHeight x 3 bytes
  // Where the picture is transparent (the trailer's, LblMaskBytes of the
  // picture's size): a bit a pixel, 1 where it shows, rows starting on a
  // byte, the first pixel in the highest bit. Empty: it shows whole.
  std::vector<unsigned char> mask;

  bool HasPicture() const { return pictureWidth > 0 && pictureHeight > 0; }
  bool HasMask() const { return !mask.empty(); }
  // Whether the pixel at (x, y) shows; every pixel does without a mask.
  bool Shows(std::int32_t x, std::int32_t y) const;
};
bool operator==(const LblPictureRecord& a, const LblPictureRecord& b);

// Text objects: the base record, then these fields in this order. The font
// codes are the file's (FontCodes.h) and are written back as they were read.
struct LblTextRecord {
  LblBaseRecord base;
  wxString text;
  std::int32_t charWidth = 10;
  std::int32_t reserved1 = 0;
  std::int32_t reserved2 = 0;
  std::int32_t direction = 0;
  std::int32_t alignment = 0;
  std::int32_t angle = 0;
  std::int32_t lineHeight = 0;
  LblRect textRect;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::int32_t pointSize = 0;
  std::int32_t family = 70;
  std::int32_t style = 90;
  std::int32_t weight = 90;
  bool underlined = false;  // any non-zero code reads as underlined; written as 1
  wxString faceName;
  std::int32_t encoding = 0;
};
bool operator==(const LblTextRecord& a, const LblTextRecord& b);

// A text record held apart from the entry: a text record is several times
// the size of a picture record, and a label of a million picture entries
// must not pay a text's room for each of them. Copies copy the record.
class LblTextBox {
 public:
  // Implicit, so that an entry is made from a record as the plain variant was.
  LblTextBox(LblTextRecord record) : m_record(std::make_unique<LblTextRecord>(std::move(record))) {}
  LblTextBox(const LblTextBox& other) : LblTextBox(*other) {}
  LblTextBox(LblTextBox&&) noexcept = default;
  LblTextBox& operator=(const LblTextBox& other) {
    m_record = std::make_unique<LblTextRecord>(*other);
    return *this;
  }
  LblTextBox& operator=(LblTextBox&&) noexcept = default;

  LblTextRecord& operator*() { return *m_record; }
  const LblTextRecord& operator*() const { return *m_record; }
  LblTextRecord* operator->() { return m_record.get(); }
  const LblTextRecord* operator->() const { return m_record.get(); }

 private:
  std::unique_ptr<LblTextRecord> m_record;
};
inline bool operator==(const LblTextBox& a, const LblTextBox& b) { return *a == *b; }

using LblObjectRecord = std::variant<LblPictureRecord, LblTextBox>;

// A whole label file.
struct LblFileContent {
  int version = 2;  // 1 for "ZDL", 2 for "ZDL2"
  std::int32_t type = 0;
  wxString name;
  wxString shapeName;  // as read, or template 1's for a version-1 file
  int templateNumber = 0;
  std::optional<LblPictureRecord> background;
  std::vector<LblObjectRecord> objects;  // bottom-most first
};
bool operator==(const LblFileContent& a, const LblFileContent& b);

// Why a file could not be read. Only BadMagic means "not a label file at all"
// and is shown to the user as such; the others fail without a message of
// their own.
enum class LblReadError {
  None,
  BadMagic,
  Truncated,
  BadType,
  BadShapeName,
  BadString,
  BadRectangle,
  BadPicture,
  BadObjectCount,
  BadObjectKind,
  OutOfMemory,
};

struct LblReadResult {
  LblReadError error = LblReadError::None;
  LblFileContent content;  // complete only when error is None
  // The file has a trailer that could not be read: the pictures came
  // without their masks (DroppedMasksMessage).
  bool masksDropped = false;

  bool IsOk() const { return error == LblReadError::None; }
};

LblReadResult ReadLabelFile(const unsigned char* data, std::size_t size);
// Reads the file from the stream, which holds `size` more bytes from where it
// stands (a file's length).
LblReadResult ReadLabelFile(wxInputStream& in, std::uint64_t size);
// Writes the whole file, always as version 2; true when all of it was written.
bool WriteLabelFile(wxOutputStream& out, const LblFileContent& content);

// "Invalid Label format!\nThe label couldn´t be loaded!!"
wxString InvalidLabelFormatMessage();
// What the user is told when a label came without its pictures' masks.
wxString DroppedMasksMessage();

// Reads the fields of a label file, from its bytes in memory or from a
// stream of known length; every read checks what is left first and fails
// rather than go past the end. Small fields come through a buffer of its own;
// pixels and long texts go from the stream straight to where they stay.
class LblFileReader {
 public:
  LblFileReader(const unsigned char* data, std::size_t size);
  LblFileReader(wxInputStream& in, std::uint64_t size);
  LblFileReader(const LblFileReader&) = delete;
  LblFileReader& operator=(const LblFileReader&) = delete;

  std::uint64_t Remaining() const { return m_size - m_consumed; }

  LblReadError ReadInt32(std::int32_t& value);
  LblReadError ReadInt8(std::uint8_t& value);
  // A string of at most maxBytes bytes in the file.
  LblReadError ReadString(wxString& text, std::size_t maxBytes = SIZE_MAX);
  LblReadError ReadPixels(std::size_t size, LblPixelBuffer& pixels);
  LblReadError ReadBytes(void* target, std::size_t count);
  LblReadError Skip(std::uint64_t count);

  LblReadError ReadBaseRecord(LblBaseRecord& record);
  LblReadError ReadPictureRecord(LblPictureRecord& record);
  LblReadError ReadTextRecord(LblTextRecord& record);

 private:
  LblReadError ReadRect(LblRect& rect);
  // Makes count bytes (no more than the buffer holds) ready at m_next.
  LblReadError Need(std::size_t count);
  // Copies count bytes to target: what the buffer has, the rest straight
  // from the stream.
  LblReadError Take(void* target, std::size_t count);
  // Reads from the stream until count bytes came or it has no more.
  std::size_t ReadStream(unsigned char* target, std::size_t count);

  static constexpr std::size_t kBufferSize = 64 * 1024;

  wxInputStream* m_in = nullptr;
  std::unique_ptr<unsigned char[]> m_buffer;
  const unsigned char* m_next = nullptr;  // the bytes ready, not yet taken
  const unsigned char* m_end = nullptr;
  std::uint64_t m_size;
  std::uint64_t m_consumed = 0;
};

// Writes the fields of a label file to a stream. A write that fails, or a
// value the reader would refuse, stops the writer: nothing more is written and
// IsOk() stays false. Each call answers IsOk().
class LblFileWriter {
 public:
  explicit LblFileWriter(wxOutputStream& out);

  bool IsOk() const { return m_ok; }

  // Magic "ZDL2", type, name and shape name (which must be a template of
  // the type).
  bool WriteHeader(std::int32_t type, const wxString& name, const wxString& shapeName);
  bool WriteBackgroundFlag(bool present);
  // The pixels go to the stream straight from the caller's buffer of height
  // rows of width x 3 RGB bytes, rowStride bytes apart (0: end to end, in one
  // write). Without a picture width and height are 0 and rgb may be null;
  // 0, 0, 0, 0 and no pixels are written.
  bool WritePictureRecord(const LblBaseRecord& base, std::int32_t width, std::int32_t height,
                          std::int32_t depth, const unsigned char* rgb, std::size_t rowStride = 0);
  bool WritePictureRecord(const LblPictureRecord& record);
  bool WriteObjectCount(std::int32_t count);
  bool WriteObjectKind(LblObjectKind kind);
  bool WriteTextRecord(const LblTextRecord& record);
  // The trailer after the last object: its head, then as many masks, each
  // of the picture record it names (0 the background, n the n-th object
  // entry; rising), LblMaskBytes(width, height) bytes of bits.
  bool WriteTrailerHead(std::int32_t sections);
  bool WriteMask(std::int32_t record, std::int32_t width, std::int32_t height,
                 const unsigned char* bits);

 private:
  bool Put(const void* data, std::size_t size);
  bool Fail();

  wxOutputStream& m_out;
  bool m_ok;
  std::int32_t m_lastMask = -1;  // the record of the last mask written
};
