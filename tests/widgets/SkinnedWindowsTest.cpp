// What the skinned windows show on the real screen.
#include "tests/support/WxTest.h"
#include "tests/widgets/TestPictures.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicDialog.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicScrolledWindow.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStaticText.h"
#include "widgets/BasicStatusBar.h"
#include "widgets/BasicToolBar.h"
#include "widgets/BasicWindow.h"
#include "widgets/BitmapHelpers.h"
#include "widgets/SkinnedBackground.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <cstdlib>

namespace {

using zdtest::MaskedPicture;
using zdtest::SolidPicture;
using zdtest::SplitPicture;

const wxColour kGround(0, 160, 0);  // the parent's plain colour beneath everything

// A frame filled by a plain BasicPanel of kGround, the parent of the window
// under test.
class SkinnedWindows : public testing::Test {
 protected:
  // SetUpTestSuite runs once for the suite. The handler is added only if none is registered, so it
  // is never registered twice.
  static void SetUpTestSuite() {
    // The screenshots arrive as PNG.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
  // ground is the frame's only child, so the frame sizes it to fill the client area. Every window
  // under test is created on it.
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "skinned", wxPoint(0, 0), wxSize(420, 320));
    ground = new BasicPanel(frame, wxID_ANY);
    ground->SetBackgroundColour(kGround);
  }
  // Destroy defers the deletion. Pumping lets the windows go before the next test builds its own.
  void TearDown() override {
    frame->Destroy();
    zdtest::Pump();
  }
  // Refresh followed by Update forces a synchronous paint, so the screenshot shows the finished
  // drawing.
  void ShowAndShoot() {
    frame->Show();
    frame->Refresh();
    frame->Update();
    shot = zdtest::ScreenShot(frame);
    ASSERT_TRUE(shot.IsOk());
  }
  // Coordinates are in the window's client area, and At reads from the last shot. Any test that
  // changes a window must take a new shot first.
  wxColour At(wxWindow* window, int x, int y) { return zdtest::ScreenPixel(shot, window, {x, y}); }
  // Counts the pixels of a window's area that have the colour.
  int Count(wxWindow* window, const wxRect& rect, const wxColour& colour) {
    int n = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x) n += At(window, x, y) == colour;
    return n;
  }

  wxFrame* frame = nullptr;
  BasicPanel* ground = nullptr;
  wxImage shot;
};

TEST_F(SkinnedWindows, PanelWithoutPictureIsItsPlainColour) {
  ShowAndShoot();
  EXPECT_EQ(At(ground, 0, 0), kGround);
  EXPECT_EQ(At(ground, 200, 150), kGround);
  EXPECT_EQ(At(ground, 419, 319), kGround);
}

// The 20×10 split picture is stretched over 200×100, so columns 0..99 are red. (200, 100) lies
// just outside the window. After the resize, the split moves to column 150, so (120, 50) turns
// red.
TEST_F(SkinnedWindows, StretchedBackgroundFillsTheClientAreaAfterAResize) {
  auto* window = new BasicWindow(ground, wxID_ANY, wxPoint(10, 10), wxSize(200, 100));
  window->SetBackgroundBitmap(SplitPicture(wxSize(20, 10), *wxRED, *wxBLUE));
  window->m_stretchBackground = true;
  ShowAndShoot();
  EXPECT_EQ(At(window, 0, 0), *wxRED);
  EXPECT_EQ(At(window, 120, 50), *wxBLUE);
  EXPECT_EQ(At(window, 199, 99), *wxBLUE);
  EXPECT_EQ(At(window, 200, 100), kGround);

  window->SetSize(300, 150);
  shot = zdtest::ScreenShot(frame);
  EXPECT_EQ(At(window, 120, 50), *wxRED);  // the old area is stretched anew
  EXPECT_EQ(At(window, 299, 149), *wxBLUE);
  EXPECT_EQ(At(window, 0, 149), *wxRED);
}

// Without stretching, the 20×10 picture is drawn once at the top left and is not repeated, so its
// right and bottom edges border the ground.
TEST_F(SkinnedWindows, UnstretchedBackgroundStaysAtItsSizeTopLeft) {
  auto* window = new BasicWindow(ground, wxID_ANY, wxPoint(10, 10), wxSize(200, 100));
  window->SetBackgroundBitmap(SplitPicture(wxSize(20, 10), *wxRED, *wxBLUE));
  ShowAndShoot();
  EXPECT_EQ(At(window, 9, 9), *wxRED);
  EXPECT_EQ(At(window, 10, 0), *wxBLUE);
  EXPECT_EQ(At(window, 19, 9), *wxBLUE);
  EXPECT_EQ(At(window, 20, 5), kGround);
  EXPECT_EQ(At(window, 5, 10), kGround);
}

// The hidden rectangle, 5..14 by 2..7, stretched ten times, covers x 50..149 and y 20..79. So
// (100, 50) shows the ground, while (20, 50) and (100, 90) show blue.
TEST_F(SkinnedWindows, TransparentPartsOfABackgroundShowWhatIsBeneath) {
  auto* window = new BasicWindow(ground, wxID_ANY, wxPoint(10, 10), wxSize(200, 100));
  window->SetBackgroundBitmap(MaskedPicture(wxSize(20, 10), *wxBLUE, wxRect(5, 2, 10, 6)));
  window->m_stretchBackground = true;
  ShowAndShoot();
  EXPECT_EQ(At(window, 20, 50), *wxBLUE);
  EXPECT_EQ(At(window, 100, 50), kGround);
  EXPECT_EQ(At(window, 100, 90), *wxBLUE);
}

// The panel is not stretched, yet blue must reach (199, 99), beyond the 20×10 picture. The hidden
// part must not let the ground through.
TEST_F(SkinnedWindows, PanelPictureCoversEverythingWithoutTheMask) {
  auto* panel = new BasicPanel(ground, wxID_ANY, wxPoint(10, 10), wxSize(200, 100));
  panel->SetBackgroundBitmap(MaskedPicture(wxSize(20, 10), *wxBLUE, wxRect(5, 2, 10, 6)));
  ShowAndShoot();
  EXPECT_EQ(At(panel, 20, 50), *wxBLUE);
  EXPECT_EQ(At(panel, 199, 99), *wxBLUE);
  EXPECT_NE(At(panel, 100, 50), kGround);
}

// The picture has a red top half and a blue bottom half, each 20 rows. After scrolling 30
// one-pixel units, a picture moving with the content would show blue at (5, 5). Instead, red must
// stay there, while the child moves up from 60 to 30.
TEST_F(SkinnedWindows, ScrolledBackgroundStaysInPlace) {
  auto* window = new BasicScrolledWindow(ground, wxID_ANY, wxPoint(10, 10), wxSize(200, 100));
  wxImage halves(40, 40, false);
  halves.SetRGB(wxRect(0, 0, 40, 20), 255, 0, 0);
  halves.SetRGB(wxRect(0, 20, 40, 20), 0, 0, 255);
  window->SetBackgroundBitmap(wxBitmap(halves));
  window->SetScrollbars(1, 1, 1000, 1000);
  auto* child = new wxWindow(window, wxID_ANY, wxPoint(100, 60), wxSize(10, 10));
  ShowAndShoot();
  EXPECT_EQ(At(window, 5, 5), *wxRED);
  window->Scroll(0, 30);
  shot = zdtest::ScreenShot(frame);
  EXPECT_EQ(At(window, 5, 5), *wxRED);
  EXPECT_EQ(At(window, 5, 25), *wxBLUE);
  EXPECT_EQ(child->GetPosition(), wxPoint(100, 30));
}

TEST_F(SkinnedWindows, DialogPaintsItsStretchedBackground) {
  ShowAndShoot();
  auto* dialog = new BasicDialog(frame, wxID_ANY, "dialog", wxDefaultPosition, wxSize(200, 150),
                                 wxBORDER_NONE);
  dialog->SetBackgroundBitmap(SplitPicture(wxSize(40, 20), *wxRED, *wxBLUE));
  dialog->m_stretchBackground = true;
  dialog->Show();
  // The dialog is a separate top-level window. Screenshots are retaken while pumping until its
  // left half has been painted red.
  ASSERT_TRUE(zdtest::PumpUntil([&] {
    shot = zdtest::ScreenShot(dialog);
    return At(dialog, 10, 75) == *wxRED;
  }));
  const wxSize client = dialog->GetClientSize();
  EXPECT_EQ(At(dialog, client.x - 10, client.y / 2), *wxBLUE);
  dialog->Destroy();
}

// Both texts have yellow cells behind black text. The solid one fills yellow only within the
// text's extent and leaves the rest of the control showing the ground. The transparent one must
// show no yellow, only glyphs over the ground.
TEST_F(SkinnedWindows, StaticTextSolidOrTransparent) {
  const wxColour cells(255, 255, 0);
  auto* solid = new BasicStaticText(ground, wxID_ANY, "WWWW", wxPoint(10, 10), wxSize(150, 40),
                                    wxST_NO_AUTORESIZE);
  auto* bare = new BasicStaticText(ground, wxID_ANY, "WWWW", wxPoint(10, 60), wxSize(150, 40),
                                   wxST_NO_AUTORESIZE);
  for (BasicStaticText* text : {solid, bare}) {
    text->SetBackgroundColour(cells);
    text->SetForegroundColour(*wxBLACK);
  }
  bare->m_textBackgroundMode = wxBRUSHSTYLE_TRANSPARENT;
  ShowAndShoot();
  const wxSize extent = solid->GetTextExtent("WWWW");
  const wxRect textCells(0, 0, extent.x, extent.y);
  EXPECT_GT(Count(solid, textCells, cells), 0);
  EXPECT_GT(Count(solid, textCells, *wxBLACK), 0);
  EXPECT_EQ(At(solid, extent.x + 5, 5), kGround);  // beyond the text cells
  EXPECT_EQ(At(solid, 5, extent.y + 5), kGround);
  EXPECT_EQ(Count(bare, textCells, cells), 0);
  EXPECT_GT(Count(bare, textCells, *wxBLACK), 0);
  EXPECT_GT(Count(bare, textCells, kGround), 0);
}

// The control takes the bitmap's 20×20 size. The left ten columns are hidden, so they show the
// ground.
TEST_F(SkinnedWindows, StaticBitmapDrawsThroughItsMask) {
  auto* picture = new BasicStaticBitmap(
      ground, wxID_ANY, MaskedPicture(wxSize(20, 20), *wxBLUE, wxRect(0, 0, 10, 20)),
      wxPoint(10, 10));
  ShowAndShoot();
  EXPECT_EQ(picture->GetSize(), wxSize(20, 20));
  EXPECT_EQ(At(picture, 5, 10), kGround);
  EXPECT_EQ(At(picture, 15, 10), *wxBLUE);
}

class StatusBarFields : public SkinnedWindows {
 protected:
  // The status bar sits at (10, 10), 390×30, with three fields, each holding a short text.
  void SetUp() override {
    SkinnedWindows::SetUp();
    bar = new BasicStatusBar(ground, wxID_ANY);
    bar->SetSize(10, 10, 390, 30);
    bar->SetFieldsCount(3);
    bar->SetStatusText("One", 0);
    bar->SetStatusText("Two", 1);
    bar->SetStatusText("Six", 2);
  }
  BasicStatusBar* bar = nullptr;
};

// Each field is framed in black at its left and right edges, with a one-pixel background-coloured
// line just inside. The picture is stretched across each field separately, red near a third of its
// width and blue near its right end. The glyphs in the corner keep it from being all picture.
TEST_F(StatusBarFields, ThreeFramedSeparatelyStretchedFieldsWithTheirTexts) {
  bar->SetBackgroundBitmap(SplitPicture(wxSize(20, 10), *wxRED, *wxBLUE));
  ShowAndShoot();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    wxRect r;
    ASSERT_TRUE(bar->GetFieldRect(i, r));
    const int middle = r.y + r.height / 2;
    EXPECT_EQ(At(bar, r.x, middle), *wxBLACK);  // frame line
    EXPECT_EQ(At(bar, r.x + r.width - 1, middle), *wxBLACK);
    EXPECT_EQ(At(bar, r.x + 1, middle), wxColour(bar->GetBackgroundColour()));
    EXPECT_EQ(At(bar, r.x + r.width / 3, r.y + r.height - 3), *wxRED);
    EXPECT_EQ(At(bar, r.x + r.width - 4, r.y + r.height - 3), *wxBLUE);
    // The text's glyphs in the top-left corner: neither picture nor frame.
    const wxRect corner(r.x + 2, r.y + 3, 30, r.height - 5);
    EXPECT_LT(Count(bar, corner, *wxRED) + Count(bar, corner, *wxBLUE),
              corner.width * corner.height);
  }
}

TEST_F(StatusBarFields, WithoutPictureNothingIsDrawn) {
  ShowAndShoot();
  const wxSize size = bar->GetClientSize();
  // Without a picture, every pixel of the bar must still show the ground.
  EXPECT_EQ(Count(bar, wxRect(size), kGround), size.x * size.y);
}

class ToolBarRow : public SkinnedWindows {
 protected:
  void SetUp() override {
    SkinnedWindows::SetUp();
    // The tools are 30×20, 20×20 and 20×26, separated by two separators. The sizer stretches the
    // bar across the panel's width.
    bar = new BasicToolBar(ground, 6000);
    wide = new BasicBitmapButton(bar, 6019, SolidPicture(wxSize(30, 20), *wxRED));
    small = new BasicBitmapButton(bar, 6022, SolidPicture(wxSize(20, 20), *wxBLUE));
    last = new BasicBitmapButton(bar, 6023, SolidPicture(wxSize(20, 26), *wxWHITE));
    bar->AddControl(wide);
    bar->AddSeparator();
    bar->AddControl(small);
    bar->AddSeparator();
    bar->AddControl(last);
    bar->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    ground->SetSizer(sizer);
  }
  BasicToolBar* bar = nullptr;
  BasicBitmapButton* wide = nullptr;
  BasicBitmapButton* small = nullptr;
  BasicBitmapButton* last = nullptr;
};

// With the expected positions, each separator takes 8 pixels: 30 + 8 = 38 and 38 + 20 + 8 = 66.
// Tools are centred in the 36-pixel height: (36 − 20) / 2 = 8 and (36 − 26) / 2 = 5.
TEST_F(ToolBarRow, LaysItsToolsOutInARow) {
  ShowAndShoot();
  // The tallest tool plus the packing of 10.
  EXPECT_EQ(bar->GetSize().y, 36);
  EXPECT_EQ(bar->GetSize().x, 420);
  EXPECT_EQ(wide->GetPosition(), wxPoint(0, 8));
  EXPECT_EQ(small->GetPosition(), wxPoint(38, 8));
  EXPECT_EQ(last->GetPosition(), wxPoint(66, 5));
  EXPECT_EQ(At(bar, 15, 18), *wxRED);
  EXPECT_EQ(At(bar, 34, 18), kGround);  // the separator shows the parent
  EXPECT_EQ(At(bar, 70, 18), *wxWHITE);
  EXPECT_EQ(At(bar, 200, 18), kGround);
}

TEST_F(ToolBarRow, DetachesAControlAndTakesItBack) {
  // Removing a control's tool hides the control but leaves it a child of the bar. After the first
  // separator is removed, last moves to 30 + 8 = 38.
  ASSERT_TRUE(bar->DeleteTool(6022));
  EXPECT_FALSE(small->IsShown());
  EXPECT_EQ(small->GetParent(), bar);
  ASSERT_TRUE(bar->DeleteToolByPos(1));  // the separator after the first button
  EXPECT_EQ(bar->GetToolsCount(), 3u);
  bar->Realize();
  EXPECT_EQ(last->GetPosition().x, 38);

  // A control already in the bar is refused. Re-added after last, small lands at 38 + 20 = 58 as
  // tool 3.
  EXPECT_TRUE(bar->AddControl(small));
  EXPECT_FALSE(bar->AddControl(small));
  small->Show();
  bar->Realize();
  EXPECT_EQ(bar->GetToolControl(3), small);
  EXPECT_EQ(small->GetPosition().x, 58);
  ShowAndShoot();
  EXPECT_EQ(At(bar, 60, 18), *wxBLUE);

  // Destroying a control removes its tool as well, so small moves up to index 2.
  last->Destroy();
  EXPECT_EQ(bar->GetToolsCount(), 3u);
  EXPECT_EQ(bar->GetToolControl(2), small);
}

TEST_F(ToolBarRow, PaintsItsStretchedBackgroundUnderTheTools) {
  // The 40×4 picture, its right half hidden, is stretched over the 420-pixel bar. The left 210
  // columns are dark blue, including the separator gap, and the buttons are still drawn over it.
  bar->SetBackgroundBitmap(MaskedPicture(wxSize(40, 4), wxColour(0, 0, 128), wxRect(20, 0, 20, 4)));
  bar->m_stretchBackground = true;
  ShowAndShoot();
  EXPECT_EQ(At(bar, 34, 18), wxColour(0, 0, 128));
  EXPECT_EQ(At(bar, 150, 2), wxColour(0, 0, 128));
  EXPECT_EQ(At(bar, 300, 2), kGround);  // transparent half of the picture
  EXPECT_EQ(At(bar, 15, 18), *wxRED);
}

// Without tools, the test expects the height to come from the tool bitmap size: 30 + 6 + 10 = 46.
TEST_F(ToolBarRow, KeepsItsHeightWithoutTools) {
  bar->SetToolBitmapSize(wxSize(30, 30));
  while (bar->GetToolsCount()) bar->DeleteToolByPos(0);
  bar->Realize();
  EXPECT_EQ(bar->GetBestSize().y, 30 + 6 + 10);
}

// The stretched background drawn straight through cairo shows the pixels the
// bitmap path showed, in its place, and only inside the part asked for.
TEST(SkinnedBackgroundDraw, PaintsOnlyThePartAskedWithTheBitmapPathsPixels) {
  // The colours vary by position, and an 11×9 magenta hole is masked. The reference is ScaledCopy
  // of the whole 47×31 area, converted so its alpha can be read.
  wxImage image(30, 20, false);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) image.SetRGB(x, y, 8 * x, 12 * y, (x * y * 5) % 200);
  image.SetRGB(wxRect(4, 3, 11, 9), 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  const wxBitmap picture(image);
  const wxRect area(5, 3, 47, 31);
  const wxImage stretched = ScaledCopy(picture, area.GetSize(), true).ConvertToImage();
  ASSERT_TRUE(stretched.HasAlpha());
  // The parts tried are the whole area, a part inside it, and a part overlapping its top-left
  // corner, where only the intersection may be painted.
  for (const wxRect rect : {area, wxRect(10, 8, 20, 10), wxRect(0, 0, 30, 30)}) {
    SCOPED_TRACE(testing::Message()
                 << "part " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height);
    // A memory DC on a 24-bit bitmap filled with the ground colour must accept cairo drawing. The
    // background is drawn twice, and the second draw must give the same pixels.
    wxBitmap target(60, 40, 24);
    FillBitmap(target, kGround);
    SkinnedBackground background;
    {
      wxMemoryDC dc(target);
      ASSERT_TRUE(CairoPicture::CanPaintOn(dc));
      background.Draw(dc, &picture, area, rect, true, true);
      background.Draw(dc, &picture, area, rect, true, true);  // the kept copy again
    }
    const wxImage shown = target.ConvertToImage();
    const wxRect painted = rect.Intersect(area);
    int hidden = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) {
        // Outside the painted intersection, or where the reference is transparent, the ground must
        // remain. Elsewhere the sum of the channel differences may be at most 2.
        wxColour expected = kGround;
        if (painted.Contains(x, y) && stretched.GetAlpha(x - area.x, y - area.y) != 0)
          expected.Set(stretched.GetRed(x - area.x, y - area.y),
                       stretched.GetGreen(x - area.x, y - area.y),
                       stretched.GetBlue(x - area.x, y - area.y));
        hidden += painted.Contains(x, y) && expected == kGround;
        const wxColour got(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
        ASSERT_LE(std::abs(got.Red() - expected.Red()) + std::abs(got.Green() - expected.Green()) +
                      std::abs(got.Blue() - expected.Blue()),
                  2)
            << x << "," << y << " shows " << testing::PrintToString(got) << " for "
            << testing::PrintToString(expected);
      }
    EXPECT_GT(hidden, 0);  // the hole shows the ground within the part
  }
}

}  // namespace
