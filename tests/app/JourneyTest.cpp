// The user's main road through the real program, with the real pointer and
// keyboard of the X server: a new label from the label-type page and the
// template dialog, a gallery background, a picture from a file, a typed text,
// a drag, a turn, copy and paste, a change of stacking, Save As, another
// label, and "&Open Label" bringing everything back as it was saved.
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelCatalogue.h"
#include "label/LabelDoc.h"
#include "label/LblForm.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblTemplateDialog.h"
#include "workspace/LblToolPanel.h"
#include "workspace/LblTypeWindow.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Types characters with the X server's real keyboard. The server's keyboard
// map has no keys for most letters outside ASCII, so each character is put on
// a spare key code for the moment it is pressed, as desktop typing tools do.
class XKeyboard {
 public:
  XKeyboard() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    int first = 0, last = 0;
    XDisplayKeycodes(m_display, &first, &last);
    int perCode = 0;
    KeySym* map =
        XGetKeyboardMapping(m_display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    for (int code = last; code >= first && !m_spare; --code) {
      bool unused = true;
      for (int k = 0; k < perCode; ++k) unused = unused && map[(code - first) * perCode + k] == 0;
      if (unused) m_spare = code;
    }
    XFree(map);
  }
  ~XKeyboard() {
    if (!m_display) return;
    if (m_spare) {
      KeySym none[2] = {0, 0};
      XChangeKeyboardMapping(m_display, m_spare, 2, none, 1);
    }
    XCloseDisplay(m_display);
  }
  XKeyboard(const XKeyboard&) = delete;
  XKeyboard& operator=(const XKeyboard&) = delete;

  bool IsReady() const { return m_display && m_spare; }

  // Presses and releases the key of c, then waits until arrived() holds. The
  // key code keeps its meaning until the toolkit has taken the keystroke.
  bool Type(wchar_t c, const std::function<bool()>& arrived) {
    const unsigned long code = static_cast<unsigned long>(c);
    const KeySym sym =
        (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF) ? code : 0x01000000 | code;
    KeySym syms[2] = {sym, sym};
    XChangeKeyboardMapping(m_display, m_spare, 2, syms, 1);
    XSync(m_display, 0);
    zdtest::Pump(10);
    XTestFakeKeyEvent(m_display, static_cast<unsigned>(m_spare), 1, 0);
    XTestFakeKeyEvent(m_display, static_cast<unsigned>(m_spare), 0, 0);
    XSync(m_display, 0);
    return zdtest::PumpUntil(arrived, 3000);
  }

 private:
  Display* m_display;
  int m_spare = 0;
};

// What one object showed before the label was saved.
struct ObjectState {
  bool image;
  wxRect rect;
  wxSize pictureSize;
  wxImage pixels;
};

class Journey : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_folder = wxFileName::CreateTempFileName("zd-journey");
    wxRemoveFile(s_folder);
    wxFileName::Mkdir(s_folder);
  }
  static void TearDownTestSuite() {
    wxSetWorkingDirectory(wxGetApp().GetAppDirectory());
    wxFileName::Rmdir(s_folder, wxPATH_RMDIR_RECURSIVE);
  }
  void SetUp() override {
    zdtest::Dialogs().Clear();
    zdtest::Log().Clear();
  }
  void TearDown() override {
    EXPECT_TRUE(zdtest::Dialogs().answers.empty()) << "a planned dialog never came";
    zdtest::Dialogs().Clear();
    EXPECT_TRUE(zdtest::Log().Errors().empty())
        << zdtest::Log().Errors().front();  // only read when not empty
  }

  static BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }
  static LblToolPanel* Tools() { return Frame()->GetToolPanel(); }
  static LblEditorWindow* Editor() { return Frame()->GetEditorPage(); }
  static LblEditWindow* Canvas() { return Frame()->GetCanvas(); }
  static LabelDoc* Doc() {
    return wxDynamicCast(wxGetApp().m_docManager->GetCurrentDocument(), LabelDoc);
  }
  static Label& TheLabel() { return Doc()->m_label; }

  // The screen as the user sees it, kept for a look afterwards in the
  // folder ZD_SHOT_DIR names (nothing is kept without it).
  static void Shot(const char* name) {
    const wxImage shot = zdtest::ScreenShot();
    ASSERT_TRUE(shot.IsOk());
    wxString folder;
    if (!wxGetEnv("ZD_SHOT_DIR", &folder) || folder.empty()) return;
    shot.SaveFile(wxFileName(folder, wxString(name) + ".png").GetFullPath(), wxBITMAP_TYPE_PNG);
  }

  wxPoint OnCanvas(const wxPoint& p) const { return Canvas()->ClientToScreen(p); }
  void MoveTo(const wxPoint& screen) {
    m_sim.MouseMove(screen);
    m_pointer = screen;
    zdtest::Pump(30);
  }
  // A press near the last release within the toolkit's double-click time
  // (400 ms) and distance (5 pixels) would come as a double click.
  void WaitOutDoubleClick() {
    const wxPoint d = m_pointer - m_released;
    if (d.x * d.x + d.y * d.y > 100) return;
    const long wait = 450 - m_sinceRelease.Time();
    if (wait > 0) zdtest::Pump(wait);
  }
  void Press() {
    WaitOutDoubleClick();
    m_sim.MouseDown();
    zdtest::Pump(30);
  }
  void Release() {
    m_sim.MouseUp();
    zdtest::Pump(40);
    m_sinceRelease.Start();
    m_released = m_pointer;
  }
  void ClickAt(const wxPoint& screen) {
    MoveTo(screen);
    Press();
    Release();
  }
  void DoubleClickAt(const wxPoint& screen) {
    MoveTo(screen);
    WaitOutDoubleClick();
    m_sim.MouseDblClick();
    zdtest::Pump(40);
    m_sinceRelease.Start();
    m_released = m_pointer;
  }
  void Click(wxWindow* window) {
    const wxRect r = window->GetScreenRect();
    ClickAt(r.GetPosition() + r.GetSize() / 2);
  }
  // The frame's menu item, chosen as the menu reports it.
  static void ChooseMenu(const wxString& menu, const wxString& item) {
    const int id = Frame()->GetMenuBar()->FindMenuItem(menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << menu << " / " << item;
    wxCommandEvent chosen(wxEVT_MENU, id);
    chosen.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(chosen);
    zdtest::Pump(30);
  }

  // A new label through a real click on the type's button and the real
  // template dialog.
  void MakeLabel(int type, int templateIndex, const char* shot) {
    zdtest::TemplateDialogDriver driver(templateIndex,
                                        zdtest::TemplateDialogDriver::Ending::OkClick,
                                        [shot](LblTemplateDialog&) { Shot(shot); });
    LabelDoc* before = Doc();
    Click(Frame()->GetTypePage()->m_typeButtons[type - 1]);
    ASSERT_TRUE(zdtest::PumpUntil(
        [&] { return driver.templateDialogs == 1 && Doc() && Doc() != before; }, 20000));
    ASSERT_TRUE(zdtest::PumpUntil(
        [] { return Frame()->GetCurrentPage() == static_cast<wxWindow*>(Editor()); }));
    zdtest::Pump(80);
  }

  wxUIActionSimulator m_sim;
  wxStopWatch m_sinceRelease;
  wxPoint m_pointer, m_released{-100, -100};
  static wxString s_folder;
};

wxString Journey::s_folder;

const wxColour kRed(220, 30, 30), kBlue(30, 60, 210), kGreen(20, 170, 60);

// 120 x 80: the top-left quarter transparent, the others red, green and blue.
wxString WritePicture(const wxString& folder) {
  wxImage picture(120, 80);
  picture.SetAlpha();
  const struct {
    wxRect part;
    wxColour colour;
    unsigned char alpha;
  } quarters[] = {{wxRect(0, 0, 60, 40), *wxWHITE, 0},
                  {wxRect(60, 0, 60, 40), kRed, 255},
                  {wxRect(0, 40, 60, 40), kBlue, 255},
                  {wxRect(60, 40, 60, 40), kGreen, 255}};
  for (const auto& q : quarters)
    for (int y = q.part.y; y < q.part.GetBottom() + 1; ++y)
      for (int x = q.part.x; x < q.part.GetRight() + 1; ++x) {
        picture.SetRGB(x, y, q.colour.Red(), q.colour.Green(), q.colour.Blue());
        picture.SetAlpha(x, y, q.alpha);
      }
  const wxString path = folder + "/sleeve photo.png";
  EXPECT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
  return path;
}

wxColour PixelOf(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

std::vector<ObjectState> StatesOf(const Label& label) {
  std::vector<ObjectState> states;
  for (tqObjeto* object : label.m_objects) {
    ObjectState s{false, object->GetRect(), wxSize(), wxImage()};
    if (auto* image = dynamic_cast<tqImagen*>(object)) {
      s.image = true;
      s.pictureSize = image->GetBitmap().GetSize();
      s.pixels = image->GetBitmap().ConvertToImage();
    }
    states.push_back(s);
  }
  return states;
}

TEST_F(Journey, FromTheLabelTypePageToTheReopenedLabel) {
  const wchar_t* const typed = L"Tracks: 1 Intro \u2014 2 \u00DCn\u00EFc\u00F8d\u00E9 \u0151";
  const wxString picturePath = WritePicture(s_folder);
  XKeyboard keyboard;
  ASSERT_TRUE(keyboard.IsReady()) << "no X display or no spare key code";
  ASSERT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(Frame()->GetTypePage()));
  Shot("01-type-page");

  // 1. A CD label of the second shape template.
  MakeLabel(1, 1, "02-template-dialog");
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(TheLabel().m_type, 1);
  ASSERT_NE(TheLabel().m_form, nullptr);
  EXPECT_EQ(TheLabel().m_form->m_name, "CDLBL_2");
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : " + Doc()->GetTitle());
  Shot("03-new-label");

  // 2a. The first thumbnail of the gallery becomes the background.
  wxListCtrl* gallery = Editor()->m_galleryList;
  ASSERT_GT(gallery->GetItemCount(), 0);
  wxRect item;
  ASSERT_TRUE(gallery->GetItemRect(0, item, wxLIST_RECT_ICON));
  DoubleClickAt(gallery->ClientToScreen(item.GetPosition() + item.GetSize() / 2));
  ASSERT_TRUE(zdtest::PumpUntil([] { return TheLabel().m_background != nullptr; }));
  const wxString galleryName =
      LabelCatalogue::GalleryPictureName(LabelCatalogue::Gallery::Disc, 1, 1).value_or("");
  const wxSize backgroundSize = zdtest::Picture(galleryName).GetSize();
  ASSERT_TRUE(backgroundSize.x > 0 && backgroundSize.y > 0) << galleryName;
  EXPECT_EQ(TheLabel().m_background->GetBitmap().GetSize(), backgroundSize);
  EXPECT_TRUE(Doc()->IsModified());

  // 2b. The picture file, through the image kind and the file button.
  Click(Tools()->m_imageKindButton);
  EXPECT_EQ(CurrentObjectKind, 6021);
  zdtest::Dialogs().AnswerFile(picturePath);
  Click(Editor()->m_fileButton);
  ASSERT_TRUE(zdtest::PumpUntil([] { return TheLabel().m_objects.size() == 1; }));
  auto* image = dynamic_cast<tqImagen*>(TheLabel().m_objects[0]);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetBitmap().GetSize(), wxSize(120, 80));
  const wxRect inserted = image->GetRect();
  EXPECT_EQ(inserted.GetPosition(), wxPoint(30, 30));
  Shot("04-background-and-image");

  // 2c. A text, typed into its editor after a double click.
  Click(Tools()->m_textKindButton);
  ASSERT_TRUE(zdtest::PumpUntil([] { return TheLabel().m_objects.size() == 2; }));
  auto* text = dynamic_cast<tqTexto*>(TheLabel().m_objects[0]);
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->m_editor);
  const wxRect textRect = text->GetRect();
  DoubleClickAt(OnCanvas(textRect.GetPosition() + wxPoint(40, 20)));
  ASSERT_TRUE(zdtest::PumpUntil([&] { return text->m_editor->IsShown(); }));
  // A click into the editor gives it the keyboard; the user then selects
  // the sample text and types over it.
  ClickAt(OnCanvas(textRect.GetPosition() + wxPoint(40, 20)));
  ASSERT_TRUE(zdtest::PumpUntil([&] { return text->m_editor->HasFocus(); }));
  m_sim.Char('a', wxMOD_CONTROL);
  ASSERT_TRUE(zdtest::PumpUntil([&] {
    long from = 0, to = 0;
    text->m_editor->GetSelection(&from, &to);
    return from == 0 && to == text->m_editor->GetLastPosition();
  }));
  const wxString expected(typed);
  for (size_t i = 0; i < expected.length(); ++i) {
    const wxString prefix = expected.Left(i + 1);
    ASSERT_TRUE(keyboard.Type(expected[i], [&] { return text->m_editor->GetValue() == prefix; }))
        << "after \"" << text->m_editor->GetValue() << "\", waiting for " << prefix;
  }
  EXPECT_EQ(text->m_text, expected);
  Shot("05-text-typed");
  // A click on the label outside every object ends the editing.
  ClickAt(OnCanvas(wxPoint(Canvas()->GetClientSize().x - 40, Canvas()->GetClientSize().y - 40)));
  ASSERT_TRUE(zdtest::PumpUntil([&] { return !text->m_editor->IsShown(); }));
  EXPECT_EQ(Canvas()->m_activeObject, nullptr);
  EXPECT_EQ(text->m_text, expected);
  EXPECT_FALSE(text->m_editing);
  Shot("05b-text-committed");
  // The canvas paints the text where the editor was.
  const wxImage committed = zdtest::ScreenShot(Canvas());
  int ink = 0;
  for (int y = text->GetRect().y + 4; y < text->GetRect().GetBottom() - 3; ++y)
    for (int x = text->GetRect().x + 4; x < text->GetRect().GetRight() - 3; ++x) {
      const wxColour c = zdtest::ScreenPixel(committed, Canvas(), wxPoint(x, y));
      if (c.Red() < 25 && c.Green() < 25 && c.Blue() < 25) ++ink;
    }
  EXPECT_GT(ink, 30) << "no text on the screen";

  // 2d. The image, selected by a click where the text does not cover it,
  // dragged by (40, 25).
  const wxPoint grab = inserted.GetPosition() + wxPoint(20, inserted.height - 20);
  ASSERT_FALSE(text->GetRect().Contains(grab));
  ClickAt(OnCanvas(grab));
  ASSERT_EQ(Canvas()->m_activeObject, image);
  const wxPoint distance(40, 25);
  MoveTo(OnCanvas(grab + wxPoint(1, 0)));
  Doc()->Modify(false);
  Press();
  for (int step = 1; step <= 4; ++step)
    MoveTo(OnCanvas(grab + wxPoint(1, 0) + distance * step / 4));
  Release();
  EXPECT_EQ(image->GetRect(), wxRect(inserted.GetPosition() + distance, inserted.GetSize()));
  EXPECT_FALSE(Canvas()->m_dragging);
  EXPECT_TRUE(Doc()->IsModified());

  // 2e. A quarter turn counter-clockwise (the rotation box says 90 degrees).
  Click(Tools()->m_commandButtons[11]);
  ASSERT_TRUE(zdtest::PumpUntil([&] { return image->GetBitmap().GetSize() == wxSize(80, 120); }));
  EXPECT_EQ(image->GetSize(), wxSize(inserted.height, inserted.width));
  Shot("06-dragged-and-turned");

  // 2f. Copy and paste: the copy lands at the insertion point, on top.
  Click(Tools()->m_commandButtons[2]);
  Click(Tools()->m_commandButtons[4]);
  ASSERT_TRUE(zdtest::PumpUntil([] { return TheLabel().m_objects.size() == 3; }));
  auto* pasted = dynamic_cast<tqImagen*>(TheLabel().m_objects[0]);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->GetSize(), image->GetSize());
  EXPECT_TRUE(zdtest::SamePixels(pasted->GetBitmap(), image->GetBitmap()));
  EXPECT_EQ(Canvas()->m_activeObject, pasted);

  // 2g. The text, now under the copy, brought to the front.
  const wxPoint onText = text->GetPosition() + wxPoint(8, 8);
  ASSERT_FALSE(pasted->GetRect().Contains(onText));
  ClickAt(OnCanvas(onText));
  ASSERT_EQ(Canvas()->m_activeObject, text);
  EXPECT_FALSE(text->m_editor->IsShown());
  Click(Tools()->m_commandButtons[5]);
  ASSERT_TRUE(zdtest::PumpUntil([&] { return TheLabel().m_objects[0] == text; }));
  EXPECT_EQ(TheLabel().m_objects[1], pasted);
  EXPECT_EQ(TheLabel().m_objects[2], image);
  EXPECT_EQ(TheLabel().m_objects.size(), 3u);
  Shot("07-before-saving");

  // What the label holds now.
  const std::vector<ObjectState> saved = StatesOf(TheLabel());
  const wxString savedText = text->m_text;
  const wxFont savedFont = text->m_font;
  const wxColour savedColour = text->m_textColour;
  const int savedDirection = text->m_direction, savedAlignment = text->m_alignment,
            savedAngle = text->m_angle;

  // 3. Save As, another label, then "&Open Label".
  // The label's name, stored as Windows-1252, is the file's name.
  const wxString fileName(L"Album \u2014 \u00DCn\u00EFc\u00F8d\u00E9.tql");
  const wxString path = s_folder + "/" + fileName;
  zdtest::Dialogs().AnswerFile(path);
  ChooseMenu("File", "Save Label As...");
  ASSERT_TRUE(wxFileExists(path));
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : " + fileName);

  Click(Tools()->m_labelModeButton);
  ASSERT_TRUE(zdtest::PumpUntil(
      [] { return Frame()->GetCurrentPage() == static_cast<wxWindow*>(Frame()->GetTypePage()); }));
  MakeLabel(5, 0, "08-second-template-dialog");
  EXPECT_EQ(TheLabel().m_type, 5);
  EXPECT_TRUE(TheLabel().m_objects.empty());
  EXPECT_EQ(wxGetApp().m_docManager->GetDocuments().GetCount(), 1u);

  zdtest::Dialogs().AnswerFile(path);
  ChooseMenu("File", "Open Label");
  ASSERT_TRUE(zdtest::PumpUntil([] { return Doc() && TheLabel().m_type == 1; }));
  zdtest::Pump(100);
  Shot("09-reopened");
  // The screen shows the copy's red quarter where it was saved.
  const wxImage reopened = zdtest::ScreenShot(Canvas());
  const wxRect copyRect = TheLabel().m_objects[1]->GetRect();
  EXPECT_EQ(zdtest::ScreenPixel(
                reopened, Canvas(),
                copyRect.GetPosition() + wxPoint(copyRect.width / 4, copyRect.height / 4 + 10)),
            kRed);

  EXPECT_EQ(wxGetApp().m_docManager->GetDocuments().GetCount(), 1u);
  EXPECT_EQ(Frame()->GetTitle(), "Zandoria V2.0 : " + fileName);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(Editor()));
  ASSERT_NE(TheLabel().m_form, nullptr);
  EXPECT_EQ(TheLabel().m_form->m_name, "CDLBL_2");
  ASSERT_NE(TheLabel().m_background, nullptr);
  EXPECT_EQ(TheLabel().m_background->GetBitmap().GetSize(), backgroundSize);

  const std::vector<ObjectState> read = StatesOf(TheLabel());
  ASSERT_EQ(read.size(), saved.size());
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "object " << i << " from the top");
    EXPECT_EQ(read[i].image, saved[i].image);
    EXPECT_EQ(read[i].rect, saved[i].rect);
    if (!read[i].image) continue;
    ASSERT_EQ(read[i].pictureSize, wxSize(80, 120));
    // The file keeps the colours (not the transparency): the picture turned
    // counter-clockwise has red top left, green top right, blue bottom right,
    // and the colour the transparent quarter had in the saved picture.
    const wxImage& p = read[i].pixels;
    EXPECT_EQ(PixelOf(p, 20, 30), kRed);
    EXPECT_EQ(PixelOf(p, 60, 30), kGreen);
    EXPECT_EQ(PixelOf(p, 60, 90), kBlue);
    EXPECT_EQ(PixelOf(p, 20, 90), PixelOf(saved[i].pixels, 20, 90));
    EXPECT_TRUE(saved[i].pixels.IsTransparent(20, 90));
  }
  ASSERT_FALSE(read.front().image);
  auto* reread = dynamic_cast<tqTexto*>(TheLabel().m_objects[0]);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->m_text, savedText);
  EXPECT_EQ(reread->m_text, expected);
  EXPECT_EQ(reread->m_font.GetPointSize(), savedFont.GetPointSize());
  EXPECT_EQ(reread->m_font.GetFamily(), savedFont.GetFamily());
  EXPECT_EQ(reread->m_font.GetStyle(), savedFont.GetStyle());
  EXPECT_EQ(reread->m_font.GetNumericWeight(), savedFont.GetNumericWeight());
  EXPECT_EQ(reread->m_font.GetFaceName(), savedFont.GetFaceName());
  EXPECT_EQ(reread->m_textColour, savedColour.IsOk() ? savedColour : *wxBLACK);
  EXPECT_EQ(reread->m_direction, savedDirection);
  EXPECT_EQ(reread->m_alignment, savedAlignment);
  EXPECT_EQ(reread->m_angle, savedAngle);
  ASSERT_TRUE(reread->m_editor);
  EXPECT_EQ(reread->m_editor->GetValue(), expected);
}

}  // namespace
