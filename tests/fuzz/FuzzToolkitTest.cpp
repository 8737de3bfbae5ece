// The toolkit as the drawing fuzz targets start it: an assertion is a finding
// that ends the run at once, with its place, and never a dialog that waits
// for an answer nobody gives.
#include "fuzz/FuzzToolkit.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

TEST(FuzzToolkitTest, AnAssertionEndsTheRunAtOnceWithItsPlace) {
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(err[1], 2);
    close(err[0]);
    char program[] = "fuzz_target";
    StartToolkitOrExit("fuzz_target", program);
    wxFAIL_MSG("the input broke a rule");
    _exit(0);
  }
  close(err[1]);
  std::string said;
  int status = 0;
  bool ended = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ended && std::chrono::steady_clock::now() < until) {
    pollfd in{err[0], POLLIN, 0};
    if (poll(&in, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t got = read(err[0], buffer, sizeof buffer);
      if (got > 0) said.append(buffer, static_cast<size_t>(got));
    }
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  char buffer[4096];
  for (ssize_t got; ended && (got = read(err[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<size_t>(got));
  close(err[0]);
  ASSERT_TRUE(ended) << "the run waits on the assertion";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "status " << status;
  EXPECT_NE(said.find("the input broke a rule"), std::string::npos) << said;
  EXPECT_NE(said.find("FuzzToolkitTest.cpp"), std::string::npos) << said;
}

}  // namespace
