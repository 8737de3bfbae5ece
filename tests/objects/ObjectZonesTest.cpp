/*
 * Tests the geometry of an object's handle zones. It checks the hit rectangle and drawn square of
 * each of the eight resize handles for a given size, and the cursor for each zone number. It also
 * checks ApplyDrag, which turns one drag event into a new pending position and size. The drag
 * cases run as a parameterised suite on a 200 x 100 canvas, each starting from the object's
 * rectangle or a given pending one. They fix the rules of a drag: a minimum size of 10 x 10, each
 * edge kept within a band inside the canvas, and a body move that follows the pointer less the
 * grab offset.
 */
#include "objects/ObjectZones.h"

#include <gtest/gtest.h>

namespace {

// On a 40 x 30 object, every handle is hit in a 5 x 5 rectangle and drawn as a 4 x 4 square. The
// middle handles start 2 before the midpoint (20 - 2 = 18, 15 - 2 = 13). On the right and bottom,
// both shapes end at the edge, so the hit rectangle starts at 40 - 5 = 35 and the square one pixel
// further in, at 40 - 4 = 36.
TEST(HandleSquares, DrawnSquaresSitInTheOuterBorder) {
  const wxSize size(40, 30);  // midX 20, midY 15
  const struct {
    int zone;
    wxRect hit;
    wxRect square;
  } rows[] = {
      {kZoneTopLeft, {0, 0, 5, 5}, {0, 0, 4, 4}},
      {kZoneTopRight, {35, 0, 5, 5}, {36, 0, 4, 4}},
      {kZoneBottomLeft, {0, 25, 5, 5}, {0, 26, 4, 4}},
      {kZoneBottomRight, {35, 25, 5, 5}, {36, 26, 4, 4}},
      {kZoneTopMiddle, {18, 0, 5, 5}, {18, 0, 4, 4}},
      {kZoneMiddleLeft, {0, 13, 5, 5}, {0, 13, 4, 4}},
      {kZoneMiddleRight, {35, 13, 5, 5}, {36, 13, 4, 4}},
      {kZoneBottomMiddle, {18, 25, 5, 5}, {18, 26, 4, 4}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(HandleHitRect(row.zone, size), row.hit) << row.zone;
    EXPECT_EQ(HandleSquare(row.zone, size), row.square) << row.zone;
  }
  // Zones without a handle give an empty rectangle, both for hit testing and for drawing.
  EXPECT_TRUE(HandleHitRect(kZoneBody, size).IsEmpty());
  EXPECT_TRUE(HandleSquare(kZoneNone, size).IsEmpty());
}

TEST(ZoneCursors, FollowTheZoneTable) {
  // The table is indexed by zone number, so it fixes both the numbering from 0 to 9 and the cursor
  // for each zone. Opposite corner zones share one of the two diagonal cursors.
  const wxStockCursor expected[] = {
      wxCURSOR_ARROW,  wxCURSOR_SIZENWSE, wxCURSOR_SIZENESW, wxCURSOR_SIZENESW, wxCURSOR_SIZENWSE,
      wxCURSOR_SIZENS, wxCURSOR_SIZEWE,   wxCURSOR_SIZEWE,   wxCURSOR_SIZENS,   wxCURSOR_SIZING};
  // The bound 9 matches the ten entries of the table.
  for (int zone = 0; zone <= 9; ++zone) EXPECT_EQ(ZoneCursor(zone), expected[zone]) << zone;
}

// One drag event on a 200 x 100 canvas; the pending rectangle starts as the
// object's rectangle unless a case gives one.
struct DragCase {
  const char* what;
  int zone;
  wxRect window;
  wxPoint mouse;  // in object coordinates
  wxRect expected;
  // Where the pointer was inside the object when the drag began; only body moves use it. For
  // example, mouse (30, 15) on an object at (50, 40) is canvas point (80, 55), and less the grab
  // (10, 10) that gives position (70, 45).
  wxPoint grab = wxPoint(10, 10);
  // If left empty, the drag starts from window instead, so an empty rectangle cannot itself be
  // given as a pending one.
  wxRect pending = wxRect();
};

class ApplyDragTest : public testing::TestWithParam<DragCase> {};

TEST_P(ApplyDragTest, GivesThePendingRectangle) {
  const DragCase& c = GetParam();
  DragInput in;
  in.zone = c.zone;
  in.window = c.window;
  in.mouse = c.mouse;
  in.grab = c.grab;
  in.canvas = wxSize(200, 100);
  const wxRect start = c.pending.IsEmpty() ? c.window : c.pending;
  wxPoint pos = start.GetPosition();
  wxSize size = start.GetSize();
  // ApplyDrag edits pos and size in place, so both start from the pending rectangle and the result
  // is read back from them.
  ApplyDrag(in, pos, size);
  EXPECT_EQ(wxRect(pos, size), c.expected) << c.what;
}

const wxRect kObject(50, 40, 40, 20);  // right edge 90, bottom edge 60

// Traced example, "top-left stops": mouse (35, 15) is canvas point (85, 55), but the corner may
// come no nearer than 10 to the right edge at 90 and the bottom edge at 60, so the result is (80,
// 50, 10, 10). Past a band's end, a pointer still inside the canvas changes nothing (left edge at
// canvas x 3), while one outside the canvas clamps to the band (canvas x -10 gives x 5).
INSTANTIATE_TEST_SUITE_P(
    Rules, ApplyDragTest,
    testing::Values(
        DragCase{"bottom-right follows", kZoneBottomRight, kObject, {60, 30}, {50, 40, 60, 30}},
        DragCase{
            "bottom-right stops at 10 x 10", kZoneBottomRight, kObject, {2, 2}, {50, 40, 10, 10}},
        DragCase{"top-left stops 10 left of the right edge",
                 kZoneTopLeft,
                 kObject,
                 {35, 15},
                 {80, 50, 10, 10}},
        DragCase{"top-left follows", kZoneTopLeft, kObject, {-10, -5}, {40, 35, 50, 25}},
        DragCase{"top-right keeps x", kZoneTopRight, kObject, {50, -10}, {50, 30, 50, 30}},
        DragCase{"bottom-left keeps y", kZoneBottomLeft, kObject, {-20, 30}, {30, 40, 60, 30}},
        DragCase{"top-middle keeps x and w", kZoneTopMiddle, kObject, {100, -20}, {50, 20, 40, 40}},
        DragCase{
            "middle-left keeps y and h", kZoneMiddleLeft, kObject, {-30, 100}, {20, 40, 70, 20}},
        DragCase{"middle-right keeps h", kZoneMiddleRight, kObject, {70, -30}, {50, 40, 70, 20}},
        DragCase{"bottom-middle keeps w", kZoneBottomMiddle, kObject, {-40, 35}, {50, 40, 40, 35}},
        // Left edge: range 5 .. cw - 7 = 193.
        DragCase{"left edge in the first 5 pixels changes nothing",
                 kZoneMiddleLeft,
                 kObject,
                 {-47, 5},
                 {50, 40, 40, 20}},
        DragCase{"left edge at 5 follows", kZoneMiddleLeft, kObject, {-45, 5}, {5, 40, 85, 20}},
        DragCase{"left edge outside the canvas stops at 5",
                 kZoneMiddleLeft,
                 kObject,
                 {-60, 5},
                 {5, 40, 85, 20}},
        // Right edge: range 9 .. cw - 3 = 197.
        DragCase{"right edge right of cw - 3 inside changes nothing",
                 kZoneMiddleRight,
                 kObject,
                 {148, 5},
                 {50, 40, 40, 20}},
        DragCase{
            "right edge at cw - 3 follows", kZoneMiddleRight, kObject, {147, 5}, {50, 40, 147, 20}},
        DragCase{"right edge outside the canvas stops at cw - 3",
                 kZoneMiddleRight,
                 kObject,
                 {160, 5},
                 {50, 40, 147, 20}},
        DragCase{"right edge beyond the inner end outside changes nothing",
                 kZoneMiddleRight,
                 wxRect(5, 40, 40, 20),
                 {-10, 5},
                 {5, 40, 40, 20}},
        // Top edge: range 3 .. ch - 5 = 95.
        DragCase{"top edge above 3 inside changes nothing",
                 kZoneTopMiddle,
                 kObject,
                 {5, -38},
                 {50, 40, 40, 20}},
        DragCase{"top edge outside the canvas stops at 3",
                 kZoneTopMiddle,
                 kObject,
                 {5, -50},
                 {50, 3, 40, 57}},
        // Bottom edge: range 7 .. ch - 1 = 99.
        DragCase{
            "bottom edge at ch - 1 follows", kZoneBottomMiddle, kObject, {5, 59}, {50, 40, 40, 59}},
        DragCase{"bottom edge outside the canvas stops at ch - 1",
                 kZoneBottomMiddle,
                 kObject,
                 {5, 80},
                 {50, 40, 40, 59}},
        // The minimum size also holds at an outer end: an object moved partly
        // out of the canvas (right edge at 10) cannot shrink below 10 there.
        DragCase{"outer end keeps the minimum size",
                 kZoneMiddleLeft,
                 wxRect(-20, 40, 30, 20),
                 {5, 5},
                 {0, 40, 10, 20}},
        // Body: 9 <= px <= cw - 7 and 7 <= py <= ch - 5.
        DragCase{"body follows the pointer less the grab offset",
                 kZoneBody,
                 kObject,
                 {30, 15},
                 {70, 45, 40, 20}},
        DragCase{"body may leave the object partly outside",
                 kZoneBody,
                 kObject,
                 {-41, 15},
                 {-1, 45, 40, 20}},
        DragCase{"body stops outside the band",
                 kZoneBody,
                 kObject,
                 {144, 15},
                 {70, 45, 40, 20},
                 {10, 10},
                 {70, 45, 40, 20}},
        DragCase{"body does not resume outside the canvas",
                 kZoneBody,
                 kObject,
                 {30, 70},
                 {70, 45, 40, 20},
                 {10, 10},
                 {70, 45, 40, 20}},
        DragCase{"zone none changes nothing", kZoneNone, kObject, {100, 50}, {50, 40, 40, 20}}));

}  // namespace
