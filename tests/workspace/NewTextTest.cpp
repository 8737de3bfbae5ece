// In the real program: the text the text kind inserts lands at the canvas's
// insertion point, which on a disc label lies on the mat beside the label,
// in black. Its letters must read there at 4.5 : 1 or better against every
// pixel of the mat around it, as the screen shows them.
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/tqTexto.h"
#include "tests/support/Contrast.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblToolPanel.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <algorithm>

namespace {

using zdtest::Contrast;
using zdtest::RelativeLuminance;

double Luminance(const wxImage& shot, int x, int y) {
  return RelativeLuminance(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
}

using NewText = zdtest::EditorTest;

TEST_F(NewText, ReadsOnTheMatWhereItLands) {
  ASSERT_EQ(Frame()->GetContentScaleFactor(), 1.0);
  const struct {
    int type;
    const char* name;
  } rows[] = {{1, "CD/DVD"}, {2, "mini CD"}, {3, "business card"}, {4, "jewel case insert"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MakeLabel(row.type);
    wxUIActionSimulator sim;
    zdtest::ClickWindow(sim, Frame()->GetToolPanel()->m_textKindButton);
    zdtest::Pump(200);
    ASSERT_FALSE(Doc()->m_label.m_objects.empty());
    auto* text = dynamic_cast<tqTexto*>(Doc()->m_label.m_objects.front());
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->m_text, "Write text here...");
    const wxRect rect = text->GetRect();

    const wxImage screen = zdtest::ScreenShot(Canvas());
    ASSERT_TRUE(screen.IsOk());
    const wxRect shown(Canvas()->ClientToScreen(wxPoint(0, 0)), Canvas()->GetClientSize());
    ASSERT_TRUE(wxRect(screen.GetSize()).Contains(shown));
    // In canvas client coordinates from here on.
    const wxImage shot = screen.GetSubImage(shown);
    const wxRect canvas(shot.GetSize());
    ASSERT_TRUE(canvas.Contains(rect));
    // The letters: the darkest pixel inside the object, and how many come
    // close to it.
    double ink = 1.0;
    for (int y = rect.y; y < rect.GetBottom(); ++y)
      for (int x = rect.x; x < rect.GetRight(); ++x) ink = std::min(ink, Luminance(shot, x, y));
    int letterPixels = 0;
    for (int y = rect.y; y < rect.GetBottom(); ++y)
      for (int x = rect.x; x < rect.GetRight(); ++x)
        letterPixels += Luminance(shot, x, y) <= ink + 0.01;
    EXPECT_GT(letterPixels, 20) << "the letters show";
    // The mat: a band around the object, beyond its selection frame and
    // handles; the worst pixel counts (grid lines and shading included).
    const wxRect outer = wxRect(rect).Inflate(22).Intersect(canvas);
    const wxRect inner = wxRect(rect).Inflate(10);
    double worst = 1e9;
    wxPoint at;
    for (int y = outer.y; y < outer.GetBottom(); ++y)
      for (int x = outer.x; x < outer.GetRight(); ++x) {
        if (inner.Contains(x, y)) continue;
        const double c = Contrast(ink, Luminance(shot, x, y));
        if (c < worst) worst = c, at = wxPoint(x, y);
      }
    EXPECT_GE(worst, 4.5) << "at " << at.x << ", " << at.y << " of the canvas";
    if (worst < 4.5) shot.SaveFile(wxString::Format("new-text-%d.png", row.type));
    CloseAll();
  }
}

}  // namespace
