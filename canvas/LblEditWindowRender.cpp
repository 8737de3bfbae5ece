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
  // The shape's outline at the device's resolution: a path, which the
  // printer fills smoothly at its own, where the mask's pixels enlarged
  // would print as a staircase of the mask's steps.
  if (clip.m_size != device.GetSize()) {
    clip.m_outline = OutlineAtSize(TraceShapePath(form.m_mask->ConvertToImage()), device.GetSize());
    clip.m_size = device.GetSize();
  }
  ClipToDeviceOutline(*dc, clip.m_outline, device.GetTopLeft() + origin);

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
