// The geometry of a label object's selection: the nine hit zones, the handle
// squares, their cursors, and the rules by which dragging a zone turns the
// pointer into a new pending rectangle. Pure functions of sizes and points.
#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>

// Hit zones, in the order in which they are tested (1 to 8, then the body).
enum ObjectZone {
  kZoneNone = 0,
  kZoneTopLeft = 1,
  kZoneTopRight = 2,
  kZoneBottomLeft = 3,
  kZoneBottomRight = 4,
  kZoneTopMiddle = 5,
  kZoneMiddleLeft = 6,
  kZoneMiddleRight = 7,
  kZoneBottomMiddle = 8,
  kZoneBody = 9
};

// The 5 x 5 hit square of handle zone 1 to 8 of an object of the given size,
// in object coordinates; an empty rectangle for any other zone.
wxRect HandleHitRect(int zone, const wxSize& size);
// The 4 x 4 handle square drawn for zone 1 to 8; empty for any other zone.
wxRect HandleSquare(int zone, const wxSize& size);
wxStockCursor ZoneCursor(int zone);

// The smallest width and height a drag leaves an object.
constexpr int kMinObjectSize = 10;

// One mouse event of a drag.
struct DragInput {
  int zone = kZoneNone;
  wxRect window;  // the object's rectangle as it stands (not the pending one)
  wxPoint mouse;  // the pointer in object coordinates
  wxPoint grab;   // the pointer in object coordinates at the press
  wxSize canvas;  // the canvas's client size
};

// Applies one drag event to the pending rectangle (pos, size): each edge that
// the zone moves follows the pointer while the pointer lies in that edge's
// range; outside the canvas an edge beyond its outer end stops at that end;
// anything else leaves the edge's part of the pending rectangle as it was.
void ApplyDrag(const DragInput& in, wxPoint& pos, wxSize& size);
