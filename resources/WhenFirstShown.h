// Pictures of a window that start-up builds hidden are decoded when the
// window first appears, not while the user waits for the main window; once
// the main window is up, the program idles them in ahead of their first
// show, so that the first show does not wait for them either.
#pragma once

#include <functional>

class wxWindow;

// Runs action once, when window is first shown (wxEVT_SHOW) or painted, or
// is asked to ahead (RunNextFirstShowAhead), whichever comes first, and then
// repaints the window with its children so that none of them keeps a face
// drawn before its picture came.
void WhenFirstShown(wxWindow& window, std::function<void()> action);

// Runs the oldest action still waiting for its window's first show; false
// when none waits (a window destroyed takes its action with it).
bool RunNextFirstShowAhead();
