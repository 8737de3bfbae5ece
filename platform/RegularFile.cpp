#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool IsRegularFile(const wxString& path) {
  struct stat info;
  return !path.empty() && ::stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int OpenRegularFile(const wxString& path, int* error) {
  *error = 0;
  struct stat info;
  if (path.empty() || ::stat(path.fn_str(), &info) != 0) {
    *error = path.empty() ? ENOENT : errno;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) return -1;
  // Non-blocking, and looked at again once open, in case the path was
  // turned into a pipe in between.
  const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}
