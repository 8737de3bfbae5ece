// The start-up benchmark's baseline: a wx program that shows one empty frame,
// the least any program built on the toolkit pays before its window maps.
#include <wx/app.h>
#include <wx/frame.h>

class PlainFrameApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Plain frame");
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(PlainFrameApp);
