#include "platform/PrinterOffsets.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/region.h>

#include <cairo.h>

namespace {

// The GTK printer context draws through cairo; its own device clipping is
// not implemented.
cairo_t* PrinterCairo(const wxDC& dc) {
  if (!dynamic_cast<const wxPrinterDC*>(&dc)) return nullptr;
  return static_cast<cairo_t*>(dc.GetHandle());
}

}  // namespace

wxPoint PrinterPhysicalOffset(const wxDC& dc) {
  const auto* printer = dynamic_cast<const wxPrinterDC*>(&dc);
  if (!printer) return wxPoint(0, 0);
  return -printer->GetPaperRect().GetTopLeft();
}

void ClipToDeviceRegion(wxDC& dc, const wxRegion& region) {
  dc.DestroyClippingRegion();
  cairo_t* cr = PrinterCairo(dc);
  if (!cr) {
    if (region.IsEmpty())
      // An empty region would mean no clipping at all to some contexts.
      dc.SetDeviceClippingRegion(wxRegion(-2, -2, 1, 1));
    else
      dc.SetDeviceClippingRegion(region);
    return;
  }
  // The context's own units are points; the printer context converts its
  // device pixels into them at every drawing, and so does the clip.
  const int resolution = dc.GetResolution();
  const double f = resolution > 0 ? 72.0 / resolution : 1.0;
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  for (wxRegionIterator it(region); it; ++it)
    cairo_rectangle(cr, it.GetX() * f, it.GetY() * f, it.GetW() * f, it.GetH() * f);
  // An empty path clips everything away, as an empty region should.
  cairo_clip(cr);
}

void RemoveDeviceClipping(wxDC& dc) {
  if (cairo_t* cr = PrinterCairo(dc)) cairo_reset_clip(cr);
  dc.DestroyClippingRegion();
}
