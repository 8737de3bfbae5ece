// Picture files through the program's own reading of them, as a background or
// an image gets them: the checks of their bytes, then the PNG and TIFF
// readers that decode straight into the picture (on several threads), and the
// toolkit's decoders for what those leave to it.
#include "objects/PictureFile.h"

#include <unistd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static const bool handlers = (wxInitAllImageHandlers(), true);
  (void)handlers;
  wxLogNull quiet;
  // The extension the bytes claim to be: the readers go by the name.
  const bool tiff =
      size >= 2 && (std::memcmp(data, "II", 2) == 0 || std::memcmp(data, "MM", 2) == 0);
  static const std::string base = "/tmp/zd-fuzz-picture-" + std::to_string(getpid());
  const wxString path = base + (tiff ? ".tif" : ".png");
  {
    wxFFile file(path, "wb");
    if (!file.IsOpened() || file.Write(data, size) != size) return 0;
  }
  LoadPictureFile(path);
  wxRemoveFile(path);
  return 0;
}
