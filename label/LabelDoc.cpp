#include "label/LabelDoc.h"

#include "app/AppAccess.h"
#include "label/LabelCatalogue.h"
#include "label/LblForm.h"
#include "widgets/FileDialog.h"
#include "workspace/BasicDocFrame.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(LabelDoc, wxDocument);

namespace {

// No label comes near this; a larger file is not read into memory at all.
constexpr wxFileOffset kMaxLabelFileSize = wxFileOffset(1) << 30;

// The framework's own words for a document that could not be read.
void ShowCouldNotOpen() {
  wxMessageBox("Sorry, could not open this file.", "File error",
               wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr);
}

void SetFrameCursor(const wxCursor& cursor) {
  if (BasicDocFrame* frame = MainFrame()) frame->SetCursor(cursor);
}

}  // namespace

LabelDoc::LabelDoc() = default;
LabelDoc::~LabelDoc() = default;

void LabelDoc::UpdateFrameTitle() {
  if (BasicDocFrame* frame = MainFrame()) frame->SetTitle("Zandoria V2.0 : " + GetTitle());
}

bool LabelDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  CloseOlderDocument();
  UpdateFrameTitle();
  m_label.Reset();
  return true;
}

bool LabelDoc::OnOpenDocument(const wxString& file) {
  if (DoOpenDocument(file)) {
    SetFilename(file, true);
    SetDocumentSaved(true);
    SetTitle(m_label.m_name);
    UpdateFrameTitle();
    if (BasicDocFrame* frame = MainFrame()) frame->SetOpenSucceeded(true);
    Modify(false);
    UpdateAllViews(nullptr, nullptr);
  } else if (BasicDocFrame* frame = MainFrame()) {
    frame->SetOpenFailed(true);
  }
  // The main frame takes a failed document back itself.
  return true;
}

bool LabelDoc::DoOpenDocument(const wxString& file) {
  wxFile in;
  const bool opened = wxFileExists(file) && in.Open(file, wxFile::read);
  const wxFileOffset length = opened ? in.Length() : wxInvalidOffset;
  if (!opened || length < 0 || length > kMaxLabelFileSize) {
    ShowCouldNotOpen();
    return false;
  }
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[length > 0 ? length : 1]);
  if (length > 0 && in.Read(bytes.get(), length) != length) {
    ShowCouldNotOpen();
    return false;
  }

  SetFrameCursor(wxCursor(wxCURSOR_WAIT));
  const bool read = m_label.Load(bytes.get(), static_cast<size_t>(length));
  bytes.reset();
  SetFrameCursor(wxCursor(wxCURSOR_ARROW));
  if (!read) {
    wxMessageBox("Internal error!\nThe label couldn't be loaded!!", "Loading Error",
                 wxOK | wxICON_ERROR | wxCENTRE, nullptr);
    ShowCouldNotOpen();
    return false;
  }
  CloseOlderDocument();
  BringWorkspaceInLine();
  return true;
}

bool LabelDoc::OnSaveDocument(const wxString& file) {
  if (!wxDocument::OnSaveDocument(file)) return false;
  UpdateFrameTitle();
  Modify(false);
  return true;
}

// The label goes to a temporary file beside the target, which replaces the
// old file only once everything was written: a failed save never destroys
// the label saved before.
bool LabelDoc::DoSaveDocument(const wxString& file) {
  wxTempFileOutputStream out(file);
  if (!out.IsOk()) {
    wxLogError("File \"%s\" could not be opened for writing.", file);
    return false;
  }
  SetFrameCursor(wxCursor(wxCURSOR_WAIT));
  const bool written = m_label.Save(out, GetTitle());
  if (!written)
    wxMessageBox("Internal error!\nThe label couldn't be saved!!", "Saving Error",
                 wxOK | wxICON_ERROR | wxCENTRE, nullptr);
  SetFrameCursor(wxCursor(wxCURSOR_ARROW));
  if (!written || !out.IsOk() || !out.Commit()) {
    out.Discard();
    wxLogError("Failed to save document to the file \"%s\".", file);
    return false;
  }
  return true;
}

// The file's name becomes the document's title before the label is written,
// so that the name stored in the file is the name it is saved under.
bool LabelDoc::SaveAs() {
  wxDocTemplate* docTemplate = GetDocumentTemplate();
  if (!docTemplate) return false;
  // GTK's filters are case-sensitive: offer the upper-case form too.
  const wxString filter = docTemplate->GetDescription() + " (" + docTemplate->GetFileFilter() +
                          ")|" + docTemplate->GetFileFilter() + ";" +
                          docTemplate->GetFileFilter().Upper();
  wxString dir = docTemplate->GetDirectory();
  if (dir.empty()) dir = wxPathOnly(GetFilename());
  FileDialog dialog(GetDocumentWindow(), "Save As", dir, wxFileNameFromPath(GetFilename()), filter,
                    wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return false;
  wxString path = dialog.GetPath();
  if (wxFileName(path).GetExt().empty()) path += "." + docTemplate->GetDefaultExtension();

  const wxString oldTitle = GetTitle();
  const wxString oldFile = GetFilename();
  SetTitle(wxFileNameFromPath(path));
  SetFilename(path, true);
  if (!OnSaveDocument(path)) {
    SetTitle(oldTitle);
    SetFilename(oldFile, true);
    UpdateFrameTitle();
    return false;
  }
  GetDocumentManager()->AddFileToHistory(path);
  return true;
}

void LabelDoc::CloseOlderDocument() {
  wxDocManager* manager = GetDocumentManager();
  if (!manager || static_cast<int>(manager->GetDocuments().GetCount()) < manager->GetMaxDocsOpen())
    return;
  auto* older = static_cast<wxDocument*>(manager->GetDocuments().GetFirst()->GetData());
  if (older == this || !older->Close()) return;
  // Deleting the view without closing it leaves the canvas to the new view.
  if (wxView* view = older->GetFirstView()) delete view;
  if (manager->GetDocuments().Member(older)) {
    manager->RemoveDocument(older);
    delete older;
  }
}

void LabelDoc::BringWorkspaceInLine() {
  BasicDocFrame* frame = MainFrame();
  if (!frame) return;
  int templateNumber = 0;
  if (m_label.m_form)
    if (const auto shape = LabelCatalogue::ParseShapeName(m_label.m_form->m_name))
      templateNumber = shape->templateNumber;
  frame->ShowLabel(LabelCatalogue::CommandOfType(m_label.m_type).value_or(0), templateNumber);
}
