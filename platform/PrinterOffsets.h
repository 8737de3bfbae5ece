// What the printer device needs beyond the toolkit's drawing: the printer's
// unprintable margin at the paper's corner, and clipping to a region on every
// device the label is rendered to (the GTK printer context has no region
// clipping of its own).
//
// On GTK the print operation puts the drawing origin at the corner of the
// printable area of the page as it lies (in landscape the paper's bottom
// margin is the page's left one), while the toolkit's printer context takes
// back the left and top margins of the unturned paper. What is left over is
// the offset to subtract, and it is not zero in landscape.
#pragma once

#include <wx/gdicmn.h>

#include <memory>

class wxBitmap;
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
// Removes every clipping from dc.
void RemoveDeviceClipping(wxDC& dc);

// A picture stretched for the printer's own drawing, straight from an opaque
// bitmap's pixels: the printer context would otherwise copy a stretched
// bitmap once more, and keep both until the page is written. The picture
// carries its JPEG, which the printer's document takes in place of the
// pixels (platform/PrinterJpeg.h); its own pixels then keep 16 bits each.
// The document keeps a reference to the pixels until the picture is
// destroyed, and copies them then: keep the picture for as long as the
// printed label's background. Null when dc is
// not a printer, or the picture has a mask or transparency, or it would be
// shrunk to less than half or enlarged to more than twice its size, where
// plain bilinear stretching is no longer smooth (the toolkit does those).
std::shared_ptr<void> StretchedForPrinter(const wxDC& dc, const wxBitmap& picture,
                                          const wxSize& stretched);
// Paints a picture from StretchedForPrinter at device pixel at, inside the
// device clipping.
void DrawOnPrinter(wxDC& dc, const std::shared_ptr<void>& picture, const wxPoint& at);
