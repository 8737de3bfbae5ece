// A picture placed on the label: shown stretched smoothly to the object's
// rectangle less its 4-pixel border, through the picture's transparency;
// turned by quarter turns, mirrored, drawn into renderings of the label and
// printed at the printer's resolution.
#pragma once

#include "objects/tqObjeto.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

struct LblPictureRecord;

class tqImagen : public tqObjeto {
 public:
  // Window-less, without picture.
  tqImagen();
  // On the canvas, identifier -1, default rectangle, no picture: an object
  // that a label file's record fills (Load).
  explicit tqImagen(ObjectHost* host);
  // On the canvas, sharing picture.
  tqImagen(ObjectHost* host, wxWindowID id, const wxPoint& pos, const wxSize& size,
           const wxBitmap& picture);
  // A window-less copy sharing the picture, with m_pos and m_size.
  tqImagen(const tqImagen& other);
  // On the canvas, the picture from a file (sourceKind 1) or a resource
  // (2), fitted into size keeping its aspect ratio. A failure leaves the
  // object without picture and at size, and the text of its "File Error"
  // box in SourceFailure() for the caller to show.
  tqImagen(const wxString& source, ObjectHost* host, wxWindowID id, const wxPoint& pos,
           const wxSize& size, int sourceKind);
  ~tqImagen() override;

  void Print(wxDC& dc, const wxRect& labelArea) override;
  void DrawOn(wxDC& dc) override;
  void CentreInParent(int direction) override;
  // Quarter turns only: +-90, +-180, +-270 (positive anticlockwise).
  void Rotate(float degrees) override;
  void Flip(int horizontally) override;
  void Scale(float factor) override;
  bool Save(wxOutputStream& out) override;
  // The picture's mask as the label file keeps it (LblPictureRecord::mask);
  // empty when the picture shows whole.
  std::vector<unsigned char> MaskBits();
  // The picture record: the rectangle, then the picture with its mask (the
  // record's pixels are taken over).
  bool Load(LblPictureRecord& record);
  void Paint(wxDC& dc) override;

  wxBitmap GetBitmap() const { return m_picture; }
  // Why the picture of the source could not be had; empty when it came.
  const wxString& SourceFailure() const;
  void FitToBitmap();
  // The picture stretched smoothly into r of dc, its transparent parts
  // leaving dc's pixels. Only the part of r that dc shows (its size, its
  // clipping box) is stretched, in dc's own pixels.
  void DrawImage(wxDC& dc, const wxRect& r);

  wxBitmap m_picture;
  // The depth a label file gave the picture, written back as read; 0: the
  // picture's own.
  int m_storedDepth = 0;

 private:
  void SetPicture(const wxImage& image);
  const wxImage& PictureImage();
  void DropScaled();
  // Runs draw with dc's logical units made its device pixels.
  static void InDevicePixels(wxDC& dc, const std::function<void()>& draw);
  // Draws piece with its corner at the device pixel at, 1 : 1.
  static void DrawDevicePixels(wxDC& dc, const wxBitmap& piece, const wxPoint& at);
  // Whether the picture is all one opaque colour, and which.
  bool IsSolid(wxColour& colour);

  // The picture as an image (sharing m_picture's pixels where it can).
  wxImage m_image;
  // What the object keeps only once it is drawn, printed or fails to get its
  // picture, so that a label's many objects that never are cost little: why
  // the source failed; whether the picture is one colour; the part
  // m_scaledPart of the picture stretched to m_scaledSize that was last
  // drawn, counted in s_scaledBytes; the pieces last printed: the part of the
  // picture (m_printSource) stretched to m_printStretched that lands in the
  // label (m_printVisible).
  enum class Solidity { Unknown, Solid, Varied };
  struct PrintPiece {
    wxBitmap bitmap;
    wxPoint at;
  };
  struct Kept {
    wxString m_sourceFailure;
    Solidity m_solid = Solidity::Unknown;
    wxBitmap m_scaled;
    wxSize m_scaledSize;
    wxRect m_scaledPart;
    std::size_t m_scaledBytes = 0;
    std::vector<PrintPiece> m_printPieces;
    wxBitmap m_printSource;
    wxSize m_printStretched;
    wxRect m_printVisible;
  };
  Kept& Keep();
  std::unique_ptr<Kept> m_kept;
  static std::size_t s_scaledBytes;

  wxDECLARE_DYNAMIC_CLASS(tqImagen);
};
