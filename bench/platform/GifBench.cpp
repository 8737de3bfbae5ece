// Decoding the embedded GIFs the print job and the windows load most: the
// 710 x 710 shape mask and region, and a button face. Each is decoded by the
// program's handler and, in the same run, by the toolkit's, from a memory
// stream as the resource sets give them.
#include "platform/GifImageHandler.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<char> ReadPicture(const char* name) {
  std::ifstream in(std::string(ZD_DATA_DIR) + "/imagenes/" + name, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Decode(benchmark::State& state, wxImageHandler& handler, const char* name) {
  const std::vector<char> bytes = ReadPicture(name);
  for (auto _ : state) {
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!handler.LoadFile(&image, stream, false)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.GetData());
  }
  state.SetLabel(name);
}

void BM_Ours(benchmark::State& state, const char* name) {
  GifImageHandler handler;
  Decode(state, handler, name);
}

void BM_Toolkit(benchmark::State& state, const char* name) {
  wxGIFHandler handler;
  Decode(state, handler, name);
}

const char* const kMask = "Labels/CDDVD/mascara2.gif";
const char* const kRegion = "Labels/CDDVD/region2.gif";
const char* const kFace = "GIF Buttons/CDDVD_down.gif";

BENCHMARK_CAPTURE(BM_Ours, mask, kMask)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Toolkit, mask, kMask)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Ours, region, kRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Toolkit, region, kRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Ours, face, kFace)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Toolkit, face, kFace)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
