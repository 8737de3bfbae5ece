#include "platform/GifImageHandler.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Byte = unsigned char;

// A stream is read whole before decoding; no picture the program can show
// comes near this.
constexpr std::size_t kMaxCopiedStream = std::size_t(1) << 30;
constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;

// What the toolkit answers for the count of a file it cannot read.
constexpr int kNoImages = -1;

// The bytes from the stream's position to its end: the memory stream's own
// buffer when it is one (the embedded pictures), a copy otherwise.
bool StreamBytes(wxInputStream& stream, std::vector<Byte>& copy, const Byte*& data,
                 std::size_t& size) {
  if (auto* memory = dynamic_cast<wxMemoryInputStream*>(&stream)) {
    const wxStreamBuffer* buffer = memory->GetInputStreamBuffer();
    const wxFileOffset at = stream.TellI();
    if (buffer && at >= 0 && std::size_t(at) == buffer->GetIntPosition()) {
      data = static_cast<const Byte*>(buffer->GetBufferStart()) + at;
      size = buffer->GetBufferSize() - std::size_t(at);
      return true;
    }
  }
  const wxFileOffset length = stream.GetLength();
  const wxFileOffset at = stream.TellI();
  if (length != wxInvalidOffset && at != wxInvalidOffset && length >= at) {
    if (std::uint64_t(length - at) > kMaxCopiedStream) return false;
    copy.reserve(std::size_t(length - at));
  }
  Byte chunk[65536];
  for (;;) {
    const std::size_t got = stream.Read(chunk, sizeof chunk).LastRead();
    if (got == 0) break;
    if (copy.size() + got > kMaxCopiedStream) return false;
    copy.insert(copy.end(), chunk, chunk + got);
  }
  data = copy.data();
  size = copy.size();
  return true;
}

// Bounded reading over the file's bytes: -1 past the end, which is then
// remembered as the toolkit's stream remembers it.
struct Cursor {
  const Byte* data;
  std::size_t size;
  std::size_t pos = 0;
  bool ended = false;

  int Get() {
    if (pos < size) return data[pos++];
    ended = true;
    return -1;
  }
  const Byte* Take(std::size_t n) {
    if (size - pos < n) {
      pos = size;
      ended = true;
      return nullptr;
    }
    const Byte* at = data + pos;
    pos += n;
    return at;
  }
};

struct Frame {
  int width = 0, height = 0;
  bool interlaced = false;
  int transparent = -1;
  const Byte* palette = nullptr;
  int colours = 0;
  std::unique_ptr<Byte[]> indexes;  // in the order of the file's rows
};

// The LZW codes of one frame, read the way the toolkit reads them: least
// significant bit first, a data sub-block fetched only when its bits are
// needed, the end at a zero-length or missing sub-block.
class CodeReader {
 public:
  explicit CodeReader(Cursor& in) : m_in(in) {}

  // The next code of `bits` bits, or -1 where the data ends.
  int Next(int bits) {
    while (m_count < bits) {
      if (m_left == 0) {
        const int length = m_in.Get();
        if (length <= 0) return -1;
        if (!m_in.Take(std::size_t(length))) return -1;
        m_in.pos -= std::size_t(length);
        m_left = length;
      }
      m_bits |= std::uint32_t(m_in.data[m_in.pos++]) << m_count;
      m_count += 8;
      --m_left;
    }
    const int code = int(m_bits & ((1u << bits) - 1));
    m_bits >>= bits;
    m_count -= bits;
    return code;
  }

  // Where the toolkit stands after the frame: past the sub-block it last read.
  void SkipRestOfBlock() { m_in.pos += std::size_t(m_left); }

 private:
  Cursor& m_in;
  std::uint32_t m_bits = 0;
  int m_count = 0;
  int m_left = 0;
};

// Decodes a frame's colour indexes into out (total of them). Each table entry
// is a place in out where its string was written whole: the previous string
// and the first byte after it. As the toolkit's, a code that would define an
// entry beyond a full table ends the file with an error.
bool DecodeIndexes(Cursor& in, int rootBits, int colours, Byte* out, std::size_t total) {
  std::uint32_t start[kTableSize];
  std::uint16_t length[kTableSize];
  const int clear = 1 << rootBits;
  const int end = clear + 1;
  int bits = rootBits + 1;
  int next = clear + 2;
  int limit = (1 << bits) - 1;
  bool first = true;  // no previous string since the start or a clear code
  std::size_t previousStart = 0, previousLength = 0;
  std::size_t pos = 0;
  CodeReader codes(in);
  while (pos < total) {
    const int code = codes.Next(bits);
    if (code < 0 || code == end) break;
    if (code == clear) {
      bits = rootBits + 1;
      next = clear + 2;
      limit = (1 << bits) - 1;
      first = true;
      continue;
    }
    if (!first && next > limit) return false;
    const std::size_t room = total - pos;
    std::size_t stringLength;
    if (code < clear) {
      // The toolkit keeps the low byte of a root beyond 255.
      const Byte index = Byte(code);
      if (index >= colours) return false;
      out[pos] = index;
      stringLength = 1;
    } else if (code < next) {
      stringLength = length[code];
      std::memcpy(out + pos, out + start[code], std::min(stringLength, room));
    } else if (code == next && !first) {
      // The string being defined: the previous one and its own first byte.
      stringLength = previousLength + 1;
      std::memcpy(out + pos, out + previousStart, std::min(previousLength, room));
      if (room > previousLength) out[pos + previousLength] = out[previousStart];
    } else {
      return false;
    }
    if (!first) {
      start[next] = std::uint32_t(previousStart);
      length[next] = std::uint16_t(previousLength + 1);
      if (++next > limit && bits < kMaxCodeBits) limit = (1 << ++bits) - 1;
    }
    first = false;
    previousStart = pos;
    previousLength = stringLength;
    pos += std::min(stringLength, room);
  }
  if (pos < total) return false;
  codes.SkipRestOfBlock();
  return true;
}

enum class Reading { Damaged, FirstFrameAlone, Toolkit };

// Reads the file the way the toolkit's decoder does, decoding every frame it
// would decode, so that the toolkit is only ever given files whose frames
// decode cleanly. The first frame is kept; the result says whether it alone
// makes the toolkit's image.
Reading ReadFrames(const Byte* data, std::size_t size, Frame& first, int& frames) {
  frames = 0;
  Cursor in{data, size};
  const Byte* header = in.Take(13);
  if (!header || std::memcmp(header, "GIF", 3) != 0) return Reading::Damaged;
  const bool animated = std::memcmp(header + 3, "89a", 3) >= 0;
  int screenWidth = header[6] | header[7] << 8;
  int screenHeight = header[8] | header[9] << 8;
  if (animated && (screenWidth == 0 || screenHeight == 0)) return Reading::Damaged;
  const Byte* globalPalette = nullptr;
  int globalColours = 0;
  if (header[10] & 0x80) {
    globalColours = 2 << (header[10] & 0x07);
    globalPalette = in.Take(std::size_t(globalColours) * 3);
    if (!globalPalette) return Reading::Damaged;
  }

  bool plain = true;  // nothing that the first frame's image leaves out
  int transparent = -1;
  int type = 0;
  for (bool done = false; !done;) {
    type = in.Get();
    if (type < 0) break;
    if (type == ';') {
      done = true;
    } else if (type == '!') {
      const int label = in.Get();
      if (label == 0xF9) {
        const Byte* control = in.Take(6);
        if (!control) return Reading::Damaged;
        transparent = (control[1] & 0x01) ? control[4] : -1;
      } else {
        // A comment becomes an option of the toolkit's image.
        if (label == 0xFE) plain = false;
        for (int n; !done && (n = in.Get()) != 0;) {
          if (n < 0 || !in.Take(std::size_t(n))) {
            done = true;
            plain = false;
          }
        }
      }
    } else if (type == ',') {
      const Byte* descriptor = in.Take(9);
      if (!descriptor) return Reading::Damaged;
      Frame scratch;
      Frame& frame = frames == 0 ? first : scratch;
      frame.width = descriptor[4] | descriptor[5] << 8;
      frame.height = descriptor[6] | descriptor[7] << 8;
      if (frame.width == 0 || frame.height == 0) return Reading::Damaged;
      if (animated && frames == 0) {
        screenWidth = std::max(screenWidth, frame.width);
        screenHeight = std::max(screenHeight, frame.height);
      } else if (animated && (frame.width > screenWidth || frame.height > screenHeight)) {
        return Reading::Damaged;
      }
      frame.interlaced = (descriptor[8] & 0x40) != 0;
      frame.transparent = transparent;
      if (descriptor[8] & 0x80) {
        frame.colours = 2 << (descriptor[8] & 0x07);
        frame.palette = in.Take(std::size_t(frame.colours) * 3);
        if (!frame.palette) return Reading::Damaged;
      } else {
        frame.colours = globalColours;
        frame.palette = globalPalette;
      }
      const int rootBits = in.Get();
      if (rootBits < 1 || rootBits >= kMaxCodeBits || frame.colours == 0) return Reading::Damaged;
      // Every code holds rootBits + 1 bits at least and gives at most one
      // string of the table: a frame larger than the data could fill is
      // refused before anything is allocated for it.
      const std::uint64_t total = std::uint64_t(frame.width) * std::uint64_t(frame.height);
      const std::uint64_t codes = std::uint64_t(in.size - in.pos) * 8 / std::uint64_t(rootBits + 1);
      if (total > codes * kTableSize) return Reading::Damaged;
      frame.indexes.reset(new Byte[std::size_t(total)]);
      if (!DecodeIndexes(in, rootBits, frame.colours, frame.indexes.get(), std::size_t(total)))
        return Reading::Damaged;
      ++frames;
      if (!animated) done = true;
    }
    // Any other byte is passed over, as the toolkit does.
  }
  if (frames == 0) return Reading::Damaged;
  if (frames > 1 || !plain) return Reading::Toolkit;
  // After a single frame of a GIF87a file the toolkit looks on for the
  // trailer: a further block is its to judge.
  if (!animated && type != ';') {
    for (;;) {
      if (in.ended) break;
      const int b = in.Get();
      if (b == '!' || b == ',') return Reading::Toolkit;
      if (b != 0) break;
    }
  }
  return Reading::FirstFrameAlone;
}

// The toolkit's colours: the transparent entry becomes magenta, and an opaque
// magenta entry moves one step of blue away so that it stays visible.
void FillImage(wxImage& image, const Frame& frame) {
  Byte palette[256 * 3] = {};
  std::memcpy(palette, frame.palette, std::size_t(frame.colours) * 3);
  if (frame.transparent >= 0) {
    for (int i = 0; i < frame.colours; ++i) {
      Byte* c = palette + 3 * i;
      if (c[0] == 255 && c[1] == 0 && c[2] == 255) c[2] = 254;
    }
    Byte* t = palette + 3 * frame.transparent;
    t[0] = 255;
    t[1] = 0;
    t[2] = 255;
    image.SetMaskColour(255, 0, 255);
  } else {
    image.SetMask(false);
  }
#if wxUSE_PALETTE
  Byte r[256], g[256], b[256];
  for (int i = 0; i < 256; ++i) {
    r[i] = palette[3 * i];
    g[i] = palette[3 * i + 1];
    b[i] = palette[3 * i + 2];
  }
  image.SetPalette(wxPalette(frame.colours, r, g, b));
#endif

  // Each colour as four bytes, stored whole: the fourth lands on the next
  // pixel's red, written right after (the row's last pixel is stored as three).
  std::uint32_t wide[256];
  for (int i = 0; i < 256; ++i)
    wide[i] = std::uint32_t(palette[3 * i]) | std::uint32_t(palette[3 * i + 1]) << 8 |
              std::uint32_t(palette[3 * i + 2]) << 16;
  const std::size_t w = std::size_t(frame.width);
  Byte* rgb = image.GetData();
  // Rows in the order the file holds them: the four interlace passes start at
  // rows 0, 4, 2, 1 and step by 8, 8, 4, 2.
  static const int kPassStart[4] = {0, 4, 2, 1};
  static const int kPassStep[4] = {8, 8, 4, 2};
  const int passes = frame.interlaced ? 4 : 1;
  const Byte* src = frame.indexes.get();
  for (int pass = 0; pass < passes; ++pass) {
    const int step = frame.interlaced ? kPassStep[pass] : 1;
    for (int y = frame.interlaced ? kPassStart[pass] : 0; y < frame.height; y += step) {
      Byte* dst = rgb + std::size_t(y) * w * 3;
      for (std::size_t x = 0; x + 1 < w; ++x, dst += 3) std::memcpy(dst, &wide[src[x]], 4);
      std::memcpy(dst, palette + 3 * src[w - 1], 3);
      src += w;
    }
  }
}

}  // namespace

GifImageHandler::GifImageHandler() {
  m_name = m_toolkit.GetName();
  m_extension = m_toolkit.GetExtension();
  m_type = m_toolkit.GetType();
  m_mime = m_toolkit.GetMimeType();
}

void GifImageHandler::Install() {
  if (wxImageHandler* toolkit = wxImage::FindHandler(wxBITMAP_TYPE_GIF))
    if (dynamic_cast<GifImageHandler*>(toolkit)) return;
  while (wxImageHandler* other = wxImage::FindHandler(wxBITMAP_TYPE_GIF))
    wxImage::RemoveHandler(other->GetName());
  wxImage::InsertHandler(new GifImageHandler);
}

bool GifImageHandler::LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) {
  std::vector<Byte> copy;
  const Byte* data = nullptr;
  std::size_t size = 0;
  Frame first;
  int frames = 0;
  const bool read = StreamBytes(stream, copy, data, size);
  const Reading reading = read ? ReadFrames(data, size, first, frames) : Reading::Damaged;
  if (reading == Reading::Damaged || index >= frames) {
    if (verbose) wxLogError(_("GIF: error in GIF image format."));
    return false;
  }
  // The other ways of showing transparency are the toolkit's alone.
  const wxString transparency = image->GetOption(wxIMAGE_OPTION_GIF_TRANSPARENCY);
  if (reading == Reading::FirstFrameAlone && index <= 0 &&
      (transparency.empty() || transparency == wxIMAGE_OPTION_GIF_TRANSPARENCY_HIGHLIGHT)) {
    if (!image->Create(first.width, first.height, false)) return false;
    image->SetType(wxBITMAP_TYPE_GIF);
    FillImage(*image, first);
    return true;
  }
  wxMemoryInputStream same(data, size);
  return m_toolkit.LoadFile(image, same, verbose, index);
}

bool GifImageHandler::SaveFile(wxImage* image, wxOutputStream& stream, bool verbose) {
  return m_toolkit.SaveFile(image, stream, verbose);
}

int GifImageHandler::DoGetImageCount(wxInputStream& stream) {
  std::vector<Byte> copy;
  const Byte* data = nullptr;
  std::size_t size = 0;
  Frame first;
  int frames = 0;
  if (!StreamBytes(stream, copy, data, size) ||
      ReadFrames(data, size, first, frames) == Reading::Damaged)
    return kNoImages;
  wxMemoryInputStream same(data, size);
  return m_toolkit.GetImageCount(same);
}

bool GifImageHandler::DoCanRead(wxInputStream& stream) {
  Byte signature[3];
  if (!stream.Read(signature, sizeof signature)) return false;
  return std::memcmp(signature, "GIF", 3) == 0;
}
