// The desktop's "open this document" operation: shows a file with the
// program the desktop associates with its type.
#pragma once

#include <wx/string.h>

enum class ShellOpenResult {
  Opened,
  FileNotFound,   // no such file in the folder
  PathNotFound,   // the folder itself is missing
  NoAssociation,  // no program is associated with the file's extension
  Failed,         // the program could not be started
};

// Opens `file` of folder `directory`. The file name is passed to the desktop
// as one argument, never through a shell; the program it starts gets the
// user's environment (platform/ToolkitStart.h), not this program's.
ShellOpenResult ShellOpenDocument(const wxString& directory, const wxString& file);
