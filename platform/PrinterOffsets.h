// What the printer device needs beyond the toolkit's drawing: the printer's
// unprintable margin at the paper's corner, and clipping to a region on every
// device the label is rendered to (the GTK printer context has no region
// clipping of its own).
#pragma once

#include <wx/gdicmn.h>

class wxDC;
class wxRegion;

// The printer's physical offsets (device pixels): where device (0, 0) lies
// from the paper's corner. (0, 0) on devices that are not a printer.
wxPoint PrinterPhysicalOffset(const wxDC& dc);

// Replaces dc's clipping by region, given in device pixels.
void ClipToDeviceRegion(wxDC& dc, const wxRegion& region);
// Removes every clipping from dc.
void RemoveDeviceClipping(wxDC& dc);
