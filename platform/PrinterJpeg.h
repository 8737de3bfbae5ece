// A printed photograph goes to the printer's document as JPEG: written
// losslessly, a 600 dpi label background is some 25 MB that the document
// compresses for most of a second, where the JPEG takes a tenth of that
// and a fifth of the room.
#pragma once

#include <cstddef>
#include <memory>

// Compresses a picture row by row, from xRGB rows (cairo's RGB24: one
// 32-bit word a pixel), at a quality where print shows no loss, colours at
// full resolution.
class PrinterJpeg {
 public:
  PrinterJpeg();
  ~PrinterJpeg();
  PrinterJpeg(const PrinterJpeg&) = delete;
  PrinterJpeg& operator=(const PrinterJpeg&) = delete;

  // False when a picture of that size cannot be compressed.
  bool Start(int width, int height);
  // The next row, width pixels. False once anything failed.
  bool WriteRow(const unsigned char* row);
  // After the last row: the JPEG, to be freed with free(), and its size;
  // null when anything failed.
  unsigned char* Finish(std::size_t* size);

  // The library's state, kept where a jump back from its errors finds it.
  struct Job;

 private:
  std::unique_ptr<Job> m_job;
  bool m_failed = false;
};
