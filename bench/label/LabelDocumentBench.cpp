// Opening and saving a large label the way the user does, in the real
// program with its main frame built: "Open Label" with its file dialog
// answered, the document read, the workspace brought in line and the canvas
// painted; Save through the document manager, through a temporary file that
// replaces the label. `cat`, `cp` and a plain write of the same bytes run
// beside them. The label's background is a 120 mm disc at 600 dpi
// (2835 x 2835), with ten 300 x 300 images and ten texts on it; the same
// label with every picture masked runs beside it.
//
// The first open and the first save of a session cost more than the warm
// repeats (fresh pages for the picture, the editor page's first show): they
// are measured in a program started afresh for every round, which opens the
// label once and saves it once, with `cat` and `cp` of the same bytes timed
// in the same round.
#include "bench/label/BigLabel.h"
#include "bench/label/PlainFileWork.h"
#include "bench/label/ProgramDriver.h"
#include "label/LabelFileFormat.h"

#include <wx/file.h>
#include <wx/wfstream.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string& SourcePath() {
  return FileOfTheRun("label.tql", [](const std::string& path) {
    wxFileOutputStream out(path);
    WriteLabelFile(out, MakeBigLabel());
  });
}

const std::string& MaskedPath() {
  return FileOfTheRun("masked.tql", [](const std::string& path) {
    wxFileOutputStream out(path);
    WriteLabelFile(out, MakeBigLabel(true));
  });
}

std::size_t SourceSize() { return static_cast<std::size_t>(wxFile(SourcePath()).Length()); }

bool OpenBigLabel(const std::string& path) {
  LabelDoc* doc = OpenLabel(path);
  return doc && doc->m_label.m_background;
}

void SetBytes(benchmark::State& state) { SetFileBytes(state, SourceSize()); }

void BM_Cat(benchmark::State& state) { CatBaseline(state, SourcePath(), SourceSize()); }
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond);

void OpenRounds(benchmark::State& state, const std::string& path) {
  for (auto _ : state)
    if (!OpenBigLabel(path)) state.SkipWithError("open failed");
  SetBytes(state);
}

void BM_OpenLabel(benchmark::State& state) { OpenRounds(state, SourcePath()); }
BENCHMARK(BM_OpenLabel)->Unit(benchmark::kMillisecond);

void BM_OpenMaskedLabel(benchmark::State& state) { OpenRounds(state, MaskedPath()); }
BENCHMARK(BM_OpenMaskedLabel)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
  PlainWriteBaseline(state, Folder().Path("plain.bin"), SourceSize());
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

// The same bytes flushed to the disk, as a save flushes them.
void BM_PlainWriteSynced(benchmark::State& state) {
  PlainWriteBaseline(state, Folder().Path("plain.bin"), SourceSize(), true);
}
BENCHMARK(BM_PlainWriteSynced)->Unit(benchmark::kMillisecond);

void BM_Cp(benchmark::State& state) {
  CpBaseline(state, SourcePath(), Folder().Path("copy.tql"), SourceSize());
}
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond);

// File > Save Label of the opened label, once saved under a name of its own.
void SaveRounds(benchmark::State& state, const std::string& path) {
  if (!OpenBigLabel(path)) state.SkipWithError("open failed");
  wxDocument* doc = wxGetApp().m_docManager->GetCurrentDocument();
  Dialogs().path = Folder().Path("saved.tql");
  Menu(wxID_SAVEAS);
  for (auto _ : state) {
    doc->Modify(true);
    Menu(wxID_SAVE);
    if (doc->IsModified() || Dialogs().unexpected) state.SkipWithError("save failed");
  }
  // The label written is the label read: the same bytes but for its name.
  const wxFileOffset saved = wxFile(Folder().Path("saved.tql")).Length();
  if (saved < wxFile(path).Length() - 100) state.SkipWithError("saved short");
  SetBytes(state);
}

void BM_SaveLabel(benchmark::State& state) { SaveRounds(state, SourcePath()); }
BENCHMARK(BM_SaveLabel)->Unit(benchmark::kMillisecond);

void BM_SaveMaskedLabel(benchmark::State& state) { SaveRounds(state, MaskedPath()); }
BENCHMARK(BM_SaveMaskedLabel)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Work>
double Timed(Work work) {
  const auto start = Clock::now();
  return work() ? SecondsSince(start) : -1;
}

// The option that makes this program a round's fresh session, and the file
// it writes its two times to.
constexpr char kFirstRunOption[] = "--first-open-and-save=";

// In the fresh session: the main frame shown and settled, then File > Open
// of the label up to the canvas painted, then File > Save of it. Writes
// "open save" in seconds next to the label; false when either failed.
bool FirstOpenAndSave(const std::string& label) {
  // The user reaches the menu once the window has settled.
  for (int i = 0; i < 20; ++i) {
    Settle();
    wxMilliSleep(10);
  }
  const double open = Timed([&] { return OpenBigLabel(label); });
  wxDocument* doc = wxGetApp().m_docManager->GetCurrentDocument();
  if (!doc) return false;
  doc->Modify(true);
  const bool peakReset = ResetPeakResident();
  const long before = PeakResidentKiB();
  const double save = Timed([&] {
    Menu(wxID_SAVE);
    return !doc->IsModified() && !Dialogs().unexpected;
  });
  const long growth = peakReset ? PeakResidentKiB() - before : -1;
  std::ofstream times(label + ".times");
  times << open << ' ' << save << ' ' << growth << '\n';
  return open >= 0 && save >= 0 && static_cast<bool>(times.flush());
}

// What a fresh session measured: seconds, and how far the peak resident
// memory rose during the save; negative when the round failed.
struct FirstRound {
  double open = -1, save = -1;
  long saveGrowthKiB = -1;
};

// Starts this program afresh on label.
FirstRound FreshSession(const std::string& label) {
  const std::string self = "/proc/self/exe";
  const std::string option = kFirstRunOption + label;
  char* args[] = {const_cast<char*>(self.c_str()), const_cast<char*>(option.c_str()), nullptr};
  pid_t pid = 0;
  int status = 0;
  FirstRound round;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, args, environ) != 0 ||
      ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return round;
  std::ifstream times(label + ".times");
  times >> round.open >> round.save >> round.saveGrowthKiB;
  return round;
}

double MedianMs(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds.empty() ? 0 : seconds[seconds.size() / 2] * 1e3;
}

// The first open (the iteration time) and the first save of a session, each
// round in a program started afresh, beside `cat` and `cp` of the same bytes
// in the same round, `cp` followed by `sync` of the copy, and the plain
// durable replacement of a label just copied, as the save's is (the same
// bytes to a new file, flushed, renamed over it, the folder flushed: the
// work a save must do); the counters are the medians and their ratios, and
// the largest rise of the peak memory during a save beside the background's
// pixel bytes.
void BM_FirstOpenAndSave(benchmark::State& state) {
  const std::string label = Folder().Path("first.tql");
  const std::string copy = Folder().Path("first-copy.tql");
  const std::string replaced = Folder().Path("first-replaced.tql");
  const std::string bytes = FileBytes(SourcePath());
  std::vector<double> opens, saves, cats, cps, syncedCps, durables;
  long growthKiB = 0;
  for (auto _ : state) {
    cats.push_back(Timed([&] { return RunTool({"cat", SourcePath()}); }));
    cps.push_back(Timed([&] { return RunTool({"cp", SourcePath(), copy}); }));
    // The save makes sure its file is on the disk: so does this copy.
    syncedCps.push_back(Timed([&] {
      return RunTool({"cp", SourcePath(), copy}) && RunTool({"sync", copy});
    }));
    if (!RunTool({"cp", SourcePath(), replaced})) state.SkipWithError("cp failed");
    durables.push_back(Timed([&] { return PlainDurableReplace(replaced, bytes); }));
    if (!RunTool({"cp", SourcePath(), label})) state.SkipWithError("cp failed");
    const FirstRound round = FreshSession(label);
    if (round.open < 0 || round.save < 0 || cats.back() < 0 || cps.back() < 0 ||
        syncedCps.back() < 0 || durables.back() < 0) {
      state.SkipWithError("a round failed");
      break;
    }
    state.SetIterationTime(round.open);
    opens.push_back(round.open);
    saves.push_back(round.save);
    growthKiB = std::max(growthKiB, round.saveGrowthKiB);
  }
  if (opens.empty()) return;
  state.counters["first_open_ms"] = MedianMs(opens);
  state.counters["first_save_ms"] = MedianMs(saves);
  state.counters["cat_ms"] = MedianMs(cats);
  state.counters["cp_ms"] = MedianMs(cps);
  state.counters["open_over_cat"] = MedianMs(opens) / MedianMs(cats);
  state.counters["save_over_cp"] = MedianMs(saves) / MedianMs(cps);
  state.counters["cp_sync_ms"] = MedianMs(syncedCps);
  state.counters["save_over_cp_sync"] = MedianMs(saves) / MedianMs(syncedCps);
  state.counters["durable_write_ms"] = MedianMs(durables);
  state.counters["save_over_durable_write"] = MedianMs(saves) / MedianMs(durables);
  state.counters["save_peak_rise_MiB"] = growthKiB / 1024.0;
  state.counters["picture_MiB"] = 3.0 * kBigBackgroundSide * kBigBackgroundSide / (1024 * 1024);
  SetBytes(state);
}
BENCHMARK(BM_FirstOpenAndSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  return RunProgramBenchmarks(argc, argv, [](int count, char** args) {
    if (count != 2 || std::strncmp(args[1], kFirstRunOption, std::strlen(kFirstRunOption)) != 0)
      return -1;
    return FirstOpenAndSave(args[1] + std::strlen(kFirstRunOption)) ? 0 : 1;
  });
}
