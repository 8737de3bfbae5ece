// Shared helpers of the window tests: the framework's log recorded instead of
// shown, asserts turned into test failures, modal dialogs answered instead of
// shown, event pumping and real screen pixels.
#pragma once

#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <vector>

class wxWindow;

namespace zdtest {

struct LogEntry {
  wxLogLevel level;
  wxString message;
};

// Takes the place of the framework's log box for the whole test run.
class LogRecorder : public wxLog {
 public:
  const std::vector<LogEntry>& Entries() const { return m_entries; }
  // Entries at error or warning level.
  std::vector<wxString> Errors() const;
  void Clear() { m_entries.clear(); }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

 private:
  std::vector<LogEntry> m_entries;
};

LogRecorder& Log();

// A modal dialog the program tried to show.
struct ShownDialog {
  wxString className;
  wxString title;
  wxString message;  // the text of a message box
};

// Answers every modal dialog that no wxTEST_DIALOG expectation took: with the
// next queued answer, or, when none is queued, with wxID_CANCEL and a test
// failure, so that no dialog ever blocks a run.
class ModalRecorder : public wxModalDialogHook {
 public:
  struct Reply {
    int id;
    wxString path;  // for a file dialog answered with wxID_OK: the file chosen
  };
  std::vector<ShownDialog> shown;
  std::deque<Reply> answers;
  bool failOnUnexpected = true;

  // wxID_NONE lets the dialog show for real, for a test that drives it itself.
  void Answer(int id) { answers.push_back({id, wxString()}); }
  // A file dialog that returns this path.
  void AnswerFile(const wxString& path) { answers.push_back({wxID_OK, path}); }
  void Clear() {
    shown.clear();
    answers.clear();
  }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override {}
};

ModalRecorder& Dialogs();

// Processes pending events and idle handlers for about ms milliseconds.
void Pump(int ms = 30);
// Processes events until cond() holds or timeoutMs passed; returns cond().
bool PumpUntil(const std::function<bool()>& cond, int timeoutMs = 3000);

// The real screen as the X server shows it, read from the root window, for
// tests that must see what the user sees. Invalid image when it could not
// be read. With a window, only its client area is read (the rest of the
// image stays black): the X server's copy of the screen is slow to come on a
// busy machine.
wxImage ScreenShot(wxWindow* window = nullptr);
// The screen pixel under a client point of a window, in a shot.
wxColour ScreenPixel(const wxImage& shot, wxWindow* window, const wxPoint& clientPoint);
// The same, read from the screen now: only that pixel.
wxColour ScreenPixel(wxWindow* window, const wxPoint& clientPoint);

// Installs the log recorder, the assert handler and the dialog recorder.
// Called by both test mains before anything else runs.
void InstallTestHooks();

}  // namespace zdtest
