// The label canvas on a 1600 x 900 window with 20 overlapping image objects:
// one mouse motion of a drag (only the band's strips are repainted, from
// the kept scene), the paint that follows it, a full paint that renders the
// whole scene anew, and selecting an object with a press and a release.
//   tests/support/xvfb-run-one build/bench/canvas/bench_canvas
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "label/LblForm.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "platform/GifImageHandler.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

wxImage Pattern(const wxSize& size, int seed) {
  wxImage image(size, false);
  unsigned char* p = image.GetData();
  for (int i = 0; i < size.x * size.y * 3; ++i) p[i] = static_cast<unsigned char>(i * seed + seed);
  return image;
}

// A picture with a transparent middle, so that every object is drawn through
// its mask.
wxBitmap MaskedPicture(const wxSize& size, int seed) {
  wxImage image = Pattern(size, seed);
  image.SetRGB(wxRect(size.x / 3, size.y / 3, size.x / 3, size.y / 3), 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  return wxBitmap(image);
}

class Scene {
 public:
  Scene() {
    m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE);
    m_frame->SetClientSize(1600, 900);
    m_canvas = new LblEditWindow(nullptr, m_frame, wxPoint(0, 0), wxSize(1600, 900), wxNO_BORDER);
    m_frame->Show();
    Pump();
    m_doc = new LabelDoc;
    m_view = new LabelView;
    m_view->SetDocument(m_doc);
    m_canvas->m_view = m_view;

    wxImage mask(780, 440);
    mask.SetRGB(wxRect(0, 0, 780, 440), 255, 255, 255);
    m_doc->m_label.SetForm(1, LblForm("CDLBL_1", wxSize(780, 440), wxBitmap(mask, 1),
                                      wxBitmap(Pattern(wxSize(780, 440), 3))));
    m_canvas->BuildLabelBitmap();
    tqFondo background;
    background.m_picture = wxBitmap(Pattern(wxSize(1200, 900), 7));
    m_doc->m_label.SetBackground(background);
    for (int i = 0; i < 20; ++i) {
      const wxRect rect(60 + (i % 5) * 280, 60 + (i / 5) * 190, 260, 180);
      auto* image = new tqImagen(m_canvas, wxID_ANY, rect.GetPosition(), rect.GetSize(),
                                 MaskedPicture(wxSize(400, 300), i + 1));
      m_doc->m_label.AddObject(image);
    }
    Paint();
  }
  ~Scene() {
    m_canvas->m_view = nullptr;
    m_view->SetDocument(nullptr);
    delete m_view;
    delete m_doc;
    m_frame->Destroy();
    Pump();
  }

  void Pump() {
    for (int i = 0; i < 20; ++i) {
      while (wxTheApp->Pending()) wxTheApp->Dispatch();
      wxTheApp->ProcessIdle();
      wxMilliSleep(5);
    }
  }
  void Paint() { m_canvas->Update(); }
  void Mouse(wxEventType type, const wxPoint& point, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(m_canvas);
    event.m_leftDown = leftDown;
    m_canvas->GetEventHandler()->ProcessEvent(event);
  }
  // Press and release at point (a click).
  void Click(const wxPoint& point) {
    Mouse(wxEVT_LEFT_DOWN, point, true);
    Mouse(wxEVT_LEFT_UP, point, false);
  }

  wxFrame* m_frame;
  LblEditWindow* m_canvas;
  LabelDoc* m_doc;
  LabelView* m_view;
};

Scene* g_scene = nullptr;

// The object in the middle of the third row, whose body is at (760, 500).
const wxPoint kBody(760, 500);

void StartDrag() {
  g_scene->Click(kBody);  // selects
  g_scene->Mouse(wxEVT_MOTION, kBody + wxPoint(1, 0), false);
  g_scene->Mouse(wxEVT_LEFT_DOWN, kBody + wxPoint(1, 0), true);
  g_scene->Paint();
}

// Back to where the drag started, so that the object stays in its place.
void EndDrag() {
  g_scene->Mouse(wxEVT_MOTION, kBody + wxPoint(1, 0), true);
  g_scene->Mouse(wxEVT_LEFT_UP, kBody + wxPoint(1, 0), false);
  g_scene->Click(wxPoint(5, 5));  // unselects
  g_scene->Paint();
}

void DragMotion(benchmark::State& state) {
  StartDrag();
  if (!g_scene->m_canvas->m_pressed) state.SkipWithError("the press did not take the object");
  int i = 0;
  for (auto _ : state) {
    g_scene->Mouse(wxEVT_MOTION, kBody + wxPoint(i % 200, (i / 2) % 100), true);
    ++i;
    state.PauseTiming();
    g_scene->Paint();
    state.ResumeTiming();
  }
  if (!g_scene->m_canvas->m_dragging) state.SkipWithError("no drag");
  EndDrag();
}
BENCHMARK(DragMotion)->Unit(benchmark::kMicrosecond);

void DragMotionAndItsPaint(benchmark::State& state) {
  StartDrag();
  int i = 0;
  for (auto _ : state) {
    g_scene->Mouse(wxEVT_MOTION, kBody + wxPoint(i % 200, (i / 2) % 100), true);
    ++i;
    g_scene->Paint();
  }
  EndDrag();
}
BENCHMARK(DragMotionAndItsPaint)->Unit(benchmark::kMicrosecond);

void FullPaint(benchmark::State& state) {
  for (auto _ : state) {
    g_scene->m_canvas->Refresh();
    g_scene->Paint();
  }
}
BENCHMARK(FullPaint)->Unit(benchmark::kMillisecond);

void SelectObject(benchmark::State& state) {
  // Alternating between two objects: every press selects a new one and
  // unselects the one before.
  const wxPoint bodies[] = {wxPoint(200, 150), wxPoint(480, 150)};
  int i = 0;
  for (auto _ : state) {
    g_scene->Click(bodies[i++ % 2]);
    g_scene->Paint();
  }
  if (!g_scene->m_canvas->m_activeObject) state.SkipWithError("nothing selected");
  g_scene->Click(wxPoint(5, 5));
}
BENCHMARK(SelectObject)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  GifImageHandler::Install();
  {
    wxEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    g_scene = new Scene;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_scene;
  }
  wxEntryCleanup();
  return 0;
}
