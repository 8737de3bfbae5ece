// Builds the objects of every label file the reader accepts on a real canvas
// and renders the label: the canvas's paint and the print page's label
// picture, at a small size. What the reader accepts must stay cheap to show:
// run with -rss_limit_mb and -timeout, so that an accepted file that takes
// gigabytes or seconds is a finding like a crash. Needs a display (Xvfb).
#include "canvas/LblEditWindow.h"
#include "fuzz/FuzzToolkit.h"
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "platform/GifImageHandler.h"
#include "resources/ResourceSets.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>
#include <memory>

namespace {

// The "Invalid Label format!" box of a file that is no label: answered at once.
class AnswerEveryDialog : public wxModalDialogHook {
 protected:
  int Enter(wxDialog*) override { return wxID_OK; }
  void Exit(wxDialog*) override {}
};

struct Canvas {
  wxFrame* frame = nullptr;
  LblEditWindow* canvas = nullptr;
  LabelDoc* doc = nullptr;
  LabelView* view = nullptr;
};

Canvas& TheCanvas() {
  static Canvas c;
  return c;
}

void Pump() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  StartToolkitOrExit("fuzz_label_render", (*argv)[0]);
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxLog::SetLogLevel(wxLOG_Warning);
  static AnswerEveryDialog answers;
  answers.Register();
  wxInitAllImageHandlers();
  GifImageHandler::Install();
  wxXmlResource::Get()->InitAllHandlers();
  InitAllResourceSets();  // the shapes' pictures

  Canvas& c = TheCanvas();
  c.frame = new wxFrame(nullptr, wxID_ANY, "fuzz", wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE);
  c.frame->SetClientSize(400, 250);
  c.canvas = new LblEditWindow(nullptr, c.frame, wxPoint(0, 0), wxSize(400, 250), wxNO_BORDER);
  c.frame->Show();
  Pump();
  c.doc = new LabelDoc;
  c.view = new LabelView;
  c.view->SetDocument(c.doc);
  c.canvas->m_view = c.view;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Canvas& c = TheCanvas();
  Label& label = c.doc->m_label;
  if (label.Load(data, size, c.canvas)) {
    c.canvas->SetActiveObject(nullptr);
    c.canvas->BuildLabelBitmap();
    c.canvas->Refresh();
    c.canvas->Update();
    Pump();
    std::unique_ptr<wxBitmap> picture(c.canvas->RenderToBitmap(wxRect(0, 0, 120, 90)));
  }
  label.Reset();
  c.canvas->Refresh();
  Pump();
  return 0;
}
