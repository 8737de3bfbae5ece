// GIF files through the program's GIF handler the ways the program and the
// toolkit call it: the first frame, the second, and the count of frames.
// Files it hands on to the toolkit's decoder run there too, which is the
// point: they must have been checked first.
#include "platform/GifImageHandler.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static GifImageHandler handler;
  wxLogNull quiet;
  for (int index : {-1, 1}) {
    wxMemoryInputStream stream(data, size);
    wxImage image;
    handler.LoadFile(&image, stream, false, index);
  }
  wxMemoryInputStream stream(data, size);
  handler.GetImageCount(stream);
  return 0;
}
