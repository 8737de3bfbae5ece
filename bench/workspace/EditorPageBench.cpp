// Building the editor page as start-up does: the side panel, the toolbars,
// the canvas and the gallery thumbnails loaded behind the progress dialog.
// The real program starts first, so that the resources are registered.
#include "app/LblApp.h"
#include "workspace/LblEditorWindow.h"

#include <benchmark/benchmark.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

static void BM_EditorPageWithGalleries(benchmark::State& state) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1024, 700));
  for (auto _ : state) {
    auto* page = new LblEditorWindow(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize(), 0);
    state.PauseTiming();
    delete page;
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    state.ResumeTiming();
  }
  frame->Destroy();
}
BENCHMARK(BM_EditorPageWithGalleries)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (!wxEntryStart(argc, argv)) return 1;
  wxLog::EnableLogging(false);
  if (!wxTheApp->CallOnInit()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (wxDocManager* manager = wxGetApp().m_docManager) manager->Clear(true);
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
