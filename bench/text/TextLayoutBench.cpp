// What a text object's layout costs: a keystroke in the in-place editor (the
// object lays itself out again, the other objects of the label are not
// touched, so the cost must not grow with their number), and laying out a
// long text in a label as wide as a 120 mm case insert.
#include "canvas/LblEditWindow.h"
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "objects/tqTexto.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/textctrl.h>

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// A canvas in a frame with a bare document and view, holding count text
// objects.
class TextLabel {
 public:
  explicit TextLabel(int count) {
    m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 800));
    m_doc = new LabelDoc;
    m_view = new LabelView;
    m_view->SetDocument(m_doc);
    m_canvas = new LblEditWindow(m_view, m_frame, wxDefaultPosition, wxSize(1000, 800));
    m_frame->Show();
    for (int i = 0; i < count; ++i) {
      auto* text = new tqTexto("Write text here...", m_canvas, wxID_ANY,
                               wxPoint(10 + (i % 10) * 90, 10 + (i / 10) * 70), wxSize(150, 50));
      m_doc->m_label.AddObject(text);
    }
  }
  ~TextLabel() {
    m_doc->m_label.ClearObjects();
    m_canvas->m_view = nullptr;
    // Taking the last view out of a document would delete (or, modified,
    // offer to save) it; here the benchmark owns both.
    m_view->SetDocument(nullptr);
    delete m_view;
    delete m_doc;
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  tqTexto* Topmost() const { return dynamic_cast<tqTexto*>(m_doc->m_label.m_objects.front()); }

 private:
  wxFrame* m_frame;
  LabelDoc* m_doc;
  LabelView* m_view;
  LblEditWindow* m_canvas;
};

void BM_TypeOneCharacter(benchmark::State& state) {
  TextLabel label(static_cast<int>(state.range(0)));
  tqTexto* text = label.Topmost();
  text->CommitText(true);
  wxTextCtrl* editor = text->m_editor;
  for (auto _ : state) {
    editor->WriteText("x");  // the editor reports the change: the object lays out again
    state.PauseTiming();
    editor->Remove(editor->GetLastPosition() - 1, editor->GetLastPosition());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TypeOneCharacter)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// About 2 KB of words in paragraphs.
wxString LongText() {
  static const char* const kWords[] = {"Zandoria", "label", "disc", "case", "insert", "track",
                                       "side",     "of",    "the",  "and",  "music",  "recorded"};
  wxString text;
  for (int i = 0; text.length() < 2048; ++i) {
    text += kWords[(i * 7) % WXSIZEOF(kWords)];
    text += (i % 23 == 22) ? "\n" : " ";
  }
  return text;
}

void BM_LayOutLongText(benchmark::State& state) {
  // 120 mm at the screen's 96 pixels per inch, less the object's border.
  TextLayoutParams params;
  params.text = LongText();
  params.direction = static_cast<int>(state.range(0));
  params.angle = params.direction == kTextTurned ? 90 : 0;
  params.areaWidth = 453 - 8;
  params.areaHeight = 200;
  params.objectHeight = 208;
  const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
  for (auto _ : state) benchmark::DoNotOptimize(tqTexto::LayOut(params, font));
  state.SetBytesProcessed(state.iterations() * params.text.length());
}
BENCHMARK(BM_LayOutLongText)
    ->Arg(kTextHorizontal)
    ->Arg(kTextTurned)
    ->Arg(kTextStacked)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
