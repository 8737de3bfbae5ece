// Start-up of the real program: the document machinery, the frame as the user
// first sees it, and the key releases the application passes on.
#include "app/LblApp.h"
#include "tests/support/WxTest.h"
#include "workspace/BasicDocFrame.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/filesys.h>
#include <wx/utils.h>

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
