// Whether a path names a regular file, found out without opening it, and a
// regular file opened for reading with the system's reason when it cannot be.
//
// Opening a FIFO blocks until something writes to it, and opening a device
// can have effects of its own, so the program looks at what a path names
// (following symbolic links) before it opens a picture or a label file, and
// refuses everything but regular files.
#pragma once

#include <wx/string.h>

bool IsRegularFile(const wxString& path);

// A descriptor of the regular file path names, open for reading, or -1 with
// *error set to the system's error number (0 when the path names something
// other than a regular file, for which the system gives no reason).
int OpenRegularFile(const wxString& path, int* error);
