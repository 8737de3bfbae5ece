// Start-up of the real program, from the application's initialisation to the
// main frame shown: handlers, the six resource sets, the splash screen and
// the whole workspace. Start-up registers process-wide state (the document
// manager, the in-memory files), so one process measures one start-up.
#include "app/LblApp.h"

#include <benchmark/benchmark.h>
#include <wx/docview.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

static void BM_StartupToFrameShown(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    wxTheApp->CallOnInit();
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_StartupToFrameShown)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (!wxEntryStart(argc, argv)) return 1;
  wxLog::EnableLogging(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (wxDocManager* manager = wxGetApp().m_docManager) manager->Clear(true);
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
