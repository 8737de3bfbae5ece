// Painting a stretched page background. The first paint at a size makes the
// stretched copy; later paints at the same size only copy the kept copy.
// The first paint is timed both ways the program has: the one-pass stretch
// into a cairo surface that window contexts get, and the bitmap path
// (toolkit resampling, a pixbuf, its conversion when first drawn) that
// contexts without cairo keep; beside them, a plain copy of as many pixels
// into memory taken for it, the least any first paint of that size costs.
#include "bench/ResourceSetsApp.h"
#include "widgets/BitmapHelpers.h"
#include "widgets/SkinnedBackground.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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

// The label type page's skin at the size it has on a 1280 x 1024 screen.
const wxSize kTypePage(1280, 855);

wxBitmap TypePageSkin() { return wxXmlResource::Get()->LoadBitmap("IDR_LABELSDOWN"); }

void BM_FirstPaintOnePass(benchmark::State& state) {
  const wxBitmap picture = TypePageSkin();
  wxBitmap target(kTypePage, 24);
  wxMemoryDC dc(target);
  const wxRect area(kTypePage);
  for (auto _ : state) {
    SkinnedBackground background;
    background.Draw(dc, &picture, area, area, true, true);
  }
}
BENCHMARK(BM_FirstPaintOnePass)->Unit(benchmark::kMillisecond);

void BM_FirstPaintBitmapPath(benchmark::State& state) {
  const wxBitmap picture = TypePageSkin();
  wxBitmap target(kTypePage, 24);
  wxMemoryDC dc(target);
  for (auto _ : state) {
    const wxBitmap stretched = ScaledCopy(picture, kTypePage, true);
    wxMemoryDC source;
    source.SelectObjectAsSource(stretched);
    dc.Blit(0, 0, kTypePage.x, kTypePage.y, &source, 0, 0, wxCOPY, true);
    source.SelectObject(wxNullBitmap);
  }
}
BENCHMARK(BM_FirstPaintBitmapPath)->Unit(benchmark::kMillisecond);

// Baseline: as many bytes as the stretched copy has, copied into memory
// taken and given back each time, as the one-pass stretch takes its surface.
void BM_CopyOfAsManyPixels(benchmark::State& state) {
  const std::size_t bytes = std::size_t(kTypePage.x) * kTypePage.y * 4;
  const std::vector<unsigned char> from(bytes, 7);
  for (auto _ : state) {
    std::unique_ptr<unsigned char[]> to(new unsigned char[bytes]);
    std::memcpy(to.get(), from.data(), bytes);
    benchmark::DoNotOptimize(to.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOfAsManyPixels)->Unit(benchmark::kMillisecond);

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(ResourceSetsBenchApp);

int main(int argc, char** argv) { return RunResourceSetsBenchmarks(argc, argv); }
