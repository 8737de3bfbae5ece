// The format toolbar under the canvas in the real program: its tools show
// only with the text kind, alignment clicks reach the canvas only for an
// active text, and the other clicks reach the canvas through the page.
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/tqTexto.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblFormatToolBar.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>

#include <vector>

namespace {

using zdtest::EditorTest;

// Fixture that records which format-button commands reach the editor page, so that each test can
// tell clicks routed through the page from those the toolbar handles itself.
class FormatToolBar : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The id range 6036 to 6043 covers transparency (6036), font (6037), the three alignments
    // (6038 to 6040) and the three directions (6041 to 6043), as the tests below use them.
    Editor()->Bind(wxEVT_BUTTON, &FormatToolBar::OnPageCommand, this, 6036, 6043);
  }
  void TearDown() override {
    // Unbinding with the same handler, object and range before the base tear-down keeps the page
    // from calling into this fixture once it is gone.
    Editor()->Unbind(wxEVT_BUTTON, &FormatToolBar::OnPageCommand, this, 6036, 6043);
    EditorTest::TearDown();
  }
  // The click of a format button, as the button sends it.
  static void Click(int id) {
    wxWindow* button = Editor()->m_formatToolBar->FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    // The button's handlers see the event first; as a command event it then climbs the parents, so
    // it can reach the toolbar and then the page. Pump runs whatever the handlers queued.
    button->ProcessWindowEvent(click);
    zdtest::Pump(20);
  }
  static LblFormatToolBar* Tools() { return Editor()->m_formatToolBar; }
  static std::vector<wxWindow*> TextToolRow() {
    LblFormatToolBar* t = Tools();
    // The null entries are the row's tools that carry no control, since GetToolControl gives null
    // for them. The twelve positions must match the toolbar's tools one to one.
    return {nullptr, t->m_fontButton,       nullptr,           t->m_leftButton,
            nullptr, t->m_centreButton,     nullptr,           t->m_rightButton,
            nullptr, t->m_horizontalButton, t->m_turnedButton, t->m_stackedButton};
  }
  // A new label with one text object, active.
  static tqTexto* LabelWithActiveText() {
    MakeLabel(1);
    ChooseKind(6020);
    // A non-text active object yields null here, which is why callers assert on the result.
    auto* text = dynamic_cast<tqTexto*>(Canvas()->m_activeObject);
    EXPECT_NE(text, nullptr);
    // Clears the flag the insertion set, so each test sees only its click's change.
    Doc()->Modify(false);
    return text;
  }

  std::vector<int> pageCommands;

 private:
  void OnPageCommand(wxCommandEvent& event) {
    pageCommands.push_back(event.GetId());
    // Skip lets the page's own handler still run, so recording the id does not change what the
    // click does.
    event.Skip();
  }
};

TEST_F(FormatToolBar, ShowsTheTextToolsOnlyWithTheTextKind) {
  MakeLabel(1);
  EXPECT_EQ(Tools()->GetToolsCount(), 1u);

  ChooseKind(6020);
  // Choosing the text kind a second time must not add the row again; the count check below proves
  // it.
  ChooseKind(6020);
  const std::vector<wxWindow*> row = TextToolRow();
  ASSERT_EQ(Tools()->GetToolsCount(), row.size());
  for (size_t pos = 0; pos < row.size(); ++pos) EXPECT_EQ(Tools()->GetToolControl(pos), row[pos]);
  for (wxWindow* tool : row) {
    if (tool) {
      EXPECT_TRUE(tool->IsShownOnScreen());
    }
  }
  // The tools stand left to right without overlapping.
  for (size_t pos = 3; pos < row.size(); pos += 2)
    EXPECT_GT(row[pos]->GetPosition().x, row[pos - 2]->GetRect().GetRight());

  ChooseKind(6021);
  ASSERT_EQ(Tools()->GetToolsCount(), 1u);
  EXPECT_EQ(Tools()->GetToolControl(0), nullptr);
  for (wxWindow* tool : row) {
    if (tool) {
      EXPECT_FALSE(tool->IsShown());
    }
  }
  ChooseKind(6019);
  EXPECT_EQ(Tools()->GetToolsCount(), 1u);
  EXPECT_EQ(FormatToolBarKind, 6019);
  EXPECT_FALSE(Tools()->m_transparencyButton->IsShown());
  EXPECT_FALSE(Tools()->m_transparencyCombo->IsShown());
}

TEST_F(FormatToolBar, AlignmentReachesTheActiveTextButNeverThePage) {
  tqTexto* text = LabelWithActiveText();
  ASSERT_NE(text, nullptr);
  const struct {
    int id;
    int alignment;
  } cases[] = {{6040, kAlignRight}, {6039, kAlignCentre}, {6038, kAlignLeft}};
  for (const auto& c : cases) {
    // Resetting per case checks that each click marks the label on its own.
    Doc()->Modify(false);
    Click(c.id);
    EXPECT_EQ(text->m_alignment, c.alignment) << c.id;
    EXPECT_TRUE(Doc()->IsModified()) << c.id;
  }
  EXPECT_TRUE(pageCommands.empty());
}

TEST_F(FormatToolBar, AlignmentWithoutActiveTextDoesNothing) {
  tqTexto* text = LabelWithActiveText();
  ASSERT_NE(text, nullptr);
  Canvas()->UnselectActive();
  ASSERT_EQ(Canvas()->m_activeObject, nullptr);
  Doc()->Modify(false);
  // 6040 is the right-alignment button; with no active text, the alignment stays left.
  Click(6040);
  EXPECT_EQ(text->m_alignment, kAlignLeft);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_TRUE(pageCommands.empty());
}

TEST_F(FormatToolBar, DirectionsReachTheTextThroughThePage) {
  tqTexto* text = LabelWithActiveText();
  ASSERT_NE(text, nullptr);
  const struct {
    int id;
    int direction;
  } cases[] = {{6042, kTextTurned}, {6043, kTextStacked}, {6041, kTextHorizontal}};
  for (const auto& c : cases) {
    Doc()->Modify(false);
    Click(c.id);
    EXPECT_EQ(text->m_direction, c.direction) << c.id;
    EXPECT_TRUE(Doc()->IsModified()) << c.id;
  }
  EXPECT_EQ(pageCommands, (std::vector<int>{6042, 6043, 6041}));
}

TEST_F(FormatToolBar, FontButtonOpensTheFontDialogForTheActiveText) {
  tqTexto* text = LabelWithActiveText();
  ASSERT_NE(text, nullptr);
  // Two cancels are queued, so a second dialog would also close instead of waiting for input.
  zdtest::Dialogs().Answer(wxID_CANCEL);
  zdtest::Dialogs().Answer(wxID_CANCEL);
  Click(6037);
  ASSERT_FALSE(zdtest::Dialogs().shown.empty());
  EXPECT_TRUE(zdtest::Dialogs().shown[0].className.Contains("Font"))
      << zdtest::Dialogs().shown[0].className;
  EXPECT_EQ(pageCommands, std::vector<int>{6037});
  // The canvas marks the label also for a cancelled dialog.
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(FormatToolBar, TransparencyReachesTheCanvasAndChangesNothing) {
  tqTexto* text = LabelWithActiveText();
  ASSERT_NE(text, nullptr);
  Click(6036);
  EXPECT_EQ(pageCommands, std::vector<int>{6036});
  // The transparency click reaches the page but leaves the label unmodified and the text still
  // active.
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Canvas()->m_activeObject, text);
}

}  // namespace
