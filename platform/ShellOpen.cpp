#include "platform/ShellOpen.h"

#include "platform/ToolkitStart.h"

#include <wx/filename.h>
#include <wx/mimetype.h>
#include <wx/utils.h>

#include <memory>

namespace {

// The user's environment, as the toolkit passes one to a program it starts.
wxExecuteEnv UsersExecuteEnv() {
  wxExecuteEnv env;
  for (const std::string& entry : UsersEnvironment()) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    env.env[wxString(entry.substr(0, equals))] = wxString(entry.substr(equals + 1));
  }
  return env;
}

}  // namespace

ShellOpenResult ShellOpenDocument(const wxString& directory, const wxString& file) {
  if (directory.empty() || !wxFileName::DirExists(directory)) return ShellOpenResult::PathNotFound;
  const wxFileName path(directory, file);
  if (!path.FileExists()) return ShellOpenResult::FileNotFound;

  const std::unique_ptr<wxFileType> type(
      wxTheMimeTypesManager->GetFileTypeFromExtension(path.GetExt()));
  wxString command;
  if (!type || !type->GetOpenCommand(&command, wxFileType::MessageParameters(path.GetFullPath())))
    return ShellOpenResult::NoAssociation;
  // The desktop's opener, as the toolkit's own opening of a document finds
  // it, started with the user's environment rather than this program's.
  wxString searchPath, opener;
  if (!wxGetEnv("PATH", &searchPath) || !wxFindFileInPath(&opener, searchPath, "xdg-open"))
    return ShellOpenResult::Failed;
  const wxString document = path.GetFullPath();
  const wchar_t* const argv[] = {opener.wc_str(), document.wc_str(), nullptr};
  const wxExecuteEnv env = UsersExecuteEnv();
  return wxExecute(argv, wxEXEC_ASYNC, nullptr, &env) > 0 ? ShellOpenResult::Opened
                                                          : ShellOpenResult::Failed;
}
