#include "objects/tqFondo.h"

#include "canvas/LblEditWindow.h"
#include "label/LabelFileFormat.h"
#include "objects/PictureFile.h"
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
wxImage AreaAveraged(const wxImage& source, const wxSize& size) {
  const int sw = source.GetWidth(), sh = source.GetHeight(), w = size.x, h = size.y;
  std::vector<int> columns(static_cast<std::size_t>(w) + 1);
  for (int x = 0; x <= w; ++x) columns[x] = static_cast<int>(std::int64_t{x} * sw / w);
  wxImage result(w, h, false);
  const unsigned char* from = source.GetData();
  unsigned char* to = result.GetData();
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    const int y0 = static_cast<int>(std::int64_t{y} * sh / h);
    const int y1 = std::max(y0 + 1, static_cast<int>(std::int64_t{y + 1} * sh / h));
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = y0; sy < y1; ++sy) {
      const unsigned char* row = from + static_cast<std::size_t>(sy) * sw * 3;
      std::uint64_t* sum = sums.data();
      for (int x = 0; x < w; ++x, sum += 3) {
        const int x1 = std::max(columns[x] + 1, columns[x + 1]);
        for (const unsigned char* p = row + 3 * columns[x]; p < row + 3 * x1; p += 3) {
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

tqFondo::~tqFondo() = default;

wxImage tqFondo::ScaledPicture(const wxSize& size) const {
  if (!m_picture.IsOk() || size.x <= 0 || size.y <= 0) return wxImage();
  if (m_scaled.IsOk() && m_scaled.GetSize() == size && m_scaledFrom.IsSameAs(m_picture))
    return m_scaled;
  const wxImage image = m_picture.ConvertToImage();
  // Shrinking a picture without transparency takes the quick way; anything
  // else the toolkit's smooth scaling, which keeps a mask's edge sharp.
  const bool shrinks = size.x <= image.GetWidth() && size.y <= image.GetHeight();
  m_scaled = shrinks && !image.HasMask() && !image.HasAlpha() ? AreaAveraged(image, size)
                                                              : SmoothScaledImage(image, size);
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
