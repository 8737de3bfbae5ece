// Labels with very many objects, opened and closed the way the user does, in
// the real program with its main frame and canvas: "Open Label" with its file
// dialog answered, the document read, the workspace brought in line and the
// canvas painted; closing it again ("New Label" of the same type takes its
// place); opening it while it is open, the open one closing once the new one
// stands. The labels: a million picture entries without picture, ten and a
// hundred thousand texts. Beside them, in the same run, `cat` of the same file and
// the label file reader alone, which building the objects cannot go below.
// Each open reports how far the process's peak memory rose above what it held
// before; memory freed earlier in the run may serve again, so the figure of a
// label is its own when it runs alone (--benchmark_filter='OpenLabel/0').
// With them, a label of one text of 1 MiB, letters each carrying 50
// combining accents: every letter and its accents are one cluster to shape.
#include "bench/label/PlainFileWork.h"
#include "bench/label/ProgramDriver.h"
#include "bench/text/MegabyteText.h"
#include "label/LabelFileFormat.h"

#include <wx/file.h>
#include <wx/wfstream.h>

#include <map>
#include <string>
#include <utility>

namespace {

// The label file of a kind (0: picture entries without a picture, 1: texts,
// 2: accented texts of 1 MiB in 150 x 40 objects) with count objects
// scattered over the canvas, written once per run.
const std::string& PathOf(int kind, int count) {
  static std::map<std::pair<int, int>, std::string> paths;
  std::string& path = paths[{kind, count}];
  if (!path.empty()) return path;
  static const char* const kNames[] = {"pictures-", "texts-", "accents-"};
  path = Folder().Path(kNames[kind] + std::to_string(count) + ".tql");
  LblFileContent c;
  c.type = 1;  // a CD label of the first template
  c.name = "Many";
  c.shapeName = "CDLBL_1";
  c.objects.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const LblRect base = kind == 2
                             ? LblRect{20, 20, 150, 40}
                             : LblRect{(i * 37) % 650, (i * 53) % 430, 40 + i % 100, 30 + i % 40};
    if (kind == 0) {
      LblPictureRecord picture;
      picture.base = base;
      c.objects.emplace_back(std::move(picture));
    } else {
      LblTextRecord text;
      text.base = base;
      text.text = kind == 2 ? MegabyteText(2) : wxString::Format("Track %d", i + 1);
      text.textRect = {4, 4, base.width - 8, base.height - 8};
      text.pointSize = 10;
      text.faceName = "DejaVu Sans";
      c.objects.emplace_back(std::move(text));
    }
  }
  wxFileOutputStream out(path);
  WriteLabelFile(out, c);
  return path;
}

std::size_t SizeOf(const std::string& path) {
  return static_cast<std::size_t>(wxFile(path).Length());
}

// How far the resident memory rose above what it was at the start, in MB.
class PeakMemory {
 public:
  PeakMemory() : m_before(ResetPeakResident() ? PeakResidentKiB() : -1) {}
  void Report(benchmark::State& state) const {
    if (m_before >= 0) state.counters["peak_MB"] = (PeakResidentKiB() - m_before) * 1024.0 / 1e6;
  }

 private:
  long m_before;
};

int Kind(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
const std::string& PathOf(const benchmark::State& state) {
  return PathOf(Kind(state), static_cast<int>(state.range(1)));
}

// "Open Label" of the label of the run, up to the canvas painted.
bool OpenMany(const benchmark::State& state) {
  LabelDoc* doc = OpenLabel(PathOf(state));
  return doc && doc->m_label.m_objects.size() == static_cast<std::size_t>(state.range(1));
}

// The labels measured: a million pictures, ten and a hundred thousand texts
// (the time must grow with their number, no faster), one accented text.
void Labels(benchmark::internal::Benchmark* b) {
  b->Args({0, 1000000})->Args({1, 10000})->Args({1, 100000})->Args({2, 1});
  b->Unit(benchmark::kMillisecond);
}

void BM_Cat(benchmark::State& state) {
  const std::string& path = PathOf(state);
  CatBaseline(state, path, SizeOf(path));
}
BENCHMARK(BM_Cat)->Apply(Labels);

void BM_Cp(benchmark::State& state) {
  const std::string& path = PathOf(state);
  CpBaseline(state, path, Folder().Path("copy.tql"), SizeOf(path));
}
BENCHMARK(BM_Cp)->Apply(Labels);

void BM_PlainWrite(benchmark::State& state) {
  PlainWriteBaseline(state, Folder().Path("plain.bin"), SizeOf(PathOf(state)));
}
BENCHMARK(BM_PlainWrite)->Apply(Labels);

// The file reader alone, with everything it keeps of the file.
void BM_ReadFile(benchmark::State& state) {
  const std::string& path = PathOf(state);
  const PeakMemory peak;
  for (auto _ : state) {
    wxFileInputStream in(path);
    LblReadResult read = ReadLabelFile(in, SizeOf(path));
    if (!read.IsOk()) state.SkipWithError("read failed");
  }
  peak.Report(state);
  SetFileBytes(state, SizeOf(path));
}
BENCHMARK(BM_ReadFile)->Apply(Labels)->Iterations(2);

void BM_OpenLabel(benchmark::State& state) {
  const std::string& path = PathOf(state);
  CloseLabels();
  Settle();
  const PeakMemory peak;
  for (auto _ : state) {
    if (!OpenMany(state)) state.SkipWithError("open failed");
    state.PauseTiming();
    CloseLabels();
    state.ResumeTiming();
  }
  peak.Report(state);
  SetFileBytes(state, SizeOf(path));
}
BENCHMARK(BM_OpenLabel)->Apply(Labels)->Iterations(2);

// "Open Label" while the same label is open: the label read takes the place
// of the one open, which closes once the new one stands.
void BM_OpenOverOpen(benchmark::State& state) {
  CloseLabels();
  if (!OpenMany(state)) state.SkipWithError("open failed");
  for (auto _ : state)
    if (!OpenMany(state)) state.SkipWithError("open failed");
  CloseLabels();
  SetFileBytes(state, SizeOf(PathOf(state)));
}
BENCHMARK(BM_OpenOverOpen)->Apply(Labels)->Iterations(2);

void BM_CloseLabel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!OpenMany(state)) state.SkipWithError("open failed");
    state.ResumeTiming();
    if (!CloseLabels()) state.SkipWithError("close failed");
  }
}
BENCHMARK(BM_CloseLabel)->Apply(Labels)->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return RunProgramBenchmarks(argc, argv); }
