// Zandoria's entry point: the framework creates the one application object.
#include "app/LblApp.h"

wxIMPLEMENT_APP(LblApp);
