#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/imagpng.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdio>

namespace zdtest {

void LogRecorder::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) {
  m_entries.push_back({level, msg});
}

std::vector<wxString> LogRecorder::Errors() const {
  std::vector<wxString> out;
  for (const LogEntry& e : m_entries)
    if (e.level <= wxLOG_Warning) out.push_back(e.message);
  return out;
}

LogRecorder& Log() {
  static LogRecorder* recorder = new LogRecorder;
  return *recorder;
}

int ModalRecorder::Enter(wxDialog* dialog) {
  ShownDialog d;
  if (const wxClassInfo* info = dialog->GetClassInfo()) d.className = info->GetClassName();
  d.title = dialog->GetTitle();
  if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) d.message = box->GetMessage();
  shown.push_back(d);
  if (!answers.empty()) {
    const Reply reply = answers.front();
    answers.pop_front();
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog); files && !reply.path.empty())
      files->SetPath(reply.path);
    return reply.id;
  }
  if (failOnUnexpected)
    ADD_FAILURE() << "unexpected modal dialog \"" << d.title << "\": " << d.message;
  return wxID_CANCEL;
}

ModalRecorder& Dialogs() {
  static ModalRecorder* recorder = new ModalRecorder;
  return *recorder;
}

void Pump(int ms) {
  wxStopWatch sw;
  do {
    wxYield();
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    wxMilliSleep(2);
  } while (sw.Time() < ms);
}

bool PumpUntil(const std::function<bool()>& cond, int timeoutMs) {
  wxStopWatch sw;
  while (!cond()) {
    if (sw.Time() > timeoutMs) return cond();
    Pump(5);
  }
  return true;
}

wxImage ScreenShot() {
  // Let the X server finish what the toolkit sent before reading it back.
  Pump(60);
  FILE* pipe = popen("import -window root png:- 2>/dev/null", "r");
  if (!pipe) return wxImage();
  std::vector<char> bytes;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  pclose(pipe);
  if (bytes.empty()) return wxImage();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream in(bytes.data(), bytes.size());
  wxImage img;
  img.LoadFile(in, wxBITMAP_TYPE_PNG);
  return img;
}

wxColour ScreenPixel(const wxImage& shot, wxWindow* window, const wxPoint& clientPoint) {
  wxPoint p = window->ClientToScreen(clientPoint);
  if (!shot.IsOk() || p.x < 0 || p.y < 0 || p.x >= shot.GetWidth() || p.y >= shot.GetHeight())
    return wxNullColour;
  return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y));
}

static void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg) {
  ADD_FAILURE() << "wx assert at " << file << ":" << line << " in " << func << ": " << cond << " "
                << msg;
}

void InstallTestHooks() {
  delete wxLog::SetActiveTarget(&Log());
  wxLog::SetLogLevel(wxLOG_Max);
  wxLog::SetVerbose(false);
  wxSetAssertHandler(FailOnAssert);
  Dialogs().Register();
}

}  // namespace zdtest
