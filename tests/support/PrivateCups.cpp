/*
 * Runs a CUPS scheduler of the test's own inside a fresh temporary folder. Start makes the folder,
 * has WriteFiles write the scheduler's configuration and a PPD with the queue's margins, forks
 * cupsd, points CUPS_SERVER at its socket, polls lpstat until the scheduler answers, then adds the
 * queue and makes it the default. The client programs lpstat and lpadmin all go through Run, which
 * spawns them without a shell, captures their output in the folder and kills them after a timeout.
 * Each failure goes through Fail, which keeps the reason for Error(). Stop ends the scheduler and
 * deletes the folder, and both Start and the destructor call it.
 */
#include "tests/support/PrivateCups.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

// Run passes this to posix_spawnp, so each child inherits the CUPS_SERVER that Start set and
// reaches the private scheduler.
extern char** environ;

namespace zdtest {
namespace {

using Clock = std::chrono::steady_clock;

// Where Debian's printer-driver-cups-pdf puts its PPD.
const char* const kPpds[] = {"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd",
                             "/usr/share/cups/model/CUPS-PDF_opt.ppd"};

// A missing or unreadable file gives an empty string: Fail then adds no log, and WriteFiles treats
// the PPD as not installed.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// True only when the text was flushed, so a path that cannot be opened reports false.
bool WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out.flush());
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Measured on the steady clock, so changes to the wall clock do not shorten or stretch a timeout.
int ElapsedMs(Clock::time_point since) {
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The PPD's paper list with the queue's margins: every "*ImageableArea" is
// written again from its paper's "*PaperDimension", and custom papers get the
// same margins through "*HWMargins".
std::string WithMargins(const std::string& ppd, const QueueMargins& m) {
  // Paper name to width and height, truncated to whole points: a line `*PaperDimension Letter/US
  // Letter: "612 792"` gives Letter -> (612, 792).
  std::map<std::string, std::pair<int, int>> papers;
  const std::regex dimension(R"(\*PaperDimension ([^/:]+)(/[^:]*)?: *"([0-9.]+) ([0-9.]+)\")");
  for (std::sregex_iterator it(ppd.begin(), ppd.end(), dimension), end; it != end; ++it)
    papers[(*it)[1]] = {int(std::stod((*it)[3])), int(std::stod((*it)[4]))};

  std::istringstream in(ppd);
  std::ostringstream out;
  const std::regex area(R"(\*ImageableArea ([^/:]+)(/[^:]*)?:.*)");
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    // Stripping CR lets regex_match, which must match the whole line, match CRLF files; every line
    // comes out ending in LF alone.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only papers with a dimension are rewritten. With the default margins Letter becomes "12 24
    // 594 762": 612 - 18 = 594 and 792 - 30 = 762.
    if (std::regex_match(line, match, area) && papers.count(match[1])) {
      const auto [w, h] = papers[match[1]];
      out << "*ImageableArea " << match[1] << match[2] << ": \"" << m.left << ' ' << m.bottom << ' '
          << w - m.right << ' ' << h - m.top << "\"\n";
    } else if (line.rfind("*HWMargins:", 0) == 0) {
      // The order is left, bottom, right, top, the same as the first two numbers of an
      // ImageableArea.
      out << "*HWMargins: " << m.left << ' ' << m.bottom << ' ' << m.right << ' ' << m.top << '\n';
    } else {
      out << line << '\n';
    }
  }
  return out.str();
}

// The PPD without its custom page size: the size's PostScript code, its
// parameters and the media range that goes with it.
std::string WithoutCustomSizes(const std::string& ppd) {
  std::istringstream in(ppd);
  std::ostringstream out;
  std::string line;
  bool inCode = false;
  while (std::getline(in, line)) {
    const auto starts = [&](const char* key) { return line.rfind(key, 0) == 0; };
    if (inCode) {
      // Lines inside the code are dropped, the closing "*End" line too, because the continue
      // follows the test.
      inCode = !starts("*End");
      continue;
    }
    if (starts("*CustomPageSize")) {
      // The code spans more lines when no second quote closes it on this line; inCode then skips
      // lines up to "*End".
      inCode = line.find('"', line.find('"') + 1) == std::string::npos;
      continue;
    }
    if (starts("*ParamCustomPageSize") || starts("*VariablePaperSize") ||
        starts("*MaxMediaWidth") || starts("*MaxMediaHeight") ||
        (starts("*NonUIOrderDependency") && line.find("CustomPageSize") != std::string::npos))
      continue;
    out << line << '\n';
  }
  return out.str();
}

}  // namespace

bool PrivateCups::Fail(const std::string& why) {
  // Always returns false so that callers can write `return Fail(...)`; only the last 4000 bytes of
  // the error log are kept.
  m_error = why;
  const std::string log = ReadAll(m_dir + "/log/error_log");
  if (!log.empty())
    m_error += "\n--- scheduler log ---\n" + log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  return false;
}

int PrivateCups::Run(const std::vector<std::string>& argv, int timeoutMs, std::string* output) {
  // Each call truncates this file, so the output belongs to the last program only.
  const std::string captured = m_dir + "/run.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // stderr is duplicated onto stdout, so the captured text holds both streams.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  // The pointers point into argv's strings, which outlive the spawn.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  const Clock::time_point start = Clock::now();
  int status = 0;
  // Polls every 10 ms. On timeout the child is killed and reaped so that no zombie is left.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (ElapsedMs(start) > timeoutMs) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    Sleep(10);
  }
  if (output) *output = ReadAll(captured);
  // A child that died by a signal reports -1, as a timeout does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PrivateCups::WriteFiles() {
  std::string ppd;
  for (const char* path : kPpds)
    if (std::filesystem::exists(path)) {
      ppd = ReadAll(path);
      break;
    }
  if (ppd.empty()) return Fail("the PDF printer's PPD is not installed (printer-driver-cups-pdf)");

  // Every path named in cups-files.conf needs its folder to exist before cupsd starts.
  for (const char* sub : {"/root", "/spool", "/spool/tmp", "/cache", "/state", "/log", "/out"})
    std::filesystem::create_directories(m_dir + sub);
  // The scheduler listens only on a socket in the folder and asks for no authentication, so
  // lpadmin can work without a password. FileDevice Yes below lets AddQueue use a file: device
  // URI.
  const std::string conf = "Listen " + m_dir +
                           "/cups.sock\n"
                           "LogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                           "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                           "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
  // Everything the scheduler writes stays in the folder, even its printcap.
  const std::string files =
      "ServerRoot " + m_dir + "/root\nRequestRoot " + m_dir + "/spool\nTempDir " + m_dir +
      "/spool/tmp\nCacheDir " + m_dir + "/cache\nStateDir " + m_dir + "/state\nAccessLog " + m_dir +
      "/log/access_log\nErrorLog " + m_dir + "/log/error_log\nPageLog " + m_dir +
      "/log/page_log\nPrintcap " + m_dir + "/printcap\nFileDevice Yes\n";
  if (!WriteAll(m_dir + "/cupsd.conf", conf) || !WriteAll(m_dir + "/cups-files.conf", files) ||
      !WriteAll(m_dir + "/queue.ppd", WithMargins(ppd, Margins())))
    return Fail("cannot write the scheduler's configuration in " + m_dir);
  return true;
}

bool PrivateCups::Start(const std::string& queue) {
  // Stopping first means a second Start leaves no older scheduler or folder behind.
  Stop();
  m_queue = queue;
  m_error.clear();
  const char* tmp = std::getenv("TMPDIR");
  // TMPDIR when it is set and not empty, else /tmp; mkdtemp replaces the XXXXXX in place.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zd-cups-XXXXXX";
  if (!mkdtemp(pattern.data())) return Fail("cannot make a temporary folder");
  m_dir = pattern;
  // The filters run as the scheduler's own user and must reach the spool.
  chmod(m_dir.c_str(), 0755);
  if (!WriteFiles()) return false;

  const std::string conf = m_dir + "/cupsd.conf", files = m_dir + "/cups-files.conf";
  const std::string log = m_dir + "/log/cupsd.out";
  std::string cupsd;
  for (const char* path : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"})
    if (access(path, X_OK) == 0) {
      cupsd = path;
      break;
    }
  if (cupsd.empty()) return Fail("cupsd is not installed (the cups package)");
  // -f keeps cupsd in the foreground, so m_pid is the scheduler itself, which Stop signals and
  // reaps.
  const char* const argv[] = {cupsd.c_str(), "-f",          "-c",   conf.c_str(),
                              "-s",          files.c_str(), nullptr};
  m_pid = fork();
  if (m_pid == 0) {
    // The scheduler ends with the test, even when the test is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    // If execv fails, _exit(127) skips the test process's exit handlers, and the parent then
    // reports "cupsd ended at start".
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  if (m_pid < 0) return Fail("cannot start cupsd");
  // Set in the parent after the fork, so every later Run child talks to this scheduler.
  setenv("CUPS_SERVER", (m_dir + "/cups.sock").c_str(), 1);

  const Clock::time_point start = Clock::now();
  // lpstat's status is 0 whether the scheduler answers or not: its words say.
  std::string running;
  // Each lpstat gets 2 s, and the loop polls every 50 ms until the 15 s limit.
  while (Run({"lpstat", "-r"}, 2000, &running) != 0 ||
         running.find("scheduler is running") == std::string::npos) {
    int status = 0;
    // A scheduler that already exited is reaped, and its captured output goes into the error.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      return Fail("cupsd ended at start: " + ReadAll(log));
    }
    if (ElapsedMs(start) > 15000) return Fail("cupsd did not answer within 15 s");
    Sleep(50);
  }
  if (!AddQueue(m_queue, m_dir + "/queue.ppd")) return false;
  std::string said;
  if (Run({"lpadmin", "-d", m_queue}, 10000, &said) != 0)
    return Fail("lpadmin could not make the queue the default: " + said);
  return true;
}

bool PrivateCups::AddQueue(const std::string& queue, const std::string& ppd) {
  std::string said;
  // -E enables the queue and lets it accept jobs. Every queue's device is the same file in out/,
  // which WaitForOutput and ForgetOutput read.
  if (Run({"lpadmin", "-p", queue, "-E", "-v", "file:" + m_dir + "/out/job.out", "-P", ppd}, 15000,
          &said) != 0)
    return Fail("lpadmin could not add the queue: " + said);
  if (Run({"lpstat", "-p", queue}, 10000, &said) != 0 || said.find("enabled") == std::string::npos)
    return Fail("the queue is not ready: " + said);
  return true;
}

bool PrivateCups::AddQueueWithoutCustomSizes(const std::string& queue) {
  // Derived from queue.ppd, so the second queue keeps the same margins. The file is named after
  // the queue.
  const std::string ppd = m_dir + "/" + queue + ".ppd";
  if (!WriteAll(ppd, WithoutCustomSizes(ReadAll(m_dir + "/queue.ppd"))))
    return Fail("cannot write " + ppd);
  return AddQueue(queue, ppd);
}

void PrivateCups::Stop() {
  if (m_pid > 0) {
    // SIGTERM first, with up to 5 s to exit, then SIGKILL. m_pid and m_dir are reset, so calling
    // Stop again does nothing.
    kill(m_pid, SIGTERM);
    const Clock::time_point start = Clock::now();
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
      if (ElapsedMs(start) > 5000) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        break;
      }
      Sleep(10);
    }
    m_pid = -1;
  }
  if (!m_dir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
    m_dir.clear();
  }
}

void PrivateCups::ForgetOutput() {
  std::error_code ignored;
  // A missing file is not an error.
  std::filesystem::remove(m_dir + "/out/job.out", ignored);
}

std::string PrivateCups::WaitForOutput(int timeoutMs) {
  const std::string path = m_dir + "/out/job.out";
  const Clock::time_point start = Clock::now();
  for (;;) {
    std::string jobs;
    // No job left on any of the queues, which share the output file.
    const bool idle = Run({"lpstat", "-o"}, 5000, &jobs) == 0 && jobs.empty();
    std::error_code error;
    // On error file_size returns the largest uintmax_t, which is > 0, so only the !error test
    // keeps a missing file out.
    if (idle && std::filesystem::file_size(path, error) > 0 && !error) return path;
    if (ElapsedMs(start) > timeoutMs) {
      // The time is given in whole seconds: 30000 ms shows as "30 s".
      Fail("no printed output within " + std::to_string(timeoutMs / 1000) + " s; jobs: " + jobs);
      return std::string();
    }
    Sleep(50);
  }
}

}  // namespace zdtest
