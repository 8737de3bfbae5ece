// Writing and reading a large label through real files, beside plain stdio
// moving the same number of bytes: the label's background is a 120 mm disc
// at 600 dpi (2835 x 2835), with ten 300 x 300 images and ten texts on it.
#include "bench/label/BigLabel.h"
#include "label/LabelFileFormat.h"

#include <benchmark/benchmark.h>
#include <wx/file.h>
#include <wx/wfstream.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const char* const kLabelPath = "/tmp/zd-bench-label.tql";
const char* const kPlainPath = "/tmp/zd-bench-plain.bin";

// A label is read into memory the process has not used yet: every iteration
// gives its memory back, so that neither read runs on pages already mapped.
void ReturnFreeMemory(benchmark::State& state) {
  state.PauseTiming();
  malloc_trim(0);
  state.ResumeTiming();
}

const LblFileContent& BigLabel() {
  static const LblFileContent content = MakeBigLabel();
  return content;
}

std::size_t LabelFileSize() {
  static const std::size_t size = [] {
    wxFileOutputStream out(kLabelPath);
    WriteLabelFile(out, BigLabel());
    out.Close();
    return static_cast<std::size_t>(wxFile(kLabelPath).Length());
  }();
  return size;
}

void BM_WriteLabel(benchmark::State& state) {
  const LblFileContent& content = BigLabel();
  for (auto _ : state) {
    wxFileOutputStream out(kLabelPath);
    if (!WriteLabelFile(out, content) || !out.Close()) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LabelFileSize()));
}
BENCHMARK(BM_WriteLabel)->Unit(benchmark::kMillisecond);

// As the document reads a label: the file into memory, then parsed, the
// pixels ending in buffers an image can take over.
void BM_ReadLabel(benchmark::State& state) {
  const std::size_t size = LabelFileSize();
  for (auto _ : state) {
    {
      wxFile file(kLabelPath);
      std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
      if (file.Read(bytes.get(), size) != static_cast<ssize_t>(size))
        state.SkipWithError("short read");
      const LblReadResult result = ReadLabelFile(bytes.get(), size);
      if (!result.IsOk()) state.SkipWithError("parse failed");
      benchmark::DoNotOptimize(result.content.background->pixels.Data());
    }
    ReturnFreeMemory(state);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadLabel)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
  const std::size_t size = LabelFileSize();
  const std::string data(size, '\x5A');
  for (auto _ : state) {
    std::FILE* f = std::fopen(kPlainPath, "wb");
    if (!f || std::fwrite(data.data(), 1, size, f) != size) state.SkipWithError("write failed");
    if (f) std::fclose(f);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  const std::size_t size = LabelFileSize();
  {
    std::FILE* f = std::fopen(kPlainPath, "wb");
    const std::string data(size, '\x5A');
    if (f) {
      std::fwrite(data.data(), 1, size, f);
      std::fclose(f);
    }
  }
  for (auto _ : state) {
    {
      std::FILE* f = std::fopen(kPlainPath, "rb");
      std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
      if (!f || std::fread(bytes.get(), 1, size, f) != size) state.SkipWithError("read failed");
      if (f) std::fclose(f);
      benchmark::DoNotOptimize(bytes.get());
    }
    ReturnFreeMemory(state);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
