// Zandoria's entry point: the framework creates the one application object.
#include "app/LblApp.h"

#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

int main(int argc, char** argv) {
  StartBeforeTheToolkit();
  return wxEntry(argc, argv);
}
