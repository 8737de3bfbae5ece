// Whether a path names a regular file, found out without opening it.
//
// Opening a FIFO blocks until something writes to it, and opening a device
// can have effects of its own, so the program looks at what a path names
// (following symbolic links) before it opens a picture or a label file, and
// refuses everything but regular files.
#pragma once

#include <wx/string.h>

bool IsRegularFile(const wxString& path);
