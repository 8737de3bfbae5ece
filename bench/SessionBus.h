// A desktop session has a D-Bus session bus, and GTK's file dialog asks it
// for the desktop's portals. Under a bare virtual display there is none, and
// GLib tries to start one through dbus-launch at the first dialog, which no
// desktop user waits for. A benchmark that shows dialogs runs with a session
// bus of its own, as the user's programs do.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class SessionBus {
 public:
  // Starts a session bus for this process and its children unless one is
  // set already; without dbus-daemon the run goes on without one.
  SessionBus() {
    if (getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 3);
    // Its notes on resource limits are not the benchmark's output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                    const_cast<char*>("--nofork"), const_cast<char*>("--print-address=3"), nullptr};
    extern char** environ;
    if (posix_spawnp(&m_daemon, "dbus-daemon", &actions, nullptr, argv, environ) != 0) m_daemon = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string address;
    char c = 0;
    while (m_daemon > 0 && read(out[0], &c, 1) == 1 && c != '\n') address += c;
    close(out[0]);
    if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  ~SessionBus() {
    if (m_daemon <= 0) return;
    // GLib ends a process whose session bus goes away with SIGTERM; this
    // one is ending anyway, with its own exit status.
    signal(SIGTERM, SIG_IGN);
    kill(m_daemon, SIGTERM);
    waitpid(m_daemon, nullptr, 0);
  }
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

 private:
  pid_t m_daemon = 0;
};
