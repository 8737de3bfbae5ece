/*
 * Reaches the application object and, through it, the main frame and that frame's pages. Each
 * accessor checks the step before it and passes a null on, so a missing application or frame gives
 * null, not a crash.
 */
#include "app/AppAccess.h"

#include "workspace/BasicDocFrame.h"

#include <wx/app.h>

// dynamic_cast yields null when the running wxApp does not derive from AppServices, as with a
// benchmark's own application object.
AppServices* App() { return dynamic_cast<AppServices*>(wxApp::GetInstance()); }

wxDocManager* DocManager() {
  AppServices* app = App();
  return app ? app->GetDocManager() : nullptr;
}

BasicDocFrame* MainFrame() {
  AppServices* app = App();
  return app ? app->GetMainFrame() : nullptr;
}

// Null until OnInit has built the main frame, and again after OnExit clears it.
LblEditWindow* MainCanvas() {
  BasicDocFrame* frame = MainFrame();
  return frame ? frame->GetCanvas() : nullptr;
}

LblToolPanel* ToolPanel() {
  BasicDocFrame* frame = MainFrame();
  return frame ? frame->GetToolPanel() : nullptr;
}

LblEditorWindow* EditorPage() {
  BasicDocFrame* frame = MainFrame();
  return frame ? frame->GetEditorPage() : nullptr;
}

LblPrintWindow* PrintPage() {
  BasicDocFrame* frame = MainFrame();
  return frame ? frame->GetPrintPage() : nullptr;
}

LblTypeWindow* TypePage() {
  BasicDocFrame* frame = MainFrame();
  return frame ? frame->GetTypePage() : nullptr;
}

wxWindow* CurrentPage() {
  BasicDocFrame* frame = MainFrame();
  return frame ? frame->GetCurrentPage() : nullptr;
}
