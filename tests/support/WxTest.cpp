/*
 * Test-wide hooks and helpers for the window tests. InstallTestHooks makes the LogRecorder the
 * active log, turns wx asserts into gtest failures and registers the ModalRecorder, so modal
 * dialogs get queued answers instead of blocking. Pump and PumpUntil drive the event loop by hand.
 * ScreenShot and ScreenPixel pump first so pending painting is done, then read the X root window
 * over GDK's own connection into an image the size of the whole screen.
 */
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

// After the toolkit's headers: X's macros (None, Status) would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace zdtest {

void LogRecorder::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) {
  // Every record is kept, whatever its level; Errors filters them later.
  m_entries.push_back({level, msg});
}

std::vector<wxString> LogRecorder::Errors() const {
  std::vector<wxString> out;
  for (const LogEntry& e : m_entries)
    if (e.level <= wxLOG_Warning) out.push_back(e.message);
  return out;
}

LogRecorder& Log() {
  // Allocated once and never freed, so it stays valid as the active log target for the whole
  // process.
  static LogRecorder* recorder = new LogRecorder;
  return *recorder;
}

int ModalRecorder::Enter(wxDialog* dialog) {
  ShownDialog d;
  // Every dialog is recorded first, whether it is answered or not.
  if (const wxClassInfo* info = dialog->GetClassInfo()) d.className = info->GetClassName();
  d.title = dialog->GetTitle();
  if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) d.message = box->GetMessage();
  shown.push_back(d);
  if (!answers.empty()) {
    const Reply reply = answers.front();
    answers.pop_front();
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog); files && !reply.path.empty())
      files->SetPath(reply.path);
    // wxID_NONE lets the dialog show; any other id is returned without showing it.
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
  // The do-while runs at least one pass even for 0 ms. Each pass yields, drains pending events,
  // runs idle handlers and sleeps 2 ms.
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
    // cond is checked once more after the timeout, so a condition that the last pump made true
    // still counts.
    if (sw.Time() > timeoutMs) return cond();
    Pump(5);
  }
  return true;
}

namespace {

// The root window's pixels in rect (screen coordinates), read on the
// toolkit's own X connection, so after everything it sent there, into an
// image of the whole screen. Invalid image when the display is not X.
wxImage ReadScreen(const wxRect& rect) {
  GdkDisplay* gdk = gdk_display_get_default();
  if (!gdk || !GDK_IS_X11_DISPLAY(gdk)) return wxImage();
  Display* display = gdk_x11_display_get_xdisplay(gdk);
  const Window root = DefaultRootWindow(display);
  XWindowAttributes screen{};
  if (!XGetWindowAttributes(display, root, &screen)) return wxImage();
  // true clears the image to black, so the part outside rect stays black.
  wxImage image(screen.width, screen.height, true);
  // Clipping to the screen: a 32768-pixel square becomes the whole screen.
  const wxRect shown = rect.Intersect(wxRect(0, 0, screen.width, screen.height));
  if (shown.IsEmpty()) return image;
  XImage* pixels = XGetImage(display, root, shown.x, shown.y, unsigned(shown.width),
                             unsigned(shown.height), AllPlanes, ZPixmap);
  if (!pixels) return wxImage();

  // Each channel as the visual's masks place it, widened to 8 bits.
  struct Channel {
    unsigned long mask;
    int shift = 0;
    unsigned long top = 0;
    explicit Channel(unsigned long m) : mask(m) {
      while (mask && !((mask >> shift) & 1)) ++shift;
      top = mask >> shift;
    }
    unsigned char Of(unsigned long pixel) const {
      return top ? static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top) : 0;
    }
  };
  const Channel red(pixels->red_mask), green(pixels->green_mask), blue(pixels->blue_mask);
  for (int y = 0; y < shown.height; ++y) {
    // Each row is written at its own place in the full-screen image, so screen coordinates index
    // it directly.
    unsigned char* out = image.GetData() + (std::size_t(shown.y + y) * screen.width + shown.x) * 3;
    for (int x = 0; x < shown.width; ++x) {
      const unsigned long pixel = XGetPixel(pixels, x, y);
      *out++ = red.Of(pixel);
      *out++ = green.Of(pixel);
      *out++ = blue.Of(pixel);
    }
  }
  XDestroyImage(pixels);
  return image;
}

}  // namespace

wxImage ScreenShot(wxWindow* window) {
  // Let the toolkit paint what is pending before reading the screen back.
  Pump(60);
  if (!window) return ReadScreen(wxRect(0, 0, 1 << 15, 1 << 15));
  return ReadScreen(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

wxColour ScreenPixel(const wxImage& shot, wxWindow* window, const wxPoint& clientPoint) {
  wxPoint p = window->ClientToScreen(clientPoint);
  // A point outside the shot, or an invalid shot, gives wxNullColour.
  if (!shot.IsOk() || p.x < 0 || p.y < 0 || p.x >= shot.GetWidth() || p.y >= shot.GetHeight())
    return wxNullColour;
  return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y));
}

wxColour ScreenPixel(wxWindow* window, const wxPoint& clientPoint) {
  Pump(60);
  const wxPoint p = window->ClientToScreen(clientPoint);
  // Only a 1x1 rect is read, but the image has the full screen's size, so the same coordinates
  // apply.
  return ScreenPixel(ReadScreen(wxRect(p, wxSize(1, 1))), window, clientPoint);
}

static void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg) {
  ADD_FAILURE() << "wx assert at " << file << ":" << line << " in " << func << ": " << cond << " "
                << msg;
}

void InstallTestHooks() {
  // SetActiveTarget returns the previous target, which is deleted here.
  delete wxLog::SetActiveTarget(&Log());
  // wxLOG_Max lets every level reach the recorder.
  wxLog::SetLogLevel(wxLOG_Max);
  wxLog::SetVerbose(false);
  wxSetAssertHandler(FailOnAssert);
  Dialogs().Register();
}

}  // namespace zdtest
