// The real program started from outside, as a user or a tool starts it: what
// it sets in its environment stays out of what it starts in turn (F1's help
// browser) and is set before its threads start, and the program runs under
// valgrind.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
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
using Environment = std::map<std::string, std::string>;

constexpr char kTitle[] = "Zandoria V2.0";

// NAME=value entries, one after the other, each ended by `end`.
Environment ParseEnvironment(const std::string& entries, char end) {
  Environment env;
  std::istringstream in(entries);
  for (std::string entry; std::getline(in, entry, end);) {
    const std::size_t equals = entry.find('=');
    if (equals != std::string::npos) env[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return env;
}

std::optional<std::string> Lookup(const Environment& env, const std::string& name) {
  const auto found = env.find(name);
  return found == env.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A user's folder: the help file beside where the program starts, a home of
// its own whose desktop opens web pages with a browser that writes down the
// environment it was started with, and that browser first on the PATH as
// xdg-open, through which the toolkit opens documents.
class PlainStart : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zd-plain-start-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    fs::copy_file(ZD_HELP_FILE, m_dir / "Help.htm");
    fs::create_directories(m_dir / "bin");
    fs::create_directories(m_dir / "home/.local/share/applications");
    const fs::path browser = m_dir / "bin/xdg-open";
    std::ofstream(browser) << "#!/bin/sh\nenv -0 >'" << (m_dir / "browser.part").string()
                           << "' && mv '" << (m_dir / "browser.part").string() << "' '"
                           << BrowserRecord().string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    std::ofstream(m_dir / "home/.local/share/applications/zd-test-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << browser.string()
        << " %u\nMimeType=text/html;\n";
    m_display = zdx::OpenWatchingDisplay();
    ASSERT_NE(m_display, nullptr);
  }
  void TearDown() override {
    Stop();
    if (m_display) XCloseDisplay(m_display);
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }

  fs::path BrowserRecord() const { return m_dir / "browser.env"; }

  // Starts argv in the folder with this run's environment, changed by
  // `changes` (a name without a value is removed), and waits for the main
  // frame; 0 when it did not map within the time limit.
  Window Start(const std::vector<std::string>& argv,
               const std::map<std::string, std::optional<std::string>>& changes,
               std::chrono::seconds limit) {
    std::string own;
    for (char** e = environ; *e; ++e) own += std::string(*e) + '\0';
    Environment env = ParseEnvironment(own, '\0');
    env["PATH"] = (m_dir / "bin").string() + ":" + env["PATH"];
    env["HOME"] = (m_dir / "home").string();
    for (const auto& [name, value] : changes) {
      if (value)
        env[name] = *value;
      else
        env.erase(name);
    }
    m_given = env;
    std::vector<std::string> entries;
    for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
    std::vector<char*> envp, args;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvCopy = argv;
    for (std::string& a : argvCopy) args.push_back(a.data());
    args.push_back(nullptr);

    // Only windows of this start count.
    XSync(m_display, True);
    const auto start = Clock::now();
    m_child = fork();
    if (m_child == 0) {
      if (chdir(m_dir.c_str()) != 0) _exit(127);
      execve(args[0], args.data(), envp.data());
      _exit(127);
    }
    if (m_child < 0) return 0;
    return zdx::WaitForMappedWindow(m_display, kTitle, start + limit, m_child);
  }

  void Stop() {
    if (m_child <= 0) return;
    kill(m_child, SIGKILL);
    waitpid(m_child, nullptr, 0);
    m_child = 0;
  }

  // Presses F1 in the window, as often as it takes the program to get ready
  // for keys, until the browser has written down its environment.
  std::optional<Environment> PressHelpKey(Window window) {
    const KeyCode f1 = XKeysymToKeycode(m_display, XK_F1);
    const auto limit = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < limit) {
      XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
      XTestFakeKeyEvent(m_display, f1, True, 0);
      XTestFakeKeyEvent(m_display, f1, False, 0);
      XSync(m_display, False);
      for (int i = 0; i < 20; ++i) {
        if (fs::exists(BrowserRecord())) return ParseEnvironment(ReadFile(BrowserRecord()), '\0');
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    return std::nullopt;
  }

  // What the browser's environment differs in from `expected`, besides what
  // the shell running it sets itself: a name and its two values (none when
  // missing).
  static std::vector<std::string> Differences(const Environment& expected,
                                              const Environment& browser) {
    static const char* const kShells[] = {"PWD", "OLDPWD", "SHLVL", "_"};
    std::vector<std::string> differences;
    std::map<std::string, bool> names;
    for (const auto& [name, value] : expected) names[name] = true;
    for (const auto& [name, value] : browser) names[name] = true;
    for (const auto& [name, seen] : names) {
      if (std::find(std::begin(kShells), std::end(kShells), name) != std::end(kShells)) continue;
      const std::optional<std::string> given = Lookup(expected, name), got = Lookup(browser, name);
      if (given != got)
        differences.push_back(name + ": " + given.value_or("(none)") + " -> " +
                              got.value_or("(none)"));
    }
    return differences;
  }

  fs::path m_dir;
  Environment m_given;  // the environment of the last start
  Display* m_display = nullptr;
  pid_t m_child = 0;
};

// What the program and its toolkit set for themselves (GTK's GL, the file
// names' encoding) stays out of the browser's environment, and so does the
// desktop's start-up notice, which was the program's alone; the rest is the
// user's, entry for entry.
TEST_F(PlainStart, TheHelpBrowserGetsTheUsersEnvironment) {
  const Window frame = Start({ZD_ZANDORIA_PATH},
                             {{"GLIBC_TUNABLES", "glibc.malloc.tcache_count=7"},
                              {"ZD_USERS_OWN", "kept"},
                              {"GDK_GL", {}},
                              {"G_FILENAME_ENCODING", {}},
                              {"DESKTOP_STARTUP_ID", "zd-plain-start-1"}},
                             std::chrono::seconds(60));
  ASSERT_NE(frame, 0u) << "the main frame did not show";
  const std::optional<Environment> browser = PressHelpKey(frame);
  ASSERT_TRUE(browser) << "F1 started no browser";
  Environment expected = m_given;
  expected.erase("DESKTOP_STARTUP_ID");
  EXPECT_EQ(Differences(expected, *browser), std::vector<std::string>());
}

// Every change that the program, its toolkit and their libraries make to the
// process's environment comes while the program has one thread: another
// thread reading the environment (the font library reads its settings there)
// would race with the change. Watched from inside the program from its first
// instruction on, through its start and F1's help browser, which it starts.
TEST_F(PlainStart, ChangesItsEnvironmentOnlyWhileItHasOneThread) {
  const fs::path log = m_dir / "environment.log";
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  // The sanitizer's runtime is not loaded first then.
  const std::string asan = std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0";
  const Window frame = Start({ZD_ZANDORIA_PATH},
                             {{"LD_PRELOAD", ZD_ENVIRONMENT_WATCH},
                              {"ZD_ENVIRONMENT_LOG", log.string()},
                              {"ASAN_OPTIONS", asan},
                              {"GDK_GL", {}},
                              {"G_FILENAME_ENCODING", {}},
                              {"DESKTOP_STARTUP_ID", "zd-plain-start-2"}},
                             std::chrono::seconds(60));
  ASSERT_NE(frame, 0u) << "the main frame did not show";
  ASSERT_TRUE(PressHelpKey(frame)) << "F1 started no browser";
  Stop();
  std::istringstream lines(ReadFile(log));
  int changes = 0;
  std::vector<std::string> raced;
  for (std::string line; std::getline(lines, line); ++changes) {
    std::istringstream fields(line);
    std::string what, name;
    int pid = 0, threads = 0;
    fields >> what >> name >> pid >> threads;
    if (threads != 1) raced.push_back(line);
  }
  // At least the program's own setting for GTK and the toolkit's.
  EXPECT_GE(changes, 2);
  EXPECT_EQ(raced, std::vector<std::string>()) << "changes with other threads running";
}

TEST_F(PlainStart, TheProgramRunsUnderValgrind) {
#ifdef ZD_SANITIZED
  GTEST_SKIP() << "valgrind cannot run a program built with AddressSanitizer";
#endif
  const Window frame = Start({ZD_VALGRIND, "--tool=none", "--quiet", ZD_ZANDORIA_PATH}, {},
                             std::chrono::seconds(300));
  EXPECT_NE(frame, 0u) << "the main frame did not show under valgrind";
}

}  // namespace
