#include "objects/tqFondo.h"

#include "canvas/LblEditWindow.h"
#include "label/LabelFileFormat.h"
#include "objects/PictureFile.h"
#include "platform/ImageBitmap.h"
#include "platform/PrinterOffsets.h"
#include "widgets/BitmapHelpers.h"

#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdint>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(tqFondo, tqObjeto);

namespace {

// Each pixel the mean of the source pixels its area covers, in one pass over
// the source: a large background (a disc at 600 dpi is 2835 x 2835) shrinks
// to the canvas several times faster than through the toolkit's resampling.
// The source is sw x sh pixels of `channels` bytes (red, green, blue first),
// rows `stride` bytes apart.
wxImage AreaAveraged(const unsigned char* from, int sw, int sh, std::size_t stride, int channels,
                     const wxSize& size) {
  const int w = size.x, h = size.y;
  std::vector<int> columns(static_cast<std::size_t>(w) + 1);
  for (int x = 0; x <= w; ++x) columns[x] = static_cast<int>(std::int64_t{x} * sw / w);
  wxImage result(w, h, false);
  unsigned char* to = result.GetData();
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    const int y0 = static_cast<int>(std::int64_t{y} * sh / h);
    const int y1 = std::max(y0 + 1, static_cast<int>(std::int64_t{y + 1} * sh / h));
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = y0; sy < y1; ++sy) {
      const unsigned char* row = from + static_cast<std::size_t>(sy) * stride;
      std::uint64_t* sum = sums.data();
      for (int x = 0; x < w; ++x, sum += 3) {
        const int x1 = std::max(columns[x] + 1, columns[x + 1]);
        for (const unsigned char* p = row + channels * columns[x]; p < row + channels * x1;
             p += channels) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      }
    }
    const std::uint64_t* sum = sums.data();
    for (int x = 0; x < w; ++x, sum += 3) {
      const std::uint64_t count =
          std::uint64_t(y1 - y0) *
          std::uint64_t(std::max(columns[x] + 1, columns[x + 1]) - columns[x]);
      for (int c = 0; c < 3; ++c) *to++ = static_cast<unsigned char>((sum[c] + count / 2) / count);
    }
  }
  return result;
}

wxImage AreaAveraged(const wxImage& source, const wxSize& size) {
  return AreaAveraged(source.GetData(), source.GetWidth(), source.GetHeight(),
                      std::size_t(3) * std::size_t(source.GetWidth()), 3, size);
}

}  // namespace

tqFondo::tqFondo() = default;

tqFondo::tqFondo(LblEditWindow* parent)
    : tqObjeto(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize) {}

tqFondo::tqFondo(const tqFondo& other)
    : tqObjeto(other), m_picture(other.m_picture), m_storedDepth(other.m_storedDepth) {}

tqFondo::tqFondo(const wxString& source, LblEditWindow* parent, wxWindowID id, const wxPoint& pos,
                 const wxSize& size, int sourceKind)
    : tqObjeto(parent, id, pos, size), m_picture(PictureFromSource(source, sourceKind)) {
  FitToBitmap();
}

tqFondo::~tqFondo() {
  // The printer's document copies the printer picture's pixels when it goes:
  // the picture's own pixels go first.
  m_picture = wxBitmap();
  m_scaled = wxImage();
  m_scaledFrom = m_printerFrom = wxBitmap();
  m_printerPicture.reset();
}

std::shared_ptr<void> tqFondo::PrinterPicture(const wxDC& dc, const wxSize& size) const {
  if (!m_printerPicture || m_printerSize != size || !m_printerFrom.IsSameAs(m_picture)) {
    m_printerPicture.reset();
    m_printerPicture = StretchedForPrinter(dc, m_picture, size);
    m_printerSize = size;
    m_printerFrom = m_picture;
  }
  return m_printerPicture;
}

wxImage tqFondo::ScaledPicture(const wxSize& size) const {
  if (!m_picture.IsOk() || size.x <= 0 || size.y <= 0) return wxImage();
  const bool kept = m_scaled.IsOk() && m_scaledFrom.IsSameAs(m_picture);
  if (kept && m_scaled.GetSize() == size) return m_scaled;
  const bool opaque = !m_picture.GetMask() && !m_picture.HasAlpha();
  // The sheet preview's small pictures come from the canvas's kept one,
  // whose pixels already average the large picture's; the kept one stays.
  if (kept && opaque && size.x <= m_scaled.GetWidth() && size.y <= m_scaled.GetHeight())
    return AreaAveraged(m_scaled, size);
  // Shrinking a picture without transparency takes the quick way, straight
  // from the bitmap's own pixels; anything else the toolkit's smooth
  // scaling, which keeps a mask's edge sharp.
  const PixelView pixels = PixelsOfBitmap(m_picture);
  const bool shrinks = size.x <= m_picture.GetWidth() && size.y <= m_picture.GetHeight();
  if (shrinks && opaque && pixels.data)
    m_scaled = AreaAveraged(pixels.data, pixels.width, pixels.height, pixels.stride,
                            pixels.channels, size);
  else
    m_scaled = SmoothScaledImage(m_picture.ConvertToImage(), size);
  m_scaledFrom = m_picture;
  return m_scaled;
}

void tqFondo::FitToBitmap() {
  if (!m_picture.IsOk()) return;
  m_size = FittedPictureSize(m_picture.GetSize(), m_size);
  SetSize(-1, -1, m_size.x, m_size.y);
}

bool tqFondo::Save(wxOutputStream& out) {
  return WritePictureRecord(out, m_pos, m_size, m_picture,
                            m_picture.IsOk() ? m_picture.ConvertToImage() : wxImage(),
                            m_storedDepth);
}

bool tqFondo::Load(LblPictureRecord& record) {
  tqObjeto::Load(record.base);
  const wxPoint pos = m_pos;
  const wxSize size = m_size;
  Move(pos);
  SetSize(size);
  m_picture = PictureFromRecord(record);
  m_storedDepth = m_picture.IsOk() ? record.depth : 0;
  return true;
}

void tqFondo::OnRightUp(wxMouseEvent&) {
  wxFileDialog dialog(GetCanvas(), "Choose a file", wxEmptyString, wxEmptyString,
                      PictureFileWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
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
  wxBitmap picture = PictureFromSource(path, kSourceFile);
  if (!picture.IsOk()) return;
  m_size = wxSize(std::max(m_size.x, 100), std::max(m_size.y, 100));
  m_picture = picture;
  m_storedDepth = 0;
  FitToBitmap();
}
