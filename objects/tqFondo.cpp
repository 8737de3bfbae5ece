#include "objects/tqFondo.h"

#include "canvas/LblEditWindow.h"
#include "label/LabelFileFormat.h"
#include "objects/PictureFile.h"

#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(tqFondo, tqObjeto);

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
