// Start-up of the real program: the document machinery, the frame as the user
// first sees it, and the key releases the application passes on.
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicStatusBar.h"
#include "widgets/BasicToolBar.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblFormatToolBar.h"
#include "workspace/LblToolPanel.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/filesys.h>
#include <wx/utils.h>

#include <vector>

TEST(Startup, LeavesOneLabelTemplateAndAtMostTwoDocuments) {
  wxDocManager* manager = wxGetApp().m_docManager;
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->GetTemplates().GetCount(), 1u);
  auto* docTemplate = static_cast<wxDocTemplate*>(manager->GetTemplates().GetFirst()->GetData());
  EXPECT_EQ(docTemplate->GetDescription(), "Labels");
  EXPECT_EQ(docTemplate->GetFileFilter(), "*.tql");
  EXPECT_EQ(docTemplate->GetDefaultExtension(), "tql");
  EXPECT_EQ(docTemplate->GetDirectory(), "");
  EXPECT_EQ(docTemplate->GetDocumentName(), "Label Doc");
  EXPECT_EQ(docTemplate->GetViewName(), "Label View");
  EXPECT_STREQ(docTemplate->GetDocClassInfo()->GetClassName(), L"LabelDoc");
  EXPECT_STREQ(docTemplate->GetViewClassInfo()->GetClassName(), L"LabelView");
  EXPECT_EQ(manager->GetMaxDocsOpen(), 2);
  EXPECT_EQ(manager->GetDocuments().GetCount(), 0u);
}

TEST(Startup, ShowsTheFrameWithoutErrorsAndWithoutTheSplash) {
  EXPECT_TRUE(zdtest::Log().Errors().empty()) << zdtest::Log().Errors().front();
  BasicDocFrame* frame = wxGetApp().m_mainFrame;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetTitle(), "Zandoria V2.0");
  EXPECT_EQ(frame->GetBackgroundColour(), wxColour(241, 241, 241));
  EXPECT_TRUE(frame->GetIcon().IsOk());
  EXPECT_NE(frame->GetMenuBar(), nullptr);
  EXPECT_EQ(wxGetApp().m_splashScreen.get(), nullptr);
  EXPECT_EQ(CurrentWorkMode, 6016);
  EXPECT_EQ(frame->GetCurrentPage(), reinterpret_cast<wxWindow*>(frame->GetTypePage()));
  // The frame covers the screen's work area, caption and menu bar kept.
  const wxSize screen = wxGetDisplaySize();
  EXPECT_GE(frame->GetSize().x, screen.x - 8);
  EXPECT_GE(frame->GetSize().y, screen.y - 64);
}

TEST(Startup, RemembersTheWorkingDirectoryAndRemovesTheProbeFile) {
  EXPECT_EQ(wxGetApp().GetAppDirectory(), wxGetCwd());
  wxFileSystem fs;
  wxFSFile* probe = fs.OpenFile("memory:XRC_resource/dummy_file");
  EXPECT_EQ(probe, nullptr);
  delete probe;
}

// Once the frame has painted, idle time prepares what a first open shows,
// without showing it: the hidden editor page gets its backgrounds and the
// hidden editing tools their rotation box, while the label-type page stays.
TEST(Startup, PreparesTheHiddenEditingPartsWhileItIdles) {
  BasicDocFrame* frame = wxGetApp().m_mainFrame;
  ASSERT_NE(frame, nullptr);
  LblEditorWindow* editor = frame->GetEditorPage();
  LblToolPanel* tools = frame->GetToolPanel();
  ASSERT_TRUE(
      zdtest::PumpUntil([&] { return editor->m_backgroundBitmap && tools->m_rotationCombo; }, 5000))
      << "the editing parts wait for their first show";
  EXPECT_TRUE(zdtest::SamePixels(*editor->m_backgroundBitmap, zdtest::Picture("IDR_EDITDOWN")));
  EXPECT_FALSE(editor->IsShown());
  EXPECT_FALSE(tools->m_editGroup->IsShown());
  EXPECT_EQ(CurrentWorkMode, 6016);
  EXPECT_EQ(frame->GetCurrentPage(), reinterpret_cast<wxWindow*>(frame->GetTypePage()));
}

// The hidden work pages decode their backgrounds only when they first show
// (or ahead of it while the program idles); then every one of them is there.
TEST(Startup, GivesTheWorkPagesTheirBackgroundsWhenTheyShow) {
  BasicDocFrame* frame = wxGetApp().m_mainFrame;
  ASSERT_NE(frame, nullptr);
  LblEditorWindow* editor = frame->GetEditorPage();
  LblPrintWindow* print = frame->GetPrintPage();
  const auto background = [](const auto* window) { return window->m_backgroundBitmap; };
  struct Expected {
    const wxBitmap* shown;
    const char* picture;
  };
  const auto pictures = [&](int mode) {
    if (mode == 6017)
      return std::vector<Expected>{{background(editor), "IDR_EDITDOWN"},
                                   {background(editor->GetCanvas()), "IDR_LBLEDITWINDOW"},
                                   {background(editor->m_formatToolBar), "IDR_BOTTOMTB"},
                                   {background(editor->m_galleryToolBar), "IDR_TOPTB"},
                                   {background(editor->m_statusBar), "IDR_STATUSBAR"}};
    return std::vector<Expected>{{background(print), "IDR_PRINTDOWN"},
                                 {background(print->CalibrationPanel()), "IDR_CALPANEL"},
                                 {background(print->PagePanel()), "IDR_PAGPANEL"},
                                 {background(print->GetSheetPreview()), "IDR_PRNTVWWINDOW"}};
  };
  for (const int mode : {6017, 6018}) {
    wxCommandEvent click(wxEVT_BUTTON, mode);
    frame->GetEventHandler()->ProcessEvent(click);
    zdtest::Pump(50);
    for (const Expected& e : pictures(mode)) {
      ASSERT_NE(e.shown, nullptr) << e.picture;
      EXPECT_TRUE(zdtest::SamePixels(*e.shown, zdtest::Picture(e.picture))) << e.picture;
    }
    if (mode == 6017) {
      // The combo boxes made on the way: the rotation box among the editing
      // tools, the transparency box made but never shown.
      wxComboBox* rotation = frame->GetToolPanel()->m_rotationCombo;
      ASSERT_NE(rotation, nullptr);
      EXPECT_TRUE(rotation->IsShownOnScreen());
      EXPECT_TRUE(
          wxRect(frame->GetToolPanel()->m_editGroup->GetClientSize()).Contains(rotation->GetRect()))
          << "the box lies outside its tool group";
      ASSERT_NE(editor->m_formatToolBar->m_transparencyCombo, nullptr);
      EXPECT_FALSE(editor->m_formatToolBar->m_transparencyCombo->IsShown());
    }
  }
  wxCommandEvent back(wxEVT_BUTTON, 6016);
  frame->GetEventHandler()->ProcessEvent(back);
  zdtest::Pump(30);
  EXPECT_EQ(CurrentWorkMode, 6016);
}
