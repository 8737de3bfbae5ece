// The main frame as the user drives it: menus enabled by work mode, the mode
// switch, help, about and the exit question.
#include "app/LblApp.h"
#include "tests/support/WxTest.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/menu.h>

namespace {

BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }

// Sends a button event whose id is the mode number straight to the frame's handler, then pumps the
// event loop so the page swap and layout finish before the caller looks.
void SwitchMode(int mode) {
  wxCommandEvent click(wxEVT_BUTTON, mode);
  Frame()->GetEventHandler()->ProcessEvent(click);
  zdtest::Pump(10);
}

// DoMenuUpdates runs the update-UI handlers first, so the enabled states match the current mode;
// an id with no menu item counts as disabled.
bool Enabled(int id) {
  Frame()->DoMenuUpdates();
  wxMenuItem* item = Frame()->GetMenuBar()->FindItem(id);
  return item && item->IsEnabled();
}

class FrameTest : public ::testing::Test {
 protected:
  // Each test starts with no queued dialog answers and no recorded dialogs.
  void SetUp() override { zdtest::Dialogs().Clear(); }
  // Returns to mode 6016 after every test, so the next test starts from the same page whichever
  // mode this one left the frame in.
  void TearDown() override {
    SwitchMode(6016);
    zdtest::Dialogs().Clear();
  }
};

TEST_F(FrameTest, MenusFollowTheWorkMode) {
  struct Row {
    int mode;
    bool edit, objects, tools, print;
  };
  // 6024 copy (Edit), 6011 background from file (Objects), 6027 top (Tools),
  // 6048 preview (Print); File and Help are always there.
  const Row rows[] = {
      {6016, false, false, false, false},
      {6017, true, true, true, false},
      {6018, false, false, false, true},
      {6016, false, false, false, false},
  };
  // The last row goes back to 6016 after the others, checking that leaving a mode turns its menus
  // off again.
  for (const Row& row : rows) {
    SwitchMode(row.mode);
    SCOPED_TRACE(row.mode);
    EXPECT_EQ(CurrentWorkMode, row.mode);
    // The page shown fills the frame below the header.
    const wxSize page = Frame()->GetCurrentPage()->GetSize();
    EXPECT_EQ(page.x, Frame()->GetClientSize().x);
    // Leaves up to 200 pixels of the client height for the header above the page.
    EXPECT_GT(page.y, Frame()->GetClientSize().y - 200);
    EXPECT_EQ(Enabled(6024), row.edit);
    EXPECT_EQ(Enabled(6011), row.objects);
    EXPECT_EQ(Enabled(6027), row.tools);
    EXPECT_EQ(Enabled(6048), row.print);
    // 6009, wxID_EXIT and 6014 are the File and Help items expected in every mode.
    EXPECT_TRUE(Enabled(6009));
    EXPECT_TRUE(Enabled(wxID_EXIT));
    EXPECT_TRUE(Enabled(6014));
  }
}

TEST_F(FrameTest, TheModeAlreadyShownChangesNothing) {
  SwitchMode(6017);
  wxWindow* page = Frame()->GetCurrentPage();
  // Choosing the mode already shown must keep the same page object rather than build or swap one.
  SwitchMode(6017);
  EXPECT_EQ(Frame()->GetCurrentPage(), page);
  EXPECT_EQ(page, reinterpret_cast<wxWindow*>(Frame()->GetEditorPage()));
  EXPECT_TRUE(page->IsShown());
}

TEST_F(FrameTest, HelpWithoutItsFileSaysSoOnce) {
  // An application directory of its own that holds no Help.htm, wherever
  // the test runs from.
  const wxString empty = wxFileName::CreateTempFileName("zd-nohelp");
  // CreateTempFileName makes a file; removing it and making a directory of that name gives a
  // fresh, empty directory.
  wxRemoveFile(empty);
  ASSERT_TRUE(wxFileName::Mkdir(empty));
  const wxString appDirectory = wxGetApp().m_appDirectory;
  wxGetApp().m_appDirectory = empty;
  zdtest::Dialogs().Answer(wxID_OK);
  wxCommandEvent help(wxEVT_MENU, 6013);
  Frame()->GetEventHandler()->ProcessEvent(help);
  // Restores the directory before the assertions, so a failing ASSERT cannot leave the app
  // pointing at a removed folder.
  wxGetApp().m_appDirectory = appDirectory;
  wxFileName::Rmdir(empty);
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 1u);
  EXPECT_EQ(zdtest::Dialogs().shown[0].title, "Error: File not found");
  EXPECT_EQ(zdtest::Dialogs().shown[0].message,
            "Help file [Help.htm] not found in the application directory");
}

TEST_F(FrameTest, AboutNamesTheRelease) {
  zdtest::Dialogs().Answer(wxID_OK);
  wxCommandEvent about(wxEVT_MENU, 6014);
  Frame()->GetEventHandler()->ProcessEvent(about);
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 1u);
  EXPECT_EQ(zdtest::Dialogs().shown[0].title, "About Zandoria");
  EXPECT_EQ(zdtest::Dialogs().shown[0].message, "Zandoria V2.0 Release 1");
}

TEST_F(FrameTest, AnsweringNoToTheExitQuestionKeepsTheProgramRunning) {
  zdtest::Dialogs().Answer(wxID_NO);
  wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
  Frame()->GetEventHandler()->ProcessEvent(exit);
  ASSERT_EQ(zdtest::Dialogs().shown.size(), 1u);
  EXPECT_EQ(zdtest::Dialogs().shown[0].title, "Exit confirmation");
  EXPECT_EQ(zdtest::Dialogs().shown[0].message, "Do you really want to quit the program?");
  // Lets any deferred close run first, so a late close still fails the checks below.
  zdtest::Pump(20);
  EXPECT_TRUE(Frame()->IsShown());
  EXPECT_FALSE(Frame()->IsBeingDeleted());
}

}  // namespace
