// Editing a label in the real program with the real mouse and keys of the X
// server: a picture drags at the first try after the click that selected it,
// Escape during a drag leaves everything as it was, and the second of two
// quick clicks selects the object it lands on.
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/ObjectZones.h"
#include "objects/tqImagen.h"
#include "objects/tqObjeto.h"
#include "objects/tqTexto.h"
#include "tests/canvas/CanvasFixture.h"  // PrintTo
#include "tests/canvas/ProgramFixture.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filefn.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>

namespace {

class Editing : public zdtest::ProgramFixture {
 protected:
  // A CD label with two pictures side by side: A at (200, 100), B at
  // (300, 100), each 100 x 80.
  void SetUp() override {
    ProgramFixture::SetUp();
    LblFileContent content = CdLabel("Editing");
    for (int x : {200, 300}) {
      LblPictureRecord picture;
      picture.base = {x, 100, 100, 80};
      picture.pictureWidth = 92;
      picture.pictureHeight = 72;
      picture.depth = 24;
      picture.pixels = LblPixelBuffer::Allocate(92 * 72 * 3);
      ASSERT_FALSE(picture.pixels.IsEmpty());
      std::memset(picture.pixels.Data(), x == 200 ? 0x20 : 0xC0, picture.pixels.Size());
      content.objects.emplace_back(std::move(picture));
    }
    ASSERT_NO_FATAL_FAILURE(OpenLabel(content));
    m_b = Objects()[0];
    m_a = Objects()[1];
    ASSERT_EQ(m_a->GetRect(), wxRect(200, 100, 100, 80));
    Canvas()->Update();
    zdtest::Pump(50);
  }
  void TearDown() override {
    // A case that failed with the button held must not hold it for the next.
    if (m_held) Release();
    ProgramFixture::TearDown();
  }

  void MoveTo(const wxPoint& canvasPoint) {
    m_sim.MouseMove(Canvas()->ClientToScreen(canvasPoint));
    zdtest::Pump(30);
  }
  // quick: within the double-click time of the last release.
  void Press(bool quick = false) {
    const long wait = 450 - m_sinceRelease.Time();
    if (!quick && wait > 0) zdtest::Pump(wait);
    m_sim.MouseDown();
    m_held = true;
    zdtest::Pump(30);
  }
  void Release() {
    m_sim.MouseUp();
    m_held = false;
    zdtest::Pump(50);
    m_sinceRelease.Start();
  }
  void Click(const wxPoint& canvasPoint, bool quick = false) {
    MoveTo(canvasPoint);
    Press(quick);
    Release();
  }
  // Not within a triple click's time of the last double click either.
  void DoubleClick(const wxPoint& canvasPoint) {
    MoveTo(canvasPoint);
    const long wait = 900 - m_sinceRelease.Time();
    if (wait > 0) zdtest::Pump(wait);
    m_sim.MouseDblClick();
    zdtest::Pump(30);
    m_sinceRelease.Start();
  }
  void Key(int code) {
    m_sim.Char(code);
    zdtest::Pump(50);
  }
  // A label with one text of 12 points at (200, 250), 240 x 40, opened as
  // the user opens it; null when it did not open.
  tqTexto* OpenText(const wxString& value) {
    if (Doc()) Doc()->Modify(false);
    LblFileContent content = CdLabel("Text");
    LblTextRecord record;
    record.base = {200, 250, 240, 40};
    record.textRect = {4, 4, 232, 32};
    record.text = value;
    record.pointSize = 12;
    content.objects.emplace_back(std::move(record));
    OpenLabel(content);
    if (HasFatalFailure() || Objects().size() != 1) return nullptr;
    Canvas()->Update();
    return dynamic_cast<tqTexto*>(Objects()[0]);
  }
  // A double click at a canvas point opens the text's editor, which has the
  // keyboard once it is laid out on the screen.
  void OpenEditor(tqTexto* text, const wxPoint& at) {
    DoubleClick(at);
    ASSERT_TRUE(zdtest::PumpUntil([&] { return text->m_editing && text->m_editor->IsShown(); }));
    wxTextCtrl* editor = text->m_editor.Get();
    EXPECT_TRUE(zdtest::PumpUntil([&] {
      return wxWindow::FindFocus() == editor &&
             gtk_widget_get_allocated_width(editor->GetHandle()) == editor->GetSize().x;
    })) << "the editor has the keys";
  }
  // A character is typed as the keyboard makes it, any other code pressed.
  void Type(int code) {
    if (code >= ' ' && code < 127) {
      m_sim.Text(std::string(1, static_cast<char>(code)).c_str());
      zdtest::Pump(50);
    } else {
      Key(code);
    }
  }
  wxColour ScreenAt(const wxImage& shot, const wxPoint& canvasPoint) {
    return zdtest::ScreenPixel(shot, Canvas(), canvasPoint);
  }

  tqObjeto* m_a = nullptr;
  tqObjeto* m_b = nullptr;
  wxUIActionSimulator m_sim;
  wxStopWatch m_sinceRelease;
  bool m_held = false;
};

TEST_F(Editing, APictureDragsRightAfterTheClickThatSelectsIt) {
  Click(wxPoint(250, 140));
  ASSERT_TRUE(m_a->m_selected);
  // Pressed where the click left the pointer.
  Press();
  for (int i = 1; i <= 4; ++i) MoveTo(wxPoint(250 - 10 * i, 140 + 5 * i));
  Release();
  EXPECT_EQ(m_a->GetRect(), wxRect(160, 120, 100, 80));
  EXPECT_TRUE(Doc()->IsModified());
}

// The window system folds a quick hand's last motions together: the release
// can come with a position that no motion reported. The picture lands where
// the pointer let go, not where a motion last said.
TEST_F(Editing, TheReleaseEndsTheDragAtItsOwnPosition) {
  Click(wxPoint(250, 140));
  ASSERT_TRUE(m_a->m_selected);
  Press();
  for (int i = 1; i <= 3; ++i) MoveTo(wxPoint(250 + 10 * i, 140 + 10 * i));
  ASSERT_TRUE(Canvas()->m_dragging);
  // The release as the toolkit hands it to the canvas, 5 pixels on.
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetPosition(wxPoint(285, 175));
  release.SetEventObject(Canvas());
  Canvas()->GetEventHandler()->ProcessEvent(release);
  EXPECT_EQ(m_a->GetRect(), wxRect(235, 135, 100, 80));
  EXPECT_FALSE(Canvas()->m_dragging);
  // The button comes up for real where the pointer stands: nothing more moves.
  Release();
  EXPECT_EQ(m_a->GetRect(), wxRect(235, 135, 100, 80));
}

// Typing line after line into a text near the canvas's bottom edge: the
// object grows down to the edge and no further, the editor stays inside the
// canvas with the line being typed in view, and the bottom handles stay
// within reach. Saved, the label holds all that was typed. Once a click
// elsewhere commits it, the text moves up to show all its lines, inside the
// canvas.
TEST_F(Editing, TypingNearTheBottomEdgeKeepsTheLineBeingTypedInSight) {
  const int ch = Canvas()->GetClientSize().y;
  LblFileContent content = CdLabel("Bottom");
  LblTextRecord record;
  record.base = {300, ch - 60, 200, 40};
  record.textRect = {4, 4, 192, 32};
  record.text = "Line 1";
  record.pointSize = 12;
  content.objects.emplace_back(std::move(record));
  ASSERT_NO_FATAL_FAILURE(OpenLabel(content));
  auto* text = dynamic_cast<tqTexto*>(Objects()[0]);
  ASSERT_NE(text, nullptr);

  // Right of the line's end: the caret goes there.
  const wxPoint inside(400, ch - 40);
  ASSERT_NO_FATAL_FAILURE(OpenEditor(text, inside));
  wxTextCtrl* editor = text->m_editor.Get();
  wxString typed = "Line 1";
  for (int line = 2; line <= 9; ++line) {
    Key(WXK_RETURN);
    m_sim.Text(wxString::Format("Line %d", line).mb_str());
    zdtest::Pump(50);
    typed += wxString::Format("\nLine %d", line);
  }
  zdtest::Pump(200);

  const wxRect object = text->GetRect();
  const wxRect client(Canvas()->GetClientSize());
  EXPECT_LE(object.GetBottom(), ch - 2) << "the object stops at the canvas's edge";
  EXPECT_TRUE(client.Contains(editor->GetRect())) << "the editor stays inside the canvas";
  const wxPoint bottomHandle = object.GetPosition() + wxPoint(object.width / 2, object.height - 2);
  EXPECT_TRUE(client.Contains(bottomHandle));

  // The caret, at the end of the last line, lies in the editor's visible part.
  auto* view = GTK_TEXT_VIEW(editor->GetConnectWidget());
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
  GtkTextIter caret;
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  GdkRectangle where, visible;
  gtk_text_view_get_iter_location(view, &caret, &where);
  gtk_text_view_get_visible_rect(view, &visible);
  EXPECT_GE(where.y, visible.y);
  EXPECT_LE(where.y + where.height, visible.y + visible.height) << "the line typed is in view";

  EXPECT_EQ(editor->GetValue(), typed);
  Menu(wxID_SAVE);
  zdtest::Pump(50);
  EXPECT_EQ(text->m_text, typed);

  Click(wxPoint(60, 60));
  ASSERT_FALSE(text->m_editing);
  const wxRect committed = text->GetRect();
  EXPECT_GE(committed.height, 9 * text->m_lineHeight + 8) << "all nine lines show";
  EXPECT_GE(committed.y, 0);
  EXPECT_LE(committed.GetBottom(), ch - 2) << "inside the canvas";
  EXPECT_EQ(committed.x, object.x);
  EXPECT_TRUE(Doc()->IsModified()) << "the move is the label's";
  // Selected again, its bottom handle is under the pointer where it shows.
  Click(wxPoint(committed.x + committed.width / 2, committed.y + 20));
  ASSERT_TRUE(text->m_selected);
  MoveTo(wxPoint(committed.x + (committed.width + 1) / 2, committed.GetBottom() - 1));
  EXPECT_EQ(text->m_zone, kZoneBottomMiddle);
}

// A double click on a text opens its editor with the keys in it: what the
// user types, Delete, Backspace and the arrows edit the text where the double
// click put the caret, and the text object stays in the label.
TEST_F(Editing, KeysAfterADoubleClickEditTheText) {
  enum At { kLineStart, kPastLineEnd };
  struct Keys {
    At at;
    std::vector<int> keys;  // a key code, or a character to type
    const char* result;
  };
  const Keys cases[] = {
      {kLineStart, {'n', 'e', 'w', ' '}, "new Hello world"},
      {kLineStart, {WXK_DELETE}, "ello world"},
      {kLineStart, {WXK_RIGHT, WXK_RIGHT, WXK_DELETE}, "Helo world"},
      {kPastLineEnd, {'!'}, "Hello world!"},
      {kPastLineEnd, {WXK_LEFT, WXK_BACK}, "Hello word"},
  };
  for (const Keys& c : cases) {
    SCOPED_TRACE(c.result);
    tqTexto* text = OpenText("Hello world");
    ASSERT_NE(text, nullptr);
    // Left of the first letter, or well right of the last one.
    ASSERT_NO_FATAL_FAILURE(OpenEditor(text, wxPoint(c.at == kLineStart ? 206 : 420, 262)));
    for (int key : c.keys) Type(key);
    zdtest::PumpUntil([&] { return Objects().size() == 1 && text->m_text == c.result; }, 1000);

    ASSERT_EQ(Objects(), std::vector<tqObjeto*>{text}) << "the text is still in the label";
    EXPECT_EQ(text->m_text.ToStdString(), c.result);
    EXPECT_TRUE(text->m_editing);
    EXPECT_TRUE(Doc()->IsModified());
  }
}

// Escape in the editor ends the editing and keeps what was typed; the keys
// go to the canvas again, where Delete takes the object. A second editing
// of the text has the keys as the first.
TEST_F(Editing, EscapeEndsTheEditingAndGivesTheKeysBackToTheCanvas) {
  tqTexto* text = OpenText("Hello");
  ASSERT_NE(text, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenEditor(text, wxPoint(420, 262)));
  Type('!');
  Key(WXK_ESCAPE);
  zdtest::PumpUntil([&] { return !text->m_editing; }, 1000);
  EXPECT_FALSE(text->m_editing);
  EXPECT_FALSE(text->m_editor->IsShown());
  EXPECT_EQ(text->m_text.ToStdString(), "Hello!");
  ASSERT_EQ(Objects(), std::vector<tqObjeto*>{text});

  // Opened again, the editor has the keys and the caret where it was asked.
  ASSERT_NO_FATAL_FAILURE(OpenEditor(text, wxPoint(206, 262)));
  Type('x');
  Key(WXK_ESCAPE);
  zdtest::PumpUntil([&] { return !text->m_editing; }, 1000);
  EXPECT_EQ(text->m_text.ToStdString(), "xHello!");

  Click(wxPoint(300, 262));
  ASSERT_EQ(Canvas()->m_activeObject, text);
  Key(WXK_DELETE);
  EXPECT_TRUE(Objects().empty());
}

TEST_F(Editing, EscapeDuringADragLeavesThePictureWhereItWasAndNoBand) {
  const wxPoint band(251, 200);  // under the band's bottom strip
  const wxPoint handle(201, 101);
  const wxImage plain = zdtest::ScreenShot(Canvas());
  Click(wxPoint(250, 140));
  MoveTo(wxPoint(251, 140));  // a hover first: this drag never needed the press's zone
  Press();
  for (int i = 1; i <= 4; ++i) MoveTo(wxPoint(251, 140 + 5 * i));
  ASSERT_TRUE(Canvas()->m_dragging);
  ASSERT_EQ(zdtest::ScreenPixel(Canvas(), band), *wxBLACK);

  Key(WXK_ESCAPE);
  MoveTo(wxPoint(250, 170));
  Release();
  Canvas()->Refresh();
  Canvas()->Update();
  zdtest::Pump(50);
  EXPECT_EQ(m_a->GetRect(), wxRect(200, 100, 100, 80));
  EXPECT_FALSE(m_a->m_selected);
  EXPECT_EQ(Canvas()->m_activeObject, nullptr);
  const wxImage after = zdtest::ScreenShot(Canvas());
  EXPECT_EQ(ScreenAt(after, band), ScreenAt(plain, band)) << "the band is gone";
  EXPECT_EQ(ScreenAt(after, handle), ScreenAt(plain, handle)) << "the frame is gone";
}

TEST_F(Editing, AQuickClickOnTheNextPictureSelectsItAndDeleteTakesIt) {
  Click(wxPoint(297, 140));
  ASSERT_EQ(Canvas()->m_activeObject, m_a);
  Click(wxPoint(302, 140), true);
  EXPECT_EQ(Canvas()->m_activeObject, m_b);
  EXPECT_TRUE(m_b->m_selected);
  EXPECT_FALSE(m_a->m_selected);
  Key(WXK_DELETE);
  EXPECT_EQ(Objects(), std::vector<tqObjeto*>{m_a});
}

// Copy and paste give the label only what its file holds: a picture with the
// longest side a file takes, pasted, saves and reads back.
TEST_F(Editing, APastedPictureAtTheFilesLimitSavesAndReadsBack) {
  LblFileContent content = CdLabel("Limits");
  LblPictureRecord picture;
  picture.base = {200, 100, 100, 80};
  picture.pictureWidth = LblFileLimits::kMaxPictureSide;
  picture.pictureHeight = 2;
  picture.depth = 24;
  picture.pixels = LblPixelBuffer::Allocate(std::size_t(picture.pictureWidth) * 2 * 3);
  ASSERT_FALSE(picture.pixels.IsEmpty());
  for (std::size_t i = 0; i < picture.pixels.Size(); ++i)
    picture.pixels.Data()[i] = static_cast<unsigned char>(i * 7);
  content.objects.emplace_back(std::move(picture));
  ASSERT_NO_FATAL_FAILURE(OpenLabel(content));
  const wxImage original = dynamic_cast<tqImagen*>(Objects()[0])->GetBitmap().ConvertToImage();

  Click(wxPoint(250, 140));
  ASSERT_EQ(Canvas()->m_activeObject, Objects()[0]);
  Menu(6024);  // Edit > Copy
  Menu(6026);  // Edit > Paste
  ASSERT_EQ(Objects().size(), 2u);
  Menu(wxID_SAVE);
  zdtest::Pump(50);
  for (const zdtest::ShownDialog& shown : zdtest::Dialogs().shown)
    ADD_FAILURE() << shown.title << ": " << shown.message;
  EXPECT_TRUE(zdtest::Log().Errors().empty());
  EXPECT_FALSE(Doc()->IsModified());

  // Read back through a copy of the file: the label open now is the saved one.
  const wxString copy = m_dir + "/copy.tql";
  ASSERT_TRUE(wxCopyFile(Doc()->GetFilename(), copy));
  ASSERT_NO_FATAL_FAILURE(OpenFile(copy));
  ASSERT_EQ(Objects().size(), 2u);
  for (tqObjeto* object : Objects()) {
    auto* image = dynamic_cast<tqImagen*>(object);
    ASSERT_NE(image, nullptr);
    const wxImage read = image->GetBitmap().ConvertToImage();
    ASSERT_EQ(read.GetSize(), original.GetSize());
    EXPECT_EQ(std::memcmp(read.GetData(), original.GetData(), std::size_t(read.GetWidth()) * 2 * 3),
              0);
  }
}

}  // namespace
