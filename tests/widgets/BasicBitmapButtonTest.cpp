// The skinned button under the real pointer: its faces, its hover swap, its
// clicks and the latching through the saved face.
#include "tests/support/WxTest.h"
#include "tests/widgets/TestPictures.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicPanel.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

using zdtest::MaskedPicture;
using zdtest::SolidPicture;

const wxColour kGround(0, 160, 0);
const wxColour kUp(200, 0, 0);
const wxColour kDown(0, 0, 200);
const wxColour kLatched(230, 230, 0);

class ButtonTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(0, 0), wxSize(400, 300));
    ground = new BasicPanel(frame, wxID_ANY);
    ground->SetBackgroundColour(kGround);
    ground->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      clicks.push_back(event.GetId());
      clickSources.push_back(event.GetEventObject());
    });
    up = MaskedPicture(wxSize(40, 30), kUp, wxRect(0, 0, 10, 30));
    down = SolidPicture(wxSize(40, 30), kDown);
    latched = SolidPicture(wxSize(40, 30), kLatched);
    button = MakeButton(6017, wxPoint(50, 50));
    MovePointer(wxPoint(390, 290));
  }
  void TearDown() override {
    frame->Destroy();
    zdtest::Pump();
  }

  BasicBitmapButton* MakeButton(int id, const wxPoint& pos) {
    auto* b = new BasicBitmapButton(ground, id, up, pos);
    b->SetBitmapSelected(down);
    return b;
  }
  void Show() {
    frame->Show();
    frame->Update();
    zdtest::Pump(100);
  }
  // Moves the real pointer to a client point of the panel.
  void MovePointer(const wxPoint& onGround) {
    sim.MouseMove(ground->ClientToScreen(onGround));
    zdtest::Pump(60);
  }
  void Over(wxWindow* window) { MovePointer(window->GetPosition() + wxPoint(25, 15)); }
  wxColour Face(wxWindow* window, int x = 25, int y = 15) {
    return zdtest::ScreenPixel(window, {x, y});
  }
  static bool Same(const wxBitmap& a, const wxBitmap& b) { return a.IsSameAs(b); }

  wxFrame* frame = nullptr;
  BasicPanel* ground = nullptr;
  BasicBitmapButton* button = nullptr;
  wxBitmap up, down, latched;
  wxUIActionSimulator sim;
  std::vector<int> clicks;
  std::vector<wxObject*> clickSources;
};

TEST_F(ButtonTest, TakesTheSizeOfItsFaceExactly) {
  for (const wxSize size : {wxSize(21, 21), wxSize(124, 21), wxSize(3, 57)}) {
    auto* b = new BasicBitmapButton(ground, wxID_ANY, SolidPicture(size, kUp));
    EXPECT_EQ(b->GetSize(), size);
  }
  auto* blank =
      new BasicBitmapButton(ground, 6055, wxNullBitmap, wxPoint(200, 50), wxSize(150, 150));
  EXPECT_EQ(blank->GetSize(), wxSize(150, 150));
  Show();
  EXPECT_EQ(Face(blank, 75, 75), kGround);  // no face yet: nothing drawn
}

TEST_F(ButtonTest, ShowsTheParentAroundAMaskedFace) {
  Show();
  const wxImage shot = zdtest::ScreenShot(button);
  EXPECT_EQ(zdtest::ScreenPixel(shot, button, {5, 15}), kGround);
  EXPECT_EQ(zdtest::ScreenPixel(shot, button, {25, 15}), kUp);
}

TEST_F(ButtonTest, HoverSwapsTheFacesOncePerCrossing) {
  int paints = 0;
  button->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  Show();
  paints = 0;
  Over(button);
  EXPECT_TRUE(Same(button->GetBitmapLabel(), down));
  EXPECT_TRUE(Same(button->GetBitmapSelected(), up));
  EXPECT_EQ(Face(button), kDown);
  EXPECT_EQ(paints, 1);

  MovePointer(wxPoint(300, 250));
  EXPECT_TRUE(Same(button->GetBitmapLabel(), up));
  EXPECT_TRUE(Same(button->GetBitmapSelected(), down));
  EXPECT_EQ(Face(button), kUp);
  EXPECT_EQ(paints, 2);
}

// A modal dialog that opens on a click takes the pointer: the button is never
// told that it left, yet its hover face must not stay.
TEST_F(ButtonTest, TheHoverFaceGoesWhenThePointerLeftUnnoticed) {
  Show();
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  enter.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(enter);  // the pointer stays far away
  EXPECT_TRUE(Same(button->GetBitmapLabel(), down));
  zdtest::Pump(60);
  EXPECT_TRUE(Same(button->GetBitmapLabel(), up));
  EXPECT_TRUE(Same(button->GetBitmapSelected(), down));
  EXPECT_EQ(Face(button), kUp);
}

TEST_F(ButtonTest, AClickSendsTheButtonEventWithItsId) {
  Show();
  Over(button);
  sim.MouseDown();
  zdtest::Pump(60);
  // Pressed under the pointer: the face the hover swap put aside shows.
  EXPECT_EQ(Face(button), kUp);
  EXPECT_TRUE(button->HasCapture());
  sim.MouseUp();
  ASSERT_TRUE(zdtest::PumpUntil([&] { return !clicks.empty(); }));
  EXPECT_EQ(clicks, std::vector<int>{6017});
  EXPECT_EQ(clickSources.front(), button);
  EXPECT_FALSE(button->HasCapture());
  EXPECT_EQ(Face(button), kDown);
}

TEST_F(ButtonTest, ReleaseOutsideSendsNothing) {
  Show();
  Over(button);
  sim.MouseDown();
  zdtest::Pump(60);
  MovePointer(wxPoint(300, 250));
  EXPECT_EQ(Face(button), kUp);
  sim.MouseUp();
  zdtest::Pump(150);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(button->HasCapture());
  // The pointer is away: the faces are back as the owner set them.
  EXPECT_TRUE(Same(button->GetBitmapLabel(), up));
  EXPECT_TRUE(Same(button->GetBitmapSelected(), down));
}

TEST_F(ButtonTest, DestroyingAPressedButtonReleasesTheMouse) {
  Show();
  Over(button);
  sim.MouseDown();
  zdtest::Pump(60);
  ASSERT_TRUE(button->HasCapture());
  button->Destroy();
  zdtest::Pump(60);
  sim.MouseUp();
  zdtest::Pump(60);
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, SavedBitmapKeepsOnlyTheLastCopy) {
  EXPECT_EQ(button->m_savedBitmap, nullptr);
  button->SetSavedBitmap(latched);
  button->SetSavedBitmap(down);
  ASSERT_NE(button->m_savedBitmap, nullptr);
  EXPECT_TRUE(Same(*button->m_savedBitmap, down));
  button->SetSavedBitmap(*button->m_savedBitmap);  // its own face again
  EXPECT_TRUE(Same(*button->m_savedBitmap, down));
}

// Two kind buttons with the latching faces: the pressed one shows its latched
// face, the other its up face; both have their down face as selected face.
class LatchingTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    pressed = button;
    pressed->SetBitmapLabel(latched);
    pressed->SetSavedBitmap(up);
    other = MakeButton(6021, wxPoint(150, 50));
    other->SetSavedBitmap(latched);
    // The owner's kind handling: release the pressed button (normal face and
    // saved face change places), press the clicked one (selected face and
    // saved face change places).
    ground->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      auto* clicked = static_cast<BasicBitmapButton*>(event.GetEventObject());
      if (clicked == pressed) return;
      const wxBitmap normal = pressed->GetBitmapLabel();
      pressed->SetBitmapLabel(*pressed->m_savedBitmap);
      pressed->SetSavedBitmap(normal);
      pressed->OnSetBitmap();
      const wxBitmap selected = clicked->GetBitmapSelected();
      clicked->SetBitmapSelected(*clicked->m_savedBitmap);
      clicked->SetSavedBitmap(selected);
      clicked->OnSetBitmap();
      pressed = clicked;
      event.Skip();
    });
  }
  BasicBitmapButton* pressed = nullptr;
  BasicBitmapButton* other = nullptr;
};

TEST_F(LatchingTest, AClickLatchesTheButtonUnderThePointer) {
  BasicBitmapButton* first = pressed;
  Show();
  Over(other);
  sim.MouseClick();
  ASSERT_TRUE(zdtest::PumpUntil([&] { return pressed == other; }));
  MovePointer(wxPoint(300, 250));
  EXPECT_EQ(Face(other), kLatched);
  EXPECT_EQ(Face(first), kUp);
  EXPECT_TRUE(Same(*other->m_savedBitmap, up));
  EXPECT_TRUE(Same(*first->m_savedBitmap, latched));

  Over(other);
  EXPECT_EQ(Face(other), kDown);
  Over(first);
  EXPECT_EQ(Face(first), kDown);
}

TEST_F(LatchingTest, TurningTheFacesLatchesAButtonAwayFromThePointer) {
  // The kind handling exchanged the selected and the saved face while the
  // pointer was elsewhere; turning the three faces (normal takes selected,
  // selected takes saved, saved takes the old normal) gives the latched look.
  other->SetBitmapSelected(latched);
  other->SetSavedBitmap(down);
  const wxBitmap normal = other->GetBitmapLabel();
  other->SetBitmapLabel(other->GetBitmapSelected());
  other->SetBitmapSelected(*other->m_savedBitmap);
  other->SetSavedBitmap(normal);
  other->OnSetBitmap();
  Show();
  EXPECT_EQ(Face(other), kLatched);
  Over(other);
  EXPECT_EQ(Face(other), kDown);
  MovePointer(wxPoint(300, 250));
  EXPECT_EQ(Face(other), kLatched);
  EXPECT_TRUE(Same(*other->m_savedBitmap, up));
}

}  // namespace
