// A benchmark program over the embedded pictures: the toolkit started with no
// window shown, and the image handlers, the resource handlers and the six
// resource sets registered as start-up registers them. A program includes
// this once, declares its application with
// wxIMPLEMENT_APP_NO_MAIN(ResourceSetsBenchApp) and runs its benchmarks from
// main through RunResourceSetsBenchmarks.
#pragma once

#include "platform/GifImageHandler.h"
#include "resources/ResourceSets.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/init.h>
#include <wx/xrc/xmlres.h>

class ResourceSetsBenchApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    GifImageHandler::Install();
    wxXmlResource::Get()->InitAllHandlers();
    wxFileSystem::AddHandler(new wxZipFSHandler);
    InitAllResourceSets();
    return true;
  }
};

inline int RunResourceSetsBenchmarks(int argc, char** argv) {
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
