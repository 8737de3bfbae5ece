// Large pictures the way the user meets them, in the real program: an
// 8000 x 8000 picture (a PNG, a compressed TIFF, a PNG with an alpha channel,
// a grey TIFF in one strip) and the pictures of a realistic label (a 2835 x 2835 photo background
// as PNG and as JPEG, an 800 x 400 logo with alpha, a 12-megapixel cut-out) inserted with "Insert
// image from file" or as the background and shown, the label holding it opened again with "Open
// Label" and shown, and the largest label the reader accepts (that picture and 999 more images,
// every one at the largest rectangle) opened, shown on the canvas and rendered for the print page.
// Beside them, as the baselines of the same run, the picture files read into memory as `cat` reads
// them, and the toolkit decoding them alone (what the program did before it read PNG and TIFF
// pictures itself).
//
// Each figure comes with the process's peak resident memory during the
// iteration (peak_MB, the peak reset before it) and what it held before
// (base_MB).
//   tests/support/xvfb-run-one build/bench/objects/bench_pictures
#include "app/LblApp.h"
#include "bench/BenchFolder.h"
#include "bench/GrainPhoto.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelFileFormat.h"
#include "platform/PictureHeap.h"
#include "platform/ToolkitStart.h"
#include "tests/support/PictureRecords.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/CommandIds.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblToolPanel.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

namespace {

constexpr int kSide = 8000;

std::string g_dir;

std::string PathOf(const char* name) { return g_dir + "/" + name; }

// Answers the file dialogs with the next path and every message box with OK.
class Answers : public wxModalDialogHook {
 public:
  wxString path;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) files->SetPath(path);
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

Answers& TheAnswers() {
  static Answers* answers = [] {
    auto* a = new Answers;
    a->Register();
    return a;
  }();
  return *answers;
}

long StatusField(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, std::strlen(field)) == 0)
      kb = std::atol(line + std::strlen(field));
  std::fclose(f);
  return kb / 1024;
}

// The kernel starts counting the peak afresh.
void ResetPeak() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

class PeakMemory {
 public:
  PeakMemory() : m_base(StatusField("VmRSS:")) { ResetPeak(); }
  void Report(benchmark::State& state) {
    state.counters["peak_MB"] = benchmark::Counter(double(StatusField("VmHWM:")));
    state.counters["base_MB"] = benchmark::Counter(double(m_base));
  }

 private:
  long m_base;
};

BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }

// The events and idle handlers of the next 30 ms: the X server's answers
// (exposures) arrive in that time.
void Pump() {
  wxStopWatch sw;
  do {
    wxYield();
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    wxMilliSleep(1);
  } while (sw.Time() < 30);
}

// What the user sees once the command returns: the canvas painted.
void ShowCanvas() {
  LblEditWindow* canvas = Frame()->GetCanvas();
  canvas->Refresh();
  canvas->Update();
  Pump();
}

void CloseAll() {
  wxDocManager* manager = wxGetApp().m_docManager;
  for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
  manager->CloseDocuments(true);
  Pump();
}

void Menu(int id) {
  wxCommandEvent menu(wxEVT_MENU, id);
  Frame()->GetEventHandler()->ProcessEvent(menu);
}

void Mode(int id) {
  wxCommandEvent click(wxEVT_BUTTON, id);
  Frame()->GetEventHandler()->ProcessEvent(click);
  Pump();
}

void OpenLabel(const std::string& path) {
  TheAnswers().path = path;
  Menu(6009);
  Pump();
}

LblPictureRecord Picture(const LblRect& base, int w, int h) {
  return zdtest::PictureRecord(base, w, h,
                               [w](std::size_t i) { return (i / 3 % w) * 255 / w + i % 3 * 60; });
}

void WriteLabel(const std::string& path, LblFileContent content) {
  content.type = 1;
  content.name = "Pictures";
  content.shapeName = "CDLBL_1";
  content.templateNumber = 1;
  wxFileOutputStream out(path);
  WriteLabelFile(out, content);
}

// The picture with an alpha channel that fades its left part out over
// `fade` pixels (a cut-out photograph, a logo's soft edge).
void FadeIn(wxImage& picture, int fade) {
  picture.SetAlpha();
  unsigned char* alpha = picture.GetAlpha();
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x)
      *alpha++ = static_cast<unsigned char>(x < fade ? x * 255 / fade : 255);
}

// The green of the picture as an LZW-compressed grey TIFF in one strip.
void WriteGreyStrip(const wxImage& picture, const std::string& path) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) return;
  const int w = picture.GetWidth(), h = picture.GetHeight();
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, h);
  std::vector<unsigned char> row(static_cast<std::size_t>(w));
  const unsigned char* p = picture.GetData();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x, p += 3) row[std::size_t(x)] = p[1];
    TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0);
  }
  TIFFClose(tiff);
}

void WriteFiles() {
  wxImage picture = GrainPhoto(kSide, kSide);
  picture.SaveFile(PathOf("photo.png"), wxBITMAP_TYPE_PNG);
  // The same picture as a compressed TIFF, and as a PNG whose alpha channel
  // fades its left half out.
  picture.SetOption(wxIMAGE_OPTION_TIFF_COMPRESSION, 5);  // LZW
  picture.SaveFile(PathOf("photo.tif"), wxBITMAP_TYPE_TIFF);
  // Its grey in one strip of every row, as scanners write it: the reader
  // converts it a band at a time.
  WriteGreyStrip(picture, PathOf("grey-strip.tif"));
  FadeIn(picture, kSide / 2);
  picture.SaveFile(PathOf("cutout.png"), wxBITMAP_TYPE_PNG);

  const wxImage background = GrainPhoto(2835, 2835);
  background.SaveFile(PathOf("photo-2835.png"), wxBITMAP_TYPE_PNG);
  background.SaveFile(PathOf("photo-2835.jpg"), wxBITMAP_TYPE_JPEG);
  wxImage logo = GrainPhoto(800, 400);
  FadeIn(logo, 100);
  logo.SaveFile(PathOf("logo.png"), wxBITMAP_TYPE_PNG);
  wxImage cutout = GrainPhoto(4000, 3000);
  FadeIn(cutout, 2000);
  cutout.SaveFile(PathOf("cutout-12mp.png"), wxBITMAP_TYPE_PNG);

  WriteLabel(PathOf("empty.tql"), LblFileContent());

  LblFileContent one;
  one.objects.emplace_back(Picture({30, 30, 200, 200}, kSide, kSide));
  WriteLabel(PathOf("photo.tql"), std::move(one));

  // The largest the reader takes: the 64-megapixel picture and 999 more
  // images, every one at the largest rectangle.
  LblFileContent extreme;
  const LblRect largest{-16000, -16000, 32767, 32767};
  extreme.objects.emplace_back(Picture(largest, kSide, kSide));
  for (int i = 1; i < 1000; ++i) extreme.objects.emplace_back(Picture(largest, 1, 1));
  WriteLabel(PathOf("extreme.tql"), std::move(extreme));
}

// The baseline: the toolkit decoding the file alone.
void BM_DecodeWithToolkit(benchmark::State& state, const char* name, wxBitmapType type) {
  for (auto _ : state) {
    PeakMemory peak;
    wxImage image;
    if (!image.LoadFile(PathOf(name), type)) state.SkipWithError("decode");
    benchmark::DoNotOptimize(image.GetData());
    peak.Report(state);
  }
}

// The baseline of the least any reading costs: `cat` of the file into a
// fresh buffer.
void BM_ReadFileLikeCat(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    PeakMemory peak;
    std::FILE* f = std::fopen(PathOf(name).c_str(), "rb");
    if (!f) {
      state.SkipWithError("open");
      break;
    }
    std::fseek(f, 0, SEEK_END);
    std::string bytes(std::size_t(std::ftell(f)), '\0');
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(&bytes[0], 1, bytes.size(), f) != bytes.size()) state.SkipWithError("read");
    std::fclose(f);
    benchmark::DoNotOptimize(bytes.data());
    peak.Report(state);
  }
}

// The file chosen with the editor page's file button, as the background
// (kind 6019) or a new image (6021), and the canvas shown.
void BM_InsertFromFile(benchmark::State& state, const char* name, int kind, double pixels) {
  for (auto _ : state) {
    state.PauseTiming();
    CloseAll();
    OpenLabel(PathOf("empty.tql"));
    Frame()->GetToolPanel()->ClickKindButton(kind);
    Pump();
    LblEditorWindow* editor = Frame()->GetEditorPage();
    TheAnswers().path = PathOf(name);
    PeakMemory peak;
    state.ResumeTiming();

    wxCommandEvent click(wxEVT_BUTTON, kCmdFromFile);
    click.SetEventObject(editor->m_fileButton);
    editor->m_fileButton->ProcessWindowEvent(click);
    ShowCanvas();

    state.PauseTiming();
    peak.Report(state);
    // Twice the picture's pixel bytes plus 300 MB.
    state.counters["aim_MB"] = benchmark::Counter(2.0 * pixels * 3 / (1 << 20) + 300);
    LabelDoc* doc = wxDynamicCast(wxGetApp().m_docManager->GetCurrentDocument(), LabelDoc);
    const bool inserted = doc && (kind == 6019 ? doc->m_label.m_background != nullptr
                                               : doc->m_label.m_objects.size() == 1);
    if (!inserted) state.SkipWithError("not inserted");
    state.ResumeTiming();
  }
}

// The decodes beside the insertions of the same files.
const bool kFileBenchmarks = [] {
  const struct {
    const char* name;
    const char* file;
    wxBitmapType type;
  } decodes[] = {{"png", "photo.png", wxBITMAP_TYPE_PNG},
                 {"cutout_png", "cutout.png", wxBITMAP_TYPE_PNG},
                 {"tiff", "photo.tif", wxBITMAP_TYPE_TIFF},
                 {"grey_strip_tiff", "grey-strip.tif", wxBITMAP_TYPE_TIFF},
                 {"png_2835", "photo-2835.png", wxBITMAP_TYPE_PNG},
                 {"jpeg_2835", "photo-2835.jpg", wxBITMAP_TYPE_JPEG},
                 {"logo_png", "logo.png", wxBITMAP_TYPE_PNG},
                 {"cutout_12mp_png", "cutout-12mp.png", wxBITMAP_TYPE_PNG}};
  for (const auto& d : decodes) {
    benchmark::RegisterBenchmark(("BM_ReadFileLikeCat/" + std::string(d.name)).c_str(),
                                 BM_ReadFileLikeCat, d.file)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("BM_DecodeWithToolkit/" + std::string(d.name)).c_str(),
                                 BM_DecodeWithToolkit, d.file, d.type)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  const struct {
    const char* name;
    const char* file;
    int kind;
    double pixels;
  } inserts[] = {{"image_png", "photo.png", 6021, 64e6},
                 {"image_cutout_png", "cutout.png", 6021, 64e6},
                 {"background_cutout_png", "cutout.png", 6019, 64e6},
                 {"image_tiff", "photo.tif", 6021, 64e6},
                 {"background_tiff", "photo.tif", 6019, 64e6},
                 {"background_grey_strip_tiff", "grey-strip.tif", 6019, 64e6},
                 {"background_png_2835", "photo-2835.png", 6019, 2835.0 * 2835},
                 {"background_jpeg_2835", "photo-2835.jpg", 6019, 2835.0 * 2835},
                 {"image_logo_png", "logo.png", 6021, 800.0 * 400},
                 {"image_cutout_12mp_png", "cutout-12mp.png", 6021, 12e6}};
  for (const auto& i : inserts)
    benchmark::RegisterBenchmark(("BM_InsertFromFile/" + std::string(i.name)).c_str(),
                                 BM_InsertFromFile, i.file, i.kind, i.pixels)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  return true;
}();

void BM_ReopenLabelWithThePicture(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CloseAll();
    PeakMemory peak;
    state.ResumeTiming();

    OpenLabel(PathOf("photo.tql"));
    ShowCanvas();

    state.PauseTiming();
    peak.Report(state);
    LabelDoc* doc = wxDynamicCast(wxGetApp().m_docManager->GetCurrentDocument(), LabelDoc);
    if (!doc || doc->m_label.m_objects.size() != 1) state.SkipWithError("not opened");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReopenLabelWithThePicture)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenTheLargestAcceptedLabel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CloseAll();
    PeakMemory peak;
    state.ResumeTiming();

    OpenLabel(PathOf("extreme.tql"));
    ShowCanvas();
    Mode(6018);  // the print page renders the label picture
    Mode(6017);
    ShowCanvas();

    state.PauseTiming();
    peak.Report(state);
    // Twice the file's pixel bytes plus 300 MB.
    state.counters["aim_MB"] = benchmark::Counter(2.0 * kSide * kSide * 3 / (1 << 20) + 300);
    LabelDoc* doc = wxDynamicCast(wxGetApp().m_docManager->GetCurrentDocument(), LabelDoc);
    if (!doc || doc->m_label.m_objects.size() != 1000) state.SkipWithError("not opened");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTheLargestAcceptedLabel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // As the program runs: its heap keeps picture blocks, and GTK leaves GL
  // alone.
  KeepPictureBlocksInTheHeap();
  StartToolkitWithoutGl();
  g_dir = MakeBenchFolder("zd-bench-pictures");
  if (g_dir.empty()) return 1;
  if (!wxEntryStart(argc, argv)) return 1;
  wxLog::EnableLogging(false);
  if (!wxTheApp->CallOnInit()) return 1;
  WriteFiles();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseAll();
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  wxFileName::Rmdir(g_dir, wxPATH_RMDIR_RECURSIVE);
  return 0;
}
