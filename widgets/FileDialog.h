// The toolkit's file dialog with one difference: the path given to SetPath is
// what GetPath answers as long as the native dialog reports none. GTK's
// chooser learns a preset path only once it is on screen, so a dialog that is
// answered without being shown would otherwise lose it.
#pragma once

#include <wx/filedlg.h>

class FileDialog : public wxFileDialog {
 public:
  using wxFileDialog::wxFileDialog;

  // GTK sets up much of its file chooser (the chooser's types, icons and
  // places, the file system's modules) the first time one is made: a dialog
  // made and dropped while the program idles spares the user's first one.
  static void Prepare(wxWindow* parent) {
    FileDialog dialog(parent, wxEmptyString, wxEmptyString, wxEmptyString, "*.tql", wxFD_OPEN);
  }

  void SetPath(const wxString& path) override {
    m_presetPath = path;
    wxFileDialog::SetPath(path);
  }
  wxString GetPath() const override {
    const wxString path = wxFileDialog::GetPath();
    return path.empty() ? m_presetPath : path;
  }
  wxString GetFilename() const override {
    const wxString name = wxFileDialog::GetFilename();
    return name.empty() ? m_presetPath.AfterLast('/') : name;
  }

 private:
  wxString m_presetPath;
};
