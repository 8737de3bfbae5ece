// A realistic label as the user works on it, in the real program: a CD label
// with a 2835 x 2835 photo background (120 mm at 600 dpi), two pictures and
// twelve texts (a title, a track list that wraps, a centred note, a right
// aligned and a turned line). Each round is a session of its own, started
// afresh, which measures what the user waits for: the first "Open Label" up
// to the canvas painted, a full repaint of the canvas, a keystroke in a
// text's editor up to the editor and the canvas painted, and the print of
// the 2-up sheet to a PDF at 600 dpi from the printing mode; and a whole
// print job, from the program's start to the PDF written.
//
// With --beside=PROGRAM (this benchmark built from another version of the
// program) every round runs that program's session too, in turns with this
// one's, and the counters set each figure beside the other's: the machine is
// shared, and figures of two runs apart would measure whatever else ran.
//   tests/support/xvfb-run-one build-test/bench/label/bench_realistic_label
//       --beside=OTHER/build-test/bench/label/bench_realistic_label
#include "app/AppAccess.h"
#include "bench/BenchFolder.h"
#include "bench/PhotoPixels.h"
#include "bench/label/ProgramDriver.h"
#include "label/LabelFileFormat.h"
#include "objects/tqTexto.h"
#include "printing/LblPrintWindow.h"
#include "printing/LblPrintout.h"
#include "tests/printing/PdfPrinter.h"
#include "tests/support/PictureRecords.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

LblPictureRecord Photo(int width, int height, LblRect base) {
  LblPictureRecord picture =
      zdtest::PictureRecord(base, width, height, [](std::size_t) { return 0; });
  FillPhotoPixels(picture.pixels.Data(), width, height);
  return picture;
}

LblTextRecord Text(const char* text, LblRect base, int points, int alignment = 0, int angle = 0,
                   bool bold = false) {
  LblTextRecord record;
  record.base = base;
  record.text = wxString::FromUTF8(text);
  record.textRect = {4, 4, base.width - 8, base.height - 8};
  record.pointSize = points;
  record.faceName = "DejaVu Sans";
  record.alignment = alignment;
  record.angle = angle;
  record.direction = angle ? 1 : 0;
  record.weight = bold ? 92 : 90;
  return record;
}

// The track whose editor takes the keystrokes.
constexpr int kTypedTrack = 2;

void WriteTheLabel(const std::string& path) {
  LblFileContent c;
  c.type = 1;
  c.name = "Holidays";
  c.shapeName = "CDLBL_2";
  c.templateNumber = 2;
  c.background = Photo(2835, 2835, {0, 0, 10, 10});
  c.objects.emplace_back(Text("Summer holidays 2026", {130, 40, 360, 48}, 20, 2, 0, true));
  static const char* const kTracks[] = {"1. Morning on the beach, a long walk to the lighthouse",
                                        "2. Market day in the old town, with crêpes and cider",
                                        "3. Sailing to the islands when the wind turned west",
                                        "4. The rainy afternoon: cards, books and a fire",
                                        "5. Picnic at the waterfall above the village",
                                        "6. Fireworks over the harbour on the fourteenth"};
  for (int i = 0; i < 6; ++i)
    c.objects.emplace_back(Text(kTracks[i], {130, 100 + 46 * i, 250, 44}, 11));
  c.objects.emplace_back(Text("Side A", {400, 100, 90, 30}, 12, 1));
  c.objects.emplace_back(Text("Disc one", {40, 150, 90, 30}, 14, 0, 90));
  c.objects.emplace_back(Text("Recorded in Brittany, July and August 2026, with friends and family",
                              {150, 440, 320, 50}, 10, 2));
  c.objects.emplace_back(Text("Zandoria", {400, 140, 90, 26}, 9, 1));
  c.objects.emplace_back(Text("Total 47:12", {400, 170, 90, 26}, 9, 1));
  c.objects.emplace_back(Photo(800, 600, {400, 220, 110, 80}));
  c.objects.emplace_back(Photo(800, 600, {400, 310, 110, 80}));
  wxFileOutputStream out(path);
  WriteLabelFile(out, c);
}

// The run's folder, removed at its end, and the label written into it.
class RunFolder {
 public:
  RunFolder() : m_path(MakeBenchFolder("zd-bench-realistic")) {}
  ~RunFolder() {
    if (!m_path.empty()) std::filesystem::remove_all(m_path);
  }
  std::string Path(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

const RunFolder& Folder() {
  static const RunFolder folder;
  return folder;
}

const std::string& LabelPath() {
  static const std::string path = [] {
    const std::string p = Folder().Path("realistic.tql");
    WriteTheLabel(p);
    return p;
  }();
  return path;
}

void Command(wxWindow* window, wxEventType type, int id) {
  wxCommandEvent event(type, id);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
  Settle();
}

// The printing mode with the 2-up A4 layout applied, as the user chooses it.
bool ApplyTheSheet() {
  Command(MainFrame(), wxEVT_BUTTON, 6018);
  wxListBox* list = PrintPage()->LayoutList();
  if (!list || list->GetCount() < 3) return false;
  list->SetSelection(2);
  wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(2);
  list->GetEventHandler()->ProcessEvent(chosen);
  Settle();
  return PrintPage()->IsLayoutApplied();
}

bool PrintTheSheet(const std::string& pdf) {
  LblPrintout printout("Zandoria document", PrintPage()->NewJob());
  return PrintToPdf(printout, PrintPage()->GetPrintData(), wxString::FromUTF8(pdf), 600);
}

// The label a session opens: the run's, which the session of another build
// reads too.
std::string& SessionLabel() {
  static std::string label;
  return label;
}

tqTexto* TypedText(LabelDoc* doc) {
  for (tqObjeto* object : doc->m_label.m_objects)
    if (auto* text = dynamic_cast<tqTexto*>(object))
      if (text->m_text.StartsWith(wxString::Format("%d.", kTypedTrack))) return text;
  return nullptr;
}

// The label a session opens: the run's, which the session of another build
// reads too.
constexpr char kSessionOption[] = "--session=";
constexpr char kJobOption[] = "--job=";
constexpr int kRepeats = 25;

// With ZD_SHOT_DIR set, a session leaves what the screen shows in that
// folder (shot-NAME.png), and the printed sheet (printed.pdf), to set beside
// another build's pixel for pixel.
const char* ShotFolder() {
  const char* folder = std::getenv("ZD_SHOT_DIR");
  return folder && *folder ? folder : nullptr;
}

void Shot(const char* name) {
  const char* folder = ShotFolder();
  if (!folder) return;
  for (int i = 0; i < 20; ++i) {
    Settle();
    wxMilliSleep(10);
  }
  const std::string shot = std::string(folder) + "/shot-" + name + ".png";
  char* args[] = {const_cast<char*>("import"), const_cast<char*>("-window"),
                  const_cast<char*>("root"), const_cast<char*>(shot.c_str()), nullptr};
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, "import", nullptr, nullptr, args, environ) == 0)
    ::waitpid(pid, &status, 0);
}

// A fresh session's figures, in seconds, written next to its PDF:
// "open repaint keystroke print".
bool Session(const std::string& pdf) {
  for (int i = 0; i < 20; ++i) {
    Settle();
    wxMilliSleep(10);
  }
  auto start = Clock::now();
  LabelDoc* doc = OpenLabel(SessionLabel());
  const double open = SecondsSince(start);
  if (!doc || doc->m_label.m_objects.size() != 14) return false;
  LblEditWindow* canvas = Frame()->GetCanvas();
  Shot("canvas");

  std::vector<double> repaints;
  for (int i = 0; i < kRepeats; ++i) {
    start = Clock::now();
    canvas->Refresh();
    canvas->Update();
    repaints.push_back(SecondsSince(start));
    Settle();
  }

  tqTexto* text = TypedText(doc);
  if (!text) return false;
  text->CommitText(true);
  wxTextCtrl* editor = text->m_editor.Get();
  for (int i = 0; i < 100 && !editor->IsShownOnScreen(); ++i) {
    Settle();
    wxMilliSleep(5);
  }
  Settle();
  std::vector<double> keystrokes;
  for (int i = 0; i < kRepeats; ++i) {
    start = Clock::now();
    editor->WriteText(i % 6 == 5 ? " " : "x");
    editor->Update();
    canvas->Update();
    keystrokes.push_back(SecondsSince(start));
    Settle();
  }
  text->CommitText(false);
  Settle();

  if (!ApplyTheSheet()) return false;
  Shot("sheet");
  start = Clock::now();
  if (!PrintTheSheet(pdf)) return false;
  const double print = SecondsSince(start);
  if (const char* folder = ShotFolder())
    std::filesystem::copy_file(pdf, std::string(folder) + "/printed.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  std::ofstream times(pdf + ".times");
  times << open << ' ' << Median(repaints) << ' ' << Median(keystrokes) << ' ' << print << '\n';
  return static_cast<bool>(times.flush());
}

// A whole print job in a fresh program: the label opened, the sheet chosen
// and printed.
bool Job(const std::string& pdf) {
  return OpenLabel(SessionLabel()) && ApplyTheSheet() && PrintTheSheet(pdf);
}

std::string& Beside() {
  static std::string program;
  return program;
}

// Runs program with its session option; the seconds from its start to its
// end, negative when it failed.
double RunSession(const std::string& program, const std::string& option) {
  char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()), nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0 ||
      ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return SecondsSince(start);
}

struct Figures {
  std::vector<double> open, repaint, keystroke, print, job;
};

bool SessionRound(const std::string& program, const std::string& pdf, Figures& figures) {
  if (RunSession(program, kSessionOption + pdf + "|" + LabelPath()) < 0) return false;
  std::ifstream times(pdf + ".times");
  double open = 0, repaint = 0, keystroke = 0, print = 0;
  if (!(times >> open >> repaint >> keystroke >> print)) return false;
  figures.open.push_back(open);
  figures.repaint.push_back(repaint);
  figures.keystroke.push_back(keystroke);
  figures.print.push_back(print);
  return true;
}

// The medians of both builds' rounds, and the median of the rounds' ratios:
// a round's two sessions run one right after the other, under the same load.
void Report(benchmark::State& state, const char* name, const std::vector<double>& ours,
            const std::vector<double>& theirs) {
  state.counters[std::string(name) + "_ms"] = Median(ours) * 1e3;
  if (theirs.size() != ours.size()) return;
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / theirs[i]);
  state.counters[std::string(name) + "_beside_ms"] = Median(theirs) * 1e3;
  state.counters[std::string(name) + "_ratio"] = Median(ratios);
}

void BM_Session(benchmark::State& state) {
  const std::string self = "/proc/self/exe";
  Figures ours, theirs;
  for (auto _ : state) {
    if (!SessionRound(self, Folder().Path("ours.pdf"), ours) ||
        (!Beside().empty() && !SessionRound(Beside(), Folder().Path("theirs.pdf"), theirs))) {
      state.SkipWithError("a session failed");
      return;
    }
    state.SetIterationTime(ours.open.back());
  }
  Report(state, "first_open", ours.open, theirs.open);
  Report(state, "repaint", ours.repaint, theirs.repaint);
  Report(state, "keystroke", ours.keystroke, theirs.keystroke);
  Report(state, "print", ours.print, theirs.print);
}
BENCHMARK(BM_Session)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WholePrintJob(benchmark::State& state) {
  Figures ours, theirs;
  for (auto _ : state) {
    const double mine =
        RunSession("/proc/self/exe", kJobOption + Folder().Path("job.pdf") + "|" + LabelPath());
    const double other =
        Beside().empty()
            ? 0
            : RunSession(Beside(), kJobOption + Folder().Path("job-b.pdf") + "|" + LabelPath());
    if (mine < 0 || other < 0) {
      state.SkipWithError("a job failed");
      return;
    }
    ours.job.push_back(mine);
    if (!Beside().empty()) theirs.job.push_back(other);
    state.SetIterationTime(mine);
  }
  Report(state, "job", ours.job, theirs.job);
}
BENCHMARK(BM_WholePrintJob)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// "OPTION=PDF|LABEL": the PDF to write and the label to open.
bool SplitOption(const char* arg, const char* option, std::string& pdf, std::string& label) {
  if (std::strncmp(arg, option, std::strlen(option)) != 0) return false;
  const std::string rest = arg + std::strlen(option);
  const std::size_t bar = rest.find('|');
  if (bar == std::string::npos) return false;
  pdf = rest.substr(0, bar);
  label = rest.substr(bar + 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // --beside=PROGRAM is this run's; the benchmark library leaves it alone.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--beside=", 9) == 0) Beside() = argv[i] + 9;
  return RunProgramBenchmarks(argc, argv, [](int count, char** args) {
    std::string pdf, label;
    if (count != 2) return -1;
    const bool session = SplitOption(args[1], kSessionOption, pdf, label);
    const bool job = !session && SplitOption(args[1], kJobOption, pdf, label);
    if (!session && !job) return -1;
    SessionLabel() = label;
    return (session ? Session(pdf) : Job(pdf)) ? 0 : 1;
  });
}
