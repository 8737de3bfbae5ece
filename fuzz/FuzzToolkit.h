// Starts the toolkit for a fuzz target that draws: one application object on
// the display of the environment, or the run ends with a word on what it
// needs. An assertion, the toolkit's or the program's, is a finding: it ends
// the run at once with its place, where the toolkit would show a dialog and
// wait for an answer that nobody gives.
#pragma once

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

inline void AbortOnAssert(const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
  std::fprintf(stderr, "wx assert %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()),
               line, static_cast<const char*>(func.utf8_str()),
               static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
  std::abort();
}

inline void StartToolkitOrExit(const char* name, char* program) {
  wxSetAssertHandler(AbortOnAssert);
  wxApp::SetInstance(new wxApp);
  static int wxArgc = 1;
  static char* wxArgv[] = {program, nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::fprintf(stderr, "%s needs a display (run it under Xvfb)\n", name);
    std::exit(1);
  }
  wxTheApp->CallOnInit();
}
