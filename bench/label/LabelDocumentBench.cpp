// Opening and saving a large label the way the user does, in the real
// program with its main frame built: "Open Label" with its file dialog
// answered, the document read, the workspace brought in line and the canvas
// painted; Save through the document manager, through a temporary file that
// replaces the label. `cat`, `cp` and a plain write of the same bytes run
// beside them. The label's background is a 120 mm disc at 600 dpi
// (2835 x 2835), with ten 300 x 300 images and ten texts on it.
#include "app/LblApp.h"
#include "bench/label/BigLabel.h"
#include "bench/label/PlainFileWork.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelFileFormat.h"
#include "platform/HugePages.h"
#include "platform/ToolkitStart.h"
#include "workspace/BasicDocFrame.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

namespace {

// Answers the file dialogs with the path the benchmark names; any other box
// is a failure of the run.
class AnswerFiles : public wxModalDialogHook {
 public:
  wxString path;
  bool unexpected = false;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
      files->SetPath(path);
      return wxID_OK;
    }
    unexpected = true;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
      std::fprintf(stderr, "unexpected box: %s\n", box->GetMessage().utf8_str().data());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

AnswerFiles& Dialogs() {
  static AnswerFiles hook;
  return hook;
}

const std::string& SourcePath() {
  return FileOfTheRun("label.tql", [](const std::string& path) {
    wxFileOutputStream out(path);
    WriteLabelFile(out, MakeBigLabel());
  });
}

std::size_t SourceSize() { return static_cast<std::size_t>(wxFile(SourcePath()).Length()); }

BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }

void Settle() {
  wxYield();
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

void Menu(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  Frame()->GetEventHandler()->ProcessEvent(command);
}

// Paints of the canvas, counted as the window system asks for them.
int& CanvasPaints() {
  static int paints = 0;
  return paints;
}

// "Open Label" up to the canvas painted with the label read.
bool OpenLabel(const std::string& path) {
  if (wxDocument* current = wxGetApp().m_docManager->GetCurrentDocument()) current->Modify(false);
  Dialogs().path = path;
  Menu(6009);
  const int paints = CanvasPaints();
  Frame()->GetCanvas()->Update();
  for (int i = 0; i < 2000 && CanvasPaints() == paints; ++i) {
    Settle();
    wxMilliSleep(1);
  }
  Settle();
  auto* doc = wxDynamicCast(wxGetApp().m_docManager->GetCurrentDocument(), LabelDoc);
  return doc && doc->m_label.m_background && !Dialogs().unexpected;
}

void SetBytes(benchmark::State& state) { SetFileBytes(state, SourceSize()); }

void BM_Cat(benchmark::State& state) { CatBaseline(state, SourcePath(), SourceSize()); }
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond);

void BM_OpenLabel(benchmark::State& state) {
  for (auto _ : state)
    if (!OpenLabel(SourcePath())) state.SkipWithError("open failed");
  SetBytes(state);
}
BENCHMARK(BM_OpenLabel)->Unit(benchmark::kMillisecond);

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
void BM_SaveLabel(benchmark::State& state) {
  if (!OpenLabel(SourcePath())) state.SkipWithError("open failed");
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
  if (saved < static_cast<wxFileOffset>(SourceSize()) - 100) state.SkipWithError("saved short");
  SetBytes(state);
}
BENCHMARK(BM_SaveLabel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // As the program runs: its allocator asks for huge pages, and GTK leaves
  // GL alone.
  StartWithHugePageAllocator(argv);
  StartToolkitWithoutGl();
  if (!wxEntryStart(argc, argv)) return 1;
  wxLog::EnableLogging(false);
  if (!wxTheApp->CallOnInit()) return 1;
  Dialogs().Register();
  Frame()->GetCanvas()->Bind(wxEVT_PAINT, [](wxPaintEvent& event) {
    ++CanvasPaints();
    event.Skip();
  });
  Settle();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Dialogs().Unregister();
  if (wxDocManager* manager = wxGetApp().m_docManager) {
    for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    manager->Clear(true);
  }
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Destroy();
  Settle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
