// In the real program: a press on an object presses the tool panel's kind
// button of that object's kind, and a press on a text object does not insert
// another text object; Escape and Delete reach the canvas only on the editor
// page.
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/tqObjeto.h"
#include "tests/canvas/ProgramFixture.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblToolPanel.h"

#include <gtest/gtest.h>

namespace {

class KindButtons : public zdtest::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // A text object at (40, 50) and, above it, an image at (200, 60).
    LblFileContent content = CdLabel("Kinds");
    LblTextRecord text;
    text.base = {40, 50, 120, 40};
    text.text = "Title";
    text.textRect = {4, 4, 112, 32};
    content.objects.emplace_back(std::move(text));
    LblPictureRecord image;
    image.base = {200, 60, 60, 40};
    content.objects.emplace_back(std::move(image));
    ASSERT_NO_FATAL_FAILURE(OpenLabel(content));
  }

  static LblToolPanel* Panel() { return Frame()->GetToolPanel(); }

  // A press and a release on the canvas at a client point.
  static void Click(const wxPoint& point) {
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent event(type);
      event.SetPosition(point);
      event.m_leftDown = type == wxEVT_LEFT_DOWN;
      event.SetEventObject(Canvas());
      Canvas()->GetEventHandler()->ProcessEvent(event);
    }
    zdtest::Pump(20);
  }
};

TEST_F(KindButtons, APressedObjectPressesItsKindButton) {
  Click(wxPoint(220, 80));
  EXPECT_EQ(Canvas()->m_activeObject, Doc()->m_label.m_objects[0]);
  EXPECT_EQ(Panel()->m_pressedKindButton, Panel()->m_imageKindButton);
  EXPECT_EQ(CurrentObjectKind, 6021);

  // The text object: its kind button is pressed without a new text object.
  Click(wxPoint(60, 70));
  EXPECT_EQ(Canvas()->m_activeObject, Doc()->m_label.m_objects[1]);
  EXPECT_EQ(Panel()->m_pressedKindButton, Panel()->m_textKindButton);
  EXPECT_EQ(Doc()->m_label.m_objects.size(), 2u);
  EXPECT_TRUE(Panel()->m_textKindInsertsText);
  // The image active until then was unselected by the kind command.
  EXPECT_FALSE(Doc()->m_label.m_objects[0]->m_selected);
  EXPECT_TRUE(Doc()->m_label.m_objects[1]->m_selected);
}

TEST_F(KindButtons, KeysActOnlyOnTheEditorPage) {
  Click(wxPoint(220, 80));
  ASSERT_NE(Canvas()->m_activeObject, nullptr);
  wxKeyEvent up(wxEVT_KEY_UP);
  up.m_keyCode = WXK_DELETE;
  up.SetEventObject(Canvas());
  wxCommandEvent print(wxEVT_BUTTON, 6018);
  Frame()->OnChangeMode(print);
  zdtest::Pump(20);
  ASSERT_NE(Frame()->GetCurrentPage(), Canvas()->GetParent());
  Canvas()->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(Doc()->m_label.m_objects.size(), 2u);

  wxCommandEvent edit(wxEVT_BUTTON, 6017);
  Frame()->OnChangeMode(edit);
  zdtest::Pump(20);
  Click(wxPoint(220, 80));
  ASSERT_NE(Canvas()->m_activeObject, nullptr);
  Canvas()->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(Doc()->m_label.m_objects.size(), 1u);
  EXPECT_EQ(Canvas()->m_activeObject, nullptr);
}

}  // namespace
