#include "platform/PrinterJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

// Print hides nothing of a photograph's JPEG above about 90; colours are not
// halved, so that thin coloured lines keep their colour.
constexpr int kQuality = 95;

[[noreturn]] void BackFromError(j_common_ptr info);
void NoMessage(j_common_ptr) {}

}  // namespace

// Everything the library touches lives here, outside the frames that return
// from its errors, so that it is still valid when an error comes back.
struct PrinterJpeg::Job {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  std::jmp_buf back{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool created = false;
};

namespace {

void BackFromError(j_common_ptr info) {
  std::longjmp(static_cast<PrinterJpeg::Job*>(info->client_data)->back, 1);
}

}  // namespace

PrinterJpeg::PrinterJpeg() = default;

PrinterJpeg::~PrinterJpeg() {
  if (!m_job) return;
  if (m_job->created) jpeg_destroy_compress(&m_job->jpeg);
  std::free(m_job->buffer);
}

bool PrinterJpeg::Start(int width, int height, bool strip) {
  if (m_job || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION ||
      height > JPEG_MAX_DIMENSION) {
    m_failed = true;
    return false;
  }
  m_job = std::make_unique<Job>();
  Job& job = *m_job;
  job.jpeg.err = jpeg_std_error(&job.errors);
  job.errors.error_exit = BackFromError;
  job.errors.output_message = NoMessage;
  job.jpeg.client_data = &job;
  if (setjmp(job.back)) {
    m_failed = true;
    return false;
  }
  jpeg_create_compress(&job.jpeg);
  job.created = true;
  jpeg_mem_dest(&job.jpeg, &job.buffer, &job.size);
  job.jpeg.image_width = JDIMENSION(width);
  job.jpeg.image_height = JDIMENSION(height);
  // cairo's xRGB words lie in memory as blue, green, red, unused.
  job.jpeg.input_components = 4;
  job.jpeg.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&job.jpeg);
  jpeg_set_quality(&job.jpeg, kQuality, TRUE);
  for (int c = 0; c < job.jpeg.num_components; ++c)
    job.jpeg.comp_info[c].h_samp_factor = job.jpeg.comp_info[c].v_samp_factor = 1;
  if (strip) job.jpeg.restart_in_rows = 1;
  jpeg_start_compress(&job.jpeg, TRUE);
  return true;
}

bool PrinterJpeg::WriteRow(const unsigned char* row) {
  if (m_failed || !m_job || m_job->jpeg.next_scanline >= m_job->jpeg.image_height) {
    m_failed = true;
    return false;
  }
  if (setjmp(m_job->back)) {
    m_failed = true;
    return false;
  }
  JSAMPROW rows[] = {const_cast<JSAMPROW>(row)};
  jpeg_write_scanlines(&m_job->jpeg, rows, 1);
  return true;
}

unsigned char* PrinterJpeg::Finish(std::size_t* size) {
  if (m_failed || !m_job || !size || m_job->jpeg.next_scanline != m_job->jpeg.image_height)
    return nullptr;
  if (setjmp(m_job->back)) {
    m_failed = true;
    return nullptr;
  }
  jpeg_finish_compress(&m_job->jpeg);
  unsigned char* done = m_job->buffer;
  *size = std::size_t(m_job->size);
  m_job->buffer = nullptr;
  return done;
}

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfScan = 0xDA, kEndOfImage = 0xD9, kFrame = 0xC0, kRestart = 0xD0,
                        kRestartInterval = 0xDD;

struct StripParts {
  std::size_t scanData = 0;  // where the coded rows start
  std::size_t heightAt = 0;  // the frame's height field
  int width = 0, height = 0;
  bool restarts = false;
};

int Word(const unsigned char* p) { return (p[0] << 8) | p[1]; }

// Walks a strip's markers up to its coded rows; false for anything but one
// baseline frame with restarts, coded rows and the end marker last.
bool PartsOf(const JpegStrip& strip, StripParts* parts) {
  const unsigned char* p = strip.data;
  const std::size_t n = strip.size;
  if (!p || n < 4 || p[0] != kMarker || p[1] != 0xD8 || p[n - 2] != kMarker ||
      p[n - 1] != kEndOfImage)
    return false;
  std::size_t at = 2;
  while (at + 4 <= n) {
    if (p[at] != kMarker) return false;
    const unsigned char type = p[at + 1];
    const std::size_t length = std::size_t(Word(p + at + 2));
    if (length < 2 || at + 2 + length > n) return false;
    if (type == kFrame) {
      if (length < 8) return false;
      parts->heightAt = at + 5;
      parts->height = Word(p + at + 5);
      parts->width = Word(p + at + 7);
    } else if (type == kRestartInterval) {
      parts->restarts = length == 4 && Word(p + at + 4) > 0;
    } else if (type == kStartOfScan) {
      parts->scanData = at + 2 + length;
      return parts->heightAt && parts->restarts && parts->scanData <= n - 2;
    } else if ((type >= 0xC1 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC)) {
      return false;  // only the baseline frame the compressor writes
    }
    at += 2 + length;
  }
  return false;
}

}  // namespace

unsigned char* JoinJpegStrips(const std::vector<JpegStrip>& strips, std::size_t* size) {
  if (strips.empty() || !size) return nullptr;
  std::vector<StripParts> parts(strips.size());
  std::size_t total = 0;
  long height = 0;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    if (!PartsOf(strips[i], &parts[i]) || parts[i].width != parts[0].width) return nullptr;
    if (i + 1 < strips.size() && parts[i].height % kJpegStripRows != 0) return nullptr;
    height += parts[i].height;
    total += strips[i].size - parts[i].scanData;
  }
  if (height > JPEG_MAX_DIMENSION) return nullptr;
  // The first strip's markers, its coded rows, then each further strip's
  // after a restart marker: the first of a strip of whole eights of block
  // rows follows the last block row of the one above, whose number is 7.
  total += parts[0].scanData + 2 * (strips.size() - 1);
  auto* joined = static_cast<unsigned char*>(std::malloc(total));
  if (!joined) return nullptr;
  unsigned char* out = joined;
  std::memcpy(out, strips[0].data, parts[0].scanData);
  joined[parts[0].heightAt] = static_cast<unsigned char>(height >> 8);
  joined[parts[0].heightAt + 1] = static_cast<unsigned char>(height & 0xFF);
  out += parts[0].scanData;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    if (i > 0) {
      *out++ = kMarker;
      *out++ = kRestart + 7;
    }
    // Without the strip's end marker, but for the last.
    const std::size_t coded = strips[i].size - parts[i].scanData - (i + 1 < strips.size() ? 2 : 0);
    std::memcpy(out, strips[i].data + parts[i].scanData, coded);
    out += coded;
  }
  *size = std::size_t(out - joined);
  return joined;
}
