// The editor page itself: what a new page holds and shows while its galleries
// load behind the progress dialog, how its gallery toolbar and side panel
// follow the object kind, and its layout at the smallest and the full size.
#include "app/BasicSplashScreen.h"
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStatusBar.h"
#include "widgets/BasicToolBar.h"
#include "widgets/CommandIds.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblFormatToolBar.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/xrc/xmlres.h>

#include <vector>

namespace {

using zdtest::EditorTest;
using zdtest::Picture;
using zdtest::SamePixels;

// Watches every event while a page is built: the progress dialog's state
// whenever it changes, and the splash screen's paints.
class StartUpWatcher : public wxEventFilter {
 public:
  // One record for each change in the progress dialog's value and one for each paint of the splash
  // screen, kept in the order they happen.
  struct Step {
    bool dialogAlive;
    int value;  // the dialog's value; -1 for a paint of the splash screen
    wxString title;
    wxString message;
  };

  // Registered as a global filter for as long as the object lives, so it sees only events inside
  // its scope.
  explicit StartUpWatcher(wxWindow* splash) : m_splash(splash) { wxEvtHandler::AddFilter(this); }
  ~StartUpWatcher() override { wxEvtHandler::RemoveFilter(this); }

  // On every event it scans the top-level windows for a progress dialog that is not being deleted;
  // if there are several, the last one found is used. It records a step only when the value
  // differs from the last one recorded, so repeated events add nothing. Because m_lastValue starts
  // at -1, a first value of 0 is still recorded.
  int FilterEvent(wxEvent& event) override {
    wxProgressDialog* dialog = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* progress = dynamic_cast<wxProgressDialog*>(window))
        if (!progress->IsBeingDeleted()) dialog = progress;
    if (dialog && dialog->GetValue() != m_lastValue) {
      m_lastValue = dialog->GetValue();
      steps.push_back({true, m_lastValue, dialog->GetTitle(), dialog->GetMessage()});
    }
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // Paints of the splash screen or of any direct child of it count. dialogAlive tells whether a
    // progress dialog still stood at that moment.
    if (event.GetEventType() == wxEVT_PAINT && window &&
        (window == m_splash || window->GetParent() == m_splash))
      steps.push_back({dialog != nullptr, -1, wxString(), wxString()});
    // Event_Skip passes every event on unchanged.
    return Event_Skip;
  }

  std::vector<Step> steps;

 private:
  wxWindow* m_splash;
  int m_lastValue = -1;
};

// A page of its own in a frame of its own, built with a splash screen
// standing as at start-up.
class NewPage : public ::testing::Test {
 protected:
  // The splash screen is shown and pumped first, then set as the app's splash screen, as at
  // start-up. The watcher is scoped to the page's construction alone, and its steps are copied out
  // before it unregisters.
  void SetUp() override {
    zdtest::Log().Clear();
    splash = new BasicSplashScreen(Picture("IDR_SPLASHIMG"),
                                   BasicSplashScreen::SplashCentreOnScreen, 0, nullptr, wxID_ANY);
    zdtest::Pump(50);
    wxGetApp().m_splashScreen = splash;
    frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(900, 600));
    {
      StartUpWatcher watcher(splash);
      page = new LblEditorWindow(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize(), 0);
      steps = watcher.steps;
    }
    frame->Show();
    zdtest::Pump(50);
  }
  void TearDown() override {
    // The app's pointer is cleared before the splash screen is destroyed, so it never points at a
    // destroyed window.
    wxGetApp().m_splashScreen = nullptr;
    splash->Destroy();
    frame->Destroy();
    zdtest::Pump(30);
  }

  BasicSplashScreen* splash = nullptr;
  wxFrame* frame = nullptr;
  LblEditorWindow* page = nullptr;
  // What the watcher saw while the page was built.
  std::vector<StartUpWatcher::Step> steps;
};

// The recorded values must go up by exactly one each step, start at 0 or 1 and end at 5: for
// example 0,1,2,3,4,5. Every recorded value must carry the same title and message.
TEST_F(NewPage, LoadsItsGalleriesBehindTheProgressDialogThenRepaintsTheSplashScreen) {
  std::vector<int> values;
  for (const auto& step : steps)
    if (step.value >= 0) {
      values.push_back(step.value);
      EXPECT_EQ(step.title, "Loading Resources Galleries");
      EXPECT_EQ(step.message, "Please wait while loading image galleries...");
    }
  ASSERT_FALSE(values.empty());
  for (size_t i = 1; i < values.size(); ++i) EXPECT_EQ(values[i], values[i - 1] + 1);
  EXPECT_LE(values.front(), 1);
  EXPECT_EQ(values.back(), 5);
  // Closed before the page's construction returns, the splash painted last.
  ASSERT_FALSE(steps.empty());
  // The last step must be a splash paint with no live progress dialog. That means the dialog went
  // away before the paint, and both happened before the constructor returned.
  EXPECT_EQ(steps.back().value, -1);
  EXPECT_FALSE(steps.back().dialogAlive);
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* progress = dynamic_cast<wxProgressDialog*>(window)) {
      EXPECT_TRUE(progress->IsBeingDeleted() || !progress->IsShown());
    }
  }
}

// counts holds the number of images for each theme: the generic gallery has one theme with two
// images, while the disc and case galleries each have an empty first theme and a second theme with
// one image. The bitmaps are flattened across themes in order and compared one by one with the
// expected pictures.
TEST_F(NewPage, HoldsTheThumbnailsOfEveryGallery) {
  struct Expected {
    const LblImageListArray& set;
    std::vector<int> counts;
    wxSize size;
    std::vector<const char*> pictures;
  };
  const Expected sets[] = {
      {page->m_genericGallery, {2}, {48, 48}, {"IDR_GENIMG01", "IDR_GENIMG02"}},
      {page->m_discGallery, {0, 1}, {48, 48}, {"IDR_SML_CD_ARC_IMG01"}},
      {page->m_caseGallery, {0, 1}, {48, 32}, {"IDR_SML_DVDCASE_ARC_IMG01"}},
  };
  for (const Expected& e : sets) {
    ASSERT_EQ(e.set.GetCount(), e.counts.size());
    std::vector<wxBitmap> shown;
    for (size_t theme = 0; theme < e.counts.size(); ++theme) {
      wxImageList* list = e.set[theme];
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->GetSize(), e.size);
      ASSERT_EQ(list->GetImageCount(), e.counts[theme]);
      for (int k = 0; k < list->GetImageCount(); ++k) shown.push_back(list->GetBitmap(k));
    }
    ASSERT_EQ(shown.size(), e.pictures.size());
    for (size_t k = 0; k < shown.size(); ++k)
      EXPECT_TRUE(SamePixels(shown[k], Picture(e.pictures[k]))) << e.pictures[k];
  }
  // Loading the galleries must log no error.
  EXPECT_TRUE(zdtest::Log().Errors().empty());
}

TEST_F(NewPage, StartsWithEmptyListsAFullGalleryToolbarAndTheMosaicViewLatched) {
  EXPECT_EQ(page->m_labelType, -1);
  EXPECT_EQ(page->m_template, -1);
  EXPECT_EQ(page->m_themeSelection, -1);
  EXPECT_EQ(page->m_themePrefixes, nullptr);
  EXPECT_EQ(page->m_currentGallery, nullptr);
  EXPECT_EQ(page->m_backgroundGallery, nullptr);
  EXPECT_TRUE(page->m_themeList->IsShownOnScreen());
  EXPECT_TRUE(page->m_galleryList->IsShownOnScreen());
  EXPECT_EQ(page->m_themeList->GetCount(), 0u);
  EXPECT_EQ(page->m_galleryList->GetItemCount(), 0);
  EXPECT_TRUE(page->m_galleryList->HasFlag(wxLC_ICON));

  BasicToolBar* tools = page->m_galleryToolBar;
  // The 15 tool positions of the gallery toolbar. Null marks a position that is expected to hold
  // no control, and each non-null control must be on screen.
  const std::vector<wxWindow*> row = {nullptr,
                                      page->m_galleryCaption,
                                      nullptr,
                                      page->m_fileButton,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      page->m_listViewButton,
                                      nullptr,
                                      page->m_mosaicViewButton};
  ASSERT_EQ(tools->GetToolsCount(), row.size());
  for (size_t pos = 0; pos < row.size(); ++pos) EXPECT_EQ(tools->GetToolControl(pos), row[pos]);
  for (wxWindow* control : row) {
    if (control) {
      EXPECT_TRUE(control->IsShownOnScreen());
    }
  }

  EXPECT_EQ(page->m_latchedViewButton, page->m_mosaicViewButton);
  BasicBitmapButton* mosaic = page->m_mosaicViewButton;
  // The latched mosaic button shows its plain picture and keeps the UP picture saved. The list
  // button shows the UP picture and keeps the plain one saved.
  EXPECT_TRUE(SamePixels(mosaic->GetBitmapLabel(), Picture("IDR_MOSAICVWBTN")));
  EXPECT_TRUE(SamePixels(mosaic->GetBitmapSelected(), Picture("IDR_MOSAICVWBTNDOWN")));
  ASSERT_NE(mosaic->m_savedBitmap, nullptr);
  EXPECT_TRUE(SamePixels(*mosaic->m_savedBitmap, Picture("IDR_MOSAICVWBTNUP")));
  BasicBitmapButton* list = page->m_listViewButton;
  EXPECT_TRUE(SamePixels(list->GetBitmapLabel(), Picture("IDR_LISTVWBTNUP")));
  ASSERT_NE(list->m_savedBitmap, nullptr);
  EXPECT_TRUE(SamePixels(*list->m_savedBitmap, Picture("IDR_LISTVWBTN")));

  // The format toolbar shows its lone separator; its transparency tools never show.
  EXPECT_EQ(page->m_formatToolBar->GetToolsCount(), 1u);
  EXPECT_EQ(page->m_formatToolBar->GetToolControl(0), nullptr);
  EXPECT_FALSE(page->m_formatToolBar->m_transparencyButton->IsShown());
  EXPECT_FALSE(page->m_formatToolBar->m_transparencyCombo->IsShown());
}

// Before any label exists, clicks on the file, list-view and mosaic-view ids must open no dialog.
// They must also leave the global view mode, the icon style and the latched button as they were.
TEST_F(NewPage, DoesNothingForTheFileAndViewButtonsBeforeTheFirstLabel) {
  const int viewMode = GalleryViewMode;
  for (int id : {kCmdFromFile, kCmdListView, kCmdMosaicView}) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    page->GetEventHandler()->ProcessEvent(click);
  }
  // No file dialog was asked for (an unexpected one fails the test).
  EXPECT_TRUE(zdtest::Dialogs().shown.empty());
  EXPECT_EQ(GalleryViewMode, viewMode);
  EXPECT_TRUE(page->m_galleryList->HasFlag(wxLC_ICON));
  EXPECT_EQ(page->m_latchedViewButton, page->m_mosaicViewButton);
}

// The kinds as the header tool panel hands them to the page.
class KindTools : public EditorTest {};

// Where each gallery tool stands on the toolbar.
std::vector<wxRect> ToolRects(LblEditorWindow* page) {
  // The rectangles come in a fixed order (caption, file, list view, mosaic view), so two calls can
  // be compared element by element.
  std::vector<wxRect> rects;
  for (wxWindow* w :
       {static_cast<wxWindow*>(page->m_galleryCaption), static_cast<wxWindow*>(page->m_fileButton),
        static_cast<wxWindow*>(page->m_listViewButton),
        static_cast<wxWindow*>(page->m_mosaicViewButton)})
    rects.push_back(w->GetRect());
  return rects;
}

// Steps through kinds 6020, 6021, 6019 and 6021 again. 6020 empties the toolbar and hides the
// lists. 6021 brings back all 15 tools at their first places with the lists still hidden. 6019
// shows the lists again with theme 1 selected and one thumbnail.
TEST_F(KindTools, TextEmptiesTheGalleryToolbarImageRestoresItAndBackgroundShowsTheLists) {
  MakeLabel(1);
  LblEditorWindow* page = Editor();
  const std::vector<wxRect> before = ToolRects(page);
  ASSERT_EQ(page->m_galleryToolBar->GetToolsCount(), 15u);

  ChooseKind(6020);
  EXPECT_EQ(page->m_galleryToolBar->GetToolsCount(), 0u);
  for (wxWindow* w :
       {static_cast<wxWindow*>(page->m_galleryCaption), static_cast<wxWindow*>(page->m_fileButton),
        static_cast<wxWindow*>(page->m_listViewButton),
        static_cast<wxWindow*>(page->m_mosaicViewButton)})
    EXPECT_FALSE(w->IsShown());
  EXPECT_FALSE(page->m_themeList->IsShown());
  EXPECT_FALSE(page->m_galleryList->IsShown());
  // The toolbar keeps its height: the side panel does not jump.
  EXPECT_GT(page->m_galleryToolBar->GetSize().y, 30);

  ChooseKind(6021);
  EXPECT_EQ(page->m_galleryToolBar->GetToolsCount(), 15u);
  EXPECT_EQ(ToolRects(page), before);
  EXPECT_TRUE(page->m_fileButton->IsShownOnScreen());
  EXPECT_FALSE(page->m_themeList->IsShown());
  EXPECT_FALSE(page->m_galleryList->IsShown());

  ChooseKind(6019);
  EXPECT_EQ(page->m_galleryToolBar->GetToolsCount(), 15u);
  EXPECT_TRUE(page->m_themeList->IsShownOnScreen());
  EXPECT_TRUE(page->m_galleryList->IsShownOnScreen());
  // Back from the image kind: the theme list is filled again, thumbnails shown.
  EXPECT_EQ(page->m_themeList->GetSelection(), 1);
  EXPECT_EQ(page->m_galleryList->GetItemCount(), 1);
  // The shown gallery is the background gallery itself.
  EXPECT_EQ(page->m_currentGallery, page->m_backgroundGallery);

  ChooseKind(6021);
  EXPECT_EQ(ToolRects(page), before);
  // The globals GalleryToolsKind and GalleryShowKind both end up holding the last kind chosen.
  EXPECT_EQ(GalleryToolsKind, 6021);
  EXPECT_EQ(GalleryShowKind, 6021);
}

// The page's parts stand where they belong at the smallest and the full size.
class Layout : public EditorTest, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    // The frame is put back to the display's full client area before the base teardown, so the
    // next test starts at full size.
    Frame()->SetSize(wxDisplay(Frame()).GetClientArea());
    zdtest::Pump(100);
    EditorTest::TearDown();
  }
};

TEST_P(Layout, SidePanelLeftCanvasTakesTheRestStatusBarAtTheBottom) {
  MakeLabel(4);
  const wxRect area = wxDisplay(Frame()).GetClientArea();
  // false gives an 800 x 600 frame at the area's top-left corner, true gives the whole area.
  Frame()->SetSize(GetParam() ? area : wxRect(area.GetPosition(), wxSize(800, 600)));
  zdtest::Pump(150);
  LblEditorWindow* page = Editor();
  const wxSize client = page->GetClientSize();
  ASSERT_GT(client.y, 300);

  const wxRect side = page->m_sidePanel->GetRect();
  EXPECT_EQ(side.x, 4);
  EXPECT_EQ(side.width, 295);
  const wxRect canvas = Canvas()->GetRect();
  // wxRect::GetRight is x + width - 1, so the side panel spans 4..298 and the canvas starts at
  // 299. The canvas ends 4 pixels short of the client's right edge.
  EXPECT_EQ(canvas.x, side.GetRight() + 1);
  EXPECT_EQ(canvas.GetRight(), client.x - 4 - 1);
  const wxRect format = page->m_formatToolBar->GetRect();
  EXPECT_EQ(format.y, canvas.GetBottom() + 1);
  EXPECT_EQ(format.x, canvas.x);
  EXPECT_EQ(format.width, canvas.width);
  EXPECT_EQ(side.GetBottom(), format.GetBottom());

  const wxRect status = page->m_statusBar->GetRect();
  EXPECT_EQ(status.x, 8);
  EXPECT_EQ(status.width, client.x - 16);
  // The status bar sits 2 pixels below the format toolbar. It is inset 8 pixels on each side
  // (hence client.x - 16) and ends 10 pixels above the bottom.
  EXPECT_EQ(status.y, format.GetBottom() + 1 + 2);
  EXPECT_EQ(status.GetBottom(), client.y - 10 - 1);
  EXPECT_GE(status.height, 18);

  // Inside the side panel: toolbar across the top, the lists under it.
  const wxRect toolbar = page->m_galleryToolBar->GetRect();
  EXPECT_EQ(toolbar, wxRect(0, 0, 295, toolbar.height));
  const wxRect themes = page->m_themeList->GetRect();
  // The theme list is inset 5 pixels inside the side panel: 285 = 295 - 2 * 5, and it has a fixed
  // height of 100.
  EXPECT_EQ(themes, wxRect(5, toolbar.height + 5, 285, 100));
  const wxRect thumbnails = page->m_galleryList->GetRect();
  EXPECT_EQ(thumbnails.x, 5);
  EXPECT_EQ(thumbnails.y, themes.GetBottom() + 1 + 5);
  EXPECT_EQ(thumbnails.width, 285);
  // The thumbnail list starts 5 pixels under the theme list and fills down to 5 pixels above the
  // side panel's bottom.
  EXPECT_EQ(thumbnails.GetBottom(), side.height - 5 - 1);
  EXPECT_TRUE(page->m_mosaicViewButton->GetRect().GetRight() < toolbar.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layout, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& size) {
                           // Names the two instances Smallest and FullScreen after the parameter.
                           return size.param ? "FullScreen" : "Smallest";
                         });

}  // namespace
