// Backgrounds and images inserted from picture files through the editor
// page's file button (and the Objects menu), with the file dialog answered as
// a user would; files that hold no usable picture change nothing.
#include "app/LblApp.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "objects/tqObjeto.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/OversizedPictures.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/CommandIds.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblToolPanel.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

using zdtest::EditorTest;
using zdtest::Picture;
using zdtest::SamePixels;

class FromFile : public EditorTest {
 protected:
  static void ClickFileButton() {
    wxCommandEvent click(wxEVT_BUTTON, kCmdFromFile);
    click.SetEventObject(Editor()->m_fileButton);
    Editor()->m_fileButton->ProcessWindowEvent(click);
    zdtest::Pump(20);
  }
  static wxBitmap Background() {
    const tqFondo* background = Doc()->m_label.m_background;
    return background ? background->GetBitmap() : wxBitmap();
  }
  // The label's background from the gallery, unmodified afterwards.
  static void GiveGalleryBackground() {
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, kWinGalleryList);
    activated.SetEventObject(Editor()->m_galleryList);
    activated.m_itemIndex = 0;
    Editor()->m_galleryList->GetEventHandler()->ProcessEvent(activated);
    ASSERT_TRUE(Background().IsOk());
    Doc()->Modify(false);
  }
  static bool SameFolder(const wxString& a, const wxString& b) {
    return wxFileName::DirName(a).SameAs(wxFileName::DirName(b));
  }
};

TEST_F(FromFile, BackgroundKindMakesThePictureTheBackground) {
  MakeLabel(1);
  const wxString path = WritePicture("photo.png", wxSize(120, 80));
  zdtest::Dialogs().AnswerFile(path);
  ClickFileButton();

  ASSERT_EQ(zdtest::Dialogs().shown.size(), 1u);
  EXPECT_EQ(zdtest::Dialogs().shown[0].className, "wxFileDialog");
  ASSERT_TRUE(Background().IsOk());
  EXPECT_EQ(Background().GetSize(), wxSize(120, 80));
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_TRUE(Doc()->m_label.m_objects.empty());
  // The working directory follows the chosen file; the application's stays.
  EXPECT_TRUE(SameFolder(wxGetCwd(), wxPathOnly(path)));
  EXPECT_NE(wxGetApp().GetAppDirectory(), wxGetCwd());
}

TEST_F(FromFile, ImageKindInsertsImagesAtTheInsertionPoint) {
  MakeLabel(4);
  ChooseKind(6021);
  const wxString square = WritePicture("square.bmp", wxSize(64, 64));
  const wxString wide = WritePicture("WIDE.JPG", wxSize(100, 50));
  zdtest::Dialogs().AnswerFile(square);
  ClickFileButton();
  zdtest::Dialogs().AnswerFile(wide);
  ClickFileButton();

  const tqObjetoList& objects = Doc()->m_label.m_objects;
  ASSERT_EQ(objects.size(), 2u);
  // The newest is in front.
  auto* second = dynamic_cast<tqImagen*>(objects[0]);
  auto* first = dynamic_cast<tqImagen*>(objects[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetRect(), wxRect(30, 30, 200, 200));
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_EQ(first->m_id, 1);
  EXPECT_EQ(second->GetPosition(), wxPoint(60, 60));
  EXPECT_EQ(second->GetSize().x, 200);
  EXPECT_EQ(second->GetId(), 2);
  EXPECT_EQ(first->GetBitmap().GetSize(), wxSize(64, 64));
  EXPECT_EQ(Canvas()->m_insertPoint, wxPoint(90, 90));
  EXPECT_EQ(Doc()->m_label.m_background, nullptr);
  EXPECT_TRUE(Doc()->IsModified());
}

struct BadFile {
  const char* name;
  const char* content;  // null: a real PNG picture under that name
};

class BadFiles : public FromFile, public ::testing::WithParamInterface<std::tuple<int, BadFile>> {};

// Nothing is inserted, the label's background stays and the label is not
// marked modified; the user sees the "File Error" box once.
TEST_P(BadFiles, ShowTheFileErrorAndChangeNothing) {
  const int kind = std::get<0>(GetParam());
  const BadFile& file = std::get<1>(GetParam());
  MakeLabel(2);
  GiveGalleryBackground();
  const wxBitmap before = Background();
  if (kind != 6019) ChooseKind(kind);
  Doc()->Modify(false);
  const wxPoint insertPoint = Canvas()->m_insertPoint;

  wxString path;
  if (file.content) {
    path = WriteText(file.name, file.content);
  } else {
    const wxString real = WritePicture("real.png", wxSize(20, 20));
    path = wxPathOnly(real) + "/" + file.name;
    ASSERT_TRUE(wxRenameFile(real, path));
  }
  zdtest::Dialogs().AnswerFile(path);
  zdtest::Dialogs().Answer(wxID_OK);
  ClickFileButton();

  ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u);
  EXPECT_EQ(zdtest::Dialogs().shown[1].title, "File Error");
  EXPECT_TRUE(Background().IsSameAs(before));
  EXPECT_TRUE(Doc()->m_label.m_objects.empty());
  EXPECT_EQ(Canvas()->m_insertPoint, insertPoint);
  EXPECT_FALSE(Doc()->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    ::testing::Combine(::testing::Values(6019, 6021),
                       ::testing::Values(BadFile{"notes.txt", "just text"},
                                         BadFile{"broken.png", "\x89PNG\r\n\x1a\n cut short"},
                                         BadFile{"empty.gif", ""},
                                         BadFile{"mislabelled.jpg", nullptr})));

// Whole, well-formed pictures beyond the limits: the box says so and names
// the limits; nothing changes.
TEST_F(FromFile, TooLargePicturesSayWhy) {
  const std::vector<char> png = zdtest::OversizedPng(16000, 16000);
  const std::vector<char> gif = zdtest::ManyFramesGif();
  MakeLabel(1);
  ChooseKind(6021);
  Doc()->Modify(false);
  const struct {
    const char* name;
    const std::vector<char>& bytes;
  } files[] = {{"poster.png", png}, {"animation.gif", gif}};
  for (const auto& file : files) {
    const wxString path = WriteText(file.name, "");
    wxFFile(path, "wb").Write(file.bytes.data(), file.bytes.size());
    zdtest::Dialogs().Clear();
    zdtest::Dialogs().AnswerFile(path);
    zdtest::Dialogs().Answer(wxID_OK);
    ClickFileButton();
    ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u) << file.name;
    EXPECT_EQ(zdtest::Dialogs().shown[1].title, "File Error") << file.name;
    EXPECT_EQ(zdtest::Dialogs().shown[1].message,
              "Picture Too Large!\nA picture may have at most 16384 pixels on a side and 64 "
              "million pixels in all (the frames of an animation count together).\nCould not "
              "load image file!")
        << file.name;
  }
  EXPECT_TRUE(Doc()->m_label.m_objects.empty());
  EXPECT_FALSE(Doc()->IsModified());
}

// Files the toolkit's readers mishandle (run-length codes that lead out of
// the picture, thousands of scans) are refused with the usual box; their
// sound neighbours load.
TEST_F(FromFile, HostileBmpsAndJpegsAreRefusedAsInvalid) {
  std::vector<std::pair<std::string, zdtest::PictureBytes>> bad, good;
  for (const auto& bmp : zdtest::BmpCases())
    (bmp.sound ? good : bad).emplace_back(bmp.what + ".bmp", bmp.bytes);
  bad.emplace_back("many scans.jpg", zdtest::ProgressiveJpeg(64, 48, 2000));
  good.emplace_back("few scans.jpg", zdtest::ProgressiveJpeg(64, 48, 6));
  MakeLabel(1);
  for (int kind : {6019, 6021}) {
    ChooseKind(kind);
    for (const auto& [name, bytes] : bad) {
      const wxString path = WriteText(name, "");
      wxFFile(path, "wb").Write(bytes.data(), bytes.size());
      Doc()->Modify(false);
      zdtest::Dialogs().Clear();
      zdtest::Dialogs().AnswerFile(path);
      zdtest::Dialogs().Answer(wxID_OK);
      ClickFileButton();
      ASSERT_EQ(zdtest::Dialogs().shown.size(), 2u) << name;
      EXPECT_EQ(zdtest::Dialogs().shown[1].title, "File Error") << name;
      EXPECT_EQ(zdtest::Dialogs().shown[1].message,
                "Invalid Graphic File Format!\nCould not load image file!")
          << name;
      EXPECT_FALSE(Doc()->IsModified()) << name;
      EXPECT_FALSE(Background().IsOk()) << name;
      EXPECT_TRUE(Doc()->m_label.m_objects.empty()) << name;
    }
  }
  ChooseKind(6021);
  for (const auto& [name, bytes] : good) {
    const wxString path = WriteText(name, "");
    wxFFile(path, "wb").Write(bytes.data(), bytes.size());
    zdtest::Dialogs().Clear();
    zdtest::Dialogs().AnswerFile(path);
    ClickFileButton();
    EXPECT_EQ(zdtest::Dialogs().shown.size(), 1u) << name;
  }
  EXPECT_EQ(Doc()->m_label.m_objects.size(), good.size());
}

TEST_F(FromFile, TextKindShowsNoDialog) {
  MakeLabel(3);
  ChooseKind(6020);
  Doc()->Modify(false);
  const size_t objects = Doc()->m_label.m_objects.size();
  ClickFileButton();
  EXPECT_TRUE(zdtest::Dialogs().shown.empty());
  EXPECT_EQ(Doc()->m_label.m_objects.size(), objects);
  EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(FromFile, CancelledDialogOnlyUnselects) {
  MakeLabel(1);
  ChooseKind(6020);
  ASSERT_NE(Canvas()->m_activeObject, nullptr);
  ChooseKind(6021);
  tqObjeto* text = Doc()->m_label.m_objects.front();
  text->m_selected = true;
  text->DrawFrame();
  Canvas()->SetActiveObject(text);
  Doc()->Modify(false);

  zdtest::Dialogs().Answer(wxID_CANCEL);
  ClickFileButton();
  EXPECT_EQ(zdtest::Dialogs().shown.size(), 1u);
  EXPECT_EQ(Canvas()->m_activeObject, nullptr);
  EXPECT_FALSE(text->m_selected);
  EXPECT_EQ(Doc()->m_label.m_objects.size(), 1u);
  EXPECT_FALSE(Doc()->IsModified());
}

// "Select background from file..." chooses the background kind first.
TEST_F(FromFile, ObjectsMenuSelectsTheKindThenInsertsFromFile) {
  MakeLabel(5);
  ChooseKind(6021);
  zdtest::Dialogs().AnswerFile(WritePicture("back.tif", wxSize(40, 30)));
  wxCommandEvent menu(wxEVT_MENU, 6011);
  Frame()->GetEventHandler()->ProcessEvent(menu);
  zdtest::Pump(20);
  EXPECT_EQ(CurrentObjectKind, 6019);
  ASSERT_TRUE(Background().IsOk());
  EXPECT_EQ(Background().GetSize(), wxSize(40, 30));
  EXPECT_TRUE(Doc()->m_label.m_objects.empty());
}

// Thin pictures as a disc's background, chosen from a file: covering the
// label, each is hundreds of thousands to millions of pixels long, of which
// only the label's part is scaled. The label shows the picture's colours, no
// assert is raised, and the print page renders it too.
TEST_F(FromFile, ThinPicturesCoverTheLabel) {
  for (const wxSize size : {wxSize(16384, 1), wxSize(1, 16384), wxSize(16384, 16)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    // Red along the first half of its length, blue along the second.
    wxImage picture(size);
    picture.SetRGB(wxRect(size), 0, 0, 255);
    picture.SetRGB(
        wxRect(0, 0, size.x > size.y ? size.x / 2 : size.x, size.x > size.y ? size.y : size.y / 2),
        255, 0, 0);
    const wxString path = WritePicture("thin.png", wxSize(1, 1));
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
    if (Doc()) Doc()->Modify(false);
    MakeLabel(1);
    zdtest::Dialogs().AnswerFile(path);
    wxCommandEvent menu(wxEVT_MENU, 6011);
    Frame()->GetEventHandler()->ProcessEvent(menu);
    zdtest::Pump(50);
    ASSERT_TRUE(Background().IsOk());
    ASSERT_EQ(Background().GetSize(), size);
    ASSERT_TRUE(Canvas()->m_labelBitmap);
    const wxImage shown = Canvas()->m_labelBitmap->ConvertToImage();
    const wxSize label = shown.GetSize();
    // On the disc's ring, left and right of the hole: the picture's colours,
    // or a blend of the two where their edge, enlarged hundreds of times,
    // crosses the label.
    for (const wxPoint at :
         {wxPoint(label.x / 5, label.y / 3), wxPoint(label.x * 4 / 5, label.y * 2 / 3)}) {
      const int r = shown.GetRed(at.x, at.y), g = shown.GetGreen(at.x, at.y),
                b = shown.GetBlue(at.x, at.y);
      EXPECT_EQ(g, 0) << r << "," << g << "," << b;
      EXPECT_NEAR(r + b, 255, 2) << r << "," << g << "," << b;
    }
    wxCommandEvent printing(wxEVT_BUTTON, 6018);
    Frame()->GetEventHandler()->ProcessEvent(printing);
    zdtest::Pump(20);
    wxCommandEvent editing(wxEVT_BUTTON, 6017);
    Frame()->GetEventHandler()->ProcessEvent(editing);
    zdtest::Pump(20);
  }
}

// The cursor the X server shows, as pixels: what the user sees, whichever
// window asked for it.
struct ShownCursor {
  int width = 0, height = 0, xhot = 0, yhot = 0;
  std::vector<unsigned long> pixels;
  bool operator==(const ShownCursor& other) const {
    return width == other.width && height == other.height && xhot == other.xhot &&
           yhot == other.yhot && pixels == other.pixels;
  }
};

ShownCursor CursorOn(Display* display) {
  ShownCursor shown;
  if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
    shown.width = image->width;
    shown.height = image->height;
    shown.xhot = image->xhot;
    shown.yhot = image->yhot;
    shown.pixels.assign(image->pixels, image->pixels + image->width * image->height);
    XFree(image);
  }
  return shown;
}

TEST_F(FromFile, TheWaitCursorIsShownWhileALargePictureIsInserted) {
  MakeLabel(1);
  const wxString path = WritePicture("large.jpg", wxSize(8000, 8000));
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  // The pointer rests on the label, as it does after a click in the menu.
  wxUIActionSimulator sim;
  const wxRect canvas = Canvas()->GetScreenRect();
  const wxPoint onLabel = canvas.GetPosition() + wxPoint(canvas.width / 2, canvas.height / 2);
  sim.MouseMove(onLabel);
  ASSERT_TRUE(zdtest::PumpUntil([&] { return wxGetMousePosition() == onLabel; }));
  zdtest::Pump(50);
  const ShownCursor resting = CursorOn(display);
  // The wait cursor's pixels, as the toolkit shows them here.
  const wxCursor canvasCursor = Canvas()->GetCursor();
  Canvas()->SetCursor(wxCursor(wxCURSOR_WAIT));
  ASSERT_TRUE(zdtest::PumpUntil([&] { return !(CursorOn(display) == resting); }));
  const ShownCursor waiting = CursorOn(display);
  Canvas()->SetCursor(canvasCursor);
  ASSERT_TRUE(zdtest::PumpUntil([&] { return CursorOn(display) == resting; }));

  // Watched from outside while the program is busy.
  std::atomic<bool> busy{true}, sawWait{false};
  std::thread watcher([&] {
    Display* own = XOpenDisplay(nullptr);
    while (own && busy) {
      if (CursorOn(own) == waiting) sawWait = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (own) XCloseDisplay(own);
  });
  zdtest::Dialogs().AnswerFile(path);
  ClickFileButton();
  busy = false;
  watcher.join();

  ASSERT_TRUE(Background().IsOk());
  EXPECT_TRUE(sawWait);
  EXPECT_TRUE(zdtest::PumpUntil([&] { return CursorOn(display) == resting; }));
  XCloseDisplay(display);
}

}  // namespace
