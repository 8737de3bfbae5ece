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
#include "resources/StartupPictures.h"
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

std::vector<std::string> StartupPictureNames() {
  // The splash screen; the label-type page; the editor page's format and
  // gallery tools and thumbnails; the print page; the tool panel.
  return {
      "IDR_SPLASHIMG",
      "IDR_LABELSDOWN",
      "IDR_CDLBLBTNUP",
      "IDR_CDLBLBTNDOWN",
      "IDR_MINICDLBLBTNUP",
      "IDR_MINICDLBLBTNDOWN",
      "IDR_BCCDLBLBTNUP",
      "IDR_BCCDLBLBTNDOWN",
      "IDR_CDCASELBLBTNUP",
      "IDR_CDCASELBLBTNDOWN",
      "IDR_DVDCASELBLBTNUP",
      "IDR_DVDCASELBLBTNDOWN",
      "IDR_CDSIDELBLBTNUP",
      "IDR_CDSIDELBLBTNDOWN",
      "IDR_FMTBTNUP",
      "IDR_FMTBTNDOWN",
      "IDR_LALGNBTNUP",
      "IDR_LALGNBTNDOWN",
      "IDR_CALGNBTNUP",
      "IDR_CALGNBTNDOWN",
      "IDR_RALGNBTNUP",
      "IDR_RALGNBTNDOWN",
      "IDR_HTXTBTNUP",
      "IDR_HTXTBTNDOWN",
      "IDR_VTXT1BTNUP",
      "IDR_VTXT1BTNDOWN",
      "IDR_VTXT2BTNUP",
      "IDR_VTXT2BTNDOWN",
      "IDR_ALPHABTNUP",
      "IDR_ALPHABTNDOWN",
      "IDR_GALLERYBTN",
      "IDR_FILEBTNUP",
      "IDR_FILEBTNDOWN",
      "IDR_LISTVWBTNUP",
      "IDR_LISTVWBTNDOWN",
      "IDR_LISTVWBTN",
      "IDR_MOSAICVWBTN",
      "IDR_MOSAICVWBTNDOWN",
      "IDR_MOSAICVWBTNUP",
      "IDR_GENIMG01",
      "IDR_GENIMG02",
      "IDR_SML_CD_ARC_IMG01",
      "IDR_SML_DVDCASE_ARC_IMG01",
      "IDR_CHECKEDBTN",
      "IDR_UNCHECKEDBTN",
      "IDR_CALBTN",
      "IDR_UCALBTNUP",
      "IDR_UCALBTNDOWN",
      "IDR_LCALBTNUP",
      "IDR_LCALBTNDOWN",
      "IDR_RCALBTNUP",
      "IDR_RCALBTNDOWN",
      "IDR_DCALBTNUP",
      "IDR_DCALBTNDOWN",
      "IDR_CCALBTNUP",
      "IDR_CCALBTNDOWN",
      "IDR_LBLBTNUP",
      "IDR_LBLBTNDOWN",
      "IDR_EDTBTNUP",
      "IDR_EDTBTNDOWN",
      "IDR_PRNTBTNUP",
      "IDR_PRNTBTNDOWN",
      "IDR_BGBTN",
      "IDR_BGBTNDOWN",
      "IDR_BGBTNUP",
      "IDR_IMGBTNUP",
      "IDR_IMGBTNDOWN",
      "IDR_IMGBTN",
      "IDR_TXTBTNUP",
      "IDR_TXTBTNDOWN",
      "IDR_TXTBTN",
      "IDR_CURSORBTNUP",
      "IDR_CURSORBTNDOWN",
      "IDR_DELETEBTNUP",
      "IDR_DELETEBTNDOWN",
      "IDR_COPYBTNUP",
      "IDR_COPYBTNDOWN",
      "IDR_CUTBTNUP",
      "IDR_CUTBTNDOWN",
      "IDR_PASTEBTNUP",
      "IDR_PASTEBTNDOWN",
      "IDR_TOPBTNUP",
      "IDR_TOPBTNDOWN",
      "IDR_BOTTOMBTNUP",
      "IDR_BOTTOMBTNDOWN",
      "IDR_FWDBTNUP",
      "IDR_FWDBTNDOWN",
      "IDR_BWDBTNUP",
      "IDR_BWDBTNDOWN",
      "IDR_VFLIPBTNUP",
      "IDR_VFLIPBTNDOWN",
      "IDR_HFLIPBTNUP",
      "IDR_HFLIPBTNDOWN",
      "IDR_LTURNBTNUP",
      "IDR_LTURNBTNDOWN",
      "IDR_RTURNBTNUP",
      "IDR_RTURNBTNDOWN",
      "IDR_PRINTTESTBTNUP",
      "IDR_PRINTTESTBTNDOWN",
      "IDR_PREVIEWBTNUP",
      "IDR_PREVIEWBTNDOWN",
      "IDR_PRINTBTNUP",
      "IDR_PRINTBTNDOWN",
      "IDR_LOGOIMG",
      "IDR_LABELSUP",
  };
}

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
  // threads that read it start now, beside the rest of the start-up.
  StartFontSetup();
  StartDecodingPictures(StartupPictureNames());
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
  StopDecodingPictures();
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
