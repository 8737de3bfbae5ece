// Loaded into the real program (LD_PRELOAD) by its start-up test: writes
// down every change of the process's environment, by whom (the process) and
// with how many threads the process had at that moment, one line each, to the
// file ZD_ENVIRONMENT_LOG names. A change while other threads run races with
// their reading: getenv walks the array that a change rewrites or moves.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Threads() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return -1;
  int n = 0;
  while (const dirent* task = readdir(tasks))
    if (task->d_name[0] != '.') ++n;
  closedir(tasks);
  return n;
}

// "what NAME pid threads"; the name is what comes before any "=".
void Note(const char* what, const char* name) {
  static const char* const log = std::getenv("ZD_ENVIRONMENT_LOG");
  if (!log) return;
  const int length = name ? int(std::strcspn(name, "=")) : 0;
  char line[512];
  const int n = std::snprintf(line, sizeof line, "%s %.*s %d %d\n", what, length, name ? name : "",
                              int(getpid()), Threads());
  const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (n > 0) {
    [[maybe_unused]] const ssize_t written =
        write(fd, line, n < int(sizeof line) ? std::size_t(n) : sizeof line - 1);
  }
  close(fd);
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
  Note("setenv", name);
  static const auto next = Next<int (*)(const char*, const char*, int)>("setenv");
  return next(name, value, overwrite);
}

int unsetenv(const char* name) {
  Note("unsetenv", name);
  static const auto next = Next<int (*)(const char*)>("unsetenv");
  return next(name);
}

int putenv(char* entry) {
  Note("putenv", entry);
  static const auto next = Next<int (*)(char*)>("putenv");
  return next(entry);
}

int clearenv() {
  Note("clearenv", nullptr);
  static const auto next = Next<int (*)()>("clearenv");
  return next();
}

}  // extern "C"
