// The splash screen's outline and mask, made from the splash picture as
// start-up makes them, beside the toolkit's own way of the same work (a
// region asked for every pixel's colour, a mask colour found by counting
// all the picture's colours), in the same run.
#include "app/BasicSplashScreen.h"
#include "bench/ResourceSetsApp.h"

#include <benchmark/benchmark.h>
#include <wx/xrc/xmlres.h>

namespace {

wxImage SplashImage() { return wxXmlResource::Get()->LoadBitmap("IDR_SPLASHIMG").ConvertToImage(); }

void BM_SplashOutline(benchmark::State& state) {
  const wxImage picture = SplashImage();
  for (auto _ : state) {
    wxImage image = picture.Copy();
    benchmark::DoNotOptimize(BasicSplashScreen::OpaqueRegion(image));
    BasicSplashScreen::MaskTransparentPixels(image);
    benchmark::DoNotOptimize(wxBitmap(image));
  }
}
BENCHMARK(BM_SplashOutline)->Unit(benchmark::kMillisecond);

// Baseline: the toolkit's alpha-to-mask conversion and region of the bitmap.
void BM_SplashOutlineByTheToolkit(benchmark::State& state) {
  const wxImage picture = SplashImage();
  for (auto _ : state) {
    wxImage image = picture.Copy();
    image.ConvertAlphaToMask();
    const wxBitmap masked(image);
    benchmark::DoNotOptimize(wxRegion(masked));
  }
}
BENCHMARK(BM_SplashOutlineByTheToolkit)->Unit(benchmark::kMillisecond);

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(ResourceSetsBenchApp);

int main(int argc, char** argv) { return RunResourceSetsBenchmarks(argc, argv); }
