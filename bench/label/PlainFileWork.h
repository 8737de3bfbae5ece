// What the label benchmarks measure themselves against, in the same run: the
// system's `cat` and `cp` of the same bytes, and a plain write of them. Every
// benchmark works in a fresh folder of its own.
#pragma once

#include "bench/BenchFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A folder made for this run, removed with everything in it at the end.
class BenchFolder {
 public:
  BenchFolder() { m_path = MakeBenchFolder("zd-bench"); }
  ~BenchFolder() {
    if (m_path.empty()) return;
    const std::string cmd = "rm -rf '" + m_path + "'";
    if (std::system(cmd.c_str()) != 0) std::perror("rm");
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  bool IsOk() const { return !m_path.empty(); }
  std::string Path(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

// The folder of the run, and a label file in it, written once.
BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

template <typename Write>
const std::string& FileOfTheRun(const std::string& name, Write write) {
  static const std::string path = [&] {
    const std::string p = Folder().Path(name);
    write(p);
    return p;
  }();
  return path;
}

// Runs a tool (found on PATH) with its output thrown away; true when it
// exited with 0.
bool RunTool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A plain write of the bytes to a new file.
// synced: flushed to the disk before it is closed, as a save is.
bool PlainWrite(const std::string& path, const std::string& bytes, bool synced = false) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (synced) written = written && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  return std::fclose(f) == 0 && written;
}

// The durable replacement a save makes, done plainly: the bytes written to a
// new file beside target, flushed to the disk, renamed over target, and the
// folder's new entry flushed too.
inline bool PlainDurableReplace(const std::string& target, const std::string& bytes) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string temp = target + ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool done = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() &&
              std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  done = std::fclose(f) == 0 && done && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!done) return false;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return false;
  done = ::fsync(dir) == 0;
  return ::close(dir) == 0 && done;
}

// The bytes of a file, read whole.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The process's peak resident memory, and the kernel's resetting of it to the
// memory resident now.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

// How much the peak resident memory grows while work runs, in a child
// process that does nothing else; -1 when it cannot be measured.
template <typename Work>
long PeakGrowthKiB(Work work) {
  int pipefd[2];
  if (::pipe(pipefd) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipefd[0]);
    long growth = -1;
    if (ResetPeakResident()) {
      const long before = PeakResidentKiB();
      if (work()) growth = PeakResidentKiB() - before;
    }
    if (::write(pipefd[1], &growth, sizeof growth) != sizeof growth) _exit(1);
    _exit(0);
  }
  ::close(pipefd[1]);
  long growth = -1;
  if (pid < 0 || ::read(pipefd[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::close(pipefd[0]);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return growth;
}

// The three baselines over a label file of the run, its bytes counted.
void SetFileBytes(benchmark::State& state, std::size_t size) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void CatBaseline(benchmark::State& state, const std::string& file, std::size_t size) {
  for (auto _ : state)
    if (!RunTool({"cat", file})) state.SkipWithError("cat failed");
  SetFileBytes(state, size);
}

void CpBaseline(benchmark::State& state, const std::string& file, const std::string& copy,
                std::size_t size) {
  for (auto _ : state)
    if (!RunTool({"cp", file, copy})) state.SkipWithError("cp failed");
  SetFileBytes(state, size);
}

void PlainWriteBaseline(benchmark::State& state, const std::string& path, std::size_t size,
                        bool synced = false) {
  const std::string bytes(size, '\x5A');
  for (auto _ : state)
    if (!PlainWrite(path, bytes, synced)) state.SkipWithError("write failed");
  SetFileBytes(state, size);
}

}  // namespace
