// Zandoria's command. The C library reads its allocator's settings only when
// a process starts, and the program wants huge pages for its pictures: this
// small command sets them and starts the program beside it, so that the
// toolkit's hundred libraries are loaded once, not twice.
#include "platform/HugePages.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The program lies beside this command.
constexpr char kProgram[] = "zandoria-app";

}  // namespace

int main(int, char** argv) {
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string program = length > 0 ? std::string(self, std::size_t(length)) : std::string();
  const std::size_t slash = program.rfind('/');
  program =
      slash == std::string::npos ? std::string(kProgram) : program.substr(0, slash + 1) + kProgram;
  AskForHugePagesAtStart();
  execv(program.c_str(), argv);
  std::fprintf(stderr, "zandoria: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 127;
}
