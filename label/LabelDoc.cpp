#include "label/LabelDoc.h"

#include "label/LabelCatalogue.h"
#include "label/LabelDocHost.h"
#include "label/LabelFileFormat.h"
#include "label/LblForm.h"
#include "platform/RecentFiles.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingFileOutputStream.h"
#include "widgets/FileDialog.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/wfstream.h>

#include <cstring>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(LabelDoc, wxDocument);

namespace {

// The framework's own words for a document that could not be read, and the
// system's reason when it gave one.
void ShowCouldNotOpen(int error = 0) {
  wxString message = "Sorry, could not open this file.";
  if (error) message += "\n" + wxString(std::strerror(error), wxConvLibc);
  wxMessageBox(message, "File error", wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr);
}

// The title as the window system can show it: a control character (a NUL
// would end the title there) shows as its visible symbol. The document's
// own title, which the file stores, is not changed.
wxString VisibleTitle(const wxString& title) {
  wxString shown;
  shown.reserve(title.length());
  for (const wxUniChar c : title) {
    const wxUint32 code = c.GetValue();
    if (code < 0x20)
      shown += wxUniChar(0x2400 + code);  // the "symbol for" block
    else if (code == 0x7F)
      shown += wxUniChar(0x2421);
    else if (code >= 0x80 && code < 0xA0)
      shown += wxUniChar(0xFFFD);
    else
      shown += c;
  }
  return shown;
}

void SetFrameCursor(const wxCursor& cursor) {
  if (LabelDocHost* host = DocumentHost())
    if (wxTopLevelWindow* window = host->DocumentWindow()) window->SetCursor(cursor);
}

}  // namespace

LabelDoc::LabelDoc() = default;
LabelDoc::~LabelDoc() = default;

void LabelDoc::UpdateFrameTitle() {
  if (LabelDocHost* host = DocumentHost())
    if (wxTopLevelWindow* window = host->DocumentWindow())
      window->SetTitle("Zandoria V2.0 : " + VisibleTitle(GetTitle()));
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
    if (LabelDocHost* host = DocumentHost()) host->LabelOpened(true);
    Modify(false);
    UpdateAllViews(nullptr, nullptr);
  } else if (LabelDocHost* host = DocumentHost()) {
    host->LabelOpened(false);
  }
  // The main frame takes a failed document back itself.
  return true;
}

bool LabelDoc::DoOpenDocument(const wxString& file) {
  // Only a regular file is opened: opening a pipe would block the program.
  int error = 0;
  const int fd = OpenRegularFile(file, &error);
  if (fd < 0) {
    ShowCouldNotOpen(error);
    return false;
  }
  auto in = std::make_unique<wxFileInputStream>(fd);

  SetFrameCursor(wxCursor(wxCURSOR_WAIT));
  LblReadError readError = LblReadError::None;
  bool masksDropped = false;
  LabelDocHost* host = DocumentHost();
  const bool read =
      m_label.Load(*in, host ? host->LabelObjectHost() : nullptr, &readError, &masksDropped);
  // A file that is not a label at all is told as such, before the failure.
  if (readError == LblReadError::BadMagic)
    wxMessageBox(InvalidLabelFormatMessage(), "ERROR", wxOK | wxICON_ERROR | wxCENTRE, nullptr);
  in.reset();
  SetFrameCursor(wxCursor(wxCURSOR_ARROW));
  if (!read) {
    wxMessageBox("Internal error!\nThe label couldn't be loaded!!", "Loading Error",
                 wxOK | wxICON_ERROR | wxCENTRE, nullptr);
    ShowCouldNotOpen();
    return false;
  }
  CloseOlderDocument();
  BringWorkspaceInLine();
  // A damaged mask costs the pictures their transparency, not the label.
  if (masksDropped)
    wxMessageBox(DroppedMasksMessage(), "Loading Warning", wxOK | wxICON_WARNING | wxCENTRE,
                 nullptr);
  return true;
}

bool LabelDoc::OnSaveDocument(const wxString& file) {
  if (!wxDocument::OnSaveDocument(file)) return false;
  UpdateFrameTitle();
  Modify(false);
  return true;
}

// The label goes to a temporary file beside the file the path names, which
// replaces the old file only once everything was written: a failed save
// never destroys the label saved before, and a link stays a link.
bool LabelDoc::DoSaveDocument(const wxString& file) {
  ReplacingFileOutputStream out(file);
  bool written = false;
  if (out.GetErrorNumber() == 0) {
    SetFrameCursor(wxCursor(wxCURSOR_WAIT));
    written = m_label.Save(out, GetTitle());
    SetFrameCursor(wxCursor(wxCURSOR_ARROW));
    // A label that refused to be written, with the file itself in order.
    if (!written && out.GetErrorNumber() == 0)
      wxMessageBox("Internal error!\nThe label couldn't be saved!!", "Saving Error",
                   wxOK | wxICON_ERROR | wxCENTRE, nullptr);
  }
  if (written && out.Commit()) return true;
  out.Discard();
  if (out.GetErrorNumber() != 0) {
    wxString message = wxString::Format("The label couldn't be saved to \"%s\":\n%s",
                                        out.GetTarget(), out.GetErrorText());
    // Cut while it was written over in place: the new label stands elsewhere.
    if (!out.GetKeptCopy().empty())
      message += wxString::Format("\nThe label is kept whole in \"%s\".", out.GetKeptCopy());
    wxMessageBox(message, "Saving Error", wxOK | wxICON_ERROR | wxCENTRE, nullptr);
  }
  return false;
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
  wxString chosen, path;
  for (;;) {
    if (dialog.ShowModal() != wxID_OK) return false;
    chosen = dialog.GetPath();
    path = chosen;
    if (!wxFileName(path).GetExt().empty()) break;
    // The dialog asked about the name as typed, not about the file that
    // the added extension names.
    path += "." + docTemplate->GetDefaultExtension();
    if (!wxFileExists(path) ||
        wxMessageBox(
            wxString::Format("A file named \"%s\" already exists.\nDo you want to replace it?",
                             wxFileNameFromPath(path)),
            "Save As", wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE,
            GetDocumentWindow()) == wxYES)
      break;
    ForgetRecentFileUnlessItExists(chosen);
    dialog.SetPath(chosen);
  }

  const wxString oldTitle = GetTitle();
  const wxString oldFile = GetFilename();
  SetTitle(wxFileNameFromPath(path));
  SetFilename(path, true);
  const bool saved = OnSaveDocument(path);
  // GTK's dialog listed the name as chosen among the recent files; only the
  // file written belongs there.
  ForgetRecentFileUnlessItExists(chosen);
  if (!saved) {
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
  LabelDocHost* host = DocumentHost();
  if (!host) return;
  int templateNumber = 0;
  if (m_label.m_form)
    if (const auto shape = LabelCatalogue::ParseShapeName(m_label.m_form->m_name))
      templateNumber = shape->templateNumber;
  host->ShowLabel(LabelCatalogue::CommandOfType(m_label.m_type).value_or(0), templateNumber);
}
