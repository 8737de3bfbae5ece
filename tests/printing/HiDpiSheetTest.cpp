// The sheet preview on a HiDPI screen (this program runs with GDK_SCALE=2 on
// a 2560 x 2048 screen): the label switches show the label at the screen's
// device pixels, at the place and size they have at scale 1.
#include "printing/LblPrintViewWindow.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/DevicePixels.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicBitmapButton.h"

#include <gtest/gtest.h>

namespace zdtest {
namespace {

using SharpSheet = PrintFixture;

TEST_F(SharpSheet, TheLabelSwitchesShowTheLabelAtDevicePixels) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintViewWindow* sheet = SheetPreview();
  ASSERT_EQ(sheet->GetContentScaleFactor(), 2.0);
  ASSERT_FALSE(sheet->m_buttons.empty());
  for (BasicBitmapButton* button : sheet->m_buttons) {
    const wxBitmap face = button->GetBitmapLabel();
    EXPECT_EQ(face.GetScaleFactor(), 2.0);
    EXPECT_EQ(face.GetWidth(), 2 * button->GetClientSize().x);
    EXPECT_EQ(face.GetLogicalSize(), button->GetClientSize());
  }
  Pump(200);
  const wxImage shot = ScreenShot(nullptr);
  ASSERT_TRUE(shot.IsOk());
  for (BasicBitmapButton* button : sheet->m_buttons) {
    const wxPoint at = button->ClientToScreen(wxPoint(0, 0));
    const wxRect shown(2 * at.x, 2 * at.y, 2 * button->GetClientSize().x,
                       2 * button->GetClientSize().y);
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(shown));
    // The disc's edge and its cut line step by one device pixel, not by two.
    EXPECT_GT(InsideBlocks(shot.GetSubImage(shown)), 0.3);
  }
}

}  // namespace
}  // namespace zdtest
