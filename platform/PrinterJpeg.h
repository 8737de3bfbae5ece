// A printed photograph goes to the printer's document as JPEG: written
// losslessly, a 600 dpi label background is some 25 MB that the document
// compresses for most of a second, where the JPEG takes a tenth of that
// and a fifth of the room.
//
// Compressing is one pass over the rows that one core does at some 100
// megapixels a second, most of a small picture's print. A JPEG whose every
// row of 8 x 8 blocks ends in a restart marker codes each such row apart
// (the colour predictions start again), so horizontal strips of the picture
// are compressed on threads of their own and joined, marker between them,
// into the one JPEG the picture would have been in one piece.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Compresses a picture row by row, from xRGB rows (cairo's RGB24: one
// 32-bit word a pixel), at a quality where print shows no loss, colours at
// full resolution.
class PrinterJpeg {
 public:
  PrinterJpeg();
  ~PrinterJpeg();
  PrinterJpeg(const PrinterJpeg&) = delete;
  PrinterJpeg& operator=(const PrinterJpeg&) = delete;

  // False when a picture of that size cannot be compressed. A strip restarts
  // at every row of blocks, for JoinJpegStrips.
  bool Start(int width, int height, bool strip = false);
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

// Each strip but the last is a multiple of this many rows high: the restart
// markers are numbered modulo 8, and a strip of whole eights of block rows
// starts where its own numbering does.
constexpr int kJpegStripRows = 64;

// A strip's JPEG from PrinterJpeg::Finish, owned: freed with free().
struct JpegStrip {
  unsigned char* data = nullptr;
  std::size_t size = 0;
};

// The strips of one picture (top first, all as wide, from Start with strip)
// as one JPEG, to be freed with free(), and its size; null when they are not
// such strips. The strips stay the caller's.
unsigned char* JoinJpegStrips(const std::vector<JpegStrip>& strips, std::size_t* size);
