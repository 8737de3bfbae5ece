#include "platform/ReplacingFileOutputStream.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// The path of a file whose name holds six random letters (others are
// tried while a name is taken).
using Namer = std::function<std::string(const std::string& letters)>;

// Runs take(path) on names from namer until one is free; false with errno
// set when none is.
bool TakeFreeName(const Namer& namer, const std::function<bool(const std::string&)>& take,
                  std::string* taken) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string letters;
    for (int i = 0; i < 6; ++i) letters += kLetters[random() % (sizeof kLetters - 1)];
    const std::string path = namer(letters);
    if (take(path)) {
      *taken = path;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

// A short name in folder for a file that stands under it only for a moment.
Namer ShortName(const std::string& folder) {
  return [folder](const std::string& letters) { return folder + "/.zd" + letters; };
}

// A file in folder that has no name, where the file system can make one (a
// killed process then leaves nothing); otherwise one under a name of namer,
// which goes to *name. A nameless file that must get a name later needs
// /proc to be linked without privileges.
int CreateTemporary(const std::string& folder, bool mustBeLinkable, const Namer& namer,
                    std::string* name) {
#ifdef O_TMPFILE
  const int nameless = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (nameless >= 0) {
    if (!mustBeLinkable || ::access(ProcName(nameless).c_str(), F_OK) == 0) return nameless;
    ::close(nameless);
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    // The folder refuses new files (or is not there): a named one fares no better.
    return -1;
  }
#endif
  int fd = -1;
  TakeFreeName(
      namer,
      [&fd](const std::string& path) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd >= 0;
      },
      name);
  return fd;
}

// The user's cache folder for the program, made when it is missing
// (XDG_CACHE_HOME, else ~/.cache); empty when there is none to be had.
std::string CacheFolder() {
  std::string base;
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') {
    base = cache;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      const passwd* user = ::getpwuid(::geteuid());
      home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return std::string();
    base = std::string(home) + "/.cache";
  }
  const std::string folder = base + "/zandoria";
  for (const std::string& dir : {base, folder})
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  return folder;
}

// Where the complete copy goes when neither the target's folder nor the
// cache folder takes it.
std::string TemporaryFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

// Names of the complete copy of an in-place save, in folder, that say which
// label it holds: beside the target its file name, elsewhere its whole path
// with "%" for each "/"; then ".saving-" and the letters, and the extension
// of a label, so that it opens as one. The start of a long one is cut to fit
// a file name (at a character's start).
Namer CopyName(const std::string& folder, const std::string& target, bool beside) {
  std::string base = beside ? target.substr(target.rfind('/') + 1) : target;
  if (!beside) std::replace(base.begin(), base.end(), '/', '%');
  constexpr std::size_t kNameMax = 255;
  const std::string suffix = ".saving-XXXXXX.tql";
  if (base.size() > kNameMax - suffix.size()) {
    std::size_t cut = base.size() - (kNameMax - suffix.size());
    while (cut < base.size() && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) ++cut;
    base.erase(0, cut);
  }
  return [folder, base](const std::string& letters) {
    return folder + "/" + base + ".saving-" + letters + ".tql";
  };
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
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
    m_fd = CreateTemporary(m_folder, true, ShortName(m_folder), &m_tempPath);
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
    // The complete copy, nameless until it is whole, then named until the
    // target holds it too: beside the target where the folder takes a file,
    // else in the user's cache folder, else in the temporary folder.
    for (int place = 0; place < 3 && m_fd < 0; ++place) {
      const std::string folder = place == 0   ? m_folder
                                 : place == 1 ? CacheFolder()
                                              : TemporaryFolder();
      if (folder.empty()) continue;
      m_copyFolder = folder;
      m_fd = CreateTemporary(folder, true, CopyName(folder, m_targetBytes, folder == m_folder),
                             &m_tempPath);
    }
    if (m_fd < 0) {
      Fail(errno);
      return false;
    }
  }
  return true;
}

ReplacingFileOutputStream::~ReplacingFileOutputStream() { Discard(); }

wxString ReplacingFileOutputStream::GetKeptCopy() const {
  return wxString(m_keptCopy.c_str(), *wxConvFileName);
}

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
    std::string temp;
    if (!named && !LinkTemporary(ShortName(m_folder), &temp)) return false;
    if (!named && ::rename(temp.c_str(), target) != 0) {
      Fail(errno);
      ::unlink(temp.c_str());
      return false;
    }
  }
  // The new file stands; only a failing disk is worth a word here.
  if (!SyncFolder(m_folder) && errno == EIO) Fail(EIO);
  return m_errno == 0;
}

bool ReplacingFileOutputStream::LinkTemporary(const Namer& namer, std::string* name) {
  const std::string self = ProcName(m_fd);
  const bool linked = TakeFreeName(
      namer,
      [&self](const std::string& path) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
      },
      name);
  if (!linked) Fail(errno);
  return linked;
}

// The complete new file stands in the temporary file; its room in the target
// is claimed before the first old byte is overwritten, so that a full disk or
// a size limit stops the save while the old file is still whole. It has a
// name on the disk before then, and keeps it until the target holds it on
// the disk too: killed in between, the new label stands whole under that
// name. Should the writing fail in between, that name is kept.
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
  if (m_tempPath.empty() &&
      !LinkTemporary(CopyName(m_copyFolder, m_targetBytes, m_copyFolder == m_folder), &m_tempPath))
    return false;
  if (!SyncFolder(m_copyFolder)) {
    Fail(errno);
    return false;
  }
  m_keptCopy = m_tempPath;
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
  m_keptCopy.clear();
  return true;
}

void ReplacingFileOutputStream::CloseTemporary() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_tempPath.empty() && m_tempPath != m_keptCopy) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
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
