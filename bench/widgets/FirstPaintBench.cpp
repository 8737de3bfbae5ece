// The main frame's first paint as the user waits for it: the real program
// started in a process of its own (so that its memory is as fresh as at a
// user's start), timed from the end of its start-up, where its main frame is
// shown, to the end of the paint that follows. Beside it, in the same run and
// turn about: a process that shows a plain frame of the same size whose one
// child fills itself with a colour, the toolkit's own cost of mapping and
// painting a window that large.
// Run under a display of its own: tests/support/xvfb-run-one.
#include "app/LblApp.h"
#include "platform/PictureHeap.h"
#include "platform/ToolkitStart.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kProgramChild[] = "--first-paint-of-program";
constexpr char kPlainChild[] = "--first-paint-of-plain-frame";

// Sees every paint before it is handled.
class PaintWatch : public wxEventFilter {
 public:
  PaintWatch() { wxEvtHandler::AddFilter(this); }
  ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT) ++m_paints;
    return Event_Skip;
  }
  int Paints() const { return m_paints; }

 private:
  int m_paints = 0;
};

// Seconds from start to the end of the first paint: the event handling in
// which the first paints came, up to the moment nothing more is waiting.
// Negative when no paint came.
double FirstPaintedSince(Clock::time_point start, const PaintWatch& watch) {
  const auto limit = start + std::chrono::seconds(10);
  while (Clock::now() < limit) {
    if (wxTheApp->Pending()) {
      wxTheApp->Dispatch();
      continue;
    }
    // GTK paints on its frame clock after the server maps the window.
    if (watch.Paints() > 0) return std::chrono::duration<double>(Clock::now() - start).count();
    wxMilliSleep(1);
  }
  return -1;
}

// The child's part: prints the seconds of its first paint.
int RunChild(int argc, char** argv, bool program) {
  // As the program starts.
  KeepPictureBlocksInTheHeap();
  StartToolkitWithoutGl();
  if (!wxEntryStart(argc, argv)) return 1;
  wxLog::EnableLogging(false);
  // Pending and Dispatch need an active loop; the main loop is not run.
  wxEventLoop loop;
  wxEventLoopActivator active(&loop);
  PaintWatch watch;
  double seconds = -1;
  if (program) {
    // The program's start-up ends by showing its main frame.
    if (!wxTheApp->CallOnInit()) return 1;
    seconds = FirstPaintedSince(Clock::now(), watch);
  } else {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Plain frame");
    auto* child = new wxWindow(frame, wxID_ANY);
    child->SetBackgroundStyle(wxBG_STYLE_PAINT);
    child->Bind(wxEVT_PAINT, [child](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(child);
      dc.SetBackground(wxBrush(wxColour(241, 241, 241)));
      dc.Clear();
    });
    frame->SetSize(wxDisplay(0u).GetClientArea());
    const auto start = Clock::now();
    frame->Show();
    seconds = FirstPaintedSince(start, watch);
  }
  std::printf("%.9f\n", seconds);
  std::fflush(stdout);
  // The process ends here: what the program does on closing is not timed.
  std::_Exit(0);
}

// Runs this benchmark program as a child with flag; the child's first paint
// in seconds, negative on failure.
double ChildFirstPaint(const char* flag) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl("/proc/self/exe", "bench_first_paint", flag, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return text.empty() ? -1 : std::atof(text.c_str());
}

double MedianMs(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds.empty() ? 0 : seconds[seconds.size() / 2] * 1e3;
}

// Each turn starts the program and the plain frame once, in alternating
// order; the iteration time is the program's, the counters the medians of
// both and of the program's time over the plain frame's.
void BM_MainFrameFirstPaintBesidePlainFrame(benchmark::State& state) {
  std::vector<double> program, plain, over;
  for (auto _ : state) {
    double seconds[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const int which = int(program.size() + i) % 2;
      seconds[which] = ChildFirstPaint(which == 0 ? kProgramChild : kPlainChild);
    }
    if (seconds[0] < 0 || seconds[1] < 0) {
      state.SkipWithError("a frame was not painted");
      return;
    }
    state.SetIterationTime(seconds[0]);
    program.push_back(seconds[0]);
    plain.push_back(seconds[1]);
    over.push_back(seconds[0] - seconds[1]);
  }
  state.counters["frame_ms"] = MedianMs(program);
  state.counters["plain_ms"] = MedianMs(plain);
  state.counters["over_plain_ms"] = MedianMs(over);
}
BENCHMARK(BM_MainFrameFirstPaintBesidePlainFrame)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (const char* flag : {kProgramChild, kPlainChild})
    if (argc > 1 && std::strcmp(argv[1], flag) == 0)
      return RunChild(argc, argv, flag == kProgramChild);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
