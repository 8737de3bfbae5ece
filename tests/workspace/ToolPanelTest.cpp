// The header tool panel in the real program: the latched look of the object
// kind buttons after real clicks and after the Objects menu, the commands it
// passes to the canvas and the print page (also from the menus), the rotation
// box, its layout as the frame is widened and narrowed, and the frame colour
// through the header picture's transparent parts.
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/tqObjeto.h"
#include "objects/tqTexto.h"
#include "printing/LblPrintWindow.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicToolBar.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblToolPanel.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Records the button commands that reach a window, in front of its own
// handlers; consumed ones go no further.
class CommandRecorder : public wxEvtHandler {
 public:
  // Pushed onto the window's handler stack, so it sees button commands before any of the window's
  // handlers. With `consume` set, the event is not skipped and the window never receives it.
  CommandRecorder(wxWindow* window, bool consume) : m_window(window) {
    Bind(wxEVT_BUTTON, [this, consume](wxCommandEvent& event) {
      ids.push_back(event.GetId());
      if (!consume) event.Skip();
    });
    m_window->PushEventHandler(this);
  }
  // Pops this recorder off the window again. Recorders are scoped inside tests, so the window
  // outlives them.
  ~CommandRecorder() override { m_window->RemoveEventHandler(this); }
  CommandRecorder(const CommandRecorder&) = delete;
  CommandRecorder& operator=(const CommandRecorder&) = delete;

  std::vector<int> ids;

 private:
  wxWindow* m_window;
};

// The ids of those that are among wanted, in their order.
std::vector<int> Only(const std::vector<int>& ids, const std::vector<int>& wanted) {
  // Keeps order and duplicates. For example, ids {1, 5, 2, 5} with wanted {5, 2} give {5, 2, 5}.
  std::vector<int> out;
  std::copy_if(ids.begin(), ids.end(), std::back_inserter(out),
               [&](int id) { return std::find(wanted.begin(), wanted.end(), id) != wanted.end(); });
  return out;
}

// The three faces of a kind button.
struct Faces {
  wxBitmap normal, selected, saved;
};

// A button with no saved face yields a default-constructed bitmap in that slot.
Faces FacesOf(const BasicBitmapButton* button) {
  return {button->GetBitmapLabel(), button->GetBitmapSelected(),
          button->m_savedBitmap ? *button->m_savedBitmap : wxBitmap()};
}

void ExpectSameFaces(const Faces& a, const Faces& b) {
  EXPECT_TRUE(zdtest::SamePixels(a.normal, b.normal));
  EXPECT_TRUE(zdtest::SamePixels(a.selected, b.selected));
  EXPECT_TRUE(zdtest::SamePixels(a.saved, b.saved));
}

// Whether the screen shows the embedded picture where the button paints its
// face: every fully opaque pixel of the picture, exactly.
bool ScreenShowsFace(wxWindow* button, const char* name) {
  // The face is taken as centred in the client area. A 40 x 30 client with a 32 x 24 face puts its
  // corner at (4, 3).
  const wxImage face = zdtest::Picture(name).ConvertToImage();
  const wxImage shot = zdtest::ScreenShot(button);
  if (!face.IsOk() || !shot.IsOk()) return false;
  const wxSize client = button->GetClientSize();
  const wxPoint corner((client.x - face.GetWidth()) / 2, (client.y - face.GetHeight()) / 2);
  int compared = 0;
  for (int y = 0; y < face.GetHeight(); ++y)
    for (int x = 0; x < face.GetWidth(); ++x) {
      // Only fully opaque pixels are compared: alpha 255, or not masked out. Partly transparent
      // edges blend with whatever lies behind.
      const bool opaque = face.HasAlpha() ? face.GetAlpha(x, y) == 255 : !face.IsTransparent(x, y);
      if (!opaque) continue;
      const wxColour shown = zdtest::ScreenPixel(shot, button, corner + wxPoint(x, y));
      if (shown != wxColour(face.GetRed(x, y), face.GetGreen(x, y), face.GetBlue(x, y)))
        return false;
      ++compared;
    }
  // A picture with no opaque pixel, or a failed screenshot, never counts as shown.
  return compared > 0;
}

class ToolPanelTest : public zdtest::EditorTest {
 protected:
  // Every test starts with a label made by `MakeLabel(1)`.
  void SetUp() override {
    EditorTest::SetUp();
    MakeLabel(1);
  }
  void TearDown() override {
    // Checked before the base teardown, so errors from the test itself are caught. The message is
    // built only on failure.
    EXPECT_TRUE(zdtest::Log().Errors().empty()) << zdtest::Log().Errors().front();
    EditorTest::TearDown();
  }

  static LblToolPanel* Panel() { return Frame()->GetToolPanel(); }
  static size_t ObjectCount() { return Doc()->m_label.m_objects.size(); }
  // Counts only the objects whose runtime class is `tqTexto`.
  static size_t TextCount() {
    const auto& objects = Doc()->m_label.m_objects;
    return size_t(std::count_if(objects.begin(), objects.end(), [](const tqObjeto* object) {
      return object->IsKindOf(wxCLASSINFO(tqTexto));
    }));
  }

  // A real click in the middle of a window. A press soon after the last
  // release would come as a double click: each press waits long enough.
  void Click(wxWindow* window) {
    // The stopwatch runs from the fixture's construction or the last click. A click 100 ms ago
    // means pumping another 350 ms, and past 450 ms there is no wait.
    const long wait = 450 - m_sinceRelease.Time();
    if (wait > 0) zdtest::Pump(wait);
    zdtest::ClickWindow(m_sim, window);
    zdtest::Pump(60);
    m_sinceRelease.Start();
  }
  // Points at the window's centre, then pumps so its enter and hover handlers run.
  void MoveOver(wxWindow* window) {
    const wxRect rect = window->GetScreenRect();
    m_sim.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
    zdtest::Pump(60);
  }
  // The pointer leaves the kind buttons for the logo.
  void MoveAway() { MoveOver(Panel()->m_logo); }

  // The frame's menu item, chosen as the menu reports it.
  static void ChooseMenu(const wxString& menu, const wxString& item) {
    // The labels are matched as the menu reports them, mnemonics included. A failed `ASSERT`
    // returns from this helper only, so the test goes on.
    const int id = Frame()->GetMenuBar()->FindMenuItem(menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << menu << " / " << item;
    wxCommandEvent chosen(wxEVT_MENU, id);
    chosen.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(chosen);
    zdtest::Pump(30);
  }

  wxUIActionSimulator m_sim;
  wxStopWatch m_sinceRelease;
};

TEST_F(ToolPanelTest, RealClickOnTheImageKindLatchesItsButtonAndReleasesTheBackground) {
  // A real click on the image kind sets the current kind to 6021 and latches its button. The
  // background button returns to its up face.
  Click(Panel()->m_imageKindButton);
  MoveAway();
  EXPECT_EQ(CurrentObjectKind, 6021);
  EXPECT_EQ(Panel()->m_pressedKindButton, Panel()->m_imageKindButton);
  EXPECT_TRUE(zdtest::SamePixels(Panel()->m_imageKindButton->GetBitmapLabel(),
                                 zdtest::Picture("IDR_IMGBTN")));
  EXPECT_TRUE(zdtest::SamePixels(Panel()->m_backgroundKindButton->GetBitmapLabel(),
                                 zdtest::Picture("IDR_BGBTNUP")));
  EXPECT_TRUE(ScreenShowsFace(Panel()->m_imageKindButton, "IDR_IMGBTN"));
  EXPECT_TRUE(ScreenShowsFace(Panel()->m_backgroundKindButton, "IDR_BGBTNUP"));

  // Hovering over the latched button shows its down face, and leaving it brings back the latched
  // face.
  MoveOver(Panel()->m_imageKindButton);
  EXPECT_TRUE(zdtest::SamePixels(Panel()->m_imageKindButton->GetBitmapLabel(),
                                 zdtest::Picture("IDR_IMGBTNDOWN")));
  EXPECT_TRUE(ScreenShowsFace(Panel()->m_imageKindButton, "IDR_IMGBTNDOWN"));
  MoveAway();
  EXPECT_TRUE(ScreenShowsFace(Panel()->m_imageKindButton, "IDR_IMGBTN"));
}

TEST_F(ToolPanelTest, ClickingThePressedKindKeepsTheFacesAndStillUnselects) {
  const struct {
    int kind;
    size_t textsInserted;  // by the second click
  } rows[] = {{6021, 0}, {6019, 0}, {6020, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    // `wxDynamicCast` gives null if the id finds a window of another kind, which the `ASSERT` then
    // reports.
    BasicBitmapButton* button = wxDynamicCast(Panel()->FindWindow(row.kind), BasicBitmapButton);
    ASSERT_NE(button, nullptr);
    Click(button);
    MoveAway();
    ASSERT_EQ(Panel()->m_pressedKindButton, button);
    const Faces before[] = {FacesOf(Panel()->m_backgroundKindButton),
                            FacesOf(Panel()->m_textKindButton),
                            FacesOf(Panel()->m_imageKindButton)};
    tqObjeto* activeBefore = Canvas()->m_activeObject;
    const size_t texts = TextCount();

    // Not consuming, so the canvas still acts on what it receives.
    CommandRecorder canvas(Canvas(), false);
    Click(button);
    MoveAway();
    // The second click on the latched kind sends the canvas exactly one command, 6022, and nothing
    // re-latches or changes any face.
    EXPECT_EQ(canvas.ids, std::vector<int>{6022});
    EXPECT_EQ(Panel()->m_pressedKindButton, button);
    ExpectSameFaces(FacesOf(Panel()->m_backgroundKindButton), before[0]);
    ExpectSameFaces(FacesOf(Panel()->m_textKindButton), before[1]);
    ExpectSameFaces(FacesOf(Panel()->m_imageKindButton), before[2]);
    EXPECT_EQ(TextCount(), texts + row.textsInserted);
    if (activeBefore) {
      EXPECT_FALSE(activeBefore->m_selected);
    }
    // Where no text was inserted, nothing is left active.
    if (row.textsInserted == 0) {
      EXPECT_EQ(Canvas()->m_activeObject, nullptr);
    }
  }
}

TEST_F(ToolPanelTest, ObjectCommandsReachTheCanvasWithNoActiveObject) {
  // The background kind is clicked first so that no object is active.
  Click(Panel()->m_backgroundKindButton);
  ASSERT_EQ(Canvas()->m_activeObject, nullptr);
  CommandRecorder canvas(Canvas(), false);
  std::vector<int> sent;
  // Each command button's click as the button sends it, then one real click.
  for (BasicBitmapButton* button : Panel()->m_commandButtons) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    sent.push_back(button->GetId());
  }
  // One real click on the third command button must add exactly one 6024, so the recorded list
  // equals `sent`.
  Click(Panel()->m_commandButtons[2]);
  sent.push_back(6024);
  EXPECT_EQ(canvas.ids, sent);
  EXPECT_EQ(sent.front(), 6022);
  // The last command button sends 6034, one before the real click's id.
  EXPECT_EQ(sent[sent.size() - 2], 6034);
}

TEST_F(ToolPanelTest, TheRotationBoxOffersThreeTurnsAndTakesNoTypedText) {
  // The box holds three turns marked with a degree sign, and 90° is chosen at the start.
  wxComboBox* box = Panel()->m_rotationCombo;
  ASSERT_EQ(box->GetCount(), 3u);
  EXPECT_EQ(box->GetString(0), wxString(L"90\u00B0"));
  EXPECT_EQ(box->GetString(1), wxString(L"180\u00B0"));
  EXPECT_EQ(box->GetString(2), wxString(L"270\u00B0"));
  EXPECT_EQ(box->GetValue(), wxString(L"90\u00B0"));

  // Simulated typing goes to the focused window, so the focus is asserted first.
  box->SetFocus();
  zdtest::Pump(30);
  ASSERT_EQ(wxWindow::FindFocus(), box);
  m_sim.Text("45");
  zdtest::Pump(60);
  const wxString value = box->GetValue();
  // Typed text cannot leave a value outside the list. The panel's rotation choice reports the same
  // value.
  EXPECT_TRUE(value == box->GetString(0) || value == box->GetString(1) ||
              value == box->GetString(2))
      << value;
  EXPECT_EQ(Panel()->GetRotationChoice(), value);
}

TEST_F(ToolPanelTest, BackgroundGalleryFromTheMenuLeavesTheFacesOfAClick) {
  // Clicking image and then background records the faces a real click leaves, with the background
  // latched.
  Click(Panel()->m_imageKindButton);
  Click(Panel()->m_backgroundKindButton);
  MoveAway();
  const Faces clicked[] = {FacesOf(Panel()->m_backgroundKindButton),
                           FacesOf(Panel()->m_imageKindButton)};
  EXPECT_TRUE(zdtest::SamePixels(clicked[0].normal, zdtest::Picture("IDR_BGBTN")));

  // Latching the image again first makes the menu choice below have to move the latch back.
  Click(Panel()->m_imageKindButton);
  MoveAway();
  ChooseMenu("&Objects", "&Background gallery");
  EXPECT_EQ(CurrentObjectKind, 6019);
  EXPECT_EQ(Panel()->m_pressedKindButton, Panel()->m_backgroundKindButton);
  ExpectSameFaces(FacesOf(Panel()->m_backgroundKindButton), clicked[0]);
  ExpectSameFaces(FacesOf(Panel()->m_imageKindButton), clicked[1]);
  EXPECT_TRUE(ScreenShowsFace(Panel()->m_backgroundKindButton, "IDR_BGBTN"));
  // The pointer over it shows its hover face, as after a click.
  MoveOver(Panel()->m_backgroundKindButton);
  EXPECT_TRUE(ScreenShowsFace(Panel()->m_backgroundKindButton, "IDR_BGBTNDOWN"));
}

TEST_F(ToolPanelTest, InsertTextFromTheMenuInsertsATextEachTime) {
  for (size_t n = 1; n <= 2; ++n) {
    ChooseMenu("&Objects", "&Insert text");
    EXPECT_EQ(TextCount(), n);
    EXPECT_EQ(Panel()->m_pressedKindButton, Panel()->m_textKindButton);
  }
  ASSERT_NE(Canvas()->m_activeObject, nullptr);
  EXPECT_TRUE(Canvas()->m_activeObject->IsKindOf(wxCLASSINFO(tqTexto)));
}

TEST_F(ToolPanelTest, EditAndToolsMenusReachTheCanvasThroughThePanel) {
  ChooseMenu("&Objects", "&Insert text");
  ASSERT_EQ(ObjectCount(), 1u);
  const wxSize size = Canvas()->m_activeObject->m_size;
  {
    // The canvas and panel recorders only listen. The print page's recorder consumes, yet it must
    // see nothing.
    CommandRecorder canvas(Canvas(), false);
    CommandRecorder panel(Panel(), false);
    CommandRecorder print(Frame()->GetPrintPage(), true);
    ChooseMenu("&Edit", "&Copy");
    ChooseMenu("&Edit", "&Paste");
    ChooseMenu("&Tools", "&Bottom");
    // Pasting presses the text kind for the pasted text on its own way.
    const std::vector<int> chosen{6024, 6026, 6028};
    // `Only` filters out the other ids that arrive, such as the text-kind press from pasting. The
    // chosen ids reach the panel and the canvas in menu order.
    EXPECT_EQ(Only(panel.ids, chosen), chosen);
    EXPECT_EQ(Only(canvas.ids, chosen), chosen);
    EXPECT_TRUE(print.ids.empty());
  }
  // Copy and paste leave two texts of the first one's size.
  ASSERT_EQ(ObjectCount(), 2u);
  for (const tqObjeto* object : Doc()->m_label.m_objects) {
    EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(tqTexto)));
    EXPECT_EQ(object->m_size, size);
  }
  // The pasted copy is active and went to the bottom.
  EXPECT_EQ(Doc()->m_label.m_objects.back(), Canvas()->m_activeObject);
}

TEST_F(ToolPanelTest, PrintMenuCommandsReachOnlyThePrintPage) {
  // Both recorders consume, so the commands are only recorded and no handler of either window
  // carries them out.
  ShowMode(6018);
  CommandRecorder print(Frame()->GetPrintPage(), true);
  CommandRecorder canvas(Canvas(), true);
  ChooseMenu("&Print", "Print &Test...");
  ChooseMenu("&Print", "Print Pre&view");
  ChooseMenu("&Print", "&Print Label...");
  EXPECT_EQ(print.ids, (std::vector<int>{6047, 6048, 6049}));
  EXPECT_TRUE(canvas.ids.empty());
}

TEST_F(ToolPanelTest, WideningAndNarrowingKeepTheHeaderInPlace) {
  const wxRect area = wxDisplay(Frame()).GetClientArea();
  for (int mode : {6017, 6018}) {
    ShowMode(mode);
    // Each mode goes from 800 x 600 to the whole client area and back, checking the header after
    // every resize.
    for (const wxSize& size : {wxSize(800, 600), area.GetSize(), wxSize(800, 600)}) {
      SCOPED_TRACE(wxString::Format("mode %d, %d x %d", mode, size.x, size.y).ToStdString());
      Frame()->SetSize(wxRect(area.GetPosition(), size));
      zdtest::Pump(80);
      LblToolPanel* panel = Panel();
      const int width = panel->GetClientSize().x;
      ASSERT_EQ(width, Frame()->GetClientSize().x);
      EXPECT_EQ(panel->GetSize().y, 120);
      EXPECT_EQ(panel->m_labelModeButton->GetPosition(), wxPoint(10, 15));
      // `GetRight() + 1` is the exclusive edge, so the logo ends 10 pixels short of the header's
      // right side.
      EXPECT_EQ(panel->m_logo->GetRect().GetRight() + 1, width - 10);

      BasicToolBar* group = mode == 6017 ? panel->m_editGroup : panel->m_printGroup;
      const wxRect rect = group->GetRect();
      EXPECT_TRUE(group->IsShown());
      EXPECT_FALSE((mode == 6017 ? panel->m_printGroup : panel->m_editGroup)->IsShown());
      if (mode == 6017) {
        // In mode 6017 the group is centred, with equal margins on both sides within one pixel. A
        // width of 800 with a 400-wide group puts it at 200, ending at 599.
        EXPECT_LE(std::abs(rect.x - (width - rect.GetRight() - 1)), 1);
      } else {
        // In mode 6018 the group ends 15 pixels from the right edge.
        EXPECT_EQ(rect.GetRight() + 1, width - 15);
      }
      // The group lies below the mode buttons and inside the header, and
      // every one of its tools inside the group.
      EXPECT_GE(rect.x, 15);
      EXPECT_GE(rect.y, panel->m_editModeButton->GetRect().GetBottom() + 1);
      EXPECT_LE(rect.GetBottom() + 1, 120);
      for (size_t pos = 0; pos < group->GetToolsCount(); ++pos)
        if (wxWindow* tool = group->GetToolControl(pos)) {
          const wxRect toolRect = tool->GetRect();
          EXPECT_TRUE(wxRect(group->GetClientSize()).Contains(toolRect)) << tool->GetId();
        }
      // The header ends above the page the frame currently shows.
      EXPECT_LE(panel->GetScreenRect().GetBottom(),
                Frame()->GetCurrentPage()->GetScreenPosition().y - 1);
    }
  }
  // Leaves the frame filling the client area for later tests.
  Frame()->SetSize(area);
  zdtest::Pump(50);
}

TEST_F(ToolPanelTest, TheHeaderShowsTheFrameColourThroughItsPicture) {
  const struct {
    int mode;
    const char* picture;
  } rows[] = {{6016, "IDR_LABELSUP"}, {6017, "IDR_EDITUP"}, {6018, "IDR_PRINTUP"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.picture);
    ShowMode(row.mode);
    LblToolPanel* panel = Panel();
    const wxImage picture = zdtest::Picture(row.picture).ConvertToImage();
    ASSERT_TRUE(picture.IsOk());
    // A transparent pixel of the picture that no control covers.
    std::vector<wxRect> covered;
    // Every shown child covers its rectangle, so a pixel under any of them would show the child,
    // not the header.
    for (wxWindow* child : panel->GetChildren())
      if (child->IsShown()) covered.push_back(child->GetRect());
    wxPoint clear(-1, -1);
    // Pixels past the panel's width are not on screen, so the search stops there.
    const int width = std::min(picture.GetWidth(), panel->GetClientSize().x);
    // Takes the first transparent, uncovered pixel in row order. Both loops end as soon as one is
    // found.
    for (int y = 0; y < picture.GetHeight() && clear.x < 0; ++y)
      for (int x = 0; x < width && clear.x < 0; ++x) {
        const bool transparent =
            picture.HasAlpha() ? picture.GetAlpha(x, y) == 0 : picture.IsTransparent(x, y);
        if (transparent && std::none_of(covered.begin(), covered.end(),
                                        [&](const wxRect& r) { return r.Contains(x, y); }))
          clear = wxPoint(x, y);
      }
    ASSERT_GE(clear.x, 0) << "the picture has no transparent part";
    // The frame colour shows through the picture's transparent part.
    EXPECT_EQ(zdtest::ScreenPixel(panel, clear), wxColour(241, 241, 241));
  }
}

TEST_F(ToolPanelTest, TheHeaderPictureGivenItselfStaysIntact) {
  LblToolPanel* panel = Panel();
  ASSERT_NE(panel->m_backgroundBitmap, nullptr);
  // `SetBackgroundBitmap` is handed a reference to the very bitmap the panel already holds.
  panel->SetBackgroundBitmap(*panel->m_backgroundBitmap);
  ASSERT_NE(panel->m_backgroundBitmap, nullptr);
  // The panel still holds a bitmap with the pixels of `IDR_EDITUP`, the header picture present
  // after the fixture's `MakeLabel`.
  EXPECT_TRUE(zdtest::SamePixels(*panel->m_backgroundBitmap, zdtest::Picture("IDR_EDITUP")));
}

}  // namespace
