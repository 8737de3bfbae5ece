// A picture stretched for the printer's own drawing: the part of it that
// shows, scaled straight to the device pixels it lands on, in the form the
// printer's document takes without another copy.
//
// The printer context would otherwise copy a stretched bitmap once more and
// keep both until the page is written, and hand the document raw pixels,
// which it deflates (most of a print's time). The picture carries its JPEG
// (platform/PrinterJpeg.h), which the document takes in place of the pixels
// and places where the picture's surface lands, at the surface's size: the
// surface itself keeps only what the document may rasterise of it (at its
// own lower resolution): a quarter of the pixels from 600 dpi up for a
// PostScript document, 75 ppi for a PDF, which rasterises nothing. The
// document keeps a snapshot of a surface it drew and copies it when the
// surface goes, though nothing reads it then: the surface's pages are given
// back first, so the copy adds nothing to what the program holds. Keep the
// picture for as long as the printed label's background.
#pragma once

#include <wx/gdicmn.h>

#include <memory>

class wxDC;
struct PictureSource;
typedef struct _cairo_surface cairo_surface_t;

// The part `part` of the picture stretched to `stretched` (the part clipped
// to it), for dc. Transparent pixels take the paper's white: the background
// is the first thing drawn on the label. Null when dc is not a printer or
// nothing can be made.
std::shared_ptr<void> PictureForPrinter(const wxDC& dc, const PictureSource& picture,
                                        const wxSize& stretched, const wxRect& part);
// Paints a picture from PictureForPrinter with its top-left corner at device
// pixel at, inside the device clipping.
void DrawOnPrinter(wxDC& dc, const std::shared_ptr<void>& picture, const wxPoint& at);
// The surface a picture from PictureForPrinter paints, its JPEG attached.
cairo_surface_t* PrinterPictureSurface(const std::shared_ptr<void>& picture);
