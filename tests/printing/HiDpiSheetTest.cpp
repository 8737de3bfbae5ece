// The sheet preview on a HiDPI screen (this program runs with GDK_SCALE=2 on
// a 2560 x 2048 screen): the label switches show the label at the screen's
// device pixels, at the place and size they have at scale 1.
#include "printing/LblPrintViewWindow.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/DevicePixels.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zdtest {
namespace {

using SharpSheet = PrintFixture;

TEST_F(SharpSheet, TheLabelSwitchesShowTheLabelAtDevicePixels) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintViewWindow* sheet = SheetPreview();
  ASSERT_EQ(sheet->GetContentScaleFactor(), 2.0);
  ASSERT_FALSE(sheet->Buttons().empty());
  for (BasicBitmapButton* button : sheet->Buttons()) {
    const wxBitmap face = button->GetBitmapLabel();
    EXPECT_EQ(face.GetScaleFactor(), 2.0);
    EXPECT_EQ(face.GetWidth(), 2 * button->GetClientSize().x);
    EXPECT_EQ(face.GetLogicalSize(), button->GetClientSize());
  }
  Pump(200);
  const wxImage shot = ScreenShot(nullptr);
  ASSERT_TRUE(shot.IsOk());
  for (BasicBitmapButton* button : sheet->Buttons()) {
    const wxPoint at = button->ClientToScreen(wxPoint(0, 0));
    const wxRect shown(2 * at.x, 2 * at.y, 2 * button->GetClientSize().x,
                       2 * button->GetClientSize().y);
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(shown));
    // The disc's edge and its cut line step by one device pixel, not by two.
    EXPECT_GT(InsideBlocks(shot.GetSubImage(shown)), 0.3);
  }
}

// The paper around a switch is the paper's colour up to the switch's edge:
// the grey place under it, a frame of one unit, stays under it.
TEST_F(SharpSheet, NoFrameLineShowsAlongTheSwitchesEdges) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintViewWindow* sheet = SheetPreview();
  ASSERT_FALSE(sheet->Buttons().empty());
  Pump(200);
  const wxImage shot = ScreenShot(nullptr);
  ASSERT_TRUE(shot.IsOk());
  const wxColour paper = sheet->PaperPanel()->GetBackgroundColour();
  for (BasicBitmapButton* button : sheet->Buttons()) {
    const wxPoint at = button->ClientToScreen(wxPoint(0, 0));
    const wxSize size = button->GetClientSize();
    // The device pixels just above the switch and just left of it.
    const struct {
      const char* edge;
      int x0, y0, dx, dy, count;
    } edges[] = {{"top", 2 * at.x, 2 * at.y - 1, 1, 0, 2 * size.x},
                 {"left", 2 * at.x - 1, 2 * at.y, 0, 1, 2 * size.y}};
    for (const auto& edge : edges) {
      SCOPED_TRACE(edge.edge);
      int off = 0;
      for (int i = 0; i < edge.count; ++i) {
        const int x = edge.x0 + i * edge.dx, y = edge.y0 + i * edge.dy;
        ASSERT_TRUE(wxRect(shot.GetSize()).Contains(x, y));
        const int step = std::abs(shot.GetRed(x, y) - paper.Red()) +
                         std::abs(shot.GetGreen(x, y) - paper.Green()) +
                         std::abs(shot.GetBlue(x, y) - paper.Blue());
        if (step > 24) ++off;
      }
      EXPECT_EQ(off, 0) << "pixels along the edge are not the paper's colour";
    }
  }
}

}  // namespace
}  // namespace zdtest
