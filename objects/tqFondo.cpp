#include "objects/tqFondo.h"

#include "label/LabelFileFormat.h"
#include "objects/ObjectHost.h"
#include "objects/PictureFile.h"
#include "platform/ImageBitmap.h"
#include "platform/PictureScaler.h"
#include "platform/PrinterPicture.h"
#include "widgets/BitmapHelpers.h"

#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(tqFondo, tqObjeto);

namespace {

// The picture's pixels as the scaler reads them: the bitmap's own where it
// keeps them and shows all of them, the image read with it where the bitmap
// shows that image's pixels, else an image of it kept in `copy`.
PictureSource PicturePixels(const wxBitmap& picture, const wxImage& read, wxImage& copy) {
  if (!picture.GetMask() && !picture.HasAlpha()) {
    const PictureSource own = SourceOf(PixelsOfBitmap(picture));
    if (own.IsOk()) return own;
  }
  if (read.IsOk() && BitmapShowsImage(picture, read)) return SourceOf(read, true);
  copy = picture.ConvertToImage();
  return SourceOf(copy, true);
}

}  // namespace

tqFondo::tqFondo() = default;

tqFondo::tqFondo(ObjectHost* host) : tqObjeto(host, wxID_ANY, wxDefaultPosition, wxDefaultSize) {}

tqFondo::tqFondo(const tqFondo& other)
    : tqObjeto(other),
      m_picture(other.m_picture),
      m_storedDepth(other.m_storedDepth),
      m_read(other.m_read) {}

tqFondo::tqFondo(const wxString& source, ObjectHost* host, wxWindowID id, const wxPoint& pos,
                 const wxSize& size, int sourceKind)
    : tqObjeto(host, id, pos, size) {
  m_picture = PictureFromSource(source, sourceKind, &m_read, &m_sourceFailure);
  FitToBitmap();
}

tqFondo::~tqFondo() {
  // The printer's document copies the printer picture's pixels when it goes:
  // the picture's own pixels go first.
  m_picture = wxBitmap();
  m_read = wxImage();
  m_scaled = wxImage();
  m_scaledFrom = m_printerFrom = wxBitmap();
  m_printerPicture.reset();
}

std::shared_ptr<void> tqFondo::PrinterPicture(const wxDC& dc, const wxSize& size,
                                              const wxRect& part) const {
  if (!m_printerPicture || m_printerSize != size || m_printerPart != part ||
      !m_printerFrom.IsSameAs(m_picture)) {
    m_printerPicture.reset();
    wxImage copy;
    m_printerPicture = PictureForPrinter(dc, PicturePixels(m_picture, m_read, copy), size, part);
    m_printerSize = size;
    m_printerPart = part;
    m_printerFrom = m_picture;
  }
  return m_printerPicture;
}

wxImage tqFondo::ScaledPicture(const wxSize& size, const wxRect& part) const {
  if (!m_picture.IsOk() || size.x <= 0 || size.y <= 0) return wxImage();
  if (m_scaled.IsOk() && m_scaledFrom.IsSameAs(m_picture) && m_scaledSize == size &&
      m_scaledPart == part)
    return m_scaled;
  wxImage copy;
  m_scaled = ScaledPartImage(PicturePixels(m_picture, m_read, copy), size, part);
  m_scaledFrom = m_picture;
  m_scaledSize = size;
  m_scaledPart = part;
  return m_scaled;
}

void tqFondo::FitToBitmap() {
  if (!m_picture.IsOk()) return;
  m_size = FittedPictureSize(m_picture.GetSize(), m_size);
  SetSize(-1, -1, m_size.x, m_size.y);
}

wxImage tqFondo::ShownImage() const {
  return m_read.IsOk() && BitmapShowsImage(m_picture, m_read) ? m_read : wxImage();
}

bool tqFondo::Save(wxOutputStream& out) {
  return WritePictureRecord(out, m_pos, m_size, m_picture, m_storedDepth, ShownImage());
}

std::vector<unsigned char> tqFondo::MaskBits() const {
  if (!PictureIsMasked(m_picture)) return {};
  const wxImage shown = ShownImage();
  return PictureMaskBits(shown.IsOk() ? shown : m_picture.ConvertToImage());
}

bool tqFondo::Load(LblPictureRecord& record) {
  tqObjeto::Load(record.base);
  const wxPoint pos = m_pos;
  const wxSize size = m_size;
  Move(pos);
  SetSize(size);
  m_read = wxImage();
  m_picture = PictureFromRecord(record, &m_read);
  m_storedDepth = m_picture.IsOk() ? record.depth : 0;
  return true;
}

void tqFondo::OnRightUp(wxMouseEvent&) {
  wxFileDialog dialog(GetHost() ? GetHost()->HostWindow() : nullptr, "Choose a file", wxEmptyString,
                      wxEmptyString, PictureFileWildcard(),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
  if (dialog.ShowModal() != wxID_OK) return;
  // The toolkit's dialog can report the choice in parts only (a path set
  // before it is shown comes back so).
  wxString path = dialog.GetPath();
  if (path.empty()) path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
  if (PictureTypeForExtension(PictureExtension(wxFileName(path).GetFullName())) ==
      wxBITMAP_TYPE_INVALID) {
    ShowFileError(kBadPictureMessage);
    return;
  }
  // The picture is read before anything changes: a file that fails leaves
  // the object as it was.
  wxString failure;
  wxImage read;
  wxBitmap picture = PictureFromSource(path, kSourceFile, &read, &failure);
  if (!picture.IsOk()) {
    ShowFileError(failure);
    return;
  }
  m_size = wxSize(std::max(m_size.x, 100), std::max(m_size.y, 100));
  m_picture = picture;
  m_read = read;
  m_storedDepth = 0;
  FitToBitmap();
}
