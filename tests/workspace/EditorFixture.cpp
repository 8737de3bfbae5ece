/*
 * Drives the real application's main frame for the editor tests. Each test starts and ends with no
 * document open and the same mode shown. Labels are made by clicking a type button while a
 * template dialog driver answers the dialog that opens. Picture and text files go into a folder
 * named by process id, and teardown deletes that folder.
 */
#include "tests/workspace/EditorFixture.h"

#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/NewLabelDriver.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblToolPanel.h"
#include "workspace/LblTypeWindow.h"

#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstring>

namespace zdtest {

void EditorTest::SetUp() {
  CloseAll();
  ShowMode(6016);
  Dialogs().Clear();
  Log().Clear();
}

void EditorTest::TearDown() {
  CloseAll();
  ShowMode(6016);
  Dialogs().Clear();
  wxSetWorkingDirectory(wxGetApp().GetAppDirectory());
  if (wxDirExists(Folder())) wxFileName::Rmdir(Folder(), wxPATH_RMDIR_RECURSIVE);
}

BasicDocFrame* EditorTest::Frame() { return wxGetApp().m_mainFrame; }
LblEditorWindow* EditorTest::Editor() { return Frame()->GetEditorPage(); }
LblEditWindow* EditorTest::Canvas() { return Frame()->GetCanvas(); }

// Null when no document is current or when the current one is not a LabelDoc.
LabelDoc* EditorTest::Doc() {
  return wxDynamicCast(wxGetApp().m_docManager->GetCurrentDocument(), LabelDoc);
}

void EditorTest::CloseAll() {
  wxDocManager* manager = wxGetApp().m_docManager;
  // Each document is marked unmodified first, so closing it asks nothing about saving.
  for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
  manager->CloseDocuments(true);
  Pump(20);
}

void EditorTest::ShowMode(int mode) {
  wxCommandEvent click(wxEVT_BUTTON, mode);
  Frame()->GetEventHandler()->ProcessEvent(click);
  Pump(30);
}

void EditorTest::MakeLabel(int type, int templateIndex) {
  ShowMode(6016);
  // The driver has to exist before the click, so that it can answer the dialog the click opens by
  // choosing templateIndex and pressing OK; type 1 sends id 6072.
  TemplateDialogDriver driver(templateIndex, TemplateDialogDriver::Ending::OkClick);
  wxCommandEvent click(wxEVT_BUTTON, 6071 + type);
  Frame()->GetTypePage()->GetEventHandler()->ProcessEvent(click);
  // A failed ASSERT here returns only from this helper, and the calling test carries on.
  ASSERT_EQ(driver.templateDialogs, 1);
  ASSERT_NE(Doc(), nullptr);
  ASSERT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(Editor()));
  Pump(50);
}

void EditorTest::ChooseKind(int kind) {
  Frame()->GetToolPanel()->ClickKindButton(kind);
  Pump(20);
}

wxString EditorTest::Folder() {
  // The process id keeps test runs that go on at the same time out of each other's folders.
  return wxFileName::GetTempDir() + wxString::Format("/zd-editor-%lu", wxGetProcessId());
}

wxString EditorTest::WritePicture(const wxString& name, const wxSize& size) {
  wxImage image(size);
  image.SetRGB(wxRect(size), 200, 40, 40);
  // The top-left quarter gets a second colour: for a 10 x 8 picture that is pixels 0..4 across and
  // 0..3 down.
  image.SetRGB(wxRect(0, 0, size.x / 2, size.y / 2), 20, 90, 200);
  wxFileName::Mkdir(Folder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  const wxString path = Folder() + "/" + name;
  image.SaveFile(path);
  return path;
}

wxString EditorTest::WriteText(const wxString& name, const char* text) {
  wxFileName::Mkdir(Folder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  const wxString path = Folder() + "/" + name;
  wxFFile file(path, "wb");
  // Written in binary mode with exactly strlen bytes: no terminating null and no newline
  // conversion.
  file.Write(text, std::strlen(text));
  return path;
}

}  // namespace zdtest
