// Picture files through the program's own reading of them, as a background or
// an image gets them: the checks of their bytes, then the TIFF reader that
// decodes straight into the picture (on several threads). Other formats are
// decoded by the toolkit's libraries and stop at the checks here.
#include "objects/PictureFile.h"

#include "fuzz/FuzzFolder.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Load(const std::uint8_t* data, std::size_t size) {
  // The extension the bytes claim to be: the readers go by the name.
  const bool tiff =
      size >= 2 && (std::memcmp(data, "II", 2) == 0 || std::memcmp(data, "MM", 2) == 0);
  if (!tiff) {
    // The checks probe every format by its own bytes, whatever the name.
    CheckPicture(MemoryPictureBytes(data, size), wxBITMAP_TYPE_PNG);
    return;
  }
  const std::string& folder = FuzzFolder("zd-fuzz-picture");
  if (folder.empty()) return;
  const wxString path = folder + "/input.tif";
  {
    wxFFile file(path, "wb");
    if (!file.IsOpened() || file.Write(data, size) != size) return;
  }
  LoadPictureFile(path);
  wxRemoveFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static const bool handlers = (wxInitAllImageHandlers(), true);
  (void)handlers;
  wxLogNull quiet;
  Load(data, size);
  return 0;
}
