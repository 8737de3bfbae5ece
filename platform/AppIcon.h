// The application icon "IDI_ZDICON48": the program's disc emblem at 16, 32
// and 48 pixels, built into the program as PNG data.
#pragma once

#include <wx/iconbndl.h>

// The icon at every size it comes in, for wxTopLevelWindow::SetIcons. Sizes
// whose data cannot be decoded are left out.
wxIconBundle LoadAppIcons();
