// Opening and saving a large label the way the document does, objects and
// their pictures included: the label's background is a 120 mm disc at
// 600 dpi (2835 x 2835), with ten 300 x 300 images and ten texts on it. The
// plain-I/O benchmarks of bench_label_file move the same number of bytes.
#include "bench/label/BigLabel.h"
#include "label/Label.h"
#include "label/LabelFileFormat.h"
#include "resources/ResourceSets.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/file.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace {

const char* const kSourcePath = "/tmp/zd-bench-document-in.tql";
const char* const kSavedPath = "/tmp/zd-bench-document-out.tql";

std::size_t WriteSource() {
  const LblFileContent c = MakeBigLabel();
  wxFileOutputStream out(kSourcePath);
  WriteLabelFile(out, c);
  out.Close();
  return static_cast<std::size_t>(wxFile(kSourcePath).Length());
}

std::size_t SourceSize() {
  static const std::size_t size = WriteSource();
  return size;
}

// The file into memory, parsed, and every object built with its picture.
void BM_OpenLabel(benchmark::State& state) {
  const std::size_t size = SourceSize();
  for (auto _ : state) {
    wxFile file(kSourcePath);
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    if (file.Read(bytes.get(), size) != static_cast<ssize_t>(size)) state.SkipWithError("read");
    Label label;
    if (!label.Load(bytes.get(), size)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(label.m_objects.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_OpenLabel)->Unit(benchmark::kMillisecond);

void BM_SaveLabel(benchmark::State& state) {
  const std::size_t size = SourceSize();
  wxFile file(kSourcePath);
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
  file.Read(bytes.get(), size);
  Label label;
  if (!label.Load(bytes.get(), size)) state.SkipWithError("load failed");
  for (auto _ : state) {
    wxFileOutputStream out(kSavedPath);
    if (!label.Save(out, "Benchmark") || !out.Close()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveLabel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
  wxXmlResource::Get()->InitAllHandlers();
  InitAllResourceSets();  // the shape's pictures
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
