// What the program opens and how it replaces a file: only regular files are
// opened, and a save goes through a short-named temporary file beside the
// file a path finally names, keeping links, permissions and the old file when
// anything fails.
#include "platform/RegularFile.h"
#include "platform/ReplacingFileOutputStream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uid_t kNobody = 65534;

// Runs what in a child process of an ordinary user (nobody, when the tests
// run as root, who ignores permissions) and returns its exit status.
int AsOrdinaryUser(const std::function<int()>& what) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0))
      ::_exit(254);
    ::_exit(what());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 255;
  return WEXITSTATUS(status);
}

class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (std::filesystem::temp_directory_path() / "zd-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    m_dir = name;
  }
  void TearDown() override {
    std::error_code ignored;
    EXPECT_GT(std::filesystem::remove_all(m_dir, ignored), 0u);
  }

  std::string Path(const std::string& name) const { return m_dir + "/" + name; }

  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static bool IsLink(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
  // The names in the folder: a temporary file left behind shows here.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    if (DIR* dir = ::opendir(m_dir.c_str())) {
      while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
          names.insert(entry->d_name);
      ::closedir(dir);
    }
    return names;
  }

  static bool Save(const std::string& path, const std::string& bytes, int* error = nullptr) {
    ReplacingFileOutputStream out(wxString::FromUTF8(path));
    out.Write(bytes.data(), bytes.size());
    const bool committed = out.Commit();
    if (error) *error = out.GetErrorNumber();
    return committed;
  }

  std::string m_dir;
};

TEST_F(Folder, OnlyRegularFilesAreOpened) {
  Put(Path("label.tql"), "ZDL2");
  ASSERT_EQ(::mkfifo(Path("x.png").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("label.tql", Path("link.tql").c_str()), 0);
  ASSERT_EQ(::symlink("missing.tql", Path("dangling.tql").c_str()), 0);
  ASSERT_EQ(::mkdir(Path("folder.tql").c_str(), 0700), 0);
  const struct {
    std::string path;
    bool regular;
  } cases[] = {
      {Path("label.tql"), true},   {Path("link.tql"), true},
      {Path("x.png"), false},      {Path("dangling.tql"), false},
      {Path("folder.tql"), false}, {Path("missing.tql"), false},
      {"/dev/null", false},        {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsRegularFile(wxString::FromUTF8(c.path)), c.regular) << c.path;
}

TEST_F(Folder, ASaveReplacesTheFileWholeAndKeepsItsPermissions) {
  const std::string path = Path("label.tql");
  Put(path, "old label");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(Save(path, std::string(200000, 'n') + "new"));
  EXPECT_EQ(Get(path), std::string(200000, 'n') + "new");
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(), std::set<std::string>{"label.tql"});

  // A new file gets the permissions of any new file.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(Save(Path("new.tql"), "x"));
  ::umask(mask);
  ASSERT_EQ(::stat(Path("new.tql").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(Folder, AnAbandonedSaveLeavesTheOldFileAndNothingElse) {
  const std::string path = Path("label.tql");
  Put(path, "old label");
  {
    ReplacingFileOutputStream out(wxString::FromUTF8(path));
    out.Write("half", 4);
  }
  EXPECT_EQ(Get(path), "old label");
  EXPECT_EQ(Names(), std::set<std::string>{"label.tql"});
}

TEST_F(Folder, ASaveThroughALinkWritesWhatItNamesAndKeepsTheLink) {
  ASSERT_EQ(::mkdir(Path("real").c_str(), 0700), 0);
  Put(Path("real/label.tql"), "old");
  // A relative link to a relative link, and a dangling one.
  ASSERT_EQ(::symlink("real/label.tql", Path("first.tql").c_str()), 0);
  ASSERT_EQ(::symlink("first.tql", Path("second.tql").c_str()), 0);
  ASSERT_EQ(::symlink((m_dir + "/real/later.tql").c_str(), Path("dangling.tql").c_str()), 0);

  ASSERT_TRUE(Save(Path("second.tql"), "through two links"));
  EXPECT_TRUE(IsLink(Path("first.tql")));
  EXPECT_TRUE(IsLink(Path("second.tql")));
  EXPECT_EQ(Get(Path("real/label.tql")), "through two links");

  ASSERT_TRUE(Save(Path("dangling.tql"), "made where it points"));
  EXPECT_TRUE(IsLink(Path("dangling.tql")));
  EXPECT_EQ(Get(Path("real/later.tql")), "made where it points");
  EXPECT_EQ(Names(), (std::set<std::string>{"dangling.tql", "first.tql", "real", "second.tql"}));
}

TEST_F(Folder, TheLongestFileNamesCanBeSaved) {
  for (const std::size_t length : {254u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".tql";
    ASSERT_TRUE(Save(Path(name), "long")) << length;
    EXPECT_EQ(Get(Path(name)), "long");
  }
}

TEST_F(Folder, WhatIsNoRegularFileIsNeverReplaced) {
  ASSERT_EQ(::mkfifo(Path("pipe.tql").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(Path("folder.tql").c_str(), 0700), 0);
  int error = 0;
  EXPECT_FALSE(Save(Path("pipe.tql"), "x", &error));
  EXPECT_NE(error, 0);
  EXPECT_FALSE(Save(Path("folder.tql"), "x", &error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_FALSE(Save(Path("no/such/folder.tql"), "x", &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(Names(), (std::set<std::string>{"folder.tql", "pipe.tql"}));
}

// A file size limit stands in for a full disk: writing past it fails with
// the system's reason, as a full disk does.
TEST_F(Folder, AFailedWriteGivesTheSystemsReasonAndKeepsTheOldFile) {
  const std::string path = Path("label.tql");
  Put(path, "old label");
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ReplacingFileOutputStream out(wxString::FromUTF8(path));
  const std::string big(300000, 'b');
  out.Write(big.data(), big.size());
  const bool committed = out.Commit();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(committed);
  EXPECT_FALSE(out.IsOk());
  EXPECT_EQ(out.GetErrorNumber(), EFBIG);
  EXPECT_EQ(out.GetErrorText(), wxString(std::strerror(EFBIG)));
  EXPECT_EQ(Get(path), "old label");
  EXPECT_EQ(Names(), std::set<std::string>{"label.tql"});
}

// Run as an ordinary user in a folder of that user's: a save does what a
// direct write of the file would do, no more, and keeps the file's links,
// owner, group and permissions. Files of another owner need root to be made;
// without root those rows are left out.
TEST_F(Folder, ASaveDoesWhatADirectWriteWouldAndKeepsLinksOwnerAndMode) {
  const bool root = ::geteuid() == 0;
  const uid_t user = root ? kNobody : ::geteuid();
  const gid_t group = root ? kNobody : ::getegid();
  ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
  ASSERT_EQ(::chown(m_dir.c_str(), user, group), 0);
  ASSERT_EQ(::mkdir(Path("theirs").c_str(), 0755), 0);  // a folder the user may not write
  struct Case {
    const char* name;
    uid_t owner;  // 0: another owner (root)
    gid_t group;
    mode_t mode;
    int error;  // what the save must give
  };
  const Case cases[] = {
      {"pair.tql", user, group, 0644, 0},  // with a second name, "pair-too.tql"
      {"own.tql", user, group, 0640, 0},   //
      {"readonly.tql", user, group, 0444, EACCES},
      {"theirs/writable.tql", user, group, 0600, 0},
      {"another.tql", 0, 0, 0644, EACCES},    // another owner's
      {"shared.tql", 0, 0, 0666, 0},          // another owner's that all may write
      {"their-group.tql", user, 0, 0664, 0},  // a group the user is not in
  };
  for (const Case& c : cases) {
    if (!root && (c.owner == 0 || c.group == 0)) continue;
    Put(Path(c.name), "old label");
    ASSERT_EQ(::chown(Path(c.name).c_str(), c.owner, c.group), 0) << c.name;
    ASSERT_EQ(::chmod(Path(c.name).c_str(), c.mode), 0) << c.name;
  }
  ASSERT_EQ(::link(Path("pair.tql").c_str(), Path("pair-too.tql").c_str()), 0);
  ASSERT_EQ(::chmod(Path("theirs").c_str(), 0555), 0);

  for (const Case& c : cases) {
    if (!root && (c.owner == 0 || c.group == 0)) continue;
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.name);
    const int error = AsOrdinaryUser([&] {
      int e = 0;
      return Save(path, "new label", &e) ? 0 : e;
    });
    EXPECT_EQ(error, c.error) << std::strerror(error);
    EXPECT_EQ(Get(path), c.error ? "old label" : "new label");
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_gid, c.group);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
  }
  ASSERT_EQ(::chmod(Path("theirs").c_str(), 0755), 0);
  // The pair is still one file.
  struct stat one, other;
  ASSERT_EQ(::stat(Path("pair.tql").c_str(), &one), 0);
  ASSERT_EQ(::stat(Path("pair-too.tql").c_str(), &other), 0);
  EXPECT_EQ(one.st_ino, other.st_ino);
  EXPECT_EQ(one.st_nlink, 2u);
  EXPECT_EQ(Get(Path("pair-too.tql")), "new label");
  // Nothing was left beside the files.
  std::set<std::string> names = Names();
  names.erase("theirs");
  for (const Case& c : cases) names.erase(c.name);
  names.erase("pair-too.tql");
  EXPECT_TRUE(names.empty()) << *names.begin();
}

// A save killed by the system at any moment before it is committed leaves
// the old file whole and nothing beside it.
TEST_F(Folder, AKilledSaveLeavesNothingBehind) {
  const std::string path = Path("label.tql");
  Put(path, "old label");
  for (const int blocks : {0, 1, 40}) {
    SCOPED_TRACE(blocks);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ReplacingFileOutputStream out(wxString::FromUTF8(path));
      const std::string block(1 << 20, 'n');
      for (int i = 0; i < blocks; ++i) out.Write(block.data(), block.size());
      const char done = out.IsOk() ? 1 : 0;
      if (::write(ready[1], &done, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ASSERT_GT(child, 0);
    ::close(ready[1]);
    char done = 0;
    EXPECT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(done, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(Get(path), "old label");
    EXPECT_EQ(Names(), std::set<std::string>{"label.tql"});
  }
}

// A save that writes in place, killed by the system at any moment, leaves the
// old label or the new one whole under some name: a file with a second
// name, whose complete copy stands beside it, and a file in a folder the
// user may not write, whose copy goes to the user's cache folder. The kills
// fall at points spread over the whole save, and at points while the target
// is being overwritten (once its first bytes changed).
TEST_F(Folder, AKilledInPlaceSaveLeavesAWholeLabelUnderSomeName) {
  const bool root = ::geteuid() == 0;
  const uid_t user = root ? kNobody : ::geteuid();
  const gid_t group = root ? kNobody : ::getegid();
  ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
  for (const char* folder : {"cache", "links", "theirs"}) {
    ASSERT_EQ(::mkdir(Path(folder).c_str(), 0755), 0);
    ASSERT_EQ(::chown(Path(folder).c_str(), user, group), 0);
  }
  const std::string cache = Path("cache");
  // The two labels differ from their first byte on, and in length.
  const std::string before(8 << 20, 'o'), after((8 << 20) + 12345, 'n');

  const struct {
    const char* folder;
    std::vector<std::string> names;  // the label's names in it
  } cases[] = {{"links", {"pair.tql", "pair-too.tql"}}, {"theirs", {"writable.tql"}}};
  for (const auto& c : cases) {
    const std::string path = Path(c.folder) + "/" + c.names[0];
    Put(path, before);
    ASSERT_EQ(::chown(path.c_str(), user, group), 0);
    for (std::size_t i = 1; i < c.names.size(); ++i)
      ASSERT_EQ(::link(path.c_str(), (Path(c.folder) + "/" + c.names[i]).c_str()), 0);
  }
  ASSERT_EQ(::chmod(Path("theirs").c_str(), 0555), 0);

  // The save, in a child process of the user, with the cache folder given.
  const auto startSave = [&](const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
      if (root && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                   ::setresuid(kNobody, kNobody, kNobody) != 0))
        ::_exit(254);
      int error = 0;
      ::_exit(Save(path, after, &error) ? 0 : error);
    }
    return child;
  };
  // Every file of the case's folder and the cache, and of them the ones
  // that hold a whole label, old or new.
  struct Found {
    std::vector<std::string> files, whole;
  };
  const auto look = [&](const std::string& folder) {
    Found found;
    for (const std::string& where : {folder, cache})
      for (const auto& entry : std::filesystem::recursive_directory_iterator(where)) {
        if (!entry.is_regular_file()) continue;
        found.files.push_back(entry.path().string());
        const std::string bytes = Get(entry.path().string());
        if (bytes == before || bytes == after) found.whole.push_back(entry.path().string());
      }
    return found;
  };
  const auto elapsed = [](const std::chrono::steady_clock::time_point& since) {
    return std::chrono::steady_clock::now() - since;
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = Path(c.folder), path = folder + "/" + c.names[0];
    const auto isName = [&](const std::string& file) {
      for (const std::string& name : c.names)
        if (file == folder + "/" + name) return true;
      return false;
    };
    // Back to the old label under the case's names, and nothing else.
    const auto restore = [&] {
      for (const std::string& file : look(folder).files) {
        if (!isName(file)) {
          EXPECT_EQ(::unlink(file.c_str()), 0) << file;
        }
      }
      std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    };

    // Unhindered, the save replaces the label under its names and leaves
    // nothing else behind; it shows how long a save takes.
    const auto start = std::chrono::steady_clock::now();
    const pid_t unhindered = startSave(path);
    int status = 0;
    ASSERT_EQ(::waitpid(unhindered, &status, 0), unhindered);
    const auto duration = elapsed(start);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << std::strerror(WEXITSTATUS(status));
    const Found saved = look(folder);
    EXPECT_EQ(saved.files.size(), c.names.size());
    EXPECT_EQ(saved.whole.size(), c.names.size());
    EXPECT_EQ(Get(path), after);
    restore();

    constexpr int kSpread = 12, kWhileOverwriting = 6;
    for (int round = 0; round < kSpread + kWhileOverwriting; ++round) {
      SCOPED_TRACE(round);
      const pid_t child = startSave(path);
      ASSERT_GT(child, 0);
      const auto started = std::chrono::steady_clock::now();
      if (round < kSpread) {
        while (elapsed(started) < duration * round / kSpread) {
        }
      } else {
        // Once the target's first byte is the new label's, a little later
        // each round.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char first = 'o';
        while (first == 'o' && ::waitpid(child, &status, WNOHANG) == 0 &&
               ::pread(fd, &first, 1, 0) == 1) {
        }
        ::close(fd);
        const auto changed = std::chrono::steady_clock::now();
        while (elapsed(changed) < std::chrono::microseconds(250) * (round - kSpread)) {
        }
      }
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      const Found found = look(folder);
      EXPECT_FALSE(found.whole.empty()) << "none of " << found.files.size() << " files";
      // What holds a label is one of its names or its copy's.
      for (const std::string& file : found.whole)
        EXPECT_TRUE(isName(file) || file.find(".saving-") != std::string::npos) << file;
      restore();
    }
  }
  ASSERT_EQ(::chmod(Path("theirs").c_str(), 0755), 0);
}

}  // namespace
