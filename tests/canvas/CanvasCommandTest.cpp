// The canvas's object commands as the tool panel and the menus send them:
// the stacking order as the screen shows it, which commands mark the label
// modified for each kind of active object, turning without a tool panel, the
// text commands and the insertion of a new text object.
#include "label/LabelDoc.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "tests/canvas/CanvasFixture.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/fontdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>
#include <tuple>

namespace {

using zdtest::CanvasFixture;

// Test fixture for the command tests; Objects() returns a copy of the label's object list, so a
// list taken before a command stays as it was while the command reorders the label.
class CanvasCommandTest : public CanvasFixture {
 protected:
  // The list reads topmost first, which is the order the `order` field of each StackCase uses.
  std::vector<tqObjeto*> Objects() { return TheLabel().m_objects; }
};

// --- Stacking order, as the screen shows it ---

// Red at the bottom, green in the middle, blue on top; the three overlap
// around (250, 200), red and green alone around (175, 200).
const wxRect kRedRect(100, 100, 200, 150);
const wxRect kGreenRect(150, 130, 200, 150);
const wxRect kBlueRect(200, 160, 200, 150);
// (250, 200) lies inside red's 100..299 by 100..249, green's 150..349 by 130..279 and blue's
// 200..399 by 160..309. (175, 200) is left of blue's first column, 200, so only red and green
// cover it.
const wxPoint kAllThree(250, 200);
const wxPoint kRedAndGreen(175, 200);

// Each colour doubles as an index into `objects`, `alone` and `shown`: R is 0, G is 1 and B is 2.
enum Colour { R, G, B };

// One stacking case: the object made active, the command sent, the label's order expected
// afterwards, the colour the screen must show at each overlap point, and whether the label ends up
// modified.
struct StackCase {
  const char* name;
  Colour active;
  int command;
  std::vector<Colour> order;  // topmost first, afterwards
  Colour atAllThree;
  Colour atRedAndGreen;
  bool modified;
};

class StackingTest : public CanvasCommandTest, public testing::WithParamInterface<StackCase> {};

TEST_P(StackingTest, ReordersTheLabelAndTheScreenShowsIt) {
  const StackCase& c = GetParam();
  tqObjeto* objects[3];
  // Each added object goes on top, so before any command the order is {B, G, R}. The
  // "ChangesNothing" cases expect exactly that order.
  objects[R] = AddImage(kRedRect, *wxRED);
  objects[G] = AddImage(kGreenRect, wxColour(0, 255, 0));
  objects[B] = AddImage(kBlueRect, *wxBLUE);
  // Each pressed where it alone lies.
  const wxPoint alone[3] = {wxPoint(120, 120), wxPoint(170, 265), wxPoint(380, 290)};
  tqObjeto* active = objects[c.active];
  // Click takes a point in the object's own coordinates. Green's lone point (170, 265) minus its
  // position (150, 130) gives (20, 135); red's gives (20, 20).
  Click(active, alone[c.active] - active->GetPosition());
  ASSERT_EQ(m_canvas->m_activeObject, active);
  // The click may mark the label modified, so the flag is cleared here to let only the command
  // decide it.
  m_doc->Modify(false);

  Command(c.command);

  std::vector<tqObjeto*> expected;
  for (Colour colour : c.order) expected.push_back(objects[colour]);
  EXPECT_EQ(Objects(), expected);
  EXPECT_EQ(m_doc->IsModified(), c.modified);
  // Restacking keeps the same object active and selected.
  EXPECT_EQ(m_canvas->m_activeObject, active);
  EXPECT_TRUE(active->m_selected);

  Show();
  // One screenshot serves both pixel reads, so both colours come from the same paint.
  const wxImage shot = CanvasShot();
  const wxColour shown[3] = {*wxRED, wxColour(0, 255, 0), *wxBLUE};
  EXPECT_EQ(ScreenAt(shot, kAllThree), shown[c.atAllThree]);
  EXPECT_EQ(ScreenAt(shot, kRedAndGreen), shown[c.atRedAndGreen]);
}

// MiddleToTop, for example, takes {B, G, R} to {G, B, R}, so green shows at both points.
// MiddleToBottom gives {B, R, G}, which shows blue where all three overlap and red where only red
// and green do. With three objects, "forward" from the middle lands on top, so MiddleForward
// expects the same result as MiddleToTop.
INSTANTIATE_TEST_SUITE_P(
    Commands, StackingTest,
    testing::Values(StackCase{"MiddleToTop", G, 6027, {G, B, R}, G, G, true},
                    StackCase{"MiddleToBottom", G, 6028, {B, R, G}, B, R, true},
                    StackCase{"MiddleForward", G, 6029, {G, B, R}, G, G, true},
                    StackCase{"MiddleBackward", G, 6030, {B, R, G}, B, R, true},
                    StackCase{"BottomForward", R, 6029, {B, R, G}, B, R, true},
                    StackCase{"BottomToTop", R, 6027, {R, B, G}, R, R, true},
                    StackCase{"TopToBottom", B, 6028, {G, R, B}, G, G, true},
                    StackCase{"TopBackward", B, 6030, {G, B, R}, G, G, true},
                    StackCase{"TopToTopChangesNothing", B, 6027, {B, G, R}, B, G, false},
                    StackCase{"TopForwardChangesNothing", B, 6029, {B, G, R}, B, G, false},
                    // The active object shows in front until something restacks.
                    StackCase{"BottomToBottomChangesNothing", R, 6028, {B, G, R}, R, R, false},
                    StackCase{"BottomBackwardChangesNothing", R, 6030, {B, G, R}, R, R, false}),
    [](const testing::TestParamInfo<StackCase>& p) { return p.param.name; });

// The only object is already topmost, so 6027 has nothing to move. The case checks that the
// command still ends the editing, hides the editor, and takes the editor's value, set here with
// ChangeValue, into m_text.
TEST_F(CanvasCommandTest, StackingClosesTheEditorOfATextObjectEvenWhenNothingMoves) {
  tqTexto* text = AddText("ab", wxRect(100, 100, 200, 80));
  Click(text, wxPoint(50, 40));
  text->CommitText(true);
  text->m_editor->ChangeValue("typed");
  Command(6027);
  EXPECT_FALSE(text->m_editing);
  EXPECT_FALSE(text->m_editor->IsShown());
  EXPECT_EQ(text->m_text, "typed");
}

// --- Which commands mark the label modified ---

enum ActiveKind { kNone, kImage, kText };

// Expected flag for each kind of active object. With no active object, the expected value is
// always false (see the `expected` line in the test).
struct ModifiedCase {
  int command;
  bool withImage;  // marks modified with an active image
  bool withText;   // ... with an active text object
};

using ModifiedParam = std::tuple<ModifiedCase, ActiveKind>;

class ModifiedFlagTest : public CanvasCommandTest,
                         public testing::WithParamInterface<ModifiedParam> {};

// The name is the command number followed by the kind, e.g. "6023Image". The kinds array is
// indexed by the ActiveKind value, so the two must stay in the same order.
std::string ModifiedCaseName(const testing::TestParamInfo<ModifiedParam>& info) {
  static const char* const kinds[] = {"NoActiveObject", "Image", "Text"};
  return std::to_string(std::get<0>(info.param).command) + kinds[std::get<1>(info.param)];
}

// An empty clipboard, three objects, the active one (if any) in the middle,
// so that every stacking command moves it.
TEST_P(ModifiedFlagTest, MarksTheLabelModifiedOnlyWhenItChanges) {
  const ModifiedCase& c = std::get<0>(GetParam());
  const ActiveKind kind = std::get<1>(GetParam());
  AddImage(kRedRect, *wxRED);
  // Both branches must have type tqObjeto* for the conditional operator. The middle object takes
  // kGreenRect either way.
  tqObjeto* middle = kind == kText ? static_cast<tqObjeto*>(AddText("ab", kGreenRect))
                                   : AddImage(kGreenRect, wxColour(0, 255, 0));
  AddImage(kBlueRect, *wxBLUE);
  if (kind != kNone) {
    // (20, 135) in the middle object's coordinates is canvas point (170, 265), where green alone
    // lies.
    Click(middle, wxPoint(20, 135));
    ASSERT_EQ(m_canvas->m_activeObject, middle);
  }
  m_doc->Modify(false);

  // For a text object, the font command opens a modal wxFontDialog. wxTEST_DIALOG expects that
  // dialog and answers it with Cancel, which is why the case expects the flag set only through
  // withText.
  if (c.command == 6037 && kind == kText) {
    wxTEST_DIALOG(Command(c.command), wxExpectDismissableModal<wxFontDialog>(wxID_CANCEL));
  } else {
    Command(c.command);
  }

  // With no active object, every command is expected to leave the label unmodified.
  const bool expected = kind == kImage ? c.withImage : kind == kText ? c.withText : false;
  EXPECT_EQ(m_doc->IsModified(), expected) << "command " << c.command << ", kind " << kind;
}

// 21 commands times 3 kinds make 63 cases.
INSTANTIATE_TEST_SUITE_P(
    Matrix, ModifiedFlagTest,
    testing::Combine(testing::Values(ModifiedCase{6022, false, false},  // unselect
                                     ModifiedCase{6023, true, true},    // delete
                                     ModifiedCase{6024, false, false},  // copy
                                     ModifiedCase{6025, true, true},    // cut
                                     ModifiedCase{6026, false, false},  // paste, nothing copied
                                     ModifiedCase{6027, true, true},    // to the top
                                     ModifiedCase{6028, true, true},    // to the bottom
                                     ModifiedCase{6029, true, true},    // forward
                                     ModifiedCase{6030, true, true},    // backward
                                     ModifiedCase{6031, true, true},    // vertical flip
                                     ModifiedCase{6032, true, true},    // horizontal flip
                                     ModifiedCase{6033, true, true},    // left turn
                                     ModifiedCase{6034, true, true},    // right turn
                                     ModifiedCase{6036, false, false},  // transparency
                                     ModifiedCase{6037, false, true},   // font, cancelled
                                     ModifiedCase{6038, false, true},   // align left
                                     ModifiedCase{6039, false, true},   // centre
                                     ModifiedCase{6040, false, true},   // align right
                                     ModifiedCase{6041, false, true},   // horizontal
                                     ModifiedCase{6042, false, true},   // turned
                                     ModifiedCase{6043, false, true}),  // stacked
                     testing::Values(kNone, kImage, kText)),
    ModifiedCaseName);

// Copy alone leaves the label unmodified, while paste marks it. After 6022 (unselect in the matrix
// above) the clipboard still holds the copy, so a paste with no active object marks it modified
// again.
TEST_F(CanvasCommandTest, PasteMarksModifiedWithOrWithoutAnActiveObject) {
  tqObjeto* image = AddImage(kRedRect, *wxRED);
  Click(image, wxPoint(20, 20));
  Command(6024);
  EXPECT_FALSE(m_doc->IsModified());
  Command(6026);
  EXPECT_TRUE(m_doc->IsModified());
  Command(6022);
  m_doc->Modify(false);
  Command(6026);
  EXPECT_TRUE(m_doc->IsModified());
}

// --- Turning and the text commands ---

TEST_F(CanvasCommandTest, WithoutAToolPanelTheTurnsAreQuarterTurns) {
  tqTexto* text = AddText("ab", wxRect(100, 100, 200, 80));
  Click(text, wxPoint(50, 40));
  // Each turn is 90 degrees: one left turn gives 90, then two right turns give 90 − 180 = −90.
  Command(6033);
  EXPECT_EQ(text->m_angle, 90);
  Command(6034);
  Command(6034);
  EXPECT_EQ(text->m_angle, -90);
}

// The alignment, direction and angle the active text must have after the command.
struct TextCommandCase {
  int command;
  int alignment;
  int direction;
  int angle;
};

class TextCommandTest : public CanvasCommandTest,
                        public testing::WithParamInterface<TextCommandCase> {};

TEST_P(TextCommandTest, SetsAlignmentOrDirectionOfTheActiveText) {
  const TextCommandCase& c = GetParam();
  tqTexto* text = AddText("ab", wxRect(100, 100, 200, 80));
  Click(text, wxPoint(50, 40));
  // Starting at angle 90 shows which commands reset the angle: only 6041 expects 0, while the
  // others keep 90.
  Command(6033);  // angle 90 beforehand
  Command(c.command);
  EXPECT_EQ(text->m_alignment, c.alignment);
  EXPECT_EQ(text->m_direction, c.direction);
  EXPECT_EQ(text->m_angle, c.angle);
  // None of these commands leaves the in-place editor showing.
  EXPECT_FALSE(text->m_editor->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Commands, TextCommandTest,
                         testing::Values(TextCommandCase{6038, kAlignLeft, 0, 90},
                                         TextCommandCase{6039, kAlignCentre, 0, 90},
                                         TextCommandCase{6040, kAlignRight, 0, 90},
                                         TextCommandCase{6041, kAlignLeft, 0, 0},
                                         TextCommandCase{6042, kAlignLeft, 1, 90},
                                         TextCommandCase{6043, kAlignLeft, 2, 90}));

// With an image active, 6037 opens no font dialog and none of 6037..6043 changes the active
// object.
TEST_F(CanvasCommandTest, TextCommandsLeaveAnActiveImageAlone) {
  tqObjeto* image = AddImage(kRedRect, *wxRED);
  Click(image, wxPoint(20, 20));
  for (int command = 6037; command <= 6043; ++command) Command(command);
  EXPECT_EQ(m_canvas->m_activeObject, image);
  EXPECT_TRUE(zdtest::Dialogs().shown.empty());
}

// --- Inserting a text object ---

TEST_F(CanvasCommandTest, InsertTextPutsASelectedTextAtTheInsertionPoint) {
  tqObjeto* image = AddImage(kRedRect, *wxRED);
  Click(image, wxPoint(20, 20));
  m_doc->Modify(false);
  // The new text is expected exactly here.
  m_canvas->m_insertPoint = wxPoint(90, 60);

  m_canvas->InsertText();

  // The label holds the image plus the one new text.
  ASSERT_EQ(TheLabel().m_objects.size(), 2u);
  // The new object is at the front of the list, i.e. the topmost end.
  auto* text = dynamic_cast<tqTexto*>(TheLabel().m_objects.front());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->m_text, "Write text here...");
  // The new text's rectangle is 150 x 50, placed at the insertion point.
  EXPECT_EQ(text->GetRect(), wxRect(90, 60, 150, 50));
  EXPECT_EQ(text->m_id, TheLabel().m_lastId);
  EXPECT_EQ(text->GetId(), text->m_id);
  EXPECT_TRUE(text->m_selected);
  EXPECT_FALSE(text->m_editor->IsShown());
  EXPECT_EQ(m_canvas->m_activeObject, text);
  // Inserting moves the selection from the image to the new text.
  EXPECT_FALSE(image->m_selected);
  // The insertion point advances by 30 on each axis: from (90, 60) to (120, 90).
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(120, 90));
  EXPECT_TRUE(m_doc->IsModified());
  // Selected at once: its handles answer the pointer.
  EXPECT_EQ(text->ZoneAt(wxPoint(1, 1)), 1);
}

}  // namespace
