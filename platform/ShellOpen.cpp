#include "platform/ShellOpen.h"

#include <wx/filename.h>
#include <wx/mimetype.h>
#include <wx/utils.h>

#include <memory>

ShellOpenResult ShellOpenDocument(const wxString& directory, const wxString& file) {
  if (directory.empty() || !wxFileName::DirExists(directory)) return ShellOpenResult::PathNotFound;
  const wxFileName path(directory, file);
  if (!path.FileExists()) return ShellOpenResult::FileNotFound;

  const std::unique_ptr<wxFileType> type(
      wxTheMimeTypesManager->GetFileTypeFromExtension(path.GetExt()));
  wxString command;
  if (!type || !type->GetOpenCommand(&command, wxFileType::MessageParameters(path.GetFullPath())))
    return ShellOpenResult::NoAssociation;
  return wxLaunchDefaultApplication(path.GetFullPath()) ? ShellOpenResult::Opened
                                                        : ShellOpenResult::Failed;
}
