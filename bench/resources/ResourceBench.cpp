// Start-up cost of the embedded resource sets: registering the six sets, and
// decoding every catalogued picture (what the program pays when it shows all
// of them once). Runs under a display (tests/support/xvfb-run-one): bitmaps
// need one on GTK.
#include "platform/GifImageHandler.h"
#include "resources/ResourceSets.h"
#include "resources/SkinPictures.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <vector>

namespace {

const char* const kCatalogues[] = {
    "memory:XRC_resource/resources$Resources.xrc",
    "memory:XRC_resource/labeltemplates$LabelTemplates.xrc",
    "memory:XRC_resource/galleries$Galleries.xrc",
    "memory:XRC_resource/cdgalleriesdata$CDGalleriesData.xrc",
    "memory:XRC_resource/dvdcasegalleriesdata$DVDCaseGalleriesData.xrc",
    "memory:XRC_resource/pagelayout$PageLayout.xrc",
};

void RegisterAll() { InitAllResourceSets(); }

// Takes every set out again, so that the next registration starts afresh.
void UnregisterAll() {
  for (const char* catalogue : kCatalogues) wxXmlResource::Get()->Unload(catalogue);
  wxFileSystem fs;
  std::vector<wxString> files;
  for (wxString f = fs.FindFirst("memory:XRC_resource/*", wxFILE); !f.empty(); f = fs.FindNext())
    files.push_back(f.AfterFirst(':'));
  for (const wxString& f : files) wxMemoryFSHandler::RemoveFile(f);
}

// The resource names of all catalogues, read from the registered catalogues.
std::vector<wxString> CataloguedNames() {
  std::vector<wxString> names;
  wxFileSystem fs;
  for (const char* catalogue : kCatalogues) {
    wxFSFile* file = fs.OpenFile(catalogue);
    if (!file) continue;
    wxXmlDocument doc(*file->GetStream());
    delete file;
    for (wxXmlNode* n = doc.GetRoot() ? doc.GetRoot()->GetChildren() : nullptr; n; n = n->GetNext())
      if (n->GetType() == wxXML_ELEMENT_NODE && n->GetName() == "object")
        names.push_back(n->GetAttribute("name"));
  }
  return names;
}

void BM_RegisterSixSets(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    UnregisterAll();
    state.ResumeTiming();
    RegisterAll();
  }
}
BENCHMARK(BM_RegisterSixSets)->Unit(benchmark::kMillisecond);

void BM_DecodeEveryPicture(benchmark::State& state) {
  const std::vector<wxString> names = CataloguedNames();
  for (auto _ : state) {
    for (const wxString& name : names) {
      wxBitmap bmp = wxXmlResource::Get()->LoadBitmap(name);
      benchmark::DoNotOptimize(bmp);
    }
  }
  state.counters["pictures"] = static_cast<double>(names.size());
}
BENCHMARK(BM_DecodeEveryPicture)->Unit(benchmark::kMillisecond);

void BM_DecodeLargestPicture(benchmark::State& state) {
  for (auto _ : state) {
    wxBitmap bmp = wxXmlResource::Get()->LoadBitmap("IDR_LRG_DVDCASE_ARC_IMG01");
    benchmark::DoNotOptimize(bmp);
  }
}
BENCHMARK(BM_DecodeLargestPicture)->Unit(benchmark::kMillisecond);

// What a HiDPI screen pays for its sharp pictures: every picture that has a
// twin, fetched as a window of scale 1 and one of scale 2 fetch it, in turns
// (the twins have four times the pixels). The first fetch for scale 2 also
// registers the twins' set; it is timed on its own.
void BM_FetchPicturesWithTwinsBesideThemselves(benchmark::State& state) {
  const std::vector<wxString> names = CataloguedNames();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point registering = Clock::now();
  benchmark::DoNotOptimize(SkinPicture(names.front(), 2.0));
  state.counters["register_twins_ms"] =
      std::chrono::duration<double, std::milli>(Clock::now() - registering).count();
  std::vector<wxString> twinned;
  for (const wxString& name : names)
    if (wxXmlResource::Get()->GetResourceNode(name + "_2X")) twinned.push_back(name);
  double ones = 0, twos = 0;
  for (auto _ : state) {
    for (double scale : {1.0, 2.0}) {
      const Clock::time_point start = Clock::now();
      for (const wxString& name : twinned) benchmark::DoNotOptimize(SkinPicture(name, scale));
      (scale == 1 ? ones : twos) +=
          std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  }
  const double n = double(state.iterations());
  state.counters["pictures"] = double(twinned.size());
  state.counters["scale_one_ms"] = ones / n;
  state.counters["scale_two_ms"] = twos / n;
}
BENCHMARK(BM_FetchPicturesWithTwinsBesideThemselves)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  // Whatever the framework reports goes to the terminal, never to a log box.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
  GifImageHandler::Install();
  wxXmlResource::Get()->InitAllHandlers();
  wxFileSystem::AddHandler(new wxZipFSHandler);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
