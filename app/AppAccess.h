// The few ways in which the windows of the program reach each other: through
// the application object, which keeps the document manager and the main
// frame. Every accessor may return null (before start-up has built the
// frame, after it is gone, or in a program that runs only part of the
// workspace); callers cope with that.
#pragma once

class BasicDocFrame;
class LblEditWindow;
class LblEditorWindow;
class LblPrintWindow;
class LblToolPanel;
class LblTypeWindow;
class wxDocManager;
class wxString;
class wxWindow;

// What the application object offers the rest of the program.
class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual wxDocManager* GetDocManager() const = 0;
  virtual BasicDocFrame* GetMainFrame() const = 0;
  virtual wxWindow* GetSplashScreen() const = 0;
  virtual wxString GetAppDirectory() const = 0;
};

// The application's services, or null when the running application is not ours.
AppServices* App();

wxDocManager* DocManager();
BasicDocFrame* MainFrame();
LblEditWindow* MainCanvas();
LblToolPanel* ToolPanel();
LblEditorWindow* EditorPage();
LblPrintWindow* PrintPage();
LblTypeWindow* TypePage();
wxWindow* CurrentPage();
