// The application object: start-up, the objects every window reaches, and the
// last station for Delete and Escape key releases that no window took.
#pragma once

#include "app/AppAccess.h"
#include "app/BasicSplashScreen.h"

#include <wx/app.h>
#include <wx/string.h>
#include <wx/weakref.h>

class BasicDocFrame;
class wxDocManager;

class LblApp : public wxApp, public AppServices {
 public:
  LblApp();
  ~LblApp() override;

  // Before GTK starts: the user's locale for GTK's own dialogs.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;

  wxString GetAppDirectory() const override { return m_appDirectory; }
  wxDocManager* GetDocManager() const override { return m_docManager; }
  BasicDocFrame* GetMainFrame() const override { return m_mainFrame; }
  wxWindow* GetSplashScreen() const override;

  wxDocManager* m_docManager = nullptr;
  BasicDocFrame* m_mainFrame = nullptr;
  // Weak: the user may close the splash screen with a click before start-up
  // destroys it.
  wxWeakRef<BasicSplashScreen> m_splashScreen;
  wxString m_appDirectory;

 private:
  void OnKeyUp(wxKeyEvent& event);

  wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(LblApp);

// What the program sets before the toolkit starts, while it has one thread:
// the heap's habits for pictures and GTK without GL. The font map starts on a
// thread of its own once the toolkit has started (LblApp::Initialize).
// Whatever starts the program (its main, a benchmark's job) starts it this
// way.
void StartBeforeTheToolkit();
