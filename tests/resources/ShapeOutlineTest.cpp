// The label shapes as the canvas shows them in the real program: a disc's
// outline is round all the way, also at its top, bottom, left and right,
// where its mask touches the picture's edge; and a case label's background
// shows evenly dimmed under the region's guides (the spine).
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/tqFondo.h"
#include "tests/support/RoundEdge.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class ShapeOutline : public zdtest::EditorTest {
 protected:
  // The label picture's rectangle on the screen.
  static wxRect LabelOnScreen() {
    int x = 0, y = 0;
    Canvas()->GetLabelOrigin(x, y);
    return wxRect(Canvas()->ClientToScreen(wxPoint(x, y)), Canvas()->m_labelBitmap->GetSize());
  }
  // The first thumbnail of the gallery made the background, as a double
  // click on it does.
  static void TakeFirstBackground() {
    wxListCtrl* list = Editor()->m_galleryList;
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    activated.m_itemIndex = 0;
    list->GetEventHandler()->ProcessEvent(activated);
    zdtest::Pump(200);
  }
};

}  // namespace

TEST_F(ShapeOutline, DiscsAreRoundAllTheWayRound) {
  // CD/DVD and mini CD, both templates, and the business-card disc (cut flat
  // at its top and bottom, round at its left and right); white region on the
  // canvas's mat.
  const struct {
    int type, templateIndex;
    std::vector<int> extremes;  // where the disc touches its mask's edges
  } rows[] = {{1, 0, {0, 90, 180, 270}},
              {1, 1, {0, 90, 180, 270}},
              {2, 0, {0, 90, 180, 270}},
              {2, 1, {0, 90, 180, 270}},
              {3, 0, {0, 180}}};
  for (const auto& [type, templateIndex, extremes] : rows) {
    CloseAll();
    MakeLabel(type, templateIndex);
    zdtest::Pump(100);
    const wxRect label = LabelOnScreen();
    const wxImage shot = zdtest::ScreenShot(Canvas());
    ASSERT_TRUE(shot.IsOk());
    const double cx = label.x + label.width * 0.5, cy = label.y + label.height * 0.5;
    const double r = label.width * 0.5;
    // A one-bit outline's steps are longest where the disc touches its mask's
    // edges: there its flats stray from the circle by a pixel, twice as far
    // as its steps do on the diagonals.
    double diagonal = 0;
    for (int degrees : {45, 135, 225, 315})
      diagonal = std::max(diagonal, zdtest::Spread(shot, cx, cy, r, degrees));
    for (int degrees : extremes)
      EXPECT_LT(zdtest::Spread(shot, cx, cy, r, degrees), diagonal + 0.25)
          << "type " << type << " template " << templateIndex + 1 << " at " << degrees
          << " degrees (the diagonals stray by " << diagonal << " pixels)";
    EXPECT_LT(diagonal, 1.0) << "type " << type << " template " << templateIndex + 1;
  }
}

TEST_F(ShapeOutline, TheSpineOfADvdCaseShowsTheBackgroundEvenly) {
  MakeLabel(5);
  TakeFirstBackground();
  ASSERT_NE(Doc()->m_label.m_background, nullptr);
  const wxRect label = LabelOnScreen();
  const wxImage shot = zdtest::ScreenShot(Canvas());
  ASSERT_TRUE(shot.IsOk());
  // The spine lies at 132 to 146 of the label's 278 millimetres (the wrap's
  // fold lines). In the upper part of the scene (its sky) the picture changes
  // smoothly down the label and hardly across it, so the spine, row by row,
  // is darker than the bands beside it by an amount that changes smoothly.
  // Bit noise makes the spine brighter in places and jump from row to row.
  const auto column = [&](double millimetres) {
    return label.x + static_cast<int>(label.width * (millimetres / 278.0));
  };
  const auto band = [&](int y, double from, double to, int c) {
    double sum = 0;
    int n = 0;
    for (int x = column(from); x < column(to); ++x, ++n)
      sum += c == 0 ? shot.GetRed(x, y) : c == 1 ? shot.GetGreen(x, y) : shot.GetBlue(x, y);
    return sum / n;
  };
  double brightest = -255, biggestStep = 0;
  double last[3] = {0, 0, 0};
  for (int y = label.y + 10; y < label.y + label.height * 45 / 100; ++y)
    for (int c = 0; c < 3; ++c) {
      const double d = band(y, 134, 144, c) - (band(y, 124, 130, c) + band(y, 148, 154, c)) / 2;
      brightest = std::max(brightest, d);
      if (y > label.y + 10) biggestStep = std::max(biggestStep, std::abs(d - last[c]));
      last[c] = d;
    }
  EXPECT_LE(brightest, 1.0) << "the spine is brighter than its sides";
  EXPECT_LT(biggestStep, 6.0) << "the spine's shade jumps from one row to the next";
}
