// The on-screen coverage of a CD label's shape when a label is fitted to the
// canvas (710-pixel mask to 778 pixels): drawn from the disc found in the
// mask, beside the smooth scale of the mask that it replaces.
//   build/bench/canvas/bench_shape_coverage
#include "canvas/ShapeCoverage.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>

namespace {

// A one-bit disc with a hole, as the CD/DVD template's mask is.
wxImage DiscMask() {
  const int size = 710;
  const double outer = size / 2.0, hole = 50.0;
  wxImage mask(size, size, false);
  unsigned char* p = mask.GetData();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x, p += 3) {
      const double dx = x + 0.5 - outer, dy = y + 0.5 - outer;
      const double d2 = dx * dx + dy * dy;
      p[0] = p[1] = p[2] = (d2 <= outer * outer && d2 >= hole * hole) ? 255 : 0;
    }
  return mask;
}

const wxSize kLabel(778, 778);

void DiscCoverage(benchmark::State& state) {
  const wxImage mask = DiscMask();
  for (auto _ : state) benchmark::DoNotOptimize(ShapeCoverage(mask, kLabel));
}
BENCHMARK(DiscCoverage)->Unit(benchmark::kMillisecond);

// The baseline: the mask scaled smoothly, as the canvas did before.
void MaskScaledSmoothly(benchmark::State& state) {
  const wxImage mask = DiscMask();
  for (auto _ : state)
    benchmark::DoNotOptimize(mask.Scale(kLabel.x, kLabel.y, wxIMAGE_QUALITY_HIGH));
}
BENCHMARK(MaskScaledSmoothly)->Unit(benchmark::kMillisecond);

}  // namespace
