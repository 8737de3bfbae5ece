#include "platform/PrinterJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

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

bool PrinterJpeg::Start(int width, int height) {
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
