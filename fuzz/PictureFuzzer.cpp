// Picture files through the program's own reading of them, as a background or
// an image gets them: the checks of their bytes, then the PNG and TIFF
// readers that decode straight into the picture (on several threads), and the
// toolkit's decoders for what those leave to it.
#include "objects/PictureFile.h"

#include "fuzz/FuzzFolder.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>

#include <zlib.h>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Load(const std::uint8_t* data, std::size_t size) {
  // The extension the bytes claim to be: the readers go by the name.
  const bool tiff =
      size >= 2 && (std::memcmp(data, "II", 2) == 0 || std::memcmp(data, "MM", 2) == 0);
  const std::string& folder = FuzzFolder("zd-fuzz-picture");
  if (folder.empty()) return;
  const wxString path = folder + (tiff ? "/input.tif" : "/input.png");
  {
    wxFFile file(path, "wb");
    if (!file.IsOpened() || file.Write(data, size) != size) return;
  }
  LoadPictureFile(path);
  wxRemoveFile(path);
}

std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The PNG with every whole chunk's CRC made right, so that the mutations of
// its data reach the decoders instead of stopping at the CRC checks.
bool WithRightCrcs(std::vector<std::uint8_t>& png) {
  if (png.size() < 8 || std::memcmp(png.data(), "\x89PNG", 4) != 0) return false;
  for (std::size_t at = 8; png.size() - at >= 12;) {
    const std::uint32_t length = Be32(png.data() + at);
    if (length > png.size() - at - 12) break;
    const std::uint32_t crc = std::uint32_t(crc32(0, png.data() + at + 4, 4 + length));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = std::uint8_t(crc >> (24 - 8 * i));
    at += 12 + std::size_t(length);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static const bool handlers = (wxInitAllImageHandlers(), true);
  (void)handlers;
  wxLogNull quiet;
  Load(data, size);
  std::vector<std::uint8_t> png(data, data + size);
  if (WithRightCrcs(png)) Load(png.data(), png.size());
  return 0;
}
