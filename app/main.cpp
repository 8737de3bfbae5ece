// Zandoria's entry point: the framework creates the one application object.
#include "app/LblApp.h"
#include "platform/HugePages.h"

#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

int main(int argc, char** argv) {
  // The C library read the launcher's settings as the process started.
  LeaveTunablesToOtherPrograms();
  StartBeforeTheToolkit();
  return wxEntry(argc, argv);
}
