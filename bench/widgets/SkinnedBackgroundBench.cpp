// Painting a stretched page background: the first paint at a size scales the
// picture, later paints at the same size only copy the kept copy.
#include "widgets/BitmapHelpers.h"
#include "widgets/SkinnedBackground.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

namespace {

wxBitmap PagePicture() {
  wxImage image(1024, 768, false);
  unsigned char* p = image.GetData();
  for (int i = 0; i < 1024 * 768 * 3; ++i) p[i] = static_cast<unsigned char>(i * 7);
  return wxBitmap(image);
}

const wxSize kWindow(1280, 900);

void ScaleOnEveryPaint(benchmark::State& state) {
  const wxBitmap picture = PagePicture();
  for (auto _ : state) benchmark::DoNotOptimize(ScaledCopy(picture, kWindow, true));
}
BENCHMARK(ScaleOnEveryPaint)->Unit(benchmark::kMillisecond);

void RepaintWithKeptCopy(benchmark::State& state) {
  const wxBitmap picture = PagePicture();
  wxBitmap target(kWindow);
  wxMemoryDC dc(target);
  SkinnedBackground background;
  const wxRect area(kWindow);
  background.Draw(dc, &picture, area, area, true, true);
  for (auto _ : state) background.Draw(dc, &picture, area, area, true, true);
}
BENCHMARK(RepaintWithKeptCopy)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
