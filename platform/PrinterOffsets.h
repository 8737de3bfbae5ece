// What the printer device needs beyond the toolkit's drawing: the printer's
// unprintable margin at the paper's corner, and clipping to a region on every
// device the label is rendered to (the GTK printer context has no region
// clipping of its own). Pictures for the printer: platform/PrinterPicture.h.
//
// On GTK the print operation puts the drawing origin at the corner of the
// printable area of the page as it lies (in landscape the paper's bottom
// margin is the page's left one), while the toolkit's printer context takes
// back the left and top margins of the unturned paper. What is left over is
// the offset to subtract, and it is not zero in landscape.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class wxDC;
class wxRegion;

// The printable area's margins of a page (points), in the page's orientation.
struct PageMargins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// GTK page orientations: 0 portrait, 1 landscape, 2 reverse portrait,
// 3 reverse landscape. The margins of the unturned paper, turned with it.
PageMargins TurnedMargins(const PageMargins& paper, int orientation);

// The printer's physical offsets (device pixels): where device (0, 0) lies
// from the paper's corner. (0, 0) on devices that are not a printer.
wxPoint PrinterPhysicalOffset(const wxDC& dc);

// Replaces dc's clipping by region, given in device pixels.
void ClipToDeviceRegion(wxDC& dc, const wxRegion& region);
// A shape's outline in device pixels from a corner: closed rings of points
// and ellipses, filled together by the even-odd rule (a hole is a ring or an
// ellipse of its own), cut by the rectangle of size from that corner.
struct DeviceOutline {
  struct Ellipse {
    wxRealPoint centre;
    double rx = 0;
    double ry = 0;
  };
  std::vector<std::vector<wxRealPoint>> rings;
  std::vector<Ellipse> ellipses;
  wxSize size;
};

// Replaces dc's clipping by the outline from at. Where the device draws
// through cairo (the printer and, on GTK, memory contexts) it is a path that
// the device fills at its own resolution, edge pixels with their share, an
// ellipse as a few curves; elsewhere the region of the pixels whose centres
// lie inside.
void ClipToDeviceOutline(wxDC& dc, const DeviceOutline& outline, const wxPoint& at);
// An ellipse as a ring of points no farther than a twentieth of a pixel from
// it, kept within the rectangle of size.
std::vector<wxRealPoint> EllipsePoints(const DeviceOutline::Ellipse& ellipse, const wxSize& size);
// Removes every clipping from dc.
void RemoveDeviceClipping(wxDC& dc);
