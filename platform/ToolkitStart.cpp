#include "platform/ToolkitStart.h"

#include <cstdlib>

namespace {

constexpr char kGdkGl[] = "GDK_GL";
bool g_setHere = false;

}  // namespace

void StartToolkitWithoutGl() {
  // GTK 3 reads GDK_GL when it opens the display; "disable" keeps it from
  // probing GLX or EGL.
  if (std::getenv(kGdkGl)) return;
  g_setHere = setenv(kGdkGl, "disable", 0) == 0;
}

void LeaveGlToOtherPrograms() {
  if (!g_setHere) return;
  unsetenv(kGdkGl);
  g_setHere = false;
}
