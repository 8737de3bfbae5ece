#include "objects/tqImagen.h"

#include "label/LabelFileFormat.h"
#include "objects/ObjectHost.h"
#include "objects/PictureFile.h"
#include "platform/ImageBitmap.h"
#include "widgets/BitmapHelpers.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

wxIMPLEMENT_DYNAMIC_CLASS(tqImagen, tqObjeto);

namespace {

// The picture's inner rectangle: the object's rectangle less its 4-pixel border.
wxRect Inner(const wxPoint& pos, const wxSize& size) {
  return wxRect(pos.x + 4, pos.y + 4, size.x - 8, size.y - 8);
}

}  // namespace

tqImagen::tqImagen() = default;

tqImagen::tqImagen(ObjectHost* host) : tqObjeto(host, wxID_ANY, wxDefaultPosition, wxDefaultSize) {}

tqImagen::tqImagen(ObjectHost* host, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   const wxBitmap& picture)
    : tqObjeto(host, id, pos, size), m_picture(picture) {}

tqImagen::tqImagen(const tqImagen& other)
    : tqObjeto(other),
      m_picture(other.m_picture),
      m_storedDepth(other.m_storedDepth),
      m_image(other.m_image) {}

tqImagen::tqImagen(const wxString& source, ObjectHost* host, wxWindowID id, const wxPoint& pos,
                   const wxSize& size, int sourceKind)
    : tqObjeto(host, id, pos, size) {
  wxString failure;
  // A masked picture's image has its hidden pixels in the colour the
  // conversion of its bitmap gives them, as when it is turned or pasted.
  m_picture = PictureFromSource(source, sourceKind, &m_image, &failure);
  if (!failure.empty()) Keep().m_sourceFailure = failure;
  FitToBitmap();
}

tqImagen::~tqImagen() { DropScaled(); }

const wxImage& tqImagen::PictureImage() {
  if (!m_image.IsOk() && m_picture.IsOk()) m_image = m_picture.ConvertToImage();
  return m_image;
}

void tqImagen::SetPicture(const wxImage& image) {
  m_picture = BitmapOverImage(image);
  m_image = image;
  DropScaled();
}

std::size_t tqImagen::s_scaledBytes = 0;

tqImagen::Kept& tqImagen::Keep() {
  if (!m_kept) m_kept = std::make_unique<Kept>();
  return *m_kept;
}

const wxString& tqImagen::SourceFailure() const {
  static const wxString none;
  return m_kept ? m_kept->m_sourceFailure : none;
}

void tqImagen::DropScaled() {
  // The reason the source failed stays; everything made from the picture goes.
  if (!m_kept) return;
  s_scaledBytes -= m_kept->m_scaledBytes;
  if (m_kept->m_sourceFailure.empty()) {
    m_kept.reset();
    return;
  }
  const wxString failure = m_kept->m_sourceFailure;
  *m_kept = Kept();
  m_kept->m_sourceFailure = failure;
}

void tqImagen::FitToBitmap() {
  if (!m_picture.IsOk()) return;
  m_size = FittedPictureSize(m_picture.GetSize(), m_size);
  SetSize(-1, -1, m_size.x, m_size.y);
}

namespace {

// r of dc in dc's pixels.
wxRect DeviceRect(const wxDC& dc, const wxRect& r) {
  const int x0 = dc.LogicalToDeviceX(r.x), y0 = dc.LogicalToDeviceY(r.y);
  return wxRect(x0, y0, dc.LogicalToDeviceX(r.x + r.width) - x0,
                dc.LogicalToDeviceY(r.y + r.height) - y0);
}

// What all images keep of their stretched pieces together: a thousand huge
// objects must not each keep a canvas's worth.
constexpr std::size_t kScaledBudget = 96u << 20;
// A bitmap with a mask keeps its pixels, its mask and the surface it is drawn
// from.
constexpr std::size_t kBytesPerScaledPixel = 8;

}  // namespace

void tqImagen::DrawImage(wxDC& dc, const wxRect& r) {
  if (!m_picture.IsOk() || r.width <= 0 || r.height <= 0) return;
  // Only the part that dc can show is stretched, at the size it is shown in
  // dc's pixels: an object far larger than the canvas costs no more than the
  // canvas.
  const wxRect device = DeviceRect(dc, r);
  if (device.width <= 0 || device.height <= 0) return;
  const wxRect area = device.Intersect(wxRect(dc.GetSize()));
  wxRect clip;
  const wxRect shown = dc.GetClippingBox(clip) ? area.Intersect(DeviceRect(dc, clip)) : area;
  if (shown.IsEmpty()) return;
  // A picture of one colour stretches to that colour: filled, not scaled.
  wxColour solid;
  if (IsSolid(solid)) {
    InDevicePixels(dc, [&] {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(solid));
      dc.DrawRectangle(dc.DeviceToLogicalX(shown.x), dc.DeviceToLogicalY(shown.y), shown.width,
                       shown.height);
    });
    return;
  }
  wxRect part = shown;
  part.Offset(-device.x, -device.y);

  // The piece kept from the last drawing serves while it covers the part at
  // the same size; a new one covers all that dc can show, so that the
  // canvas's repaints of small strips reuse it.
  Kept& k = Keep();
  const bool kept =
      k.m_scaled.IsOk() && k.m_scaledSize == device.GetSize() && k.m_scaledPart.Contains(part);
  if (!kept) {
    s_scaledBytes -= k.m_scaledBytes;
    k.m_scaledBytes = 0;
    k.m_scaled = wxBitmap();
    k.m_printPieces.clear();
    k.m_printStretched = wxSize();
    wxRect whole = area;
    whole.Offset(-device.x, -device.y);
    const std::size_t bytes = std::size_t(whole.width) * whole.height * kBytesPerScaledPixel;
    const bool keep = s_scaledBytes + bytes <= kScaledBudget;
    const wxRect piece = keep ? whole : part;
    const wxBitmap scaled(StretchedPart(PictureImage(), device.GetSize(), piece));
    if (!scaled.IsOk()) return;
    if (!keep) {
      DrawDevicePixels(dc, scaled, device.GetTopLeft() + piece.GetTopLeft());
      return;
    }
    k.m_scaled = scaled;
    k.m_scaledSize = device.GetSize();
    k.m_scaledPart = piece;
    k.m_scaledBytes = bytes;
    s_scaledBytes += bytes;
  }
  DrawDevicePixels(dc, k.m_scaled, device.GetTopLeft() + k.m_scaledPart.GetTopLeft());
}

void tqImagen::InDevicePixels(wxDC& dc, const std::function<void()>& draw) {
  double usx, usy;
  dc.GetUserScale(&usx, &usy);
  const wxPoint logicalOrigin = dc.GetLogicalOrigin();
  const bool unscaled = usx == 1 && usy == 1 && logicalOrigin == wxPoint(0, 0);
  if (!unscaled) {
    dc.SetUserScale(1, 1);
    dc.SetLogicalOrigin(0, 0);
  }
  draw();
  if (!unscaled) {
    dc.SetLogicalOrigin(logicalOrigin.x, logicalOrigin.y);
    dc.SetUserScale(usx, usy);
  }
}

void tqImagen::DrawDevicePixels(wxDC& dc, const wxBitmap& piece, const wxPoint& at) {
  InDevicePixels(dc, [&] {
    dc.DrawBitmap(piece, dc.DeviceToLogicalX(at.x), dc.DeviceToLogicalY(at.y), true);
  });
}

bool tqImagen::IsSolid(wxColour& colour) {
  const wxImage& image = PictureImage();
  Solidity& solid = Keep().m_solid;
  if (solid == Solidity::Unknown) {
    solid = Solidity::Varied;
    if (image.IsOk() && !image.HasMask() && !image.HasAlpha()) {
      const unsigned char* p = image.GetData();
      const std::size_t n = std::size_t(image.GetWidth()) * image.GetHeight();
      std::size_t i = 1;
      while (i < n && std::equal(p, p + 3, p + 3 * i)) ++i;
      if (i == n) solid = Solidity::Solid;
    }
  }
  if (solid != Solidity::Solid) return false;
  colour = wxColour(image.GetData()[0], image.GetData()[1], image.GetData()[2]);
  return true;
}

void tqImagen::Paint(wxDC& dc) { DrawImage(dc, Inner(GetPosition(), GetSize())); }

void tqImagen::DrawOn(wxDC& dc) {
  if (!GetHost()) return;
  int ox, oy;
  GetHost()->GetLabelOrigin(ox, oy);
  DrawImage(dc, Inner(m_pos - wxPoint(ox, oy), m_size));
}

void tqImagen::Print(wxDC& dc, const wxRect& labelArea) {
  ObjectHost* host = GetHost();
  if (!m_picture.IsOk() || !host) return;
  const wxSize label = host->LabelPictureSize();
  if (label.x <= 0 || label.y <= 0) return;
  double usx, usy;
  dc.GetUserScale(&usx, &usy);
  const wxSize page = dc.GetSize();
  int ox, oy;
  host->GetLabelOrigin(ox, oy);
  // Device pixels per screen pixel of the label.
  const double sx = labelArea.width * usx / label.x;
  const double sy = labelArea.height * usy / label.y;
  const int dx = int((m_pos.x - ox + 4) * sx);
  const int dy = int((m_pos.y - oy + 4) * sy);
  const int dw = int((m_size.x - 8) * sx);
  const int dh = int((m_size.y - 8) * sy);
  if (dw <= 0 || dh <= 0) return;
  // Only the part of the stretched picture that lands in the label is made:
  // a picture much larger than the label is never stretched whole.
  const wxRect inLabel(-dx, -dy, int(labelArea.width * usx), int(labelArea.height * usy));
  const wxRect visible = wxRect(0, 0, dw, dh).Intersect(inLabel);
  if (visible.IsEmpty()) return;

  // A part that would cover more than a third of the page goes in 2 x 2
  // pieces, so that no stretched piece is larger than about a quarter of it.
  const std::int64_t area = std::int64_t(visible.width) * visible.height;
  const int pw = page.x, ph = page.y;
  const bool large = (visible.width > pw / 3 && area > std::int64_t(pw / 3) * ph) ||
                     (visible.height > ph / 3 && area > std::int64_t(ph / 3) * pw);
  const int n = large ? 2 : 1;
  const int tileW = int(std::floor(double(visible.width) / n + 0.5));
  const int tileH = int(std::floor(double(visible.height) / n + 0.5));

  // The labels of a sheet are all the same size: the pieces stretched for
  // the first one serve the others.
  Kept& k = Keep();
  if (!k.m_printSource.IsSameAs(m_picture) || k.m_printStretched != wxSize(dw, dh) ||
      k.m_printVisible != visible) {
    k.m_printPieces.clear();
    const wxImage& picture = PictureImage();
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        // With an odd size the second tile would reach one pixel past the
        // visible part; it ends with it instead.
        const wxRect tile =
            wxRect(visible.x + c * tileW, visible.y + r * tileH, tileW, tileH).Intersect(visible);
        if (tile.IsEmpty()) continue;
        wxBitmap piece = StretchedPiece(picture, wxSize(dw, dh), tile);
        if (piece.IsOk()) k.m_printPieces.push_back({piece, tile.GetTopLeft()});
      }
    }
    k.m_printSource = m_picture;
    k.m_printStretched = wxSize(dw, dh);
    k.m_printVisible = visible;
  }
  dc.SetUserScale(1, 1);
  for (const PrintPiece& piece : k.m_printPieces)
    dc.DrawBitmap(piece.bitmap, int(labelArea.x * usx + dx + piece.at.x),
                  int(labelArea.y * usy + dy + piece.at.y), true);
  dc.SetUserScale(usx, usy);
}

void tqImagen::CentreInParent(int direction) {
  ObjectHost* host = GetHost();
  if (!host) return;
  const wxSize client = host->HostClientSize();
  wxPoint pos = GetPosition();
  if (direction & wxHORIZONTAL) pos.x = (client.x - GetSize().x) / 2;
  if (direction & wxVERTICAL) pos.y = (client.y - GetSize().y) / 2;
  Move(pos);
  Refresh();
}

void tqImagen::Rotate(float degrees) {
  const float a = std::fabs(degrees);
  if (a != 90.0f && a != 180.0f && a != 270.0f) return;
  // Positive turns anticlockwise, negative clockwise; the mask colour
  // travels with the pixels.
  if (m_picture.IsOk()) {
    wxImage image = PictureImage();
    for (int turns = int(a) / 90; turns > 0; --turns) image = image.Rotate90(degrees < 0);
    SetPicture(image);
  }
  if (a != 180.0f) m_size = wxSize(m_size.y, m_size.x);
  SetSize(-1, -1, m_size.x, m_size.y);
  Refresh();
}

void tqImagen::Flip(int horizontally) {
  if (!m_picture.IsOk()) return;
  SetPicture(PictureImage().Mirror(horizontally != 0));
  Refresh();
}

void tqImagen::Scale(float factor) {
  const int w = int(GetSize().x * factor);
  const int h = int(GetSize().y * factor);
  // A size without pixels (a factor of 0 or below) would leave nothing to
  // draw or to grab: it changes nothing.
  if (w <= 0 || h <= 0) return;
  SetSize(-1, -1, w, h);
}

bool tqImagen::Save(wxOutputStream& out) {
  // The image kept beside the bitmap, when there is one; the picture is not
  // converted (and kept so) only to be saved, unless it is masked: its mask
  // is saved from that image too.
  const wxImage& kept = PictureIsMasked(m_picture) ? PictureImage() : m_image;
  return WritePictureRecord(out, m_pos, m_size, m_picture, m_storedDepth, kept);
}

std::vector<unsigned char> tqImagen::MaskBits() {
  if (!PictureIsMasked(m_picture)) return {};
  return PictureMaskBits(PictureImage());
}

bool tqImagen::Load(LblPictureRecord& record) {
  tqObjeto::Load(record.base);
  const wxPoint pos = m_pos;
  const wxSize size = m_size;
  Move(pos);
  SetSize(size);
  m_image = wxImage();
  m_picture = PictureFromRecord(record, &m_image);
  m_storedDepth = m_picture.IsOk() ? record.depth : 0;
  DropScaled();
  Refresh();
  return true;
}
