// A picture with alpha turned into a mask as a PNG with alpha is read: the
// toolkit's wxImage::ConvertAlphaToMask() beside the program's AlphaToMask,
// which finds the same mask colour in a bit set of the colours used, on the
// same decoded pictures in the same run: a logo of a label (800 x 400) and a
// 12-megapixel cut-out photograph (4000 x 3000), each with a soft edge.
// Needs no display:
//   build-test/bench/widgets/bench_alpha_mask
#include "bench/GrainPhoto.h"
#include "widgets/BitmapHelpers.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <cmath>

namespace {

// A photograph with an alpha channel fading out around an ellipse.
wxImage CutOut(int w, int h) {
  wxImage image = GrainPhoto(w, h);
  image.SetAlpha();
  unsigned char* a = image.GetAlpha();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * 20;
      *a++ = static_cast<unsigned char>(std::lround(std::fmin(1.0, std::fmax(0.0, edge)) * 255));
    }
  return image;
}

template <bool kToolkit>
void BM_AlphaToMask(benchmark::State& state) {
  const wxImage picture = CutOut(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    wxImage image = picture.Copy();
    state.ResumeTiming();
    const bool masked = kToolkit ? image.ConvertAlphaToMask() : AlphaToMask(image);
    if (!masked) state.SkipWithError("no mask");
    benchmark::DoNotOptimize(image.GetData());
  }
}

void Pictures(benchmark::internal::Benchmark* bench) {
  bench->Args({800, 400})->Args({4000, 3000})->Unit(benchmark::kMillisecond);
}

BENCHMARK_TEMPLATE(BM_AlphaToMask, true)->Name("BM_ToolkitConvertAlphaToMask")->Apply(Pictures);
BENCHMARK_TEMPLATE(BM_AlphaToMask, false)->Name("BM_AlphaToMask")->Apply(Pictures);

}  // namespace
