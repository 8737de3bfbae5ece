// Reading and writing a large label file, beside `cat`, `cp` and a plain
// write of the same bytes in the same run: the label's background is a
// 120 mm disc at 600 dpi (2835 x 2835), with ten 300 x 300 images and ten
// texts on it. The reader goes over the file stream as the document does;
// reading the whole file into memory first is measured beside it (the way
// labels were read before). The peak memory of a process that only reads is
// reported against the bytes of the pixels it holds.
#include "bench/label/BigLabel.h"
#include "bench/label/PlainFileWork.h"
#include "label/LabelFileFormat.h"
#include "platform/ReplacingFileOutputStream.h"

#include <benchmark/benchmark.h>
#include <wx/file.h>
#include <wx/wfstream.h>

#include <malloc.h>

#include <memory>
#include <string>

namespace {

const LblFileContent& BigLabel() {
  static const LblFileContent content = MakeBigLabel();
  return content;
}

std::size_t PixelBytes() {
  std::size_t bytes = BigLabel().background->pixels.Size();
  for (const LblObjectRecord& object : BigLabel().objects)
    if (const auto* picture = std::get_if<LblPictureRecord>(&object))
      bytes += picture->pixels.Size();
  return bytes;
}

const std::string& LabelPath() {
  return FileOfTheRun("label.tql", [](const std::string& path) {
    wxFileOutputStream out(path);
    WriteLabelFile(out, BigLabel());
  });
}

std::size_t LabelFileSize() { return static_cast<std::size_t>(wxFile(LabelPath()).Length()); }

// Each read gets memory the process has not used yet, as a fresh open does.
void ReturnFreeMemory(benchmark::State& state) {
  state.PauseTiming();
  malloc_trim(0);
  state.ResumeTiming();
}

bool ReadFromStream() {
  wxFileInputStream in(LabelPath());
  const LblReadResult result = ReadLabelFile(in, static_cast<std::uint64_t>(in.GetLength()));
  benchmark::DoNotOptimize(result.content.background->pixels.Data());
  return result.IsOk();
}

bool ReadWholeFileFirst() {
  const std::size_t size = LabelFileSize();
  wxFile file(LabelPath());
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
  if (file.Read(bytes.get(), size) != static_cast<ssize_t>(size)) return false;
  const LblReadResult result = ReadLabelFile(bytes.get(), size);
  benchmark::DoNotOptimize(result.content.background->pixels.Data());
  return result.IsOk();
}

void SetBytes(benchmark::State& state) { SetFileBytes(state, LabelFileSize()); }

void BM_Cat(benchmark::State& state) { CatBaseline(state, LabelPath(), LabelFileSize()); }
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond);

void BM_ReadLabel(benchmark::State& state) {
  for (auto _ : state) {
    if (!ReadFromStream()) state.SkipWithError("read failed");
    ReturnFreeMemory(state);
  }
  SetBytes(state);
}
BENCHMARK(BM_ReadLabel)->Unit(benchmark::kMillisecond);

void BM_ReadLabelWholeFileFirst(benchmark::State& state) {
  for (auto _ : state) {
    if (!ReadWholeFileFirst()) state.SkipWithError("read failed");
    ReturnFreeMemory(state);
  }
  SetBytes(state);
}
BENCHMARK(BM_ReadLabelWholeFileFirst)->Unit(benchmark::kMillisecond);

// Peak growth of a process that only reads, over the pixel bytes it keeps.
template <bool (*Read)()>
void PeakMemory(benchmark::State& state) {
  long growth = -1;
  for (auto _ : state) growth = PeakGrowthKiB(Read);
  if (growth < 0) state.SkipWithError("peak memory not measurable");
  state.counters["peak_MiB"] = growth / 1024.0;
  state.counters["pixels_MiB"] = PixelBytes() / 1048576.0;
  state.counters["peak_per_pixel_byte"] = growth * 1024.0 / PixelBytes();
}
void BM_ReadLabelPeakMemory(benchmark::State& state) { PeakMemory<ReadFromStream>(state); }
BENCHMARK(BM_ReadLabelPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_ReadLabelWholeFileFirstPeakMemory(benchmark::State& state) {
  PeakMemory<ReadWholeFileFirst>(state);
}
BENCHMARK(BM_ReadLabelWholeFileFirstPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
  PlainWriteBaseline(state, Folder().Path("plain.bin"), LabelFileSize());
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_Cp(benchmark::State& state) {
  CpBaseline(state, LabelPath(), Folder().Path("copy.tql"), LabelFileSize());
}
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond);

// As a save writes: through a temporary file that replaces the label.
void BM_WriteLabel(benchmark::State& state) {
  const std::string path = Folder().Path("written.tql");
  for (auto _ : state) {
    ReplacingFileOutputStream out(path);
    if (!WriteLabelFile(out, BigLabel()) || !out.Commit()) state.SkipWithError("write failed");
  }
  SetBytes(state);
}
BENCHMARK(BM_WriteLabel)->Unit(benchmark::kMillisecond);

}  // namespace
