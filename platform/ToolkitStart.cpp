#include "platform/ToolkitStart.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

constexpr char kGdkGl[] = "GDK_GL";
// The desktop tells a program it starts how to report that its window is
// up; GTK takes it out of its environment for the same reason.
constexpr char kStartupNotice[] = "DESKTOP_STARTUP_ID=";

}  // namespace

const std::vector<std::string>& UsersEnvironment() {
  static const std::vector<std::string> users = [] {
    std::vector<std::string> entries;
    for (char** e = environ; e && *e; ++e)
      if (std::strncmp(*e, kStartupNotice, sizeof kStartupNotice - 1) != 0)
        entries.emplace_back(*e);
    return entries;
  }();
  return users;
}

void StartToolkitWithoutGl() {
  UsersEnvironment();
  // "disable" keeps GTK from probing GLX or EGL.
  if (!std::getenv(kGdkGl)) setenv(kGdkGl, "disable", 0);
}
