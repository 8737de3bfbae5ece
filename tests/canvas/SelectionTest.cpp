// Selection, dragging and stacking on the label canvas, with the real mouse
// and keyboard of the X server and the real screen.
#include "label/LabelDoc.h"
#include "objects/ObjectZones.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "tests/canvas/CanvasFixture.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

namespace zdtest {
namespace {

// Pure red, green and blue fill the test images, so a single screen pixel tells which object shows
// there; Stacking maps the colours back to objects with ColourOf.
const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// Drives the canvas with the real pointer through wxUIActionSimulator, so every event goes through
// the X server and the toolkit's own dispatch; m_held and m_sinceRelease carry the button state
// and the double-click timing from one helper call to the next.
class Selection : public CanvasFixture {
 protected:
  void TearDown() override {
    // A case that failed with the button held must not hold it for the next.
    if (m_held) Release();
    CanvasFixture::TearDown();
  }
  // Points are in canvas coordinates and ToScreen maps them for the simulator; the 30 ms pump lets
  // the motion event reach the canvas before the caller checks zones or cursors.
  void MoveTo(const wxPoint& canvasPoint) {
    m_sim.MouseMove(ToScreen(canvasPoint));
    Pump(30);
  }
  // A second press within the toolkit's double-click time (400 ms) comes as
  // a double click, not as a press: every press waits that long.
  void Press() {
    // Worked: a release 120 ms ago gives a wait of 330 ms, and a release 600 ms ago gives a
    // negative wait and no pump. The 50 ms above 400 keeps timer jitter from turning the press
    // into a double click. The stopwatch starts when the fixture is built, so the first press of a
    // case waits only while the fixture is younger than 450 ms.
    const long wait = 450 - m_sinceRelease.Time();
    if (wait > 0) Pump(wait);
    QuickPress();
  }
  // A press that does not wait: within the double-click time of the last
  // release, it comes as a double click.
  void QuickPress() {
    m_sim.MouseDown();
    m_held = true;
    Pump(30);
  }
  void Release() {
    m_sim.MouseUp();
    m_held = false;
    Pump(50);
    // Restarted only after the up event has been pumped, so Press measures the double-click window
    // from the release the toolkit actually saw.
    m_sinceRelease.Start();
  }
  void Click(const wxPoint& canvasPoint) {
    MoveTo(canvasPoint);
    Press();
    Release();
  }
  // Presses at from, moves in steps to to, and (unless hold) releases there.
  void Drag(const wxPoint& from, const wxPoint& to, bool hold = false) {
    MoveTo(from);
    Press();
    // Four equal steps with integer division: from (150,140) to (190,170) the pointer visits
    // (160,147), (170,155), (180,162) and (190,170), so the last step always lands exactly on to.
    for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * i / 4);
    if (!hold) Release();
  }
  // Sends the key-up straight to the canvas's handler with a chosen event object, skipping
  // keyboard focus, so a test can say which control the key came from.
  void KeyUp(int code, wxObject* source) {
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = code;
    up.SetEventObject(source);
    m_canvas->GetEventHandler()->ProcessEvent(up);
  }
  // Delivers a button command with the given id to the canvas's own handler, as a menu or toolbar
  // would raise it.
  void Command(int id) {
    wxCommandEvent command(wxEVT_BUTTON, id);
    command.SetEventObject(m_canvas);
    m_canvas->GetEventHandler()->ProcessEvent(command);
  }

  wxUIActionSimulator m_sim;
  wxStopWatch m_sinceRelease;
  bool m_held = false;
};

// The drag moves (40,30) from a point inside the unselected image. This first press only selects,
// so the rectangle stays put, the press state is cleared on release and the document stays
// unmodified.
TEST_F(Selection, TheFirstPressSelectsWithoutMoving) {
  tqImagen* image = AddImage(wxRect(100, 100, 100, 80), kRed);
  Show();
  Drag(wxPoint(150, 140), wxPoint(190, 170));
  EXPECT_EQ(image->GetRect(), wxRect(100, 100, 100, 80));
  EXPECT_TRUE(image->m_selected);
  EXPECT_EQ(m_canvas->m_activeObject, image);
  EXPECT_FALSE(m_canvas->m_pressed);
  EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(Selection, ADragMovesByTheMousesDistanceAndLeavesNoBand) {
  tqImagen* image = AddImage(wxRect(100, 100, 100, 80), kRed);
  Show();
  Click(wxPoint(150, 140));
  ASSERT_TRUE(image->m_selected);
  MoveTo(wxPoint(151, 140));  // the hover takes the body zone
  EXPECT_EQ(image->m_zone, kZoneBody);
  EXPECT_EQ(image->GetCursorKind(), wxCURSOR_SIZING);
  const wxPoint below(150, 204);  // clear of the object before and after
  const wxColour before = ScreenAt(below);

  // A held drag of (37,23): the pending position becomes (100+37, 100+23) = (137,123), while
  // GetRect keeps the old place until the release.
  Drag(wxPoint(151, 140), wxPoint(188, 163), true);
  EXPECT_TRUE(m_canvas->m_dragging);
  EXPECT_EQ(image->GetRect(), wxRect(100, 100, 100, 80)) << "moves only at the release";
  EXPECT_EQ(wxRect(image->m_pos, image->m_size), wxRect(137, 123, 100, 80));
  // The band: black around the pending rectangle's outline, white inside it.
  const wxImage during = CanvasShot();
  // The band's bottom strip lies just below the pending bottom edge 123+80 = 203, so (150,204) is
  // black. (150,122) is one pixel above the pending top edge and (150,124) one pixel inside it.
  EXPECT_EQ(ScreenAt(during, below), *wxBLACK);
  EXPECT_EQ(ScreenAt(during, wxPoint(150, 122)), *wxBLACK);
  EXPECT_EQ(ScreenAt(during, wxPoint(150, 124)), *wxWHITE);

  Release();
  EXPECT_EQ(image->GetRect(), wxRect(137, 123, 100, 80));
  EXPECT_FALSE(m_canvas->m_dragging);
  EXPECT_FALSE(m_canvas->m_pressed);
  EXPECT_TRUE(m_doc->IsModified());
  const wxImage after = CanvasShot();
  // After the release the pixels the band covered must be repainted to what they were before the
  // drag.
  EXPECT_EQ(ScreenAt(after, below), before);
  // (120,110) lies only in the old rectangle; (200,190) lies in the new one, which spans 137..236
  // by 123..202.
  EXPECT_EQ(ScreenAt(after, wxPoint(120, 110)), *wxWHITE) << "the old place shows the label";
  EXPECT_EQ(ScreenAt(after, wxPoint(200, 190)), kRed);
}

TEST_F(Selection, AResizeByTheBottomRightHandle) {
  tqImagen* image = AddImage(wxRect(100, 100, 100, 80), kRed);
  Show();
  Click(wxPoint(150, 140));
  // (197,177) is three pixels inside the bottom-right corner (200,180), so the hover takes the
  // handle zone, not the body.
  MoveTo(wxPoint(197, 177));
  EXPECT_EQ(image->m_zone, kZoneBottomRight);
  EXPECT_EQ(image->GetCursorKind(), wxCURSOR_SIZENWSE);
  // The pointer ends at (257,207), so the width becomes 257-100 = 157 and the height 207-100 =
  // 107. Adding the mouse's travel of 60 by 30 to the old size would give 160 by 110 instead.
  Drag(wxPoint(197, 177), wxPoint(257, 207));
  // The right and bottom edges land under the pointer.
  EXPECT_EQ(image->GetRect(), wxRect(100, 100, 157, 107));
  EXPECT_EQ(ScreenAt(wxPoint(250, 200)), kRed);
}

TEST_F(Selection, APressRightAfterTheSelectingClickDragsOrResizesFromItsPoint) {
  const wxRect start(100, 100, 100, 80);
  // Each case adds a fresh image, selects it with a click and presses again after Press's wait, so
  // the second press is a plain press. The body case moves by the drag (40,30). The top-left case
  // puts that corner at the pointer's end (121,131) and keeps the opposite corner at (200,180),
  // giving 79 by 49.
  const struct {
    const char* zone;
    wxPoint at;
    wxPoint to;
    wxRect result;
    wxStockCursor cursor;
  } cases[] = {
      {"body", {150, 140}, {190, 170}, {140, 130, 100, 80}, wxCURSOR_SIZING},
      {"bottom-right", {197, 177}, {257, 207}, {100, 100, 157, 107}, wxCURSOR_SIZENWSE},
      {"top-left", {101, 101}, {121, 131}, {121, 131, 79, 49}, wxCURSOR_SIZENWSE},
  };
  for (const auto& c : cases) {
    tqImagen* image = AddImage(start, kRed);
    Show();
    Click(c.at);
    ASSERT_TRUE(image->m_selected) << c.zone;
    // The cursor is checked right after the click with no further hover move, so the zone must
    // already be set by the press itself.
    EXPECT_EQ(image->GetCursorKind(), c.cursor) << c.zone << ": the zone is known at once";
    // Pressed again where the click left the pointer, then dragged.
    Press();
    for (int i = 1; i <= 4; ++i) MoveTo(c.at + (c.to - c.at) * i / 4);
    Release();
    EXPECT_EQ(image->GetRect(), c.result) << c.zone;
    // A point 8 pixels into the result's top-left corner is clear of the frame and handle pixels
    // and must show the image's colour.
    EXPECT_EQ(ScreenAt(c.result.GetPosition() + wxPoint(8, 8)), kRed) << c.zone;
    Command(6023);
  }
}

// Escape, the unselect command and the main frame's mode switch all end the
// selection while the button is still held on a dragged object.
TEST_F(Selection, UnselectingDuringADragEndsItAndLeavesNoBand) {
  const wxRect start(100, 100, 100, 80);
  const wxPoint band(150, 204);    // under the band's bottom strip
  const wxPoint handle(101, 101);  // under the top-left handle
  const wxPoint empty(600, 400);
  const struct {
    const char* how;
    std::function<void()> unselect;
  } ways[] = {
      {"Escape",
       [this] {
         m_sim.Char(WXK_ESCAPE);
         Pump(50);
       }},
      {"the unselect command", [this] { Command(6022); }},
      {"the mode switch's steps",
       [this] {
         // Calls these canvas steps directly, in this order, with the drag still in progress.
         m_canvas->CollectOverlaps();
         m_canvas->RedrawOverlaps();
         m_canvas->m_activeObject->Deselect();
         m_canvas->UpdateOverlapRegions();
         m_canvas->SetActiveObject(nullptr);
       }},
  };
  for (const auto& way : ways) {
    tqImagen* image = AddImage(start, kRed);
    Show();
    // The picture before any selection; every later pixel check compares against it.
    const wxImage plain = CanvasShot();
    Click(wxPoint(150, 140));
    // The earlier Click has already selected the image, so this drag moves it. The offset (37,23)
    // puts the pending rectangle at (137,123) with its bottom at 203, which places the band strip
    // under (150,204).
    Drag(wxPoint(150, 140), wxPoint(187, 163), true);
    ASSERT_TRUE(m_canvas->m_dragging) << way.how;
    // Asserting that the band is drawn first is what gives the later "band gone" check its
    // meaning.
    ASSERT_EQ(ScreenAt(band), *wxBLACK) << way.how;

    way.unselect();
    EXPECT_EQ(m_canvas->m_activeObject, nullptr) << way.how;
    EXPECT_FALSE(m_canvas->m_pressed || m_canvas->m_dragging) << way.how;
    EXPECT_FALSE(image->m_selected) << way.how;
    // The pending position and size fall back to start, so the abandoned drag leaves no offset
    // behind for the next one.
    EXPECT_EQ(wxRect(image->m_pos, image->m_size), start) << way.how;
    Show();
    EXPECT_EQ(ScreenAt(band), ScreenAt(plain, band)) << way.how << ": the band is gone";

    // The rest of the drag and its release change nothing.
    MoveTo(wxPoint(200, 180));
    // The button is still down from the drag; releasing it with nothing active must neither move
    // nor select the image.
    Release();
    EXPECT_EQ(image->GetRect(), start) << way.how;
    EXPECT_FALSE(image->m_selected) << way.how << ": no frame without being active";
    EXPECT_EQ(m_canvas->m_activeObject, nullptr) << way.how;
    Show();
    const wxImage after = CanvasShot();
    EXPECT_EQ(ScreenAt(after, handle), ScreenAt(plain, handle)) << way.how;
    EXPECT_EQ(ScreenAt(after, band), ScreenAt(plain, band)) << way.how;

    // The next press and drag work as ever and leave nothing behind.
    MoveTo(empty);
    // A press on the empty canvas must not redraw a stale band left from the ended drag.
    Press();
    EXPECT_EQ(ScreenAt(band), ScreenAt(plain, band)) << way.how;
    Release();
    Click(wxPoint(150, 140));
    ASSERT_EQ(m_canvas->m_activeObject, image) << way.how;
    // A drag of (-20,-20), from (150,140) to (130,120), moves the image from (100,100) to (80,80).
    Drag(wxPoint(150, 140), wxPoint(130, 120));
    EXPECT_EQ(image->GetRect(), wxRect(80, 80, 100, 80)) << way.how;
    EXPECT_EQ(ScreenAt(band), ScreenAt(plain, band)) << way.how;
    Command(6023);
  }
}

// The second of two quick clicks comes as a double click.
TEST_F(Selection, AQuickClickOnAnotherObjectSelectsIt) {
  tqImagen* a = AddImage(wxRect(100, 100, 100, 80), kRed);
  tqImagen* b = AddImage(wxRect(200, 100, 100, 80), kGreen);
  tqTexto* t = AddText("text", wxRect(100, 180, 150, 50));
  Show();
  const wxImage plain = CanvasShot();
  // Each case clicks one point and then presses within the double-click time at a second point.
  // The points straddle borders: a spans x 100..199 and b starts at 200, a ends at y 179 where t
  // starts at 180, and (97,130) lies left of a. Only a double click on the same text sets editing.
  const struct {
    const char* what;
    wxPoint first;
    wxPoint second;
    tqObjeto* selected;
    bool editing;
  } cases[] = {
      {"image, then the image beside it", {197, 130}, {201, 130}, b, false},
      {"image, then the text below it", {150, 177}, {150, 182}, t, false},
      {"image, then the empty canvas beside it", {102, 130}, {97, 130}, nullptr, false},
      {"the same text twice", {150, 205}, {150, 205}, t, true},
  };
  for (const auto& c : cases) {
    Click(c.first);
    MoveTo(c.second);
    QuickPress();
    Release();
    EXPECT_EQ(m_canvas->m_activeObject, c.selected) << c.what;
    // Every object in the label must have m_selected set exactly when it is the expected one.
    for (tqObjeto* object : TheLabel().m_objects)
      EXPECT_EQ(object->m_selected, object == c.selected) << c.what;
    EXPECT_EQ(t->m_editing, c.editing) << c.what;
    const wxImage shot = CanvasShot();
    for (tqObjeto* object : std::initializer_list<tqObjeto*>{a, b}) {
      // A pixel one inside each image's corner is black when its frame is drawn and otherwise
      // matches the unselected picture; the text is left out of this check.
      const wxPoint corner = object->GetPosition() + wxPoint(1, 1);
      EXPECT_EQ(ScreenAt(shot, corner), object == c.selected ? *wxBLACK : ScreenAt(plain, corner))
          << c.what << ": only the selected object shows its frame";
    }
    // 6022 is the unselect command, as in the unselect test above, so each case starts with
    // nothing selected.
    Command(6022);
    Pump(450);
  }

  // Delete takes the object the quick click selected.
  Click(wxPoint(197, 130));
  MoveTo(wxPoint(201, 130));
  QuickPress();
  Release();
  m_sim.Char(WXK_DELETE);
  Pump(50);
  EXPECT_EQ(TheLabel().m_objects, (std::vector<tqObjeto*>{t, a}));
}

TEST_F(Selection, HoveringAnUnselectedObjectChangesNoCursor) {
  tqImagen* image = AddImage(wxRect(100, 100, 100, 80), kRed);
  Show();
  // (102,102) lies over the top-left corner, but the object is not selected, so no zone is taken
  // and the cursor stays the arrow.
  MoveTo(wxPoint(102, 102));
  MoveTo(wxPoint(103, 102));
  EXPECT_EQ(image->m_zone, kZoneNone);
  EXPECT_EQ(image->GetCursorKind(), wxCURSOR_ARROW);
}

// A, B and C overlap around (390, 200); each also has a part of its own.
class Stacking : public Selection {
 protected:
  void SetUp() override {
    Selection::SetUp();
    m_a = AddImage(wxRect(300, 100, 120, 120), kRed);
    m_b = AddImage(wxRect(360, 140, 120, 120), kGreen);
    m_c = AddImage(wxRect(330, 180, 120, 120), kBlue);
    Show();
  }
  // Any object that is neither A nor B maps to blue, so this holds only for the fixture's three
  // images.
  wxColour ColourOf(const tqObjeto* object) const {
    return object == m_a ? kRed : object == m_b ? kGreen : kBlue;
  }
  // The label's list in front-to-back order: the first entry is the topmost.
  const std::vector<tqObjeto*>& Order() { return TheLabel().m_objects; }

  const wxPoint m_overlap{390, 200};
  tqImagen* m_a = nullptr;
  tqImagen* m_b = nullptr;
  tqImagen* m_c = nullptr;
};

TEST_F(Stacking, TheOverlapShowsTheTopmostObjectAfterEveryStackingCommand) {
  ASSERT_EQ(Order(), (std::vector<tqObjeto*>{m_c, m_b, m_a}));
  EXPECT_EQ(ScreenAt(m_overlap), kBlue);

  Click(wxPoint(310, 110));  // A's own corner
  ASSERT_EQ(m_canvas->m_activeObject, m_a);
  EXPECT_EQ(ScreenAt(m_overlap), kRed) << "the active object shows in front";

  // Each step's order follows from the previous one, with A active throughout. Starting from [C,
  // B, A], to the top gives [A, C, B], one step backward gives [C, A, B], to the bottom gives [C,
  // B, A], and one step forward gives [C, A, B].
  const struct {
    int command;
    std::vector<tqObjeto*> order;
  } steps[] = {
      {6027, {m_a, m_c, m_b}},  // to the top
      {6030, {m_c, m_a, m_b}},  // one step backward
      {6028, {m_c, m_b, m_a}},  // to the bottom
      {6029, {m_c, m_a, m_b}},  // one step forward
      {6029, {m_a, m_c, m_b}}, {6030, {m_c, m_a, m_b}},
  };
  for (const auto& step : steps) {
    Command(step.command);
    ASSERT_EQ(Order(), step.order) << step.command;
    EXPECT_EQ(m_canvas->m_activeObject, m_a);
    Show();
    // After each command the overlap shows the list's first object even when that is not the
    // active A; after one step backward, for example, it is C's blue.
    EXPECT_EQ(ScreenAt(m_overlap), ColourOf(Order()[0])) << step.command;
  }
}

TEST_F(Stacking, AReorderedListShowsInItsOrder) {
  // The stacking itself, whoever reorders the list.
  std::vector<tqObjeto*>& list = TheLabel().m_objects;
  const std::vector<std::vector<tqObjeto*>> orders = {
      {m_a, m_b, m_c}, {m_b, m_a, m_c}, {m_b, m_c, m_a}, {m_c, m_a, m_b}};
  for (const auto& order : orders) {
    // Assigning the list directly bypasses the commands, so RestackObjects alone must bring the
    // windows into that order.
    list = order;
    m_canvas->RestackObjects();
    Show();
    const wxImage shot = CanvasShot();
    EXPECT_EQ(ScreenAt(shot, m_overlap), ColourOf(order[0]));
    // Where only the two lower ones overlap, the upper of them shows.
    EXPECT_EQ(ScreenAt(shot, wxPoint(410, 150)),
              ColourOf(std::find(order.begin(), order.end(), m_a) <
                               std::find(order.begin(), order.end(), m_b)
                           ? m_a
                           : m_b));
  }
}

TEST_F(Stacking, APressOnACoveredPartGoesToTheTopmostObject) {
  // The overlap point is in all three objects. The press goes to C, the list's first, and
  // afterwards no object is left with its redirect flag set.
  Click(m_overlap);
  EXPECT_EQ(m_canvas->m_activeObject, m_c);
  EXPECT_TRUE(m_c->m_selected);
  EXPECT_FALSE(m_a->m_selected);
  EXPECT_FALSE(m_b->m_selected);
  EXPECT_FALSE(m_a->m_pressRedirected || m_b->m_pressRedirected || m_c->m_pressRedirected);
  // Pressing another object unselects the one active until then.
  Click(wxPoint(470, 150));  // B's own part
  EXPECT_EQ(m_canvas->m_activeObject, m_b);
  EXPECT_TRUE(m_b->m_selected);
  EXPECT_FALSE(m_c->m_selected);
}

TEST_F(Stacking, APressOnTheEmptyCanvasUnselects) {
  Click(wxPoint(310, 110));
  ASSERT_EQ(m_canvas->m_activeObject, m_a);
  // (600,400) lies outside all three rectangles.
  Click(wxPoint(600, 400));
  EXPECT_EQ(m_canvas->m_activeObject, nullptr);
  EXPECT_FALSE(m_a->m_selected);
  EXPECT_EQ(ScreenAt(m_overlap), kBlue) << "back to the list order";
  Click(wxPoint(600, 400));  // nothing active: nothing happens
  EXPECT_EQ(m_canvas->m_activeObject, nullptr);
  EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(Stacking, EscapeUnselectsAndDeleteDeletes) {
  Click(wxPoint(310, 110));
  ASSERT_EQ(m_canvas->m_activeObject, m_a);
  // Both keys go through the simulated keyboard, not through KeyUp.
  m_sim.Char(WXK_ESCAPE);
  Pump(50);
  EXPECT_EQ(m_canvas->m_activeObject, nullptr);
  EXPECT_FALSE(m_a->m_selected);

  Click(wxPoint(310, 110));
  ASSERT_EQ(m_canvas->m_activeObject, m_a);
  m_sim.Char(WXK_DELETE);
  Pump(50);
  EXPECT_EQ(m_canvas->m_activeObject, nullptr);
  // Delete removes A from the list and clears the active object. (310,110) belonged to A alone, so
  // the label's white shows there.
  EXPECT_EQ(Order(), (std::vector<tqObjeto*>{m_c, m_b}));
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(ScreenAt(wxPoint(310, 110)), *wxWHITE);
}

TEST_F(Stacking, ADeleteKeyFromAFieldListOrComboBoxIsTheirs) {
  // The controls exist only to be event sources: KeyUp sends each key-up straight to the canvas,
  // so the source is all that differs. The three editing controls leave A selected and in the
  // list, while the button's Delete removes it.
  auto* text = new wxTextCtrl(m_frame, wxID_ANY, "abc", wxPoint(600, 10));
  auto* combo = new wxComboBox(m_frame, wxID_ANY, "x", wxPoint(600, 60));
  auto* list = new wxListBox(m_frame, wxID_ANY, wxPoint(600, 110), wxSize(80, 60));
  auto* button = new wxButton(m_frame, wxID_ANY, "b", wxPoint(600, 200));
  Click(wxPoint(310, 110));
  ASSERT_EQ(m_canvas->m_activeObject, m_a);
  for (wxWindow* source : std::initializer_list<wxWindow*>{text, combo, list}) {
    KeyUp(WXK_DELETE, source);
    EXPECT_EQ(m_canvas->m_activeObject, m_a) << source->GetClassInfo()->GetClassName();
    EXPECT_EQ(Order().size(), 3u);
  }
  KeyUp(WXK_DELETE, button);
  EXPECT_EQ(m_canvas->m_activeObject, nullptr);
  EXPECT_EQ(Order().size(), 2u);
}

TEST_F(Stacking, DeleteOrCutWhileADragHoldsTheMouse) {
  for (int command : {6023, 6025}) {
    // Each round removes the topmost object: first C, then B, leaving A alone. inside is 60 by 60
    // into the top object: (390,240) in C, then (420,200), which lies in B just past A's right
    // edge at 419.
    tqObjeto* top = Order()[0];
    const wxPoint inside = top->GetRect().GetPosition() + wxPoint(60, 60);
    Click(inside);
    ASSERT_EQ(m_canvas->m_activeObject, top);
    Drag(inside, inside + wxPoint(30, 20), true);
    ASSERT_TRUE(m_canvas->m_dragging);
    ASSERT_TRUE(m_canvas->HasCapture());
    // 6023 here only chooses the Delete key-up path; the other value is sent as a command.
    if (command == 6023)
      KeyUp(WXK_DELETE, m_canvas);
    else
      Command(command);
    EXPECT_EQ(m_canvas->m_activeObject, nullptr) << command;
    EXPECT_FALSE(m_canvas->m_dragging);
    EXPECT_FALSE(m_canvas->m_pressed);
    // The object is removed while the simulated button is still down, and the canvas must give up
    // the mouse capture as well.
    EXPECT_FALSE(m_canvas->HasCapture());
    EXPECT_EQ(std::count(Order().begin(), Order().end(), top), 0);
    // The rest of the drag and its release arrive with nothing active and must not select
    // anything.
    MoveTo(inside + wxPoint(40, 30));
    Release();
    EXPECT_EQ(m_canvas->m_activeObject, nullptr);
  }
  EXPECT_EQ(Order().size(), 1u);
}

TEST_F(Stacking, ALostCaptureEndsTheDragAndKeepsTheObject) {
  Click(wxPoint(310, 110));
  Drag(wxPoint(310, 110), wxPoint(250, 90), true);
  ASSERT_TRUE(m_canvas->m_dragging);
  // The capture-lost event is built and processed directly while the button is still held.
  wxMouseCaptureLostEvent lost(m_canvas->GetId());
  lost.SetEventObject(m_canvas);
  m_canvas->GetEventHandler()->ProcessEvent(lost);
  EXPECT_FALSE(m_canvas->m_dragging);
  EXPECT_FALSE(m_canvas->m_pressed);
  // Both the shown rectangle and the pending position stay at A's original place, so the lost drag
  // moves nothing.
  EXPECT_EQ(m_a->GetRect(), wxRect(300, 100, 120, 120));
  EXPECT_EQ(wxRect(m_a->m_pos, m_a->m_size), wxRect(300, 100, 120, 120));
  Release();
  EXPECT_EQ(m_a->GetRect(), wxRect(300, 100, 120, 120));
}

TEST_F(Stacking, APressWhoseHitTestFindsNothingStaysWithItsObject) {
  // An object whose size no longer holds the press point (a posted press).
  m_a->m_size = wxSize(5, 5);
  // The event is built by hand and fed straight to the object, so no real pointer hit test comes
  // before it.
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetEventObject(m_a);
  down.SetPosition(wxPoint(50, 50));
  m_a->ProcessMouseEvent(down);
  // Even though the hit test finds nothing, the press keeps A as the active object, and the
  // release ends with A selected and the press cleared.
  EXPECT_EQ(m_canvas->m_activeObject, m_a);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetEventObject(m_a);
  m_a->ProcessMouseEvent(up);
  EXPECT_TRUE(m_a->m_selected);
  EXPECT_FALSE(m_canvas->m_pressed);
}

TEST_F(Stacking, AReleaseFromElsewhereEndsThePressThroughTheActiveObject) {
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetEventObject(m_b);
  down.SetPosition(wxPoint(110, 10));
  m_b->ProcessMouseEvent(down);
  ASSERT_EQ(m_canvas->m_activeObject, m_b);
  ASSERT_TRUE(m_canvas->m_pressed);
  // A release with no event object: the canvas re-sends it to B.
  wxMouseEvent up(wxEVT_LEFT_UP);
  // OnLeftUp is called directly with the bare event.
  m_canvas->OnLeftUp(up);
  EXPECT_TRUE(m_b->m_selected);
  EXPECT_FALSE(m_canvas->m_pressed);
}

// HitTest takes the pressed object and a point, and looks only at that object and the ones before
// it in the list. A pressed at the overlap yields C. B pressed at (310,110), a point only A
// covers, yields nullptr because A lies below B.
TEST_F(Stacking, TheHitTestOnlyLooksAtThePressedObjectAndThoseAbove) {
  // List [C, B, A].
  EXPECT_EQ(m_canvas->HitTest(m_a, m_overlap), m_c);
  EXPECT_EQ(m_canvas->HitTest(m_a, wxPoint(310, 110)), m_a);
  EXPECT_EQ(m_canvas->HitTest(m_b, wxPoint(310, 110)), nullptr);
  EXPECT_EQ(m_canvas->HitTest(m_b, wxPoint(470, 150)), m_b);
  EXPECT_EQ(m_canvas->HitTest(m_c, m_overlap), m_c);
}

}  // namespace
}  // namespace zdtest
