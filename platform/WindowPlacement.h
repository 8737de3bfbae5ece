// Where a top-level window first appears. On X11, GTK tells the window
// manager that the program chose the window's position (the size hints'
// USPosition), and a manager that honours it (openbox) takes the position
// the X window has when it is mapped. When the toolkit shows a window
// without realizing it first, which it does once it knows the frame's
// decoration size, the X window is mapped where GTK created it, at the
// screen's corner, whatever position the program gave it.
#pragma once

class wxTopLevelWindow;

// Moves the window's X window to the window's position as GTK creates it, so
// that it is mapped where the program put it (centred, say).
void MapAtItsPosition(wxTopLevelWindow& window);
