// The print job as the user waits for it: the real program with the 2-up A4
// CD sheet ("Pro CD/DVD (A4 paper)"), a photo background and one line of
// text, printed by LblPrintout on the toolkit's GTK printer context into a
// PDF at 300 and 600 dpi. The backgrounds run from 1000 x 1000 (enlarged
// almost three times at 600 dpi) through 2835 x 2835 (the label's size at
// 600 dpi) to 8000 x 8000 (shrunk almost three times at 600 dpi, almost six
// at 300), with the sizes at which a shrinking or an enlarging starts
// between, and a thin 16384 x 16 strip of which only a sliver shows. Beside
// it, in the same run, the baselines: the same stretched pixels written to a
// PDF at the same places by cairo alone, as the same JPEG, and the peer
// printing the same sheet, its job and ours in turns. Everything is written
// into a fresh folder of the run's own. At the end a table sets each size
// beside the aims: the print step within 1.5x of the 2835 x 2835 one at the
// same resolution, a PDF under 5 MB, the whole job under 0.3 of the peer's,
// and its peak memory under the peer's and under the picture's pixel bytes
// + 120 MiB. With ZD_PRINT_COMPARE naming another build's bench_printing
// (today's, say), whole jobs of that build run in turns with ours, on the
// photo sheets and on a realistic label (the 2835 x 2835 background, ten
// texts and two pictures).
//   tests/support/xvfb-run-one build-test/bench/printing/bench_printing
// One job alone (under perf, say): "--write-sheets DIR" writes the files,
// then "--our-job DPI DIR/sheet-WxH.tql OUT.pdf" runs it; with ZD_JOB_MEMORY
// set in its environment it tells at each step what it holds.
#include "app/AppAccess.h"
#include "app/LblApp.h"
#include "bench/BenchFolder.h"
#include "bench/PhotoPixels.h"
#include "bench/SessionBus.h"
#include "label/LabelFileFormat.h"
#include "platform/PictureHeap.h"
#include "platform/PrinterJpeg.h"
#include "platform/ToolkitStart.h"
#include "printing/LblPrintWindow.h"
#include "printing/LblPrintout.h"
#include "tests/printing/PdfPrinter.h"
#include "workspace/BasicDocFrame.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imagjpeg.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/wfstream.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

namespace {

wxString g_dir;
std::string g_self;
// The environment this run was started with: the toolkit's start-up adds to
// it, and a job started with those additions would not be the user's.
std::vector<std::string> g_environment;
const char* const kText = "Summer holidays 2026";

// The backgrounds measured: width and height.
const std::pair<int, int> kBackgrounds[] = {{1000, 1000}, {1418, 1418}, {2000, 2000}, {2835, 2835},
                                            {4000, 4000}, {5670, 5670}, {8000, 8000}, {16384, 16}};
// The size every other is held against.
constexpr int kReference = 2835;

// What each benchmark measured, for the table at the end: per background and
// resolution, every round's figures.
struct Measured {
  std::vector<double> printSeconds, jobSeconds, peerSeconds;
  double pdfMiB = 0, jobPeakMiB = 0, peerPeakMiB = 0;
};
std::map<std::tuple<int, int, int>, Measured> g_measured;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

wxString Named(const char* stem, int width, int height, const char* extension) {
  return g_dir + wxString::Format("/%s-%dx%d.%s", stem, width, height, extension);
}

// Smooth colour fields with grain, as a photograph compresses.
wxImage Photo(int width, int height) {
  wxImage image(width, height, false);
  FillPhotoPixels(image.GetData(), width, height);
  return image;
}

// The open dialog answers with the label file, as a user picks it.
class OpenAnswer : public wxModalDialogHook {
 public:
  wxString path;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
      files->SetPath(path);
      return wxID_OK;
    }
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// As the program's event loop settles: what is pending, then idle time for
// as long as a window asks for more of it (a bounded while), not fifty idle
// passes over every window after each step.
void Pump() {
  for (int i = 0; i < 50; ++i) {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    if (!wxTheApp->ProcessIdle() && !wxTheApp->Pending()) break;
  }
}

void Command(wxWindow* window, wxEventType type, int id) {
  wxCommandEvent event(type, id);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
  Pump();
}

// The sheet's files, as the user has them before the job: the JPEG photo,
// the label that uses it as background, and the same label for the peer.
bool WriteTheSheet(int width, int height) {
  const wxString jpeg = Named("background", width, height, "jpg");
  if (!Photo(width, height).SaveFile(jpeg, wxBITMAP_TYPE_JPEG)) return false;
  // The background as the JPEG file gives it back.
  wxImage photo(jpeg, wxBITMAP_TYPE_JPEG);
  if (!photo.IsOk()) return false;
  const std::size_t bytes = std::size_t(width) * height * 3;

  LblFileContent content;
  content.type = 1;
  content.shapeName = "CDLBL_2";
  content.name = "Holidays";
  LblPictureRecord background;
  background.base = {0, 0, 10, 10};
  background.pictureWidth = width;
  background.pictureHeight = height;
  background.depth = 24;
  background.pixels = LblPixelBuffer::Allocate(bytes);
  std::copy(photo.GetData(), photo.GetData() + bytes, background.pixels.Data());
  content.background = std::move(background);
  LblTextRecord text;
  text.base = {120, 120, 260, 60};
  text.text = kText;
  text.textRect = {4, 4, 252, 52};
  text.pointSize = 18;
  text.faceName = "Sans";
  content.objects.emplace_back(std::move(text));
  {
    wxFileOutputStream out(Named("sheet", width, height, "tql"));
    if (!out.IsOk() || !WriteLabelFile(out, content)) return false;
  }
  // The peer reads every object's matrix from a0..a5 and defaults it to all
  // zeros, which draws nothing: the identity is written out. It finds a
  // relative picture from its working folder, not the label's.
  std::ofstream peer(Named("sheet", width, height, "glabels").ToStdString());
  peer << R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="L7676" size="A4" _description="CD/DVD Labels">
    <Meta category="label"/>
    <Meta category="media"/>
    <Label-cd id="0" radius="165.827pt" hole="24.9449pt" waste="5.66929pt">
      <Markup-margin size="5.66929pt"/>
      <Layout nx="1" ny="2" x0="131.811pt" y0="62.3622pt" dx="342.992pt" dy="388.346pt"/>
    </Label-cd>
  </Template>
  <Objects id="0" rotate="False">
    <Object-image x="0pt" y="0pt" w="331.654pt" h="331.654pt" lock_aspect_ratio="True"
        src=")"
       << jpeg.ToStdString() << R"(" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-text x="60pt" y="80pt" w="200pt" h="30pt" justify="Left" valign="Top"
        auto_shrink="False" lock_aspect_ratio="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span color="0x000000ff" font_family="Sans" font_size="18" font_weight="Normal"
          font_italic="False" line_spacing="1">)"
       << kText << R"(</Span>
    </Object-text>
  </Objects>
  <Merge type="None" src=""/>
  <Data/>
</Glabels-document>
)";
  return bool(peer.flush());
}

// A picture record of the image's pixels at rect.
LblPictureRecord PictureRecord(const wxImage& image, const LblRect& rect) {
  LblPictureRecord record;
  record.base = rect;
  record.pictureWidth = image.GetWidth();
  record.pictureHeight = image.GetHeight();
  record.depth = 24;
  const std::size_t bytes = std::size_t(image.GetWidth()) * image.GetHeight() * 3;
  record.pixels = LblPixelBuffer::Allocate(bytes);
  std::copy(image.GetData(), image.GetData() + bytes, record.pixels.Data());
  return record;
}

// A label as users make them: the 2835 x 2835 photo background, ten texts
// and two pictures, a photo and a logo.
bool WriteTheRealisticLabel() {
  const wxImage photo(Named("background", kReference, kReference, "jpg"), wxBITMAP_TYPE_JPEG);
  if (!photo.IsOk()) return false;
  LblFileContent content;
  content.type = 1;
  content.shapeName = "CDLBL_2";
  content.name = "Holidays";
  content.background = PictureRecord(photo, {0, 0, 10, 10});
  content.objects.emplace_back(PictureRecord(Photo(900, 600), {60, 150, 150, 100}));
  wxImage logo = Photo(400, 200);
  logo.SetRGB(wxRect(0, 0, 400, 40), 255, 255, 255);
  content.objects.emplace_back(PictureRecord(logo, {230, 60, 120, 60}));
  for (int i = 0; i < 10; ++i) {
    LblTextRecord text;
    text.base = {40 + 12 * i, 260 + 20 * i, 260, 40};
    text.text = wxString::Format("%d. %s, a title long enough to wrap", i + 1, kText);
    text.textRect = {4, 4, 252, 32};
    text.pointSize = 10 + i % 4;
    text.faceName = "Sans";
    content.objects.emplace_back(std::move(text));
  }
  wxFileOutputStream out(g_dir + "/realistic.tql");
  return out.IsOk() && WriteLabelFile(out, content);
}

// The process's memory now and at its peak since the last reset, in MiB.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double MemoryMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
  return 0;
}

// With ZD_JOB_MEMORY set, a job tells on its standard error what it holds
// at each of its steps: where a job's peak comes from.
void TellMemory(const char* step) {
  static const bool telling = std::getenv("ZD_JOB_MEMORY") != nullptr;
  if (!telling) return;
  // The time first: walking the heap's free lists for its figures takes a
  // while once the program has freed its windows.
  static const auto first = std::chrono::steady_clock::now();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
  // The heap: what is in use, what is free in it and what has pages of its
  // own.
  const struct mallinfo2 heap = mallinfo2();
  std::fprintf(stderr,
               "%6.1f ms %-8s rss %6.1f anon %6.1f file %6.1f shmem %5.1f peak %6.1f | heap used "
               "%6.1f free %6.1f mapped %6.1f MiB\n",
               ms, step, MemoryMiB("VmRSS:"), MemoryMiB("RssAnon:"), MemoryMiB("RssFile:"),
               MemoryMiB("RssShmem:"), MemoryMiB("VmHWM:"), heap.uordblks / 1048576.0,
               heap.fordblks / 1048576.0, heap.hblkhd / 1048576.0);
}

// Opens the sheet's label as the user does, through the open dialog, and
// applies the 2-up layout in the printing mode.
bool OpenTheSheet(const wxString& label) {
  OpenAnswer answer;
  answer.path = label;
  answer.Register();
  Command(MainFrame(), wxEVT_MENU, 6009);
  answer.Unregister();
  if (!DocManager()->GetCurrentDocument()) return false;
  TellMemory("label");
  // The editor shows the label once, then the printing mode applies a layout.
  Command(MainFrame(), wxEVT_BUTTON, 6017);
  Command(MainFrame(), wxEVT_BUTTON, 6018);
  TellMemory("sheet");
  wxListBox* list = PrintPage()->LayoutList();
  list->SetSelection(2);
  wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(2);
  list->GetEventHandler()->ProcessEvent(chosen);
  Pump();
  return list->GetString(2) == "Pro CD/DVD (A4 paper)" && PrintPage()->IsLayoutApplied();
}

// Every background at both resolutions: width, height, dpi.
void BackgroundsAtBothResolutions(benchmark::internal::Benchmark* bench) {
  for (const auto& [width, height] : kBackgrounds)
    for (int dpi : {300, 600}) bench->Args({width, height, dpi});
}

void BM_PrintTheSheetToPdf(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1)), dpi = int(state.range(2));
  const wxString pdf = Named("sheet", width, height, "pdf");
  double peak = 0, before = 0;
  for (auto _ : state) {
    // The label opened afresh: the background keeps what its last print
    // stretched, and this is the first print of it.
    if (!OpenTheSheet(Named("sheet", width, height, "tql"))) {
      state.SkipWithError("the label did not open");
      return;
    }
    before = MemoryMiB("VmRSS:");
    ResetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    LblPrintout printout("Zandoria document", PrintPage()->NewJob());
    if (!PrintToPdf(printout, PrintPage()->GetPrintData(), pdf, dpi)) {
      state.SkipWithError("the print job failed");
      return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    g_measured[{width, height, dpi}].printSeconds.push_back(seconds);
    peak = std::max(peak, MemoryMiB("VmHWM:"));
  }
  // The program with its label open, and its peak during the job.
  state.counters["before_MiB"] = before;
  state.counters["peak_MiB"] = peak;
  state.counters["pdf_MiB"] = double(wxFileName::GetSize(pdf).ToULong()) / (1 << 20);
  g_measured[{width, height, dpi}].pdfMiB = state.counters["pdf_MiB"];
}
BENCHMARK(BM_PrintTheSheetToPdf)
    ->Apply(BackgroundsAtBothResolutions)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// cairo alone: the photo stretched to the label at the resolution, clipped
// to the disc and written at both places of the sheet, as JPEG.
cairo_surface_t* StretchedPhoto(const wxImage& photo, int dpi) {
  const int side = int(std::lround(121.0 / 25.4 * dpi));
  const wxImage scaled = photo.Scale(side, side, wxIMAGE_QUALITY_BILINEAR);
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
  unsigned char* rows = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const unsigned char* rgb = scaled.GetData() + 3 * (std::size_t(y) * side + x);
      auto* px = reinterpret_cast<std::uint32_t*>(rows + std::size_t(y) * stride) + x;
      *px = (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
    }
  cairo_surface_mark_dirty(picture);
  // Handed to the document as JPEG, as the program hands its own.
  PrinterJpeg jpeg;
  if (jpeg.Start(side, side)) {
    for (int y = 0; y < side; ++y) jpeg.WriteRow(rows + std::size_t(y) * stride);
    std::size_t size = 0;
    if (unsigned char* data = jpeg.Finish(&size))
      cairo_surface_set_mime_data(picture, CAIRO_MIME_TYPE_JPEG, data, size, std::free, data);
  }
  return picture;
}

void WriteCairoSheet(cairo_surface_t* picture, int dpi, const std::string& pdf) {
  const double mm = 72 / 25.4;
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 210 * mm, 312 * mm);
  cairo_t* cr = cairo_create(surface);
  for (const auto& at : {std::pair{11.2, 13.7}, std::pair{78.1, 161.4}}) {
    cairo_save(cr);
    cairo_arc(cr, (at.first + 60.5) * mm, (at.second + 60.5) * mm, 60.5 * mm, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_translate(cr, at.first * mm, at.second * mm);
    cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

void BM_CairoBaselineSamePixels(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1)), dpi = int(state.range(2));
  const std::string pdf = Named("cairo", width, height, "pdf").ToStdString();
  const wxImage photo(Named("background", width, height, "jpg"), wxBITMAP_TYPE_JPEG);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    cairo_surface_t* picture = StretchedPhoto(photo, dpi);
    WriteCairoSheet(picture, dpi, pdf);
    cairo_surface_destroy(picture);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_CairoBaselineSamePixels)
    ->Apply(BackgroundsAtBothResolutions)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Whole jobs, each in a process of its own, from its start to its PDF: the
// time and peak resident memory the user sees. A process forked from this
// one would count this one's memory in its own peak, so each job is started
// by a small launcher (this program, run afresh) that forks it and reports
// what wait4 says of it.
struct JobRun {
  bool ok = false;
  double seconds = 0;
  double peakMiB = 0;
};

// Launcher mode: runs job[0] with its arguments, its output dropped, and
// prints "status seconds peak_KiB".
int Launch(char** job) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execvp(job[0], job);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d %.6f %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128, seconds,
              usage.ru_maxrss);
  return 0;
}

JobRun RunJob(const std::vector<std::string>& job) {
  std::vector<std::string> args{g_self, "--launch"};
  args.insert(args.end(), job.begin(), job.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string report = (g_dir + "/launch.txt").ToStdString();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  JobRun run;
  std::vector<std::string> environment = g_environment;
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int spawned =
      posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return run;
  std::ifstream in(report);
  int code = -1;
  long kib = 0;
  if (in >> code >> run.seconds >> kib) {
    run.ok = code == 0;
    run.peakMiB = kib / 1024.0;
  }
  return run;
}

// Whole jobs of ours and of the peer, each started afresh from nothing, in
// turns: the machine is shared, and a run of one beside a run of the other
// would measure whatever else ran at the time.
std::string PeerCommand() {
  wxString peer;
  if (!wxFindFileInPath(&peer, wxGetenv("PATH"), "glabels-3-batch")) return std::string();
  return peer.ToStdString();
}

// Our job and the other one, in turns, every round each from its start to
// its PDF: their times and peaks go to measured (the other's as the
// peer's). False when a job failed.
bool JobsInTurns(benchmark::State& state, const std::vector<std::string>& ourJob,
                 const wxString& ours, const std::vector<std::string>& otherJob,
                 const wxString& theirs, Measured& measured) {
  for (auto _ : state) {
    wxRemoveFile(ours);
    wxRemoveFile(theirs);
    const JobRun run = RunJob(ourJob);
    const JobRun other = RunJob(otherJob);
    if (!run.ok || !wxFileExists(ours) || !other.ok || !wxFileExists(theirs)) {
      state.SkipWithError("a job failed");
      return false;
    }
    state.SetIterationTime(run.seconds);
    measured.jobSeconds.push_back(run.seconds);
    measured.peerSeconds.push_back(other.seconds);
    measured.jobPeakMiB = std::max(measured.jobPeakMiB, run.peakMiB);
    measured.peerPeakMiB = std::max(measured.peerPeakMiB, other.peakMiB);
  }
  return true;
}

// Our program started afresh, the label opened and the sheet printed, then
// the peer printing the same sheet from its own label file (it has no
// resolution to choose: it embeds the photo's own pixels).
void BM_WholeJobBesideThePeer(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1)), dpi = int(state.range(2));
  const std::string peer = PeerCommand();
  if (peer.empty()) {
    state.SkipWithError("glabels-3-batch is not installed: the peer is not measured");
    return;
  }
  const wxString ours = Named("ours", width, height, "pdf");
  const wxString theirs = Named("peer", width, height, "pdf");
  const std::vector<std::string> ourJob{g_self, "--our-job", std::to_string(dpi),
                                        Named("sheet", width, height, "tql").ToStdString(),
                                        ours.ToStdString()};
  const std::vector<std::string> peerJob{peer, "-o", theirs.ToStdString(),
                                         Named("sheet", width, height, "glabels").ToStdString()};
  Measured& measured = g_measured[{width, height, dpi}];
  if (!JobsInTurns(state, ourJob, ours, peerJob, theirs, measured)) return;
  state.counters["peer_ms"] = Median(measured.peerSeconds) * 1000;
  state.counters["vs_peer"] = Median(measured.jobSeconds) / Median(measured.peerSeconds);
  state.counters["peak_MiB"] = measured.jobPeakMiB;
  state.counters["peer_peak_MiB"] = measured.peerPeakMiB;
  state.counters["pdf_MiB"] = double(wxFileName::GetSize(ours).ToULong()) / (1 << 20);
  state.counters["peer_pdf_MiB"] = double(wxFileName::GetSize(theirs).ToULong()) / (1 << 20);
}
BENCHMARK(BM_WholeJobBesideThePeer)
    ->Apply(BackgroundsAtBothResolutions)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Another build's benchmark (today's, say), named by ZD_PRINT_COMPARE: its
// whole job on the same label and resolution, in turns with ours, each from
// its start to its PDF.
void JobsBesideComparedBuild(benchmark::State& state, const wxString& label, int dpi,
                             int pictureSide) {
  const char* other = std::getenv("ZD_PRINT_COMPARE");
  if (!other || access(other, X_OK) != 0) {
    state.SkipWithError("ZD_PRINT_COMPARE names no other build's bench_printing");
    return;
  }
  const wxString ours = g_dir + "/ours.pdf", theirs = g_dir + "/compared.pdf";
  const auto job = [&](const std::string& program, const wxString& pdf) {
    return std::vector<std::string>{program, "--our-job", std::to_string(dpi), label.ToStdString(),
                                    pdf.ToStdString()};
  };
  Measured measured;
  if (!JobsInTurns(state, job(g_self, ours), ours, job(other, theirs), theirs, measured)) return;
  state.counters["job_ms"] = Median(measured.jobSeconds) * 1000;
  state.counters["compared_ms"] = Median(measured.peerSeconds) * 1000;
  state.counters["vs_compared"] = Median(measured.jobSeconds) / Median(measured.peerSeconds);
  state.counters["peak_MiB"] = measured.jobPeakMiB;
  state.counters["compared_peak_MiB"] = measured.peerPeakMiB;
  state.counters["px+120_MiB"] = double(pictureSide) * pictureSide * 3 / (1 << 20) + 120;
  state.counters["pdf_MiB"] = double(wxFileName::GetSize(ours).ToULong()) / (1 << 20);
  state.counters["compared_pdf_MiB"] = double(wxFileName::GetSize(theirs).ToULong()) / (1 << 20);
}

// The realistic label's sheet.
void BM_RealisticJobBesideComparedBuild(benchmark::State& state) {
  JobsBesideComparedBuild(state, g_dir + "/realistic.tql", int(state.range(0)), kReference);
}
BENCHMARK(BM_RealisticJobBesideComparedBuild)
    ->Arg(300)
    ->Arg(600)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The photo sheets of the label's size and of the largest picture.
void BM_WholeJobBesideComparedBuild(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  JobsBesideComparedBuild(state, Named("sheet", width, height, "tql"), int(state.range(2)),
                          std::max(width, height));
}
BENCHMARK(BM_WholeJobBesideComparedBuild)
    ->Args({kReference, kReference, 300})
    ->Args({kReference, kReference, 600})
    ->Args({8000, 8000, 600})
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// cairo alone, started afresh: the JPEG read, stretched and written.
void BM_WholeJobCairo(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const wxString pdf = Named("cairo-job", width, height, "pdf");
  const std::vector<std::string> job{g_self, "--cairo-job", std::to_string(state.range(2)),
                                     Named("background", width, height, "jpg").ToStdString(),
                                     pdf.ToStdString()};
  double peak = 0;
  for (auto _ : state) {
    wxRemoveFile(pdf);
    const JobRun run = RunJob(job);
    if (!run.ok || !wxFileExists(pdf)) {
      state.SkipWithError("the job failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMiB);
  }
  state.counters["peak_MiB"] = peak;
  state.counters["pdf_MiB"] = double(wxFileName::GetSize(pdf).ToULong()) / (1 << 20);
}
BENCHMARK(BM_WholeJobCairo)
    ->Apply(BackgroundsAtBothResolutions)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The program's end, as its window closes with the label unchanged.
void CloseTheProgram() {
  if (wxDocManager* manager = DocManager()) {
    for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    manager->Clear(true);
  }
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
}

// The program's printout, telling what the job holds as its page starts and
// once it is drawn, before the document is written.
class TellingPrintout : public LblPrintout {
 public:
  using LblPrintout::LblPrintout;
  bool OnBeginDocument(int startPage, int endPage) override {
    TellMemory("page");
    return LblPrintout::OnBeginDocument(startPage, endPage);
  }
  bool OnPrintPage(int page) override {
    const bool drawn = LblPrintout::OnPrintPage(page);
    TellMemory("drawn");
    return drawn;
  }
};

// One print job of ours in this process: start, open, print, end.
int OurJob(char* self, int dpi, const wxString& label, const wxString& pdf) {
  int argc = 1;
  char* argv[] = {self, nullptr};
  TellMemory("main");
  if (!wxEntryStart(argc, argv)) return 1;
  wxLog::EnableLogging(false);
  bool printed = false;
  if (wxTheApp->CallOnInit() && (Pump(), TellMemory("started"), OpenTheSheet(label))) {
    TellMemory("opened");
    TellingPrintout printout("Zandoria document", PrintPage()->NewJob());
    printed = PrintToPdf(printout, PrintPage()->GetPrintData(), pdf, dpi);
    TellMemory("printed");
  }
  CloseTheProgram();
  TellMemory("closed");
  return printed ? 0 : 1;
}

int CairoJob(int dpi, const wxString& jpeg, const wxString& pdf) {
  wxInitializer toolkit;
  wxImage::AddHandler(new wxJPEGHandler);
  const wxImage photo(jpeg, wxBITMAP_TYPE_JPEG);
  if (!photo.IsOk()) return 1;
  cairo_surface_t* picture = StretchedPhoto(photo, dpi);
  WriteCairoSheet(picture, dpi, pdf.ToStdString());
  cairo_surface_destroy(picture);
  return 0;
}

// The session's first print sets up the print system and the fonts the
// document embeds, whatever the picture: the whole jobs count it, and the
// print step, which holds one size against another, starts after it.
void WarmUp() {
  if (!OpenTheSheet(Named("sheet", 16384, 16, "tql"))) return;
  LblPrintout printout("Zandoria document", PrintPage()->NewJob());
  PrintToPdf(printout, PrintPage()->GetPrintData(), Named("warm-up", 16384, 16, "pdf"), 300);
}

// Every background and resolution beside the aims, from the rounds' medians.
void PrintTheAims() {
  std::printf("\n%-12s %4s | %8s %6s %5s | %7s | %8s %8s %6s | %8s %9s %8s | %s\n", "background",
              "dpi", "print_ms", "x2835", "<1.5", "pdf_MiB", "job_ms", "peer_ms", "<0.3",
              "peak_MiB", "peer_peak", "px+120", "aims");
  for (const auto& [key, m] : g_measured) {
    const auto [width, height, dpi] = key;
    const auto reference = g_measured.find({kReference, kReference, dpi});
    const double print = Median(m.printSeconds) * 1000;
    const double against = reference == g_measured.end() || reference->second.printSeconds.empty()
                               ? 0
                               : print / (Median(reference->second.printSeconds) * 1000);
    const double job = Median(m.jobSeconds) * 1000, peer = Median(m.peerSeconds) * 1000;
    const double bound = double(width) * height * 3 / (1 << 20) + 120;
    const bool printMet = against > 0 && against <= 1.5 && m.pdfMiB > 0 && m.pdfMiB < 5;
    const bool jobMet = peer > 0 && job < 0.3 * peer;
    const bool memoryMet = m.jobPeakMiB > 0 && m.jobPeakMiB < m.peerPeakMiB && m.jobPeakMiB < bound;
    std::printf(
        "%5dx%-6d %4d | %8.1f %6.2f %5s | %7.2f | %8.0f %8.0f %6.2f | %8.1f %9.1f %8.1f | %s%s%s\n",
        width, height, dpi, print, against, against <= 1.5 ? "yes" : "no", m.pdfMiB, job, peer,
        peer > 0 ? job / peer : 0, m.jobPeakMiB, m.peerPeakMiB, bound, printMet ? "print " : "",
        jobMet ? "job " : "", memoryMet ? "memory" : "");
  }
  // The run ends on a signal from its X server going away: nothing may wait
  // in a buffer.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // As the program runs: its heap keeps picture blocks.
  KeepPictureBlocksInTheHeap();
  // The launcher and the jobs come first, before this run's own start-up.
  if (argc >= 3 && std::strcmp(argv[1], "--launch") == 0) return Launch(argv + 2);
  // The jobs and the peer run in a desktop session (bench/SessionBus.h).
  SessionBus bus;
  // The peer is started with the environment this run began with; our jobs,
  // the cairo baseline and this process start GTK as the program does.
  for (char** e = environ; *e; ++e) g_environment.emplace_back(*e);
  StartToolkitWithoutGl();
  // A job starts as the program's main starts it.
  if (argc == 5 && std::strcmp(argv[1], "--our-job") == 0) {
    StartBeforeTheToolkit();
    return OurJob(argv[0], std::atoi(argv[2]), wxString::FromUTF8(argv[3]),
                  wxString::FromUTF8(argv[4]));
  }
  if (argc == 5 && std::strcmp(argv[1], "--cairo-job") == 0)
    return CairoJob(std::atoi(argv[2]), wxString::FromUTF8(argv[3]), wxString::FromUTF8(argv[4]));

  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  g_self = self;
  // "--write-sheets DIR" only writes the sheets' files into DIR and keeps
  // them, so that one job can be run alone (under perf, say).
  const bool sheetsOnly = argc == 3 && std::strcmp(argv[1], "--write-sheets") == 0;
  if (!wxEntryStart(argc, argv)) return 1;
  wxLog::EnableLogging(false);
  const std::string folder = sheetsOnly ? std::string(argv[2]) : MakeBenchFolder("zd-bench-print");
  if (folder.empty()) return 1;
  g_dir = wxString::FromUTF8(folder);
  int status = 0;
  bool written = wxTheApp->CallOnInit();
  Pump();
  for (const auto& [width, height] : kBackgrounds)
    written = written && WriteTheSheet(width, height);
  written = written && WriteTheRealisticLabel();
  if (sheetsOnly) {
    CloseTheProgram();
    return written ? 0 : 1;
  }
  if (written) {
    benchmark::Initialize(&argc, argv);
    WarmUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTheAims();
  } else {
    status = 1;
  }
  CloseTheProgram();
  wxFileName::Rmdir(g_dir, wxPATH_RMDIR_RECURSIVE);
  return status;
}
