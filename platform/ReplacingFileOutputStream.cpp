#include "platform/ReplacingFileOutputStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path that the links along the way finally name; it need not exist.
// A link that loops is left as it is: creating the file then fails.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    path = target[0] == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacingFileOutputStream::ReplacingFileOutputStream(const wxString& path)
    : m_buffer(new unsigned char[kBufferSize]) {
  const wxCharBuffer bytes = path.fn_str();
  m_targetBytes = FollowLinks(bytes.data() ? std::string(bytes.data()) : std::string());
  const std::string& target = m_targetBytes;
  m_target = wxString(target.c_str(), *wxConvFileName);
  if (target.empty()) {
    Fail(ENOENT);
    return;
  }
  struct stat info;
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    // A folder, a device or a pipe is never replaced by a label.
    Fail(S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP);
    return;
  }
  std::string temp = FolderOf(target) + "/.zdXXXXXX";
  m_fd = ::mkstemp(temp.data());
  if (m_fd < 0) {
    Fail(errno);
    return;
  }
  m_tempPath = temp;
}

ReplacingFileOutputStream::~ReplacingFileOutputStream() { Discard(); }

wxString ReplacingFileOutputStream::GetErrorText() const {
  return m_errno ? wxString(std::strerror(m_errno), wxConvLibc) : wxString();
}

void ReplacingFileOutputStream::Fail(int error) {
  if (m_errno == 0) m_errno = error ? error : EIO;
  m_lasterror = wxSTREAM_WRITE_ERROR;
}

bool ReplacingFileOutputStream::WriteAll(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(m_fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReplacingFileOutputStream::Flush() {
  const std::size_t size = m_buffered;
  m_buffered = 0;
  return size == 0 || WriteAll(m_buffer.get(), size);
}

std::size_t ReplacingFileOutputStream::OnSysWrite(const void* buffer, std::size_t size) {
  if (m_fd < 0 || m_errno != 0) {
    Fail(m_errno);
    return 0;
  }
  if (size <= kBufferSize - m_buffered) {
    std::memcpy(m_buffer.get() + m_buffered, buffer, size);
    m_buffered += size;
    return size;
  }
  if (!Flush()) return 0;
  if (size < kBufferSize) {
    std::memcpy(m_buffer.get(), buffer, size);
    m_buffered = size;
    return size;
  }
  return WriteAll(buffer, size) ? size : 0;
}

bool ReplacingFileOutputStream::Commit() {
  if (m_fd < 0 || m_errno != 0 || !Flush()) {
    Discard();
    return false;
  }
  const char* target = m_targetBytes.c_str();
  struct stat info;
  const mode_t mode = ::stat(target, &info) == 0 ? info.st_mode & 07777 : NewFileMode();
  if (::fchmod(m_fd, mode) != 0) Fail(errno);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0 && m_errno == 0) Fail(errno);
  if (m_errno == 0 && ::rename(m_tempPath.c_str(), target) != 0) Fail(errno);
  if (m_errno != 0) {
    Discard();
    return false;
  }
  m_tempPath.clear();
  return true;
}

void ReplacingFileOutputStream::Discard() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_tempPath.empty()) {
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
  }
  m_buffered = 0;
}
