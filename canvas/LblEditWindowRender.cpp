// The label rendered outside the screen: into a new picture for the sheet
// preview, and into a rectangle of a printer or print-preview context.
#include "canvas/LblEditWindow.h"

#include "label/Label.h"
#include "label/LblForm.h"
#include "objects/tqFondo.h"
#include "objects/tqObjeto.h"
#include "platform/PrinterOffsets.h"
#include "platform/PrinterPicture.h"
#include "widgets/BitmapHelpers.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The union of the rectangles rects[begin, end), halved and merged so that
// a shape of many rows costs n log n instead of n squared.
wxRegion UnionOf(const std::vector<wxRect>& rects, size_t begin, size_t end) {
  if (end - begin <= 8) {
    wxRegion region;
    for (size_t i = begin; i < end; ++i) region.Union(rects[i]);
    return region;
  }
  const size_t middle = begin + (end - begin) / 2;
  wxRegion region = UnionOf(rects, begin, middle);
  region.Union(UnionOf(rects, middle, end));
  return region;
}

// The white pixels of a black-and-white shape scaled to size as the toolkit
// scales it nearest-neighbour (16.16 steps through the source), without
// making the scaled picture: one rectangle per run of a row, rows with the
// same runs merged into one band. At 600 dpi the scaled picture and its
// black-and-white copy were 50 MB for a CD label.
wxRegion RegionOfShown(const wxImage& shape, const wxSize& size) {
  const unsigned long sw = static_cast<unsigned long>(shape.GetWidth());
  const unsigned long sh = static_cast<unsigned long>(shape.GetHeight());
  const int w = size.x, h = size.y;
  if (!shape.IsOk() || w <= 0 || h <= 0) return wxRegion();
  const unsigned long xDelta = (sw << 16) / static_cast<unsigned long>(w);
  const unsigned long yDelta = (sh << 16) / static_cast<unsigned long>(h);
  std::vector<unsigned long> column(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) column[std::size_t(x)] = (x * xDelta) >> 16;
  const unsigned char* data = shape.GetData();
  std::vector<wxRect> rects;
  std::vector<std::pair<int, int>> runs, previous;
  std::size_t bandStart = 0;
  int bandTop = 0;
  unsigned long lastSource = sh;
  for (int y = 0; y <= h; ++y) {
    const unsigned long source = y < h ? (y * yDelta) >> 16 : sh;
    if (y > 0 && source == lastSource) continue;
    lastSource = source;
    runs.clear();
    if (y < h) {
      const unsigned char* row = data + 3 * sw * source;
      const auto shown = [&](int x) {
        const unsigned char* p = row + 3 * column[std::size_t(x)];
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
      };
      for (int x = 0; x < w;) {
        while (x < w && !shown(x)) ++x;
        const int start = x;
        while (x < w && shown(x)) ++x;
        if (x > start) runs.emplace_back(start, x - start);
      }
    }
    if (y > 0 && runs == previous) continue;
    // The band of the previous runs ends here.
    for (std::size_t i = bandStart; i < rects.size(); ++i) rects[i].height = y - bandTop;
    bandStart = rects.size();
    bandTop = y;
    for (const auto& run : runs) rects.emplace_back(run.first, y, run.second, 1);
    previous = runs;
  }
  return UnionOf(rects, 0, rects.size());
}

}  // namespace

wxBitmap* LblEditWindow::RenderToBitmap(const wxRect& area) {
  Label* label = GetLabel();
  if (!label) return nullptr;
  const wxSize size = area.GetSize();
  // Without the canvas's label picture the objects have no scale, and without
  // a mask the label has no outline: nothing is rendered.
  if (size.x <= 0 || size.y <= 0 || size.x > 1 << 15 || size.y > 1 << 15) return nullptr;
  if (!m_labelBitmap || !m_labelBitmap->IsOk() || !label->m_form) return nullptr;
  const LblForm& form = *label->m_form;
  if (!form.m_mask || !form.m_mask->IsOk()) return nullptr;

  // The shape is stretched to the exact size, whatever its aspect.
  const wxImage mask = MonochromeScaledImage(form.m_mask->ConvertToImage(), size);
  const wxBitmap background = label->m_background ? label->m_background->GetBitmap() : wxBitmap();
  auto* result = new wxBitmap(CoverBackground(background, size, label->m_background));

  {
    wxMemoryDC target(*result);
    const wxSize labelSize = m_labelBitmap->GetSize();
    const float s2 = CoverScale(labelSize, size, 0, 0);
    target.SetUserScale(s2, s2);
    // From the bottom-most object to the topmost.
    for (auto it = label->m_objects.rbegin(); it != label->m_objects.rend(); ++it)
      (*it)->DrawOn(target);
    target.SetUserScale(1, 1);
    target.SelectObject(wxNullBitmap);
  }
  result->SetMask(new wxMask(wxBitmap(mask, 1), *wxBLACK));
  return result;
}

wxRegion LblEditWindow::ShapeRegion(const wxSize& size) {
  Label* label = GetLabel();
  if (!label || !label->m_form || !m_labelBitmap) return wxRegion();
  const LblForm& form = *label->m_form;
  if (!form.m_mask || !form.m_mask->IsOk() || size.x <= 0 || size.y <= 0) return wxRegion();
  return RegionOfShown(form.m_mask->ConvertToImage(), size);
}

void LblEditWindow::RenderToDC(wxDC* dc, const wxRect& area) {
  LblShapeClip clip;
  RenderToDC(dc, area, clip);
}

void LblEditWindow::RenderToDC(wxDC* dc, const wxRect& area, LblShapeClip& clip) {
  Label* label = GetLabel();
  if (!dc || !label || !m_labelBitmap || !label->m_form) return;
  const LblForm& form = *label->m_form;
  if (!form.m_mask || !form.m_mask->IsOk()) return;

  const wxPoint origin = dc->GetDeviceOrigin();
  double usx = 1, usy = 1;
  dc->GetUserScale(&usx, &usy);

  // The area in device pixels without the device origin (the context adds
  // it when it draws), and the clipping region in device pixels with it.
  const wxRect device(Round(area.x * usx), Round(area.y * usy), Round(area.width * usx),
                      Round(area.height * usy));
  if (device.width <= 0 || device.height <= 0) return;
  if (clip.m_size != device.GetSize()) {
    clip.m_region = ShapeRegion(device.GetSize());
    clip.m_size = device.GetSize();
  }
  wxRegion shape = clip.m_region;
  shape.Offset(device.x + origin.x, device.y + origin.y);
  ClipToDeviceRegion(*dc, shape);

  const wxBitmap background = label->m_background ? label->m_background->GetBitmap() : wxBitmap();
  if (background.IsOk()) {
    const wxSize picture = background.GetSize();
    const float s = CoverScale(picture, device.GetSize(), 0, 0);
    const wxSize stretched(Round(picture.x * s), Round(picture.y * s));
    if (s > 0 && stretched.x > 0 && stretched.y > 0) {
      const int cx = std::max(0, int(std::floor((stretched.x - device.width + 1) * 0.5)));
      const int cy = std::max(0, int(std::floor((stretched.y - device.height + 1) * 0.5)));
      // Only the part that lands in the label's area is stretched.
      const wxRect part = wxRect(cx, cy, device.width, device.height).Intersect(wxRect(stretched));
      if (!clip.m_background.IsSameAs(background) || clip.m_stretched != stretched ||
          clip.m_part != part) {
        clip.m_piece = wxBitmap();
        clip.m_printerPicture = label->m_background->PrinterPicture(*dc, stretched, part);
        if (!clip.m_printerPicture) {
          // The preview honours a mask, as every context does.
          wxImage shown = label->m_background->ScaledPicture(stretched, part);
          if (shown.HasAlpha()) {
            shown = shown.Copy();
            shown.ConvertAlphaToMask();
          }
          if (shown.IsOk()) clip.m_piece = wxBitmap(shown);
        }
        clip.m_background = background;
        clip.m_stretched = stretched;
        clip.m_part = part;
      }
      const wxPoint at(device.x + part.x - cx, device.y + part.y - cy);
      if (clip.m_printerPicture) DrawOnPrinter(*dc, clip.m_printerPicture, at + origin);
      dc->SetUserScale(1, 1);
      if (clip.m_piece.IsOk())
        dc->DrawBitmap(clip.m_piece, at.x, at.y, clip.m_piece.GetMask() != nullptr);
      dc->SetUserScale(usx, usy);
    }
  }

  // From the bottom-most object to the topmost, inside the shape.
  for (auto it = label->m_objects.rbegin(); it != label->m_objects.rend(); ++it)
    (*it)->Print(*dc, area);
  RemoveDeviceClipping(*dc);
}
