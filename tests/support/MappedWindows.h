// Watching another program's windows come up on the X server, from outside
// the program: for the tests and benchmarks that start the real program.
// Header only, so that the benchmarks can use it without the test libraries.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace zdx {

// Windows come and go while we ask for their names.
inline int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// A connection to the display that will see the windows mapped from now on.
// Right after a client was killed the server turns a new connection away now
// and then (about one time in ten): a refused connection is tried again for
// a few seconds before it counts as no display. Null when there is none.
inline Display* OpenWatchingDisplay() {
  Display* display = nullptr;
  for (int attempt = 0; attempt < 100 && !(display = XOpenDisplay(nullptr)); ++attempt)
    usleep(50 * 1000);
  if (!display) return nullptr;
  XSetErrorHandler(IgnoreXErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  return display;
}

inline std::string WindowName(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  for (const Atom property : {netName, static_cast<Atom>(XA_WM_NAME)}) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 256, False, AnyPropertyType, &actual,
                           &format, &count, &after, &data) == Success &&
        data) {
      std::string name(reinterpret_cast<char*>(data), count);
      XFree(data);
      if (!name.empty()) return name;
    }
  }
  return {};
}

// Waits on a display from OpenWatchingDisplay for the first map of a
// top-level window whose name contains title. The named window, or 0 when
// none came before the deadline or the process `program` ended (it stays to
// be waited for).
inline Window WaitForMappedWindow(Display* display, const std::string& title,
                                  std::chrono::steady_clock::time_point deadline, pid_t program) {
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline) {
    siginfo_t ended{};
    if (waitid(P_PID, id_t(program), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid)
      return 0;
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify) continue;
      Window named = event.xmap.window;
      std::string name = WindowName(display, named);
      // GTK maps a frame through its own child window now and then.
      if (name.empty()) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(display, event.xmap.window, &root, &parent, &children, &n)) {
          for (unsigned int i = 0; i < n && name.empty(); ++i) {
            named = children[i];
            name = WindowName(display, named);
          }
          if (children) XFree(children);
        }
      }
      if (name.find(title) != std::string::npos) return named;
    }
    poll(&fd, 1, 5);
  }
  return 0;
}

}  // namespace zdx
