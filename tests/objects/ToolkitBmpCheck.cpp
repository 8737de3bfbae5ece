// The toolkit's BMP reader, reached the way the program reads a picture
// file, on every sound and hostile BMP of the fixtures. The toolkit is not
// built for the sanitizers, so this runs under valgrind: an invalid read or
// write there is a file that the program's check let through to a reader
// that mishandles it. Sound files must still load.
#include "objects/PictureFile.h"
#include "tests/support/HostilePictures.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>

int main() {
  wxInitializer init;
  wxInitAllImageHandlers();
  const wxString dir = wxFileName::CreateTempFileName("zd-bmp");
  wxRemoveFile(dir);
  if (!wxMkdir(dir)) return 2;
  int failures = 0, index = 0;
  for (const auto& bmp : zdtest::BmpCases()) {
    const wxString path = wxString::Format("%s/case%d.bmp", dir, index++);
    wxFFile(path, "wb").Write(bmp.bytes.data(), bmp.bytes.size());
    const LoadedPicture picture = LoadPictureFile(path);
    const bool loaded = picture.status == PictureStatus::Ok;
    if (bmp.sound && (!loaded || picture.image.GetSize() != wxSize(10, 10))) {
      std::printf("not loaded: %s\n", bmp.what.c_str());
      ++failures;
    }
    std::printf("%s: %s\n", bmp.what.c_str(), loaded ? "loaded" : "refused");
    std::fflush(stdout);
  }
  wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
  return failures;
}
