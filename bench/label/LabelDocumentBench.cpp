// Opening and saving a large label the way the user does, in the real
// program with its main frame built: "Open Label" with its file dialog
// answered, the document read, the workspace brought in line and the canvas
// painted; Save through the document manager, through a temporary file that
// replaces the label. `cat`, `cp` and a plain write of the same bytes run
// beside them. The label's background is a 120 mm disc at 600 dpi
// (2835 x 2835), with ten 300 x 300 images and ten texts on it.
#include "bench/label/BigLabel.h"
#include "bench/label/PlainFileWork.h"
#include "bench/label/ProgramDriver.h"
#include "label/LabelFileFormat.h"

#include <wx/file.h>
#include <wx/wfstream.h>

#include <string>

namespace {

const std::string& SourcePath() {
  return FileOfTheRun("label.tql", [](const std::string& path) {
    wxFileOutputStream out(path);
    WriteLabelFile(out, MakeBigLabel());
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

void BM_OpenLabel(benchmark::State& state) {
  for (auto _ : state)
    if (!OpenBigLabel(SourcePath())) state.SkipWithError("open failed");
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
  if (!OpenBigLabel(SourcePath())) state.SkipWithError("open failed");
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

int main(int argc, char** argv) { return RunProgramBenchmarks(argc, argv); }
