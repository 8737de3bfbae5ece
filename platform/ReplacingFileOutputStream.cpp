#include "platform/ReplacingFileOutputStream.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

std::string ProcName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A file in folder that has no name, where the file system can make one (a
// killed process then leaves nothing); otherwise a named one, whose name goes
// to *name. A nameless file that must get a name later needs /proc to be
// linked without privileges.
int CreateTemporary(const std::string& folder, bool mustBeLinkable, std::string* name) {
#ifdef O_TMPFILE
  const int nameless = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (nameless >= 0) {
    if (!mustBeLinkable || ::access(ProcName(nameless).c_str(), F_OK) == 0) return nameless;
    ::close(nameless);
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    // The folder refuses new files (or is not there): a named one fares no better.
    return -1;
  }
#endif
  std::string temp = folder + "/.zdXXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd >= 0) *name = temp;
  return fd;
}

// A free short name in folder for the moment between naming the new file
// and renaming it over the target.
std::string TemporaryName(const std::string& folder, std::mt19937& random) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = folder + "/.zd";
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// Where the complete copy goes when the target's own folder takes none.
std::string TemporaryFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

bool WriteAllAt(int fd, const unsigned char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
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
  m_folder = FolderOf(target);
  struct stat info;
  if (::stat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      Fail(errno);
      return;
    }
    m_way = Way::Create;
    OpenTemporary(nullptr);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    // A folder, a device or a pipe is never replaced by a label.
    Fail(S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP);
    return;
  }
  // What a direct write would refuse is refused here, for the same reason.
  // (Non-blocking: should the path turn into a pipe meanwhile, nothing waits.)
  m_targetFd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_targetFd < 0) {
    Fail(errno);
    return;
  }
  if (::fstat(m_targetFd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Fail(errno ? errno : ENOTSUP);
    return;
  }
  // Renaming over one of several names would split them.
  m_way = info.st_nlink > 1 ? Way::InPlace : Way::Replace;
  OpenTemporary(&info);
}

bool ReplacingFileOutputStream::OpenTemporary(const struct stat* existing) {
  if (m_way != Way::InPlace) {
    m_fd = CreateTemporary(m_folder, true, &m_tempPath);
    if (m_fd < 0) {
      // A folder that takes no new file: a file there that the user may
      // write is written in place, as a direct write would.
      if (m_way == Way::Create) {
        Fail(errno);
        return false;
      }
      m_way = Way::InPlace;
    } else if (existing) {
      struct stat made;
      if (::fstat(m_fd, &made) != 0 ||
          ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
           ::fchown(m_fd, existing->st_uid, existing->st_gid) != 0)) {
        // The new file could not keep the old one's owner and group.
        CloseTemporary();
        m_way = Way::InPlace;
      }
    }
  }
  if (m_way == Way::InPlace) {
    // The complete copy needs no name: beside the target where the folder
    // takes one, in the temporary folder otherwise.
    std::string name;
    m_fd = CreateTemporary(m_folder, false, &name);
    if (m_fd < 0) m_fd = CreateTemporary(TemporaryFolder(), false, &name);
    if (m_fd < 0) {
      Fail(errno);
      return false;
    }
    if (!name.empty()) ::unlink(name.c_str());
  }
  return true;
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
    const ssize_t n = ::write(m_fd, p, std::min(size, kWriteChunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
    m_size += n;
#if defined(SYNC_FILE_RANGE_WRITE)
    // Only starts the writing out; a failure shows at the commit's flush.
    if (m_size - m_sentOn >= kWriteBackStep) {
      ::sync_file_range(m_fd, m_sentOn, m_size - m_sentOn, SYNC_FILE_RANGE_WRITE);
      m_sentOn = m_size;
    }
#endif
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
  const bool done = m_fd >= 0 && m_errno == 0 && Flush() &&
                    (m_way == Way::InPlace ? CommitInPlace() : CommitByName());
  Discard();
  return done;
}

// The new file gets the old one's permissions (after its owner: a change of
// owner clears the set-id bits), reaches the disk, takes the target's name,
// and the folder's new entry reaches the disk too.
bool ReplacingFileOutputStream::CommitByName() {
  struct stat info;
  const mode_t mode = m_way == Way::Replace && ::fstat(m_targetFd, &info) == 0
                          ? info.st_mode & 07777
                          : NewFileMode();
  if (::fchmod(m_fd, mode) != 0 || ::fsync(m_fd) != 0) {
    Fail(errno);
    return false;
  }
  const char* target = m_targetBytes.c_str();
  if (!m_tempPath.empty()) {
    if (::rename(m_tempPath.c_str(), target) != 0) {
      Fail(errno);
      return false;
    }
    m_tempPath.clear();
  } else {
    const std::string self = ProcName(m_fd);
    // A new file takes its name at once; one that replaces a file gets a
    // name of its own for the moment of the rename.
    bool named = m_way == Way::Create &&
                 ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target, AT_SYMLINK_FOLLOW) == 0;
    if (!named && m_way == Way::Create && errno != EEXIST) {
      Fail(errno);
      return false;
    }
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; !named && attempt < 100; ++attempt) {
      const std::string temp = TemporaryName(m_folder, random);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) continue;
        Fail(errno);
        return false;
      }
      if (::rename(temp.c_str(), target) != 0) {
        Fail(errno);
        ::unlink(temp.c_str());
        return false;
      }
      named = true;
    }
    if (!named) {
      Fail(EEXIST);
      return false;
    }
  }
  const int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    // The new file stands; only a failing disk is worth a word here.
    if (::fsync(folder) != 0 && errno == EIO) Fail(EIO);
    ::close(folder);
  }
  return m_errno == 0;
}

// The complete new file stands in the temporary file; its room in the target
// is claimed before the first old byte is overwritten, so that a full disk or
// a size limit stops the save while the old file is still whole.
bool ReplacingFileOutputStream::CommitInPlace() {
  struct stat info;
  if (::fsync(m_fd) != 0 || ::fstat(m_targetFd, &info) != 0) {
    Fail(errno);
    return false;
  }
  if (m_size > info.st_size) {
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(m_size) > limit.rlim_cur) {
      Fail(EFBIG);
      return false;
    }
    if (::fallocate(m_targetFd, FALLOC_FL_KEEP_SIZE, 0, m_size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
      Fail(errno);
      return false;
    }
  }
  std::vector<unsigned char> block(1 << 20);
  for (off_t at = 0; at < m_size;) {
    const ssize_t n = ::pread(m_fd, block.data(), block.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : EIO);
      return false;
    }
    if (!WriteAllAt(m_targetFd, block.data(), static_cast<std::size_t>(n), at)) {
      Fail(errno);
      return false;
    }
    at += n;
  }
  if (::ftruncate(m_targetFd, m_size) != 0 || ::fsync(m_targetFd) != 0) {
    Fail(errno);
    return false;
  }
  return true;
}

void ReplacingFileOutputStream::CloseTemporary() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_tempPath.empty()) {
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
  }
  m_buffered = 0;
  m_size = 0;
}

void ReplacingFileOutputStream::Discard() {
  CloseTemporary();
  if (m_targetFd >= 0) {
    ::close(m_targetFd);
    m_targetFd = -1;
  }
}
