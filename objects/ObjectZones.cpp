#include "objects/ObjectZones.h"

namespace {

constexpr int kHitSide = 5;
constexpr int kHandleSide = 4;

// Top-left corner of zone's square of the given side; false for a zone
// without a handle. The squares touch the object's border: the right and
// bottom ones end at its edge, the middle ones sit at half the size rounded up.
bool HandleCorner(int zone, const wxSize& size, int side, wxPoint& corner) {
  const int w = size.x;
  const int h = size.y;
  const int midX = (w + 1) / 2;
  const int midY = (h + 1) / 2;
  switch (zone) {
    case kZoneTopLeft:
      corner = wxPoint(0, 0);
      return true;
    case kZoneTopRight:
      corner = wxPoint(w - side, 0);
      return true;
    case kZoneBottomLeft:
      corner = wxPoint(0, h - side);
      return true;
    case kZoneBottomRight:
      corner = wxPoint(w - side, h - side);
      return true;
    case kZoneTopMiddle:
      corner = wxPoint(midX - 2, 0);
      return true;
    case kZoneMiddleLeft:
      corner = wxPoint(0, midY - 2);
      return true;
    case kZoneMiddleRight:
      corner = wxPoint(w - side, midY - 2);
      return true;
    case kZoneBottomMiddle:
      corner = wxPoint(midX - 2, h - side);
      return true;
    default:
      return false;
  }
}

wxRect Square(int zone, const wxSize& size, int side) {
  wxPoint corner;
  if (!HandleCorner(zone, size, side, corner)) return wxRect();
  return wxRect(corner, wxSize(side, side));
}

// An edge follows the pointer coordinate p only inside [low, high].
bool InRange(int p, int low, int high) { return p >= low && p <= high; }

// A left (or top) edge that moves to `edge` while its opposite edge stays.
void MoveNearEdge(int edge, int farEdge, int& start, int& length) {
  length = farEdge - edge;
  start = edge;
  if (length < kMinObjectSize) {
    length = kMinObjectSize;
    start = farEdge - kMinObjectSize;
  }
}

// A right (or bottom) edge: the length follows, the start stays.
void MoveFarEdge(int newLength, int& length) {
  length = newLength < kMinObjectSize ? kMinObjectSize : newLength;
}

}  // namespace

wxRect HandleHitRect(int zone, const wxSize& size) { return Square(zone, size, kHitSide); }

wxRect HandleSquare(int zone, const wxSize& size) { return Square(zone, size, kHandleSide); }

wxStockCursor ZoneCursor(int zone) {
  switch (zone) {
    case kZoneTopLeft:
    case kZoneBottomRight:
      return wxCURSOR_SIZENWSE;
    case kZoneTopRight:
    case kZoneBottomLeft:
      return wxCURSOR_SIZENESW;
    case kZoneTopMiddle:
    case kZoneBottomMiddle:
      return wxCURSOR_SIZENS;
    case kZoneMiddleLeft:
    case kZoneMiddleRight:
      return wxCURSOR_SIZEWE;
    case kZoneBody:
      return wxCURSOR_SIZING;
    default:
      return wxCURSOR_ARROW;
  }
}

void ApplyDrag(const DragInput& in, wxPoint& pos, wxSize& size) {
  const wxRect& win = in.window;
  const int px = win.x + in.mouse.x;
  const int py = win.y + in.mouse.y;
  const int cw = in.canvas.x;
  const int ch = in.canvas.y;
  const bool outside = !wxRect(in.canvas).Contains(px, py);

  const bool left =
      in.zone == kZoneTopLeft || in.zone == kZoneBottomLeft || in.zone == kZoneMiddleLeft;
  const bool right =
      in.zone == kZoneTopRight || in.zone == kZoneBottomRight || in.zone == kZoneMiddleRight;
  const bool top = in.zone == kZoneTopLeft || in.zone == kZoneTopRight || in.zone == kZoneTopMiddle;
  const bool bottom =
      in.zone == kZoneBottomLeft || in.zone == kZoneBottomRight || in.zone == kZoneBottomMiddle;

  // Beyond an outer end, with the pointer outside the canvas, the edge stops
  // at that end. The minimum size holds there too: an object moved partly out
  // of the canvas could otherwise shrink below it, even to a negative size.
  if (left) {
    if (InRange(px, 5, cw - 7))
      MoveNearEdge(px, win.GetRight() + 1, pos.x, size.x);
    else if (outside && px < 5)
      MoveNearEdge(5, win.GetRight() + 1, pos.x, size.x);
  }
  if (right) {
    if (InRange(px, 9, cw - 3))
      MoveFarEdge(in.mouse.x, size.x);
    else if (outside && px > cw - 3)
      MoveFarEdge(cw - 3 - win.x, size.x);
  }
  if (top) {
    if (InRange(py, 3, ch - 5))
      MoveNearEdge(py, win.GetBottom() + 1, pos.y, size.y);
    else if (outside && py < 3)
      MoveNearEdge(3, win.GetBottom() + 1, pos.y, size.y);
  }
  if (bottom) {
    if (InRange(py, 7, ch - 1))
      MoveFarEdge(in.mouse.y, size.y);
    else if (outside && py > ch - 1)
      MoveFarEdge(ch - 1 - win.y, size.y);
  }
  if (in.zone == kZoneBody && InRange(px, 9, cw - 7) && InRange(py, 7, ch - 5)) {
    pos = wxPoint(px - in.grab.x, py - in.grab.y);
    size = win.GetSize();
  }
}
