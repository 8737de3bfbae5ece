// The splash screen: a borderless frame shaped like the splash picture,
// shown while the main frame and its pages are built.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/timer.h>

class BasicSplashWindow;

class BasicSplashScreen : public wxFrame {
 public:
  // Splash style bits.
  enum { SplashCentreOnParent = 1, SplashCentreOnScreen = 2, SplashTimeout = 4 };
  enum { TimerId = 9999 };

  BasicSplashScreen();
  BasicSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent,
                    wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    long style = wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED);
  ~BasicSplashScreen() override;

  BasicSplashWindow* GetSplashWindow() const { return m_window; }

  // The pixels of image that are drawn (by alpha or mask), as a region.
  static wxRegion OpaqueRegion(const wxImage& image);
  // Turns its alpha into a mask, as a shaped window needs.
  static void MaskTransparentPixels(wxImage& image);
  bool IsTimerRunning() const { return m_timer.IsRunning(); }

  BasicSplashWindow* m_window = nullptr;
  long m_splashStyle = 0;
  int m_milliseconds = 0;
  wxTimer m_timer;

 private:
  void OnTimer(wxTimerEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnCloseWindow(wxCloseEvent& event);

  wxDECLARE_DYNAMIC_CLASS(BasicSplashScreen);
  wxDECLARE_EVENT_TABLE();
};

// The child window that shows the splash picture and closes the splash
// screen on a click or a key.
class BasicSplashWindow : public wxWindow {
 public:
  BasicSplashWindow(const wxBitmap& bitmap, wxWindow* parent, wxWindowID id,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxNO_BORDER);

  void DrawSplashBitmap(wxDC& dc, const wxBitmap& bitmap);

  wxBitmap m_bitmap;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnMouseEvent(wxMouseEvent& event);

  wxDECLARE_EVENT_TABLE();
};
