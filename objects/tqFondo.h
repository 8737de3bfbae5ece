// The label's background: one picture that the canvas spreads over the whole
// label shape, scaled to cover it. The label keeps it as a window-less copy;
// an object on the canvas is made only to be handed to the label.
#pragma once

#include <memory>
#include <vector>

#include "objects/tqObjeto.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

struct LblPictureRecord;

class tqFondo : public tqObjeto {
 public:
  // Window-less, without picture.
  tqFondo();
  // On the canvas, identifier -1, default rectangle, no picture: an object
  // that a label file's record fills (Load).
  explicit tqFondo(ObjectHost* host);
  // The copy the label keeps: window-less, sharing the picture, with m_pos
  // and m_size.
  tqFondo(const tqFondo& other);
  // On the canvas, the picture from a file (sourceKind 1) or a resource
  // (2), the object fitted to it. A failure leaves the object without
  // picture, and the text of its "File Error" box in SourceFailure() for the
  // caller to show.
  tqFondo(const wxString& source, ObjectHost* host, wxWindowID id, const wxPoint& pos,
          const wxSize& size, int sourceKind);
  ~tqFondo() override;

  bool Save(wxOutputStream& out) override;
  // The picture's mask as the label file keeps it (LblPictureRecord::mask);
  // empty when the picture shows whole.
  std::vector<unsigned char> MaskBits() const;
  // The picture record: the rectangle, then the picture with its mask (the
  // record's pixels are taken over).
  bool Load(LblPictureRecord& record);

  // The picture, shared; an invalid bitmap when there is none.
  wxBitmap GetBitmap() const { return m_picture; }
  // Why the picture of the source could not be had; empty when it came.
  const wxString& SourceFailure() const { return m_sourceFailure; }
  // The part `part` of the picture smoothly scaled to size: what shows of
  // it when it covers the label. Only that part is ever scaled, however
  // large the scaled picture (a thin strip covering a label is millions of
  // pixels long). The last one made is kept for the next paint.
  wxImage ScaledPicture(const wxSize& size, const wxRect& part) const;
  // The same part for the printer context dc, kept for the next print job
  // of the same size (platform/PrinterPicture.h); null where that context
  // takes the toolkit's own drawing.
  std::shared_ptr<void> PrinterPicture(const wxDC& dc, const wxSize& size,
                                       const wxRect& part) const;
  void FitToBitmap();
  // Another picture chosen in the file dialog. The label's copy keeps the
  // picture it had; the document is not marked modified.
  void OnRightUp(wxMouseEvent& event) override;

  wxBitmap m_picture;
  // The depth a label file gave the picture, written back as read; 0: the
  // picture's own.
  int m_storedDepth = 0;

 private:
  // The image whose pixels the picture shows, when it is kept; invalid
  // otherwise.
  wxImage ShownImage() const;

  wxString m_sourceFailure;
  // The image a picture file was read into, whose pixels the picture shows
  // (kept for a masked picture's scaling, which would convert it otherwise).
  wxImage m_read;
  mutable wxImage m_scaled;
  mutable wxBitmap m_scaledFrom;
  mutable wxSize m_scaledSize;
  mutable wxRect m_scaledPart;
  mutable std::shared_ptr<void> m_printerPicture;
  mutable wxSize m_printerSize;
  mutable wxRect m_printerPart;
  mutable wxBitmap m_printerFrom;

  wxDECLARE_DYNAMIC_CLASS(tqFondo);
};
