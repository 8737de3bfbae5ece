// Pictures of a window that start-up builds hidden are decoded when the
// window first appears, not while the user waits for the main window.
#pragma once

#include <functional>

class wxWindow;

// Runs action once, when window is first shown (wxEVT_SHOW) or painted,
// whichever comes first, and then repaints the window with its children so
// that none of them keeps a face drawn before its picture came.
void WhenFirstShown(wxWindow& window, std::function<void()> action);
