// A CUPS scheduler of the test's own, so that printing tests go through a
// real print queue without touching the machine's printers or settings: its
// configuration, spool, logs, socket and output live in a fresh temporary
// folder, and clients reach it through CUPS_SERVER, which is set before the
// toolkit loads its print backends. The queue has the PDF printer's PPD with
// unprintable margins of its own on every side (different on each, so that a
// swapped or turned margin shows), and writes each job into a file; a second
// queue can be added whose PPD lists only named papers.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zdtest {

// The queue's unprintable margins in points, as its PPD lists them.
struct QueueMargins {
  int left = 12, bottom = 24, right = 18, top = 30;
};

class PrivateCups {
 public:
  PrivateCups() = default;
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;
  ~PrivateCups() { Stop(); }

  // Starts the scheduler and adds the queue as the default printer; false,
  // with Error() saying why, when any step failed or timed out.
  bool Start(const std::string& queue = "zandoria-test");
  // Stops the scheduler and removes its folder.
  void Stop();

  // Adds a second queue like the first but whose PPD offers no custom page
  // sizes, as many printers' do; false, with Error() saying why, when it
  // could not.
  bool AddQueueWithoutCustomSizes(const std::string& queue);

  const std::string& Queue() const { return m_queue; }
  const std::string& Folder() const { return m_dir; }
  const std::string& Error() const { return m_error; }
  static QueueMargins Margins() { return QueueMargins(); }

  // Removes the output of the last job, so that the next one is waited for.
  void ForgetOutput();
  // Waits until the queue has no job left and the last one wrote its output;
  // the output's path, or empty (with Error() set) after timeoutMs.
  std::string WaitForOutput(int timeoutMs = 30000);

 private:
  // Runs a program (no shell) with its output in the folder's log; its exit
  // status, or -1 when it could not run or outlived timeoutMs.
  int Run(const std::vector<std::string>& argv, int timeoutMs = 10000,
          std::string* output = nullptr);
  bool Fail(const std::string& why);
  bool WriteFiles();
  bool AddQueue(const std::string& queue, const std::string& ppd);

  std::string m_dir, m_queue, m_error;
  pid_t m_pid = -1;
};

}  // namespace zdtest
