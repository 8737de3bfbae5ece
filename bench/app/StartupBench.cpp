// Start-up as the user waits for it: from exec of the real program to the
// X server's mapping of its main frame "Zandoria V2.0", watched from outside
// the process on the root window's substructure. Beside it, in the same run
// and on the same server: a plain wx frame (the toolkit's own start-up cost,
// which no program built on it can go below) and gLabels when it is
// installed. Run under a display of its own: tests/support/xvfb-run-one.
#include "bench/BenchFolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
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

// Windows come and go while we ask for their names.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

std::string WindowName(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  for (const Atom property : {netName, static_cast<Atom>(XA_WM_NAME)}) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 256, False, AnyPropertyType, &actual,
                           &format, &count, &after, &data) == Success &&
        data) {
      std::string name(reinterpret_cast<char*>(data), count);
      XFree(data);
      if (!name.empty()) return name;
    }
  }
  return {};
}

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

// Seconds from fork/exec of argv to the first map of a top-level window whose
// name contains title; negative when it did not come within the time limit.
// cpuSeconds, when given, receives the processor time the program used until
// it was stopped right after the map: a figure that a busy machine disturbs
// far less than the wall time.
double ExecToMapped(const std::vector<std::string>& argv, const std::string& title,
                    double* cpuSeconds = nullptr) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  XSetErrorHandler(IgnoreXErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  TempDir dir;

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.Path().c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }

  double seconds = -1;
  const auto limit = start + std::chrono::seconds(20);
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  while (child > 0 && seconds < 0 && Clock::now() < limit) {
    while (XPending(display) && seconds < 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify) continue;
      const Window window = event.xmap.window;
      std::string name = WindowName(display, window);
      // GTK maps a frame through its own child window now and then.
      if (name.empty()) {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(display, window, &r, &parent, &children, &n)) {
          for (unsigned int i = 0; i < n && name.empty(); ++i)
            name = WindowName(display, children[i]);
          if (children) XFree(children);
        }
      }
      if (name.find(title) != std::string::npos)
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (seconds < 0) poll(&fd, 1, 5);
  }

  if (child > 0) {
    kill(child, SIGKILL);
    rusage usage{};
    wait4(child, nullptr, 0, &usage);
    if (cpuSeconds)
      *cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  }
  XCloseDisplay(display);
  return seconds;
}

double MedianMs(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds.empty() ? 0 : seconds[seconds.size() / 2] * 1e3;
}

bool Executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

void MeasureStartups(benchmark::State& state, const std::vector<std::string>& argv,
                     const std::string& title) {
  if (!Executable(argv[0])) {
    state.SkipWithError((argv[0] + " is not installed").c_str());
    return;
  }
  // The first run fills the page cache; the user's second start is the
  // common one.
  if (ExecToMapped(argv, title) < 0) {
    state.SkipWithError(("no window named \"" + title + "\" was mapped").c_str());
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    const double seconds = ExecToMapped(argv, title);
    if (seconds < 0) {
      state.SkipWithError(("no window named \"" + title + "\" was mapped").c_str());
      break;
    }
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  // The machine is shared: the best and the middle start-up say more than
  // the mean, which one busy moment drags up.
  if (times.empty()) return;
  state.counters["best_ms"] = *std::min_element(times.begin(), times.end()) * 1e3;
  state.counters["median_ms"] = MedianMs(times);
}

void BM_ExecToMainFrameMapped(benchmark::State& state) {
  MeasureStartups(state, {ZD_ZANDORIA_PATH}, "Zandoria V2.0");
}

// Another build of the program named by ZD_STARTUP_COMPARE (an older one,
// say), measured beside this one; skipped without it.
void BM_ExecToComparedMainFrameMapped(benchmark::State& state) {
  const char* other = std::getenv("ZD_STARTUP_COMPARE");
  if (!other || !*other) {
    state.SkipWithError("ZD_STARTUP_COMPARE is not set");
    return;
  }
  MeasureStartups(state, {other}, "Zandoria V2.0");
}

// Baseline: a wx program that shows one empty frame and nothing else.
void BM_ExecToPlainWxFrameMapped(benchmark::State& state) {
  MeasureStartups(state, {ZD_PLAIN_FRAME_PATH}, "Plain frame");
}

// The program and the plain frame started in turns, so that both meet the
// same load of the shared machine; with ZD_STARTUP_COMPARE also that build.
// The iteration time is the program's; the counters give each one's median
// wall and processor time, and the program's wall time over the plain frame's.
void BM_ExecToMainFrameBesidePlainFrame(benchmark::State& state) {
  struct Program {
    std::vector<std::string> argv;
    std::string title;
    const char* counter;
    std::vector<double> times;
    std::vector<double> cpu;
  };
  std::vector<Program> programs = {{{ZD_ZANDORIA_PATH}, "Zandoria V2.0", "zandoria", {}, {}},
                                   {{ZD_PLAIN_FRAME_PATH}, "Plain frame", "plain_frame", {}, {}}};
  const char* other = std::getenv("ZD_STARTUP_COMPARE");
  if (other && *other) programs.push_back({{other}, "Zandoria V2.0", "compared", {}, {}});
  for (Program& p : programs) {
    if (!Executable(p.argv[0]) || ExecToMapped(p.argv, p.title) < 0) {
      state.SkipWithError(("cannot start " + p.argv[0]).c_str());
      return;
    }
  }
  std::vector<double> over;
  size_t turn = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < programs.size(); ++i) {
      Program& p = programs[(turn + i) % programs.size()];
      double cpu = 0;
      const double seconds = ExecToMapped(p.argv, p.title, &cpu);
      if (seconds < 0) {
        state.SkipWithError(("no window named \"" + p.title + "\" was mapped").c_str());
        return;
      }
      p.times.push_back(seconds);
      p.cpu.push_back(cpu);
    }
    ++turn;
    state.SetIterationTime(programs[0].times.back());
    over.push_back(programs[0].times.back() - programs[1].times.back());
  }
  for (const Program& p : programs) {
    state.counters[std::string(p.counter) + "_ms"] = MedianMs(p.times);
    state.counters[std::string(p.counter) + "_cpu_ms"] = MedianMs(p.cpu);
  }
  state.counters["over_plain_ms"] = MedianMs(over);
}

// The peer, for comparison; skipped when it is not installed.
void BM_ExecToGlabelsMapped(benchmark::State& state) {
  MeasureStartups(state, {"/usr/bin/glabels-3"}, "gLabels");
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
