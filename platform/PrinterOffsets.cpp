#include "platform/PrinterOffsets.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/region.h>

#include <cairo.h>

namespace {

// The GTK printer context draws through cairo, whose units are the device's
// pixels from the start of a page; its own device clipping is not
// implemented.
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
  cairo_reset_clip(cr);
  cairo_new_path(cr);
  for (wxRegionIterator it(region); it; ++it)
    cairo_rectangle(cr, it.GetX(), it.GetY(), it.GetW(), it.GetH());
  // An empty path clips everything away, as an empty region should.
  cairo_clip(cr);
}

void RemoveDeviceClipping(wxDC& dc) {
  if (cairo_t* cr = PrinterCairo(dc)) cairo_reset_clip(cr);
  dc.DestroyClippingRegion();
}
