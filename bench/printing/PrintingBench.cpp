// The print job as the user waits for it: the real program with the 2-up A4
// CD sheet ("Pro CD/DVD (A4 paper)"), a 2835 x 2835 photo background and one
// line of text, printed by LblPrintout on the toolkit's GTK printer context
// into a PDF at 300 and 600 dpi. Beside it, in the same run, the baseline:
// the same stretched pixels written to a PDF at the same places by cairo
// alone. Everything is written into a fresh folder of the run's own.
//   tests/support/xvfb-run-one build-test/bench/printing/bench_printing
#include "app/AppAccess.h"
#include "app/LblApp.h"
#include "label/LabelFileFormat.h"
#include "printing/LblPrintWindow.h"
#include "printing/LblPrintout.h"
#include "tests/printing/PdfPrinter.h"
#include "workspace/BasicDocFrame.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/wfstream.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

namespace {

wxString g_dir;
wxImage g_photo;

// Smooth colour fields with grain, as a photograph compresses.
wxImage Photo(int size) {
  wxImage image(size, size, false);
  unsigned char* p = image.GetData();
  unsigned seed = 12345;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int grain = int((seed >> 16) & 15) - 8;
      const double u = double(x) / size, v = double(y) / size;
      const int r = int(128 + 100 * std::sin(6 * u + 2 * v)) + grain;
      const int g = int(128 + 100 * std::sin(4 * v - 3 * u)) + grain;
      const int b = int(128 + 100 * std::cos(5 * (u + v))) + grain;
      *p++ = static_cast<unsigned char>(std::clamp(r, 0, 255));
      *p++ = static_cast<unsigned char>(std::clamp(g, 0, 255));
      *p++ = static_cast<unsigned char>(std::clamp(b, 0, 255));
    }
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

void Pump() {
  for (int i = 0; i < 50; ++i) {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
  }
}

void Command(wxWindow* window, wxEventType type, int id) {
  wxCommandEvent event(type, id);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
  Pump();
}

bool OpenTheSheet() {
  // The background as the JPEG file gives it back.
  const wxString jpeg = g_dir + "/background.jpg";
  Photo(2835).SaveFile(jpeg, wxBITMAP_TYPE_JPEG);
  g_photo.LoadFile(jpeg, wxBITMAP_TYPE_JPEG);
  if (!g_photo.IsOk()) return false;

  LblFileContent content;
  content.type = 1;
  content.shapeName = "CDLBL_2";
  content.name = "Holidays";
  LblPictureRecord background;
  background.base = {0, 0, 10, 10};
  background.pictureWidth = background.pictureHeight = 2835;
  background.depth = 24;
  background.pixels = LblPixelBuffer::Allocate(std::size_t(2835) * 2835 * 3);
  std::copy(g_photo.GetData(), g_photo.GetData() + std::size_t(2835) * 2835 * 3,
            background.pixels.Data());
  content.background = std::move(background);
  LblTextRecord text;
  text.base = {120, 120, 260, 60};
  text.text = "Summer holidays 2026";
  text.textRect = {4, 4, 252, 52};
  text.pointSize = 18;
  text.faceName = "Sans";
  content.objects.emplace_back(std::move(text));
  const wxString path = g_dir + "/sheet.tql";
  {
    wxFileOutputStream out(path);
    if (!WriteLabelFile(out, content)) return false;
  }
  OpenAnswer answer;
  answer.path = path;
  answer.Register();
  Command(MainFrame(), wxEVT_MENU, 6009);
  answer.Unregister();
  if (!DocManager()->GetCurrentDocument()) return false;
  // The editor shows the label once, then the printing mode applies a layout.
  Command(MainFrame(), wxEVT_BUTTON, 6017);
  Command(MainFrame(), wxEVT_BUTTON, 6018);
  wxListBox* list = PrintPage()->m_layoutList;
  list->SetSelection(2);
  wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(2);
  list->GetEventHandler()->ProcessEvent(chosen);
  Pump();
  return list->GetString(2) == "Pro CD/DVD (A4 paper)" && PrintPage()->IsLayoutApplied();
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

void BM_PrintTheSheetToPdf(benchmark::State& state) {
  const int dpi = int(state.range(0));
  const wxString pdf = g_dir + wxString::Format("/sheet-%d.pdf", dpi);
  double peak = 0, before = 0;
  for (auto _ : state) {
    before = MemoryMiB("VmRSS:");
    ResetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    LblPrintout printout("Zandoria document");
    if (!PrintToPdf(printout, PrintPage()->GetPrintData(), pdf, dpi)) {
      state.SkipWithError("the print job failed");
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    peak = std::max(peak, MemoryMiB("VmHWM:"));
  }
  // The program with its label open, and its peak during the job.
  state.counters["before_MiB"] = before;
  state.counters["peak_MiB"] = peak;
  state.counters["pdf_MiB"] = double(wxFileName::GetSize(pdf).ToULong()) / (1 << 20);
}
BENCHMARK(BM_PrintTheSheetToPdf)
    ->Arg(300)
    ->Arg(600)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// cairo alone: the background stretched to the label at the resolution,
// clipped to the disc and written at both places of the sheet.
void BM_CairoBaselineSamePixels(benchmark::State& state) {
  const int dpi = int(state.range(0));
  const int side = int(std::lround(121.0 / 25.4 * dpi));
  const wxImage scaled = g_photo.Scale(side, side, wxIMAGE_QUALITY_BILINEAR);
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
  const std::string pdf = (g_dir + wxString::Format("/cairo-%d.pdf", dpi)).ToStdString();
  const double mm = 72 / 25.4;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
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
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  cairo_surface_destroy(picture);
}
BENCHMARK(BM_CairoBaselineSamePixels)
    ->Arg(300)
    ->Arg(600)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!wxEntryStart(argc, argv)) return 1;
  wxLog::EnableLogging(false);
  char pattern[] = "/tmp/zd-bench-print-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_dir = pattern;
  int status = 0;
  if (wxTheApp->CallOnInit() && (Pump(), OpenTheSheet())) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  } else {
    status = 1;
  }
  if (wxDocManager* manager = DocManager()) {
    for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    manager->Clear(true);
  }
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Destroy();
  wxTheApp->OnExit();
  wxEntryCleanup();
  wxFileName::Rmdir(g_dir, wxPATH_RMDIR_RECURSIVE);
  return status;
}
