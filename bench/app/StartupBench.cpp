// Start-up as the user waits for it: from exec of the real program to the
// X server's mapping of its main frame "Zandoria V2.0", watched from outside
// the process on the root window's substructure. Beside it, in the same run
// and on the same server: a plain wx frame started without GL as the program
// starts (the toolkit's own start-up cost, which no program built on it can
// go below) and gLabels when it is installed. Run under a display of its own:
// tests/support/xvfb-run-one.
#include "bench/BenchFolder.h"
#include "tests/support/MappedWindows.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A private folder for the started program's working directory, removed
// afterwards.
class TempDir {
 public:
  TempDir() { m_path = MakeBenchFolder("zd-startup"); }
  ~TempDir() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// What is started: the command, and the environment it gets beyond this
// run's own ("NAME=value", kept when this run has the name already).
struct Command {
  std::vector<std::string> argv;
  std::vector<std::string> env;
};

// The plain frame starts as the program does: GTK told to leave GL alone
// (platform/ToolkitStart.h), or it would pay for probing GL, which the
// program never does.
Command PlainFrame() { return {{ZD_PLAIN_FRAME_PATH}, {"GDK_GL=disable"}}; }

struct Startup {
  double seconds = -1;  // from fork/exec to the map; negative when it failed
  double cpuSeconds = 0;
  std::string failure;
};

// From fork/exec of the command to the first map of a top-level window
// whose name contains title. cpuSeconds is the processor time the program
// used until it was stopped right after the map: a figure that a busy
// machine disturbs far less than the wall time.
Startup ExecToMapped(const Command& command, const std::string& title) {
  Startup startup;
  Display* display = zdx::OpenWatchingDisplay();
  if (!display) {
    startup.failure = "cannot open the display";
    return startup;
  }
  TempDir dir;

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.Path().c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (const std::string& e : command.env) {
      const std::size_t equals = e.find('=');
      setenv(e.substr(0, equals).c_str(), e.substr(equals + 1).c_str(), 0);
    }
    std::vector<char*> args;
    for (const std::string& a : command.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  if (child < 0) {
    XCloseDisplay(display);
    startup.failure = "cannot start " + command.argv[0];
    return startup;
  }

  if (zdx::WaitForMappedWindow(display, title, start + std::chrono::seconds(20), child))
    startup.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  else
    startup.failure = "no window named \"" + title + "\" was mapped";
  kill(child, SIGKILL);
  rusage usage{};
  wait4(child, nullptr, 0, &usage);
  startup.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  XCloseDisplay(display);
  return startup;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MedianMs(const std::vector<double>& seconds) { return Median(seconds) * 1e3; }

bool Executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

void MeasureStartups(benchmark::State& state, const Command& command, const std::string& title) {
  if (!Executable(command.argv[0])) {
    state.SkipWithError((command.argv[0] + " is not installed").c_str());
    return;
  }
  // The first run fills the page cache; the user's second start is the
  // common one.
  if (const Startup first = ExecToMapped(command, title); first.seconds < 0) {
    state.SkipWithError(first.failure.c_str());
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    const Startup startup = ExecToMapped(command, title);
    if (startup.seconds < 0) {
      state.SkipWithError(startup.failure.c_str());
      break;
    }
    state.SetIterationTime(startup.seconds);
    times.push_back(startup.seconds);
  }
  // The machine is shared: the best and the middle start-up say more than
  // the mean, which one busy moment drags up.
  if (times.empty()) return;
  state.counters["best_ms"] = *std::min_element(times.begin(), times.end()) * 1e3;
  state.counters["median_ms"] = MedianMs(times);
}

void BM_ExecToMainFrameMapped(benchmark::State& state) {
  MeasureStartups(state, {{ZD_ZANDORIA_PATH}, {}}, "Zandoria V2.0");
}

// Other builds of the program (older ones, say) named by ZD_STARTUP_COMPARE,
// separated by colons.
std::vector<std::string> ComparedBuilds() {
  const char* list = std::getenv("ZD_STARTUP_COMPARE");
  std::vector<std::string> builds;
  const std::string all = list ? list : "";
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t colon = std::min(all.find(':', at), all.size());
    if (colon > at) builds.push_back(all.substr(at, colon - at));
    at = colon + 1;
  }
  return builds;
}

// The first of them measured beside this one; skipped without it.
void BM_ExecToComparedMainFrameMapped(benchmark::State& state) {
  const std::vector<std::string> others = ComparedBuilds();
  if (others.empty()) {
    state.SkipWithError("ZD_STARTUP_COMPARE is not set");
    return;
  }
  MeasureStartups(state, {{others.front()}, {}}, "Zandoria V2.0");
}

// Baseline: a wx program that shows one empty frame and nothing else.
void BM_ExecToPlainWxFrameMapped(benchmark::State& state) {
  MeasureStartups(state, PlainFrame(), "Plain frame");
}

// The program and the plain frame started in turns, so that both meet the
// same load of the shared machine; with ZD_STARTUP_COMPARE also those builds.
// The iteration time is the program's; the counters give each one's median
// wall and processor time, and the program's wall time over the plain frame's.
void BM_ExecToMainFrameBesidePlainFrame(benchmark::State& state) {
  struct Program {
    Command command;
    std::string title;
    std::string counter;
    std::vector<double> times;
    std::vector<double> cpu;
    std::vector<double> overPlain;  // each turn's time over the plain frame's
  };
  std::vector<Program> programs = {
      {{{ZD_ZANDORIA_PATH}, {}}, "Zandoria V2.0", "zandoria", {}, {}, {}},
      {PlainFrame(), "Plain frame", "plain_frame", {}, {}, {}}};
  const std::vector<std::string> others = ComparedBuilds();
  for (std::size_t i = 0; i < others.size(); ++i)
    programs.push_back({{{others[i]}, {}},
                        "Zandoria V2.0",
                        i == 0 ? "compared" : "compared" + std::to_string(i + 1),
                        {},
                        {},
                        {}});
  for (Program& p : programs) {
    if (!Executable(p.command.argv[0])) {
      state.SkipWithError((p.command.argv[0] + " is not installed").c_str());
      return;
    }
    if (const Startup first = ExecToMapped(p.command, p.title); first.seconds < 0) {
      state.SkipWithError(first.failure.c_str());
      return;
    }
  }
  std::vector<double> over;
  size_t turn = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < programs.size(); ++i) {
      Program& p = programs[(turn + i) % programs.size()];
      const Startup startup = ExecToMapped(p.command, p.title);
      if (startup.seconds < 0) {
        state.SkipWithError(startup.failure.c_str());
        return;
      }
      p.times.push_back(startup.seconds);
      p.cpu.push_back(startup.cpuSeconds);
    }
    ++turn;
    state.SetIterationTime(programs[0].times.back());
    over.push_back(programs[0].times.back() - programs[1].times.back());
    for (Program& p : programs) p.overPlain.push_back(p.times.back() / programs[1].times.back());
  }
  for (const Program& p : programs) {
    state.counters[p.counter + "_ms"] = MedianMs(p.times);
    state.counters[p.counter + "_cpu_ms"] = MedianMs(p.cpu);
    if (&p != &programs[0] && &p != &programs[1])
      state.counters[p.counter + "_x_plain"] = Median(p.overPlain);
  }
  state.counters["over_plain_ms"] = MedianMs(over);
  // Each turn's program over the plain frame of the same turn.
  state.counters["x_plain"] = Median(programs[0].overPlain);
}

// The peer, for comparison; skipped when it is not installed.
void BM_ExecToGlabelsMapped(benchmark::State& state) {
  MeasureStartups(state, {{"/usr/bin/glabels-3"}, {}}, "gLabels");
}

}  // namespace

BENCHMARK(BM_ExecToMainFrameMapped)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecToComparedMainFrameMapped)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecToPlainWxFrameMapped)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecToMainFrameBesidePlainFrame)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecToGlabelsMapped)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
