// The program draws nothing with OpenGL, yet GTK opens the display by
// loading the system's GL driver to choose its visuals: on a software
// renderer that is a tenth of a second and some fifty megabytes of every
// start, before the first window.
#pragma once

// Tells GTK, before it starts, to leave GL alone. A setting the user made
// for GTK's GL stays as it is.
void StartToolkitWithoutGl();

// Once GTK has started: takes back what StartToolkitWithoutGl set, so that
// the programs this one starts (a browser for the help, say) get the
// user's environment.
void LeaveGlToOtherPrograms();
