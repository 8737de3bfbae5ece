// Zandoria's entry point: the framework creates the one application object.
#include "app/LblApp.h"
#include "platform/FontStart.h"
#include "platform/HugePages.h"
#include "platform/ToolkitStart.h"
#include "resources/StartupPictures.h"

#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

int main(int argc, char** argv) {
  // The C library read the launcher's settings as the process started.
  LeaveTunablesToOtherPrograms();
  KeepPictureBlocksInTheHeap();
  StartToolkitWithoutGl();
  StartFontSetup();
  StartDecodingPictures(StartupPictureNames());
  return wxEntry(argc, argv);
}
