/*
 * Gives each test a fresh temporary folder, writes label files into it, opens them through the
 * frame's menu command, and afterwards closes every document and removes the folder. SetUp makes
 * the folder. OpenLabel writes a file and hands it to OpenFile, which answers the file dialog
 * before sending the command. TearDown clears modified flags so closing asks nothing. Doc and
 * Objects need an open label.
 */
#include "tests/canvas/ProgramFixture.h"

#include "app/LblApp.h"
#include "label/LabelDoc.h"
#include "tests/support/WxTest.h"
#include "workspace/BasicDocFrame.h"

#include <wx/filename.h>
#include <wx/wfstream.h>

namespace zdtest {

void ProgramFixture::SetUp() {
  Dialogs().Clear();
  // The unique temporary file only reserves a name; removing it frees that name for the folder.
  m_dir = wxFileName::CreateTempFileName("zd-program");
  wxRemoveFile(m_dir);
  ASSERT_TRUE(wxFileName::Mkdir(m_dir));
}

void ProgramFixture::TearDown() {
  if (wxDocManager* manager = wxGetApp().m_docManager) {
    for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    manager->CloseDocuments(true);
  }
  wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
  Dialogs().Clear();
}

LblFileContent ProgramFixture::CdLabel(const wxString& name) {
  LblFileContent content;
  content.type = 1;
  content.shapeName = "CDLBL_1";
  content.name = name;
  return content;
}

void ProgramFixture::OpenLabel(const LblFileContent& content) {
  const wxString path = m_dir + "/" + content.name + ".tql";
  {
    // The stream lives in its own block so the file is closed before OpenFile reads it.
    wxFileOutputStream out(path);
    ASSERT_TRUE(WriteLabelFile(out, content));
  }
  ASSERT_NO_FATAL_FAILURE(OpenFile(path));
  ASSERT_EQ(Objects().size(), content.objects.size());
}

void ProgramFixture::OpenFile(const wxString& path) {
  // The answer is set before the command, which asks for a file while it runs.
  Dialogs().AnswerFile(path);
  Menu(6009);
  Pump(50);
  ASSERT_NE(Doc(), nullptr);
  // The file dialog was answered: what a test looks for comes after it.
  Dialogs().shown.clear();
}

void ProgramFixture::Menu(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  Frame()->GetEventHandler()->ProcessEvent(command);
}

BasicDocFrame* ProgramFixture::Frame() { return wxGetApp().m_mainFrame; }

LblEditWindow* ProgramFixture::Canvas() { return Frame()->GetCanvas(); }

LabelDoc* ProgramFixture::Doc() {
  // The result is null when no document is open or the current one is not a LabelDoc.
  return dynamic_cast<LabelDoc*>(wxGetApp().m_docManager->GetCurrentDocument());
}

// This dereferences Doc() unchecked, so a label must be open.
const std::vector<tqObjeto*>& ProgramFixture::Objects() { return Doc()->m_label.m_objects; }

}  // namespace zdtest
