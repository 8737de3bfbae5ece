#include "app/BasicSplashScreen.h"

#include <wx/dcclient.h>
#include <wx/region.h>

wxIMPLEMENT_DYNAMIC_CLASS(BasicSplashScreen, wxFrame);

wxBEGIN_EVENT_TABLE(BasicSplashScreen, wxFrame)
  EVT_TIMER(BasicSplashScreen::TimerId, BasicSplashScreen::OnTimer)
  EVT_ERASE_BACKGROUND(BasicSplashScreen::OnEraseBackground)
  EVT_CLOSE(BasicSplashScreen::OnCloseWindow)
wxEND_EVENT_TABLE()

BasicSplashScreen::BasicSplashScreen() : m_timer(this, TimerId) {}

BasicSplashScreen::BasicSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds,
                                     wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxFrame(parent, id, wxEmptyString, wxPoint(0, 0), wxSize(100, 100), style, "frame"),
      m_splashStyle(splashStyle),
      m_milliseconds(milliseconds),
      m_timer(this, TimerId) {
  // The picture's transparent parts are left out of the frame's outline. A
  // picture with alpha is given the mask that a shaped window needs.
  wxBitmap picture = bitmap;
  if (picture.IsOk() && !picture.GetMask() && picture.HasAlpha()) {
    wxImage image = picture.ConvertToImage();
    image.ConvertAlphaToMask();
    picture = wxBitmap(image);
  }
  if ((style & wxFRAME_SHAPED) && picture.IsOk() && picture.GetMask()) SetShape(wxRegion(picture));

  m_window = new BasicSplashWindow(picture, this, wxID_ANY, pos, size, wxNO_BORDER);
  SetClientSize(picture.IsOk() ? picture.GetWidth() : 0, picture.IsOk() ? picture.GetHeight() : 0);
  if (m_splashStyle & SplashCentreOnParent)
    CentreOnParent(wxBOTH);
  else if (m_splashStyle & SplashCentreOnScreen)
    CentreOnScreen(wxBOTH);
  if (m_splashStyle & SplashTimeout) m_timer.StartOnce(m_milliseconds);

  Show(true);
  m_window->SetFocus();
  Update();
}

BasicSplashScreen::~BasicSplashScreen() { m_timer.Stop(); }

void BasicSplashScreen::OnTimer(wxTimerEvent&) { Close(true); }

// The picture window covers the frame; nothing is erased under it.
void BasicSplashScreen::OnEraseBackground(wxEraseEvent&) {}

void BasicSplashScreen::OnCloseWindow(wxCloseEvent&) {
  m_timer.Stop();
  Destroy();
}

wxBEGIN_EVENT_TABLE(BasicSplashWindow, wxWindow)
  EVT_PAINT(BasicSplashWindow::OnPaint)
  EVT_ERASE_BACKGROUND(BasicSplashWindow::OnEraseBackground)
  EVT_CHAR(BasicSplashWindow::OnChar)
  EVT_MOUSE_EVENTS(BasicSplashWindow::OnMouseEvent)
wxEND_EVENT_TABLE()

BasicSplashWindow::BasicSplashWindow(const wxBitmap& bitmap, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, "panel"), m_bitmap(bitmap) {
  // GTK bitmaps carry no palette: on a display of few colours there is none
  // to give the window or the drawing.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void BasicSplashWindow::DrawSplashBitmap(wxDC& dc, const wxBitmap& bitmap) {
  if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0, true);
}

// GTK sends no erase events to be drawn on; the picture is drawn when the
// window paints.
void BasicSplashWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DrawSplashBitmap(dc, m_bitmap);
}

void BasicSplashWindow::OnEraseBackground(wxEraseEvent&) {}

void BasicSplashWindow::OnChar(wxKeyEvent&) { GetParent()->Close(true); }

void BasicSplashWindow::OnMouseEvent(wxMouseEvent& event) {
  if (event.LeftDown() || event.RightDown()) GetParent()->Close(true);
}
