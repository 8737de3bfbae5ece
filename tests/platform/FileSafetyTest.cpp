// What the program opens and how it replaces a file: only regular files are
// opened, and a save goes through a short-named temporary file beside the
// file a path finally names, keeping links, permissions and the old file when
// anything fails.
#include "platform/RegularFile.h"
#include "platform/ReplacingFileOutputStream.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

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

}  // namespace
