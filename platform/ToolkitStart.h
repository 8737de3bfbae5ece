// What the program sets in its environment for the toolkit, and the
// environment it gives the programs it starts.
//
// The program draws nothing with OpenGL, yet GTK opens the display by
// loading the system's GL driver to choose its visuals: on a software
// renderer that is a tenth of a second and some fifty megabytes of every
// start, before the first window. GTK reads GDK_GL when it opens the display.
//
// The environment is one array that every thread reads (the font library's
// loading of its configuration runs on a thread of its own), and changing it
// may move the array under a reader: so it is changed only while the program
// has one thread, and never taken back. The toolkit adds to it too as it
// starts (the file names' encoding) and takes GTK's start-up notice out of
// it; the threads start after that (LblApp). A program started from here
// gets the environment the user gave this one, built explicitly.
#pragma once

#include <string>
#include <vector>

// Tells GTK, before it starts and before any other thread, to leave GL
// alone. A setting the user made for GTK's GL stays as it is.
void StartToolkitWithoutGl();

// The environment the program was started with, as "NAME=value" entries,
// taken before the program or its toolkit set anything in it; without the
// desktop's start-up notice, which is this program's alone.
const std::vector<std::string>& UsersEnvironment();
