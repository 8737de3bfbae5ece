// What a text object's layout costs: a keystroke in the in-place editor (the
// object lays itself out again, the other objects of the label are not
// touched, so the cost must not grow with their number), laying out a long
// text in a label as wide as a 120 mm case insert, and a label file with a
// text of 1 MiB (one unbroken word, or words) read onto the canvas and its
// editor opened until it shows. Beside them, in the same run, the plain
// work they cannot go below: copying the text, and laying out one short
// line with the toolkit's text library.
#include "bench/text/MegabyteText.h"
#include "canvas/LblEditWindow.h"
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "label/LabelFileFormat.h"
#include "label/LabelView.h"
#include "objects/EditorTextMeasurer.h"
#include "objects/tqTexto.h"
#include "platform/GifImageHandler.h"
#include "resources/ResourceSets.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/fontutil.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>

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
  LblEditWindow* Canvas() const { return m_canvas; }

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
  wxTextCtrl* editor = text->m_editor.Get();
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
  const EditorTextMeasurer measurer(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
  for (auto _ : state) benchmark::DoNotOptimize(LayOutText(params, measurer));
  state.SetBytesProcessed(state.iterations() * params.text.length());
}
BENCHMARK(BM_LayOutLongText)
    ->Arg(kTextHorizontal)
    ->Arg(kTextTurned)
    ->Arg(kTextStacked)
    ->Unit(benchmark::kMicrosecond);

// A label file with that text in a 150 x 40 object.
std::vector<unsigned char> MegabyteLabel(int kind) {
  LblFileContent c;
  c.type = 1;
  c.name = "Benchmark";
  c.shapeName = "CDLBL_1";
  LblTextRecord t;
  t.base = {20, 20, 150, 40};
  t.textRect = {4, 4, 142, 32};
  t.text = MegabyteText(kind);
  t.pointSize = 10;
  t.family = 74;
  t.style = 90;
  t.weight = 90;
  t.faceName = "DejaVu Sans";
  c.objects.push_back(t);
  wxMemoryOutputStream out;
  WriteLabelFile(out, c);
  std::vector<unsigned char> bytes(out.GetLength());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// Reading the file onto the canvas: the label, its text object, its layout.
void BM_OpenMegabyteText(benchmark::State& state) {
  TextLabel canvas(0);
  const std::vector<unsigned char> bytes = MegabyteLabel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Label label;
    if (!label.Load(bytes.data(), bytes.size(), canvas.Canvas())) state.SkipWithError("load");
    benchmark::DoNotOptimize(label.m_objects.data());
    state.PauseTiming();
    label.ClearObjects();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenMegabyteText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Opening the editor of the read text, until it has drawn itself once. The
// main loop is turned one dispatch at a time, as it runs for the user.
void BM_OpenMegabyteEditor(benchmark::State& state) {
  TextLabel canvas(0);
  const std::vector<unsigned char> bytes = MegabyteLabel(static_cast<int>(state.range(0)));
  double longest = 0;
  double longestAfter = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Label label;
    label.Load(bytes.data(), bytes.size(), canvas.Canvas());
    auto* text = dynamic_cast<tqTexto*>(label.m_objects.front());
    state.ResumeTiming();
    text->CommitText(true);
    bool drawn = false;
    GtkWidget* view = text->m_editor->GetConnectWidget();
    const gulong handler =
        g_signal_connect_after(view, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, bool* done) {
                                 *done = true;
                                 return FALSE;
                               }),
                               &drawn);
    while (!drawn) {
      const auto start = std::chrono::steady_clock::now();
      g_main_context_iteration(nullptr, TRUE);
      longest = std::max(
          longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.PauseTiming();
    g_signal_handler_disconnect(view, handler);
    // The view goes on laying its text out in the background: the window
    // must stay responsive meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until && g_main_context_pending(nullptr)) {
      const auto start = std::chrono::steady_clock::now();
      g_main_context_iteration(nullptr, FALSE);
      longestAfter =
          std::max(longestAfter,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    label.ClearObjects();
    state.ResumeTiming();
  }
  state.counters["longest_dispatch_ms"] = longest * 1000;
  state.counters["longest_dispatch_after_ms"] = longestAfter * 1000;
}
BENCHMARK(BM_OpenMegabyteEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baselines: copying the text, and a short line laid out with Pango.
void BM_CopyMegabyteText(benchmark::State& state) {
  const wxString text = MegabyteText(0);
  for (auto _ : state) {
    wxString copy(text.wc_str(), text.length());
    benchmark::DoNotOptimize(copy.wx_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.length()));
}
BENCHMARK(BM_CopyMegabyteText)->Unit(benchmark::kMillisecond);

void BM_ShortPangoLine(benchmark::State& state) {
  PangoContext* context = gdk_pango_context_get();
  PangoLayout* layout = pango_layout_new(context);
  const wxFont font(wxFontInfo(10).FaceName("DejaVu Sans"));
  pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
  pango_layout_set_width(layout, 141 * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  for (auto _ : state) {
    pango_layout_set_text(layout, "Write text here...", -1);
    benchmark::DoNotOptimize(pango_layout_get_line_count(layout));
  }
  g_object_unref(layout);
  g_object_unref(context);
}
BENCHMARK(BM_ShortPangoLine)->Unit(benchmark::kMicrosecond);

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
  GifImageHandler::Install();
  wxXmlResource::Get()->InitAllHandlers();
  InitAllResourceSets();  // the label shape's pictures
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
