#include "platform/PrinterOffsets.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>
#include <wx/gtk/print.h>
#include <wx/region.h>

#include <algorithm>
#include <cmath>

namespace {

// The GTK printer context draws through cairo, whose units are the device's
// pixels from the start of a page; its own device clipping is not
// implemented.
cairo_t* PrinterCairo(const wxDC& dc) {
  if (!dynamic_cast<const wxPrinterDC*>(&dc)) return nullptr;
  return static_cast<cairo_t*>(dc.GetHandle());
}

// The printer context keeps the print data, and with it the print
// operation's context and page set-up, behind a protected accessor.
struct PrinterContextData : wxGtkPrinterDCImpl {
  static constexpr wxPrintData& (wxGtkPrinterDCImpl::*Get)() = &PrinterContextData::GetPrintData;
};

}  // namespace

PageMargins TurnedMargins(const PageMargins& paper, int orientation) {
  // Landscape turns the paper a quarter anticlockwise: its bottom edge
  // becomes the page's left one.
  switch (orientation) {
    case GTK_PAGE_ORIENTATION_LANDSCAPE:
      return {paper.bottom, paper.left, paper.top, paper.right};
    case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT:
      return {paper.right, paper.bottom, paper.left, paper.top};
    case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE:
      return {paper.top, paper.right, paper.bottom, paper.left};
    default:
      return paper;
  }
}

wxPoint PrinterPhysicalOffset(const wxDC& dc) {
  const auto* printer = dynamic_cast<const wxPrinterDC*>(&dc);
  if (!printer) return wxPoint(0, 0);
  auto* impl = dynamic_cast<wxGtkPrinterDCImpl*>(const_cast<wxDC&>(dc).GetImpl());
  auto* native =
      impl ? dynamic_cast<wxGtkPrintNativeData*>((impl->*PrinterContextData::Get)().GetNativeData())
           : nullptr;
  GtkPrintContext* context = native ? native->GetPrintContext() : nullptr;
  GtkPageSetup* setup = context ? gtk_print_context_get_page_setup(context) : nullptr;
  if (!setup) return -printer->GetPaperRect().GetTopLeft();

  const PageMargins paper{gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS),
                          gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS),
                          gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS),
                          gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS)};
  // Where the operation put the origin: the printable area's corner of the
  // turned page, or the paper's corner when it draws on the full page.
  PageMargins moved = TurnedMargins(paper, gtk_page_setup_get_orientation(setup));
  if (GtkPrintOperation* job = native->GetPrintJob()) {
    gboolean fullPage = FALSE;
    g_object_get(job, "use-full-page", &fullPage, nullptr);
    if (fullPage) moved = PageMargins();
  }
  // The printer context takes back the unturned paper's left and top margin.
  const double perPoint = printer->GetResolution() / 72.0;
  return wxPoint(int(std::lround((moved.left - paper.left) * perPoint)),
                 int(std::lround((moved.top - paper.top) * perPoint)));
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

namespace {

constexpr double kPi = 3.14159265358979323846;

void ClipToPath(cairo_t* cr, const DeviceOutline& outline, const wxPoint& at) {
  cairo_new_path(cr);
  cairo_rectangle(cr, at.x, at.y, outline.size.x, outline.size.y);
  cairo_clip(cr);
  cairo_new_path(cr);
  for (const std::vector<wxRealPoint>& ring : outline.rings) {
    if (ring.empty()) continue;
    cairo_move_to(cr, at.x + ring[0].x, at.y + ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i)
      cairo_line_to(cr, at.x + ring[i].x, at.y + ring[i].y);
    cairo_close_path(cr);
  }
  for (const DeviceOutline::Ellipse& e : outline.ellipses) {
    if (e.rx <= 0 || e.ry <= 0) continue;
    // Laid in a scaled space: the path keeps the device's units.
    cairo_save(cr);
    cairo_translate(cr, at.x + e.centre.x, at.y + e.centre.y);
    cairo_scale(cr, e.rx, e.ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  const cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // An empty path clips everything away, as an empty outline should.
  cairo_clip(cr);
  cairo_set_fill_rule(cr, rule);
}

// The cairo context of a context that draws through the toolkit's cairo
// graphics context (every window and memory context on GTK 3).
cairo_t* GraphicsCairo(const wxDC& dc) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
  return static_cast<cairo_t*>(gc->GetNativeContext());
}

}  // namespace

void ClipToDeviceOutline(wxDC& dc, const DeviceOutline& outline, const wxPoint& at) {
  dc.DestroyClippingRegion();
  if (cairo_t* cr = PrinterCairo(dc)) {
    cairo_reset_clip(cr);
    ClipToPath(cr, outline, at);
    return;
  }
  if (cairo_t* cr = GraphicsCairo(dc)) {
    // With the context's scale and origins undone its units are device
    // pixels; the clip stays where it was laid when they come back.
    double sx = 1, sy = 1;
    dc.GetUserScale(&sx, &sy);
    const wxPoint origin = dc.GetDeviceOrigin(), logical = dc.GetLogicalOrigin();
    dc.SetUserScale(1, 1);
    dc.SetDeviceOrigin(0, 0);
    dc.SetLogicalOrigin(0, 0);
    ClipToPath(cr, outline, at);
    dc.SetLogicalOrigin(logical.x, logical.y);
    dc.SetDeviceOrigin(origin.x, origin.y);
    dc.SetUserScale(sx, sy);
    return;
  }
  std::vector<std::vector<wxRealPoint>> rings = outline.rings;
  for (const DeviceOutline::Ellipse& e : outline.ellipses)
    rings.push_back(EllipsePoints(e, outline.size));
  wxRegion region;
  for (const std::vector<wxRealPoint>& ring : rings) {
    std::vector<wxPoint> points;
    for (const wxRealPoint& p : ring)
      points.emplace_back(at.x + int(std::lround(p.x)), at.y + int(std::lround(p.y)));
    if (points.size() >= 3) region.Xor(wxRegion(points.size(), points.data(), wxODDEVEN_RULE));
  }
  region.Intersect(wxRect(at, outline.size));
  ClipToDeviceRegion(dc, region);
}

std::vector<wxRealPoint> EllipsePoints(const DeviceOutline::Ellipse& e, const wxSize& size) {
  std::vector<wxRealPoint> ring;
  const double r = std::max(e.rx, e.ry);
  if (r <= 0) return ring;
  const double step = r > 0.05 ? 2 * std::acos(1 - 0.05 / r) : kPi / 2;
  const int n = std::clamp(static_cast<int>(std::ceil(2 * kPi / step)), 16, 8192);
  ring.reserve(std::size_t(n));
  for (int k = 0; k < n; ++k) {
    const double a = 2 * kPi * k / n;
    ring.emplace_back(std::clamp(e.centre.x + e.rx * std::cos(a), 0.0, double(size.x)),
                      std::clamp(e.centre.y + e.ry * std::sin(a), 0.0, double(size.y)));
  }
  return ring;
}

void RemoveDeviceClipping(wxDC& dc) {
  if (cairo_t* cr = PrinterCairo(dc)) cairo_reset_clip(cr);
  dc.DestroyClippingRegion();
}
