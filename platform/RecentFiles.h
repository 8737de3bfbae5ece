// The desktop's list of recently used files (GTK's), to which both the
// toolkit's file history and GTK's own file dialogs add.
//
// GTK's save dialog lists the name the user typed, and does so in the
// background once it has looked at the file; a label saved under another
// name (its extension added) or not saved at all would leave an entry for a
// file that does not exist.
#pragma once

#include <wx/string.h>

// Takes path off the list, now or when GTK lists it in the next seconds,
// unless a file of that name exists by then.
void ForgetRecentFileUnlessItExists(const wxString& path);
