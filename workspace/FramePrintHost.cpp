/*
 * Answers the print page's queries from the main frame: whether a document is current, pictures of
 * the label taken from the frame's canvas, and painters that draw the label into a print job's
 * areas. Each call reads the canvas from the frame anew, so results stay empty until the frame has
 * a canvas and follow it if it is replaced.
 */
#include "workspace/FramePrintHost.h"

#include "canvas/LblEditWindow.h"
#include "canvas/ShapeCoverage.h"
#include "label/Label.h"
#include "label/LblForm.h"
#include "widgets/BitmapHelpers.h"
#include "workspace/BasicDocFrame.h"

namespace {

// The canvas draws the label into each area of a job, keeping between the
// labels what they share.
class CanvasPainter : public LabelPainter {
 public:
  explicit CanvasPainter(LblEditWindow& canvas) : m_canvas(canvas) {}
  void Paint(wxDC& dc, const wxRect& area) override { m_canvas.RenderToDC(&dc, area, m_shared); }

 private:
  LblEditWindow& m_canvas;
  LblShapeClip m_shared;
};

}  // namespace

bool FramePrintHost::HasLabel() const {
  const wxDocManager* documents = m_frame.GetDocumentManager();
  return documents && documents->GetCurrentDocument();
}

std::optional<LabelPictures> FramePrintHost::RenderLabel(const wxSize& size, bool withShape) {
  LblEditWindow* canvas = m_frame.GetCanvas();
  if (!canvas) return std::nullopt;
  std::unique_ptr<wxBitmap> rendered(canvas->RenderToBitmap(wxRect(size)));
  const Label* label = canvas->GetLabel();
  // A missing bitmap, label, form or mask empties the whole result rather than giving partial
  // pictures.
  if (!rendered || !label || !label->m_form || !label->m_form->m_mask) return std::nullopt;
  LabelPictures pictures;
  pictures.label = rendered->ConvertToImage();
  pictures.coverage = ShapeCoverage(label->m_form->m_mask->ConvertToImage(), size);
  // The shape is made only when asked for; a missing or bad region bitmap then empties everything,
  // so a caller never gets pictures lacking the shape it requested.
  if (withShape) {
    const wxBitmap* shape = canvas->m_regionBitmap;
    if (!shape || !shape->IsOk()) return std::nullopt;
    pictures.shape = ScaledCopy(*shape, size, false).ConvertToImage();
  }
  return pictures;
}

std::unique_ptr<LabelPainter> FramePrintHost::NewLabelPainter() {
  LblEditWindow* canvas = m_frame.GetCanvas();
  if (!canvas) return nullptr;
  return std::make_unique<CanvasPainter>(*canvas);
}
