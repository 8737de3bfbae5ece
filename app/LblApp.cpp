#include "app/LblApp.h"

#include "app/BasicSplashScreen.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "platform/AppIcon.h"
#include "platform/FontStart.h"
#include "platform/GifImageHandler.h"
#include "platform/PictureHeap.h"
#include "platform/ToolkitStart.h"
#include "platform/UserLocale.h"
#include "resources/ResourceSets.h"
#include "resources/SkinPictures.h"
#include "workspace/BasicDocFrame.h"

#include <wx/display.h>
#include <wx/docview.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(LblApp, wxApp)
  EVT_KEY_UP(LblApp::OnKeyUp)
wxEND_EVENT_TABLE()

void StartBeforeTheToolkit() {
  KeepPictureBlocksInTheHeap();
  StartToolkitWithoutGl();
}

LblApp::LblApp() = default;
LblApp::~LblApp() = default;

wxWindow* LblApp::GetSplashScreen() const { return m_splashScreen.get(); }

bool LblApp::Initialize(int& argc, wxChar** argv) {
  FollowTheUsersLocale();
  if (!wxApp::Initialize(argc, argv)) return false;
  // The toolkit has made its changes to the environment as it started: the
  // font map's thread, which reads it, starts now, beside the rest of the
  // start-up.
  StartFontSetup();
  return true;
}

bool LblApp::OnInit() {
  m_docManager = new wxDocManager(0, true);
  new wxDocTemplate(m_docManager, "Labels", "*.tql", "", "tql", "Label Doc", "Label View",
                    CLASSINFO(LabelDoc), CLASSINFO(LabelView), wxTEMPLATE_VISIBLE);
  // One label is shown; the second place holds a label while it is being
  // created or read.
  m_docManager->SetMaxDocsOpen(2);

  wxInitAllImageHandlers();
  GifImageHandler::Install();
  wxXmlResource::Get()->InitAllHandlers();
  wxFileSystem::AddHandler(new wxZipFSHandler);

  InitAllResourceSets();

  m_appDirectory = wxGetCwd();

  wxBeginBusyCursor(wxHOURGLASS_CURSOR);
  const wxBitmap splash = SkinPicture("IDR_SPLASHIMG", 1.0);
  m_splashScreen = new BasicSplashScreen(splash, BasicSplashScreen::SplashCentreOnScreen, 0,
                                         nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED);
  const wxIconBundle icons = LoadAppIcons();
  m_splashScreen->SetIcons(icons);

  m_mainFrame = new BasicDocFrame(m_docManager, nullptr, wxID_ANY, "Zandoria V2.0",
                                  wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
  m_mainFrame->SetIcons(icons);
  m_mainFrame->SetBackgroundColour(wxColour(241, 241, 241));
  SetTopWindow(m_mainFrame);

  if (m_splashScreen) m_splashScreen->Destroy();
  m_splashScreen = nullptr;
  wxEndBusyCursor();

  // Full screen on GTK would drop the caption and the border; a frame that
  // covers the work area keeps both, with its menu bar. The explicit size
  // stands in for the maximise that a session without window manager ignores.
  const wxRect area = wxDisplay(m_mainFrame).GetClientArea();
  m_mainFrame->SetSize(area);
  m_mainFrame->Maximize(true);
  m_mainFrame->Show(true);
  return true;
}

int LblApp::OnExit() {
  delete m_docManager;
  m_docManager = nullptr;
  m_mainFrame = nullptr;
  return wxApp::OnExit();
}

void LblApp::OnKeyUp(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (code != WXK_DELETE && code != WXK_ESCAPE) return;
  if (LblEditWindow* canvas = MainCanvas()) {
    wxKeyEvent copy(event);
    canvas->GetEventHandler()->ProcessEvent(copy);
  }
}
