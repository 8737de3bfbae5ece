// The installed program started as a desktop starts it: from its menu entry,
// by the desktop's own launcher, from some other folder. It must start in
// the folder the entry names, where F1 finds the help.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// After the test framework: X's macros (None) would clash with it.
#include "tests/support/MappedWindows.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kPrefix = ZD_INSTALLED_PREFIX;
const fs::path kEntry = kPrefix / "share/applications" / ZD_DESKTOP_ENTRY;
const fs::path kHelpFolder = kPrefix / "share/zandoria";

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The processes whose parent is this one.
std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (command) state ppid ...: the command may hold blanks and brackets.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == getpid()) children.push_back(pid_t(std::stoi(name)));
  }
  return children;
}

// A user's session: a folder to start from that is not the program's, and
// xdg-open, through which the toolkit opens documents, first on the PATH as
// a browser that writes down the folder it was started in and what it was
// asked to open.
class InstalledStart : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zd-installed-start-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    fs::create_directories(m_dir / "bin");
    fs::create_directories(m_dir / "home/.local/share/applications");
    const fs::path browser = m_dir / "bin/xdg-open";
    const fs::path part = m_dir / "browser.part";
    std::ofstream(browser) << "#!/bin/sh\n{ pwd; printf '%s\\n' \"$1\"; } >'" << part.string()
                           << "' && mv '" << part.string() << "' '" << Record().string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    // The toolkit asks the desktop whether anything shows web pages first.
    std::ofstream(m_dir / "home/.local/share/applications/zd-test-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << browser.string()
        << " %u\nMimeType=text/html;\n";
    // The program, once its launcher has gone, is this test's to end.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    m_display = zdx::OpenWatchingDisplay();
    ASSERT_NE(m_display, nullptr);
  }
  void TearDown() override {
    if (m_program > 0) {
      kill(m_program, SIGKILL);
      waitpid(m_program, nullptr, 0);
    }
    if (m_display) XCloseDisplay(m_display);
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }

  fs::path Record() const { return m_dir / "browser.record"; }

  // Launches the entry as the desktop does and returns the program's main
  // frame, 0 when it did not show.
  Window LaunchEntry() {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("PATH=", 0) == 0)
        entries.push_back("PATH=" + (m_dir / "bin").string() + ":" + entry.substr(5));
      else if (entry.rfind("HOME=", 0) != 0)
        entries.push_back(entry);
    }
    entries.push_back("HOME=" + (m_dir / "home").string());
    std::vector<char*> envp;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string gio = ZD_GIO, launch = "launch", entry = kEntry.string();
    char* argv[] = {gio.data(), launch.data(), entry.data(), nullptr};

    XSync(m_display, True);
    const auto start = Clock::now();
    const pid_t launcher = fork();
    if (launcher == 0) {
      if (chdir(m_dir.c_str()) != 0) _exit(127);
      execve(argv[0], argv, envp.data());
      _exit(127);
    }
    int status = 0;
    if (launcher < 0 || waitpid(launcher, &status, 0) != launcher) return 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "gio launch failed";
    const std::vector<pid_t> children = Children();
    if (children.size() != 1) {
      ADD_FAILURE() << children.size() << " processes left by the launch, one expected";
      return 0;
    }
    m_program = children.front();
    return zdx::WaitForMappedWindow(m_display, "Zandoria V2.0", start + std::chrono::seconds(60),
                                    m_program);
  }

  // Presses F1 in the window, as often as it takes the program to get ready
  // for keys, until the browser has written down what it was asked.
  std::vector<std::string> PressHelpKey(Window window) {
    const KeyCode f1 = XKeysymToKeycode(m_display, XK_F1);
    const auto limit = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < limit && !fs::exists(Record())) {
      XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
      XTestFakeKeyEvent(m_display, f1, True, 0);
      XTestFakeKeyEvent(m_display, f1, False, 0);
      XSync(m_display, False);
      for (int i = 0; i < 20 && !fs::exists(Record()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return Lines(Record());
  }

  fs::path m_dir;
  Display* m_display = nullptr;
  pid_t m_program = 0;
};

TEST_F(InstalledStart, TheEntryStartsTheProgramInItsHelpFolderAndF1ShowsTheHelp) {
  const Window frame = LaunchEntry();
  ASSERT_NE(frame, 0u) << "the main frame did not show";
  const fs::path exe = fs::read_symlink("/proc/" + std::to_string(m_program) + "/exe");
  EXPECT_EQ(exe.parent_path(), kPrefix / "bin");
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(m_program) + "/cwd"), kHelpFolder);

  const std::vector<std::string> browser = PressHelpKey(frame);
  ASSERT_EQ(browser.size(), 2u) << "F1 started no browser";
  EXPECT_EQ(browser[0], kHelpFolder.string());
  EXPECT_EQ(browser[1], (kHelpFolder / "Help.htm").string());
}

}  // namespace
