// A HiDPI screen of scale 3 (this program runs with GDK_SCALE=3 on a 3840 x
// 3072 screen), for which no pictures are drawn: the twins drawn for scale 2
// stand in, and every button face and static picture keeps the size in units
// that its 1x picture has, as at scale 1.
#include "printing/LblPrintWindow.h"
#include "tests/workspace/EditorFixture.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblToolPanel.h"

#include <gtest/gtest.h>

namespace {

using ScaleThree = zdtest::EditorTest;

TEST_F(ScaleThree, PicturesKeepTheirSizesInUnits) {
  MakeLabel(1);
  ShowMode(6018);
  LblToolPanel* header = Frame()->GetToolPanel();
  LblPrintWindow* print = Frame()->GetPrintPage();
  ASSERT_EQ(print->GetContentScaleFactor(), 3.0);
  const struct {
    const char* name;
    wxWindow* window;
    wxSize size;  // of the 1x picture
  } rows[] = {{"logo", header->m_logo, {207, 58}},
              {"labels mode button", header->m_labelModeButton, {147, 42}},
              {"print button", header->m_printButton, {64, 21}},
              {"calibration caption", print->CalibrationPicture(), {98, 37}},
              {"calibration up button", print->UpButton(), {25, 25}},
              {"gallery caption", Editor()->m_galleryCaption, {70, 36}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.window->GetSize(), row.size);
    if (auto* button = dynamic_cast<BasicBitmapButton*>(row.window)) {
      EXPECT_EQ(button->GetBitmapLabel().GetScaleFactor(), 2.0) << "the twin stands in";
    }
  }
}

}  // namespace
