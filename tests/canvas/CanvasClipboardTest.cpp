// The canvas's one-object clipboard: copy, cut and paste at the insertion
// point, and delete.
#include "label/LabelDoc.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "tests/canvas/CanvasFixture.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

namespace {

using zdtest::CanvasFixture;

// Command identifiers that Command sends to the canvas; kUnselect leaves no active object, which
// is why the copy that follows it in the second test finds nothing to copy.
enum { kDelete = 6023, kCopy = 6024, kCut = 6025, kPaste = 6026, kUnselect = 6022 };

class CanvasClipboardTest : public CanvasFixture {
 protected:
  // Pasting puts its object at the front of the label's list, so this returns the newest paste; it
  // gives null when the front object is not a text.
  tqTexto* Topmost() { return dynamic_cast<tqTexto*>(TheLabel().m_objects.front()); }
};

TEST_F(CanvasClipboardTest, CopyPasteTwiceCutTheOnlyObjectAndPasteItBack) {
  tqTexto* original = AddText("Side A", wxRect(300, 200, 160, 70));
  original->SetAlignment(kAlignCentre);
  original->Rotate(180.0f);
  Click(original, wxPoint(40, 30));
  ASSERT_EQ(m_canvas->m_activeObject, original);
  // Clearing the flag first lets the copy show that it leaves the document unmodified.
  m_doc->Modify(false);

  // Copy: the label and its flag stay; the object stays active and selected.
  Command(kCopy);
  ASSERT_TRUE(m_canvas->m_clipText);
  EXPECT_EQ(m_canvas->m_clipImage, nullptr);
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(m_canvas->m_activeObject, original);
  EXPECT_TRUE(original->m_selected);

  // Two pastes: 30 pixels apart, new identifiers, each active in turn.
  Command(kPaste);
  tqTexto* first = Topmost();
  ASSERT_NE(first, original);
  EXPECT_EQ(first->GetRect(), wxRect(wxPoint(30, 30), original->GetSize()));
  // Identifiers keep counting after deletes: the original is 1, these pastes are 2 and 3, and the
  // paste after the cut is 4.
  EXPECT_EQ(first->m_id, 2);
  EXPECT_EQ(m_canvas->m_activeObject, first);
  EXPECT_TRUE(first->m_selected);
  EXPECT_FALSE(original->m_selected);
  EXPECT_TRUE(m_doc->IsModified());

  Command(kPaste);
  tqTexto* second = Topmost();
  EXPECT_EQ(second->GetRect(), wxRect(wxPoint(60, 60), original->GetSize()));
  EXPECT_EQ(second->m_id, 3);
  EXPECT_EQ(m_canvas->m_activeObject, second);
  EXPECT_FALSE(first->m_selected);
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(90, 90));
  for (tqTexto* pasted : {first, second}) {
    EXPECT_EQ(pasted->m_text, "Side A");
    EXPECT_EQ(pasted->m_alignment, kAlignCentre);
    EXPECT_EQ(pasted->m_angle, 180);
    EXPECT_TRUE(pasted->IsShown());
    ASSERT_TRUE(pasted->m_editor);
    EXPECT_FALSE(pasted->m_editor->IsShown());
  }

  // Down to the original alone, then cut it.
  Command(kDelete);
  Click(first, wxPoint(10, 10));
  Command(kDelete);
  ASSERT_EQ(TheLabel().m_objects.size(), 1u);
  // Deleting leaves the insertion point where pasting moved it; only the cut below sets it back to
  // (30, 30).
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(90, 90));
  Click(original, wxPoint(40, 30));
  // The text is changed in the editor before the cut, and the later paste shows "Side B", so the
  // cut takes the editor's current text.
  original->m_editor->ChangeValue("Side B");
  m_doc->Modify(false);
  Command(kCut);
  EXPECT_TRUE(TheLabel().m_objects.empty());
  EXPECT_EQ(m_canvas->m_activeObject, nullptr);
  EXPECT_EQ(m_canvas->m_insertPoint, wxPoint(30, 30));
  EXPECT_TRUE(m_doc->IsModified());

  // The copy outlives its object and comes back at (30, 30).
  Command(kPaste);
  ASSERT_EQ(TheLabel().m_objects.size(), 1u);
  tqTexto* back = Topmost();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->m_text, "Side B");
  EXPECT_EQ(back->GetRect().GetPosition(), wxPoint(30, 30));
  EXPECT_EQ(back->m_id, 4);
  EXPECT_EQ(m_canvas->m_activeObject, back);
}

TEST_F(CanvasClipboardTest, ALaterCopyReplacesTheEarlierOneAndCopyWithoutObjectKeepsIt) {
  tqObjeto* image = AddImage(wxRect(100, 100, 80, 60), *wxRED);
  tqTexto* text = AddText("kept", wxRect(300, 100, 120, 60));
  Click(image, wxPoint(20, 20));
  Command(kCopy);
  ASSERT_TRUE(m_canvas->m_clipImage);
  Click(text, wxPoint(20, 20));
  Command(kCopy);
  EXPECT_EQ(m_canvas->m_clipImage, nullptr);
  ASSERT_TRUE(m_canvas->m_clipText);

  Command(kUnselect);
  // With no active object the copy does nothing, and the earlier text copy is kept.
  Command(kCopy);
  ASSERT_TRUE(m_canvas->m_clipText);
  EXPECT_EQ(m_canvas->m_clipText->m_text, "kept");

  Command(kPaste);
  EXPECT_TRUE(dynamic_cast<tqTexto*>(TheLabel().m_objects.front()));
  // The image, the text and the pasted text make three objects.
  EXPECT_EQ(TheLabel().m_objects.size(), 3u);
}

TEST_F(CanvasClipboardTest, PastedImageSharesThePictureAtTheCopysSize) {
  tqImagen* image = AddImage(wxRect(100, 100, 80, 60), *wxRED);
  Click(image, wxPoint(20, 20));
  Command(kCopy);
  Command(kPaste);
  auto* pasted = dynamic_cast<tqImagen*>(TheLabel().m_objects.front());
  ASSERT_TRUE(pasted);
  ASSERT_NE(pasted, image);
  EXPECT_EQ(pasted->GetRect(), wxRect(30, 30, 80, 60));
  // IsSameAs holds when both objects refer to the same bitmap data, not just equal pixels.
  EXPECT_TRUE(pasted->GetBitmap().IsSameAs(image->GetBitmap()));
}

TEST_F(CanvasClipboardTest, DeletingAnObjectShowsTheTextItCovered) {
  AddText("WWWWWWWW", wxRect(100, 100, 200, 60));
  // The image covers the text's rectangle on every side by 10 pixels.
  tqObjeto* image = AddImage(wxRect(90, 90, 120, 80), wxColour(0, 0, 255));
  Click(image, wxPoint(5, 5));
  Show();
  ASSERT_EQ(ScreenAt(wxPoint(150, 130)), wxColour(0, 0, 255));
  Command(kDelete);
  Show();
  const wxImage shot = CanvasShot();
  bool ink = false;
  // Looks for any pixel in the text's area whose red channel is below 100.
  for (int x = 104; x < 200 && !ink; ++x)
    for (int y = 104; y < 125; ++y)
      if (ScreenAt(shot, wxPoint(x, y)).Red() < 100) ink = true;
  EXPECT_TRUE(ink);
  // (205, 165) lies inside the deleted image's rectangle but below the text, so it must show the
  // canvas's white background.
  EXPECT_EQ(ScreenAt(shot, wxPoint(205, 165)), *wxWHITE);
}

}  // namespace
