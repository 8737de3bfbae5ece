// The real program for the label benchmarks, driven as the user drives it:
// its application object started with the main frame built, the file dialogs
// answered with the path a benchmark names (any other box is a failure of the
// run), menu commands sent to the frame, and "Open Label" followed until the
// canvas has painted the label read.
#pragma once

#include "app/LblApp.h"
#include "bench/SessionBus.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "platform/PictureHeap.h"
#include "platform/ToolkitStart.h"
#include "workspace/BasicDocFrame.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstdio>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

namespace {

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

inline AnswerFiles& Dialogs() {
  static AnswerFiles hook;
  return hook;
}

inline BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }

inline LabelDoc* CurrentDoc() {
  return wxDynamicCast(wxGetApp().m_docManager->GetCurrentDocument(), LabelDoc);
}

inline void Settle() {
  wxYield();
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

inline void Menu(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  Frame()->GetEventHandler()->ProcessEvent(command);
}

// Paints of the canvas, counted as the window system asks for them.
inline int& CanvasPaints() {
  static int paints = 0;
  return paints;
}

// "Open Label" up to the canvas painted with the label read; the label open
// until then is closed without a question. The document read, or null.
inline LabelDoc* OpenLabel(const std::string& path) {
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
  return Dialogs().unexpected ? nullptr : CurrentDoc();
}

// Every label closed without a question, as at exit.
inline bool CloseLabels() {
  wxDocManager* manager = wxGetApp().m_docManager;
  for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
  const bool closed = manager->CloseDocuments(true);
  Settle();
  return closed;
}

// Instead of the benchmarks, a program can run as a fresh session of its own
// (started by one of its benchmarks): the session's exit status, or -1 when
// the arguments are not a session's.
using FreshSessionRun = int (*)(int argc, char** argv);

// The program started as it runs (its heap keeps picture blocks, GTK
// leaves GL alone, the file dialog meets a desktop's session bus, shared by
// the fresh sessions), the benchmarks or the session run, and the program
// ended.
inline int RunProgramBenchmarks(int argc, char** argv, FreshSessionRun session = nullptr) {
  KeepPictureBlocksInTheHeap();
  SessionBus bus;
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
  int status = session ? session(argc, argv) : -1;
  if (status < 0) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    status = 0;
  }
  Dialogs().Unregister();
  if (wxDocManager* manager = wxGetApp().m_docManager) {
    for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    manager->Clear(true);
  }
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Destroy();
  Settle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return status;
}

}  // namespace
