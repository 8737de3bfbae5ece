// Starts the toolkit for a fuzz target that draws: one application object on
// the display of the environment, or the run ends with a word on what it
// needs.
#pragma once

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

inline void StartToolkitOrExit(const char* name, char* program) {
  wxApp::SetInstance(new wxApp);
  static int wxArgc = 1;
  static char* wxArgv[] = {program, nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::fprintf(stderr, "%s needs a display (run it under Xvfb)\n", name);
    std::exit(1);
  }
  wxTheApp->CallOnInit();
}
