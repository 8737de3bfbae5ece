// A disc label rendered as the printer gets it at 600 dpi: 121 mm across,
// 2858 device pixels, a picture background and five image objects. Building
// the shape's clipping region is the costly part; a print job builds it once
// and every further label of the sheet reuses it.
//   tests/support/xvfb-run-one build/bench/printing/bench_printing
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "label/LblForm.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace {

wxImage Pattern(const wxSize& size, int seed) {
  wxImage image(size, false);
  unsigned char* p = image.GetData();
  for (int i = 0; i < size.x * size.y * 3; ++i) p[i] = static_cast<unsigned char>(i * seed + seed);
  return image;
}

// A disc with a centre hole, the shape of a CD label.
wxBitmap DiscMask(int d) {
  wxImage mask(d, d);
  unsigned char* p = mask.GetData();
  const double r = d / 2.0, hole = d / 8.0;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      const double distance = std::hypot(x + 0.5 - r, y + 0.5 - r);
      const unsigned char v = distance <= r && distance >= hole ? 255 : 0;
      unsigned char* px = p + 3 * (y * d + x);
      px[0] = px[1] = px[2] = v;
    }
  return wxBitmap(mask, 1);
}

// 121 mm at 600 dpi, as logical screen pixels (96 dpi) and the user scale.
constexpr int kLogicalSize = 457;
constexpr double kPrinterScale = 600.0 / 96.0;
const int kDeviceSize = int(std::floor(kLogicalSize * kPrinterScale + 0.5));

class Label600 {
 public:
  Label600() {
    m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE);
    m_frame->SetClientSize(800, 600);
    m_canvas = new LblEditWindow(nullptr, m_frame, wxPoint(0, 0), wxSize(800, 600), wxNO_BORDER);
    m_frame->Show();
    Pump();
    m_doc = new LabelDoc;
    m_view = new LabelView;
    m_view->SetDocument(m_doc);
    m_canvas->m_view = m_view;
    m_doc->m_label.SetForm(1, LblForm("CDLBL_1", wxSize(1210, 1210), DiscMask(1210),
                                      wxBitmap(Pattern(wxSize(1210, 1210), 3))));
    m_canvas->BuildLabelBitmap();
    tqFondo background;
    background.m_picture = wxBitmap(Pattern(wxSize(1600, 1200), 7));
    m_doc->m_label.SetBackground(background);
    for (int i = 0; i < 5; ++i) {
      auto* image = new tqImagen(m_canvas, wxID_ANY, wxPoint(150 + 60 * i, 120 + 50 * i),
                                 wxSize(200, 150), wxBitmap(Pattern(wxSize(400, 300), i + 2)));
      m_doc->m_label.AddObject(image);
    }
    m_canvas->Refresh();
    m_canvas->Update();
    Pump();
    m_surface.Create(kDeviceSize, kDeviceSize);
  }
  ~Label600() {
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
    }
  }

  void Render(LblShapeClip& clip) {
    wxMemoryDC dc(m_surface);
    dc.SetUserScale(kPrinterScale, kPrinterScale);
    m_canvas->RenderToDC(&dc, wxRect(0, 0, kLogicalSize, kLogicalSize), clip);
    dc.SelectObject(wxNullBitmap);
  }

  LblEditWindow* m_canvas = nullptr;

 private:
  wxFrame* m_frame = nullptr;
  LabelDoc* m_doc = nullptr;
  LabelView* m_view = nullptr;
  wxBitmap m_surface;
};

Label600* g_label = nullptr;

// The shape's region alone, at the printed size.
void BM_ShapeRegionAt600Dpi(benchmark::State& state) {
  for (auto _ : state) {
    wxRegion region = g_label->m_canvas->ShapeRegion(wxSize(kDeviceSize, kDeviceSize));
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(BM_ShapeRegionAt600Dpi)->Unit(benchmark::kMillisecond);

// The first label of a job: the region is built, then the label is drawn.
void BM_FirstLabelOfAJob(benchmark::State& state) {
  for (auto _ : state) {
    LblShapeClip clip;
    g_label->Render(clip);
  }
}
BENCHMARK(BM_FirstLabelOfAJob)->Unit(benchmark::kMillisecond);

// Every further label of the sheet: the job's region is reused.
void BM_FurtherLabelOfAJob(benchmark::State& state) {
  LblShapeClip clip;
  g_label->Render(clip);
  for (auto _ : state) g_label->Render(clip);
}
BENCHMARK(BM_FurtherLabelOfAJob)->Unit(benchmark::kMillisecond);

// The sheet preview's picture of the label (a button of about 200 pixels).
void BM_RenderToBitmapForTheSheetPreview(benchmark::State& state) {
  for (auto _ : state) delete g_label->m_canvas->RenderToBitmap(wxRect(0, 0, 200, 200));
}
BENCHMARK(BM_RenderToBitmapForTheSheetPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A plain GUI application object, whatever the libraries bring along.
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  {
    wxEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    g_label = new Label600;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_label;
  }
  wxEntryCleanup();
  return 0;
}
