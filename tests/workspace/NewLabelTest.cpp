// The new-label flow of the real program: a label type chosen on the
// label-type page, a template chosen in the real template dialog, and what
// the workspace shows afterwards; cancelling at either question changes
// nothing.
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LblForm.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblTemplateDialog.h"
#include "workspace/LblToolPanel.h"
#include "workspace/LblTypeWindow.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/uiaction.h>

namespace {

using zdtest::Picture;
using zdtest::SamePixels;
using Ending = zdtest::TemplateDialogDriver::Ending;

// Each test starts and ends with no documents, the label-type page shown and the dialog records
// empty. The log is cleared only in SetUp, so the errors checked in a test are that test's own.
class NewLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    CloseAll();
    ShowMode(6016);
    zdtest::Dialogs().Clear();
    zdtest::Log().Clear();
  }
  void TearDown() override {
    CloseAll();
    ShowMode(6016);
    zdtest::Dialogs().Clear();
  }

  static wxDocManager* Manager() { return wxGetApp().m_docManager; }
  static BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }
  static LabelDoc* Current() { return wxDynamicCast(Manager()->GetCurrentDocument(), LabelDoc); }
  static size_t DocumentCount() { return Manager()->GetDocuments().GetCount(); }

  static void CloseAll() {
    // Marking every document unmodified first means closing asks no save question, and
    // CloseDocuments(true) forces the close.
    for (wxObject* doc : Manager()->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    Manager()->CloseDocuments(true);
    zdtest::Pump(20);
  }
  // The mode buttons' click, as it reaches the frame.
  static void ShowMode(int mode) {
    // The mode travels as the event id and goes straight to the frame's handler, not through a
    // button. ShowMode(6016) is what leaves the label-type page current.
    wxCommandEvent click(wxEVT_BUTTON, mode);
    Frame()->GetEventHandler()->ProcessEvent(click);
    zdtest::Pump(30);
  }
  // Returns true once no window in wxTopLevelWindows is a template dialog.
  static bool TemplateDialogGone() {
    for (wxWindow* window : wxTopLevelWindows)
      if (dynamic_cast<LblTemplateDialog*>(window)) return false;
    return true;
  }

  // A real click on the type's button; the flow runs to its end, the template
  // dialog answered by driver.
  void PressType(int type, zdtest::TemplateDialogDriver& driver) {
    ASSERT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(Frame()->GetTypePage()));
    // Types count from 1 and buttons from 0, so type 5 uses m_typeButtons[4].
    BasicBitmapButton* button = Frame()->GetTypePage()->m_typeButtons[type - 1];
    ASSERT_TRUE(button->IsShownOnScreen());
    zdtest::ClickWindow(m_sim, button);
    // Waits for exactly one template dialog to have been seen and gone. The extra pumping
    // afterwards lets the flow finish what follows the dialog.
    ASSERT_TRUE(zdtest::PumpUntil(
        [&] { return driver.templateDialogs == 1 && TemplateDialogGone(); }, 20000));
    zdtest::Pump(50);
  }
  // A new label of that type and template, chosen through the dialog.
  void MakeLabel(int type, int templateIndex) {
    // The driver lives only for this call, and its destructor puts the test run's recorder back.
    zdtest::TemplateDialogDriver driver(templateIndex, Ending::OkClick);
    PressType(type, driver);
  }

  wxUIActionSimulator m_sim;
};

// One parameter row: the type button, the index in the dialog's list, the expected form name, and
// the embedded picture names of its mask and its region.
struct ShapeCase {
  int type;
  int templateIndex;  // in the dialog's list
  const char* shape;
  const char* mask;
  const char* region;
};

class ChosenTemplate : public NewLabel, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ChosenTemplate, GivesANewLabelOfThatTypeAndShapeInTheEditor) {
  const ShapeCase& c = GetParam();
  zdtest::TemplateDialogDriver driver(c.templateIndex, Ending::OkClick);
  PressType(c.type, driver);
  // Choosing OK with no document open must ask no other question.
  EXPECT_TRUE(driver.otherDialogs.empty());

  ASSERT_EQ(DocumentCount(), 1u);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  const Label& label = doc->m_label;
  EXPECT_EQ(label.m_type, c.type);
  EXPECT_EQ(label.m_name, "No Name");
  EXPECT_TRUE(label.m_objects.empty());
  EXPECT_EQ(label.m_background, nullptr);
  EXPECT_EQ(label.m_lastId, 0);
  EXPECT_FALSE(doc->IsModified());

  ASSERT_NE(label.m_form, nullptr);
  const LblForm& form = *label.m_form;
  EXPECT_EQ(form.m_name, c.shape);
  const wxBitmap mask = Picture(c.mask);
  ASSERT_TRUE(mask.IsOk());
  // The form's size and its mask's size both equal the size of the mask picture. Only the region
  // is compared pixel by pixel.
  EXPECT_EQ(wxSize(form.m_width, form.m_height), mask.GetSize());
  ASSERT_NE(form.m_mask, nullptr);
  EXPECT_EQ(form.m_mask->GetSize(), mask.GetSize());
  ASSERT_NE(form.m_region, nullptr);
  EXPECT_TRUE(SamePixels(*form.m_region, Picture(c.region)));

  // The workspace follows: editor page, frame title, canvas, galleries and
  // print page of the new type and template, layout pending, background kind.
  EXPECT_EQ(CurrentWorkMode, 6017);
  EXPECT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(Frame()->GetEditorPage()));
  EXPECT_TRUE(Frame()->GetEditorPage()->IsShown());
  EXPECT_FALSE(Frame()->GetTypePage()->IsShown());
  EXPECT_TRUE(doc->GetTitle().StartsWith(_("unnamed"))) << doc->GetTitle();
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : " + doc->GetTitle());
  LblEditWindow* canvas = Frame()->GetCanvas();
  EXPECT_NE(canvas->m_labelBitmap, nullptr);
  // A new label places its insertion point at (30, 30), with no active object.
  EXPECT_EQ(canvas->m_insertPoint, wxPoint(30, 30));
  EXPECT_EQ(canvas->m_activeObject, nullptr);
  // The editor page records 6071 + type and index + 1. For example, type 5 with index 0 gives 6076
  // and 1.
  EXPECT_EQ(Frame()->GetEditorPage()->m_labelType, 6071 + c.type);
  EXPECT_EQ(Frame()->GetEditorPage()->m_template, c.templateIndex + 1);
  EXPECT_TRUE(Frame()->IsLayoutPending());
  EXPECT_EQ(CurrentObjectKind, 6019);
  EXPECT_EQ(Frame()->GetToolPanel()->m_pressedKindButton,
            Frame()->GetToolPanel()->m_backgroundKindButton);
  EXPECT_TRUE(zdtest::Log().Errors().empty()) << zdtest::Log().Errors().front();
}

// Four rows, for types 5, 6, 1 and 2, each choosing list index 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Types, ChosenTemplate,
    ::testing::Values(ShapeCase{5, 0, "DVDCASELBL_1", "IDR_DVDCASELBLMSK01", "IDR_DVDCASELBLRGN01"},
                      ShapeCase{6, 1, "CDSIDELBL_2", "IDR_CDSIDELBLMSK02", "IDR_CDSIDELBLRGN02"},
                      ShapeCase{1, 1, "CDLBL_2", "IDR_CDLBLMSK02", "IDR_CDLBLRGN02"},
                      ShapeCase{2, 0, "MINICDLBL_1", "IDR_MINICDLBLMSK01", "IDR_MINICDLBLRGN01"}));

TEST_F(NewLabel, ASecondLabelReplacesTheFirst) {
  MakeLabel(3, 0);
  LabelDoc* first = Current();
  ASSERT_NE(first, nullptr);
  // PressType asserts that the label-type page is current, so the page is shown again between the
  // two labels.
  ShowMode(6016);
  MakeLabel(4, 1);
  ASSERT_EQ(DocumentCount(), 1u);
  EXPECT_NE(Current(), first);
  EXPECT_EQ(Current()->m_label.m_form->m_name, "CDCASELBL_2");
  // Type 4 with index 1 gives 6071 + 4 = 6075 and 1 + 1 = 2.
  EXPECT_EQ(Frame()->GetEditorPage()->m_labelType, 6075);
  EXPECT_EQ(Frame()->GetEditorPage()->m_template, 2);
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : " + Current()->GetTitle());
}

struct CancelCase {
  const char* name;
  Ending ending;
};

class CancelledDialog : public NewLabel, public ::testing::WithParamInterface<CancelCase> {};

// With a modified label shown, going back to the label-type page and
// cancelling the dialog in any way leaves label, mode and modified state.
TEST_P(CancelledDialog, ChangesNothing) {
  MakeLabel(1, 0);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  // A modified document would bring up a save question if the flow went that far. otherDialogs
  // staying empty shows that cancelling stops the flow before it.
  doc->Modify(true);
  const wxString title = Frame()->GetTitle();
  ShowMode(6016);
  // Clearing the pending layout here lets the check below show that cancelling did not set it
  // again.
  Frame()->SetLayoutPending(false);

  // Index 1 differs from the label's template, so the list selection really changes before the
  // dialog is cancelled.
  zdtest::TemplateDialogDriver driver(1, GetParam().ending);
  PressType(6, driver);
  EXPECT_TRUE(driver.otherDialogs.empty());
  EXPECT_EQ(DocumentCount(), 1u);
  EXPECT_EQ(Current(), doc);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_label.m_form->m_name, "CDLBL_1");
  EXPECT_EQ(CurrentWorkMode, 6016);
  EXPECT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(Frame()->GetTypePage()));
  EXPECT_EQ(Frame()->GetTitle(), title);
  EXPECT_FALSE(Frame()->IsLayoutPending());
  // These are still MakeLabel(1, 0)'s values: 6071 + 1 = 6072 and 0 + 1 = 1.
  EXPECT_EQ(Frame()->GetEditorPage()->m_labelType, 6072);
  EXPECT_EQ(Frame()->GetEditorPage()->m_template, 1);
}

// Test names come from each CancelCase's name, such as ChangesNothing/EscapeKey.
INSTANTIATE_TEST_SUITE_P(Ways, CancelledDialog,
                         ::testing::Values(CancelCase{"CancelButton", Ending::CancelClick},
                                           CancelCase{"EscapeKey", Ending::EscapeKey},
                                           CancelCase{"CloseBox", Ending::CloseBox}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NewLabel, CancellingTheSaveQuestionKeepsTheOldLabelAndThePage) {
  MakeLabel(1, 0);
  LabelDoc* doc = Current();
  ASSERT_NE(doc, nullptr);
  doc->Modify(true);
  ShowMode(6016);

  zdtest::TemplateDialogDriver driver(0, Ending::OkClick);
  // After OK the modified label brings up one save question, which is answered with cancel. Its
  // recorded message must contain the document's readable name.
  driver.otherAnswers.push_back(wxID_CANCEL);
  PressType(2, driver);
  ASSERT_EQ(driver.otherDialogs.size(), 1u);
  EXPECT_TRUE(driver.otherDialogs[0].Contains(doc->GetUserReadableName()))
      << driver.otherDialogs[0];
  EXPECT_EQ(DocumentCount(), 1u);
  EXPECT_EQ(Current(), doc);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_label.m_type, 1);
  EXPECT_EQ(CurrentWorkMode, 6016);
  EXPECT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(Frame()->GetTypePage()));
}

TEST_F(NewLabel, NotSavingTheOldLabelReplacesIt) {
  MakeLabel(1, 0);
  LabelDoc* old = Current();
  old->Modify(true);
  ShowMode(6016);

  zdtest::TemplateDialogDriver driver(0, Ending::OkClick);
  // Answering wxID_NO drops the old label: one new, unmodified document of type 2 is opened, in
  // the editor mode.
  driver.otherAnswers.push_back(wxID_NO);
  PressType(2, driver);
  EXPECT_EQ(driver.otherDialogs.size(), 1u);
  ASSERT_EQ(DocumentCount(), 1u);
  EXPECT_NE(Current(), old);
  EXPECT_EQ(Current()->m_label.m_type, 2);
  EXPECT_FALSE(Current()->IsModified());
  EXPECT_EQ(CurrentWorkMode, 6017);
}

// The kind buttons' three faces, as the embedded pictures of those names.
void ExpectFaces(BasicBitmapButton* button, const char* normal, const char* selected,
                 const char* saved) {
  EXPECT_TRUE(SamePixels(button->GetBitmapLabel(), Picture(normal))) << normal;
  EXPECT_TRUE(SamePixels(button->GetBitmapSelected(), Picture(selected))) << selected;
  // The saved face is held through a pointer, so its presence is asserted before it is
  // dereferenced.
  ASSERT_NE(button->m_savedBitmap, nullptr);
  EXPECT_TRUE(SamePixels(*button->m_savedBitmap, Picture(saved))) << saved;
}

class KindBefore : public NewLabel, public ::testing::WithParamInterface<int> {};

// Whatever kind was chosen before, the new label starts with the background
// kind latched and the other kind buttons released.
TEST_P(KindBefore, TheBackgroundKindEndsLatched) {
  MakeLabel(1, 0);
  LblToolPanel* tools = Frame()->GetToolPanel();
  // The parameter includes 6019 itself, so the case where the background kind was already latched
  // is covered as well.
  tools->ClickKindButton(GetParam());  // as the Objects menu chooses it
  zdtest::Pump(30);
  EXPECT_EQ(CurrentObjectKind, GetParam());
  // Without this, going back to the type page would bring a save question, and a driver with no
  // otherAnswers fails on it.
  Current()->Modify(false);  // the text kind inserted a text
  ShowMode(6016);

  MakeLabel(3, 1);
  EXPECT_EQ(CurrentObjectKind, 6019);
  EXPECT_EQ(tools->m_pressedKindButton, tools->m_backgroundKindButton);
  // The latched background button and the released buttons hold different pictures in their normal
  // and saved faces. Each released button keeps its UP picture as its normal face.
  ExpectFaces(tools->m_backgroundKindButton, "IDR_BGBTN", "IDR_BGBTNDOWN", "IDR_BGBTNUP");
  ExpectFaces(tools->m_imageKindButton, "IDR_IMGBTNUP", "IDR_IMGBTNDOWN", "IDR_IMGBTN");
  ExpectFaces(tools->m_textKindButton, "IDR_TXTBTNUP", "IDR_TXTBTNDOWN", "IDR_TXTBTN");
  EXPECT_TRUE(Current()->m_label.m_objects.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindBefore, ::testing::Values(6019, 6020, 6021));

}  // namespace
