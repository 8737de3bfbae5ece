#include "platform/ToolkitStart.h"

#include <cstdlib>

void StartToolkitWithoutGl() {
  // GTK 3 reads GDK_GL when it opens the display; "disable" keeps it from
  // probing GLX or EGL.
  setenv("GDK_GL", "disable", 0);
}
