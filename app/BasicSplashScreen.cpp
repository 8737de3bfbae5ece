#include "app/BasicSplashScreen.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/region.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(BasicSplashScreen, wxFrame);

namespace {

// Whether the pixel at offset i of the image is drawn: by its alpha where it
// has one (as the mask made from it will say), else by its mask colour.
class Opacity {
 public:
  explicit Opacity(const wxImage& image)
      : m_rgb(image.GetData()),
        m_alpha(image.HasAlpha() ? image.GetAlpha() : nullptr),
        m_masked(image.HasMask()),
        m_r(image.GetMaskRed()),
        m_g(image.GetMaskGreen()),
        m_b(image.GetMaskBlue()) {}
  bool operator()(std::size_t i) const {
    if (m_alpha) return m_alpha[i] >= wxIMAGE_ALPHA_THRESHOLD;
    const unsigned char* p = m_rgb + 3 * i;
    return !m_masked || p[0] != m_r || p[1] != m_g || p[2] != m_b;
  }

 private:
  const unsigned char* m_rgb;
  const unsigned char* m_alpha;
  bool m_masked;
  unsigned char m_r, m_g, m_b;
};

}  // namespace

// The toolkit's region of a bitmap asks for each pixel's colour through
// three calls; start-up waits for the splash screen's outline, so the runs
// of drawn pixels are read here straight from the image, and a run that
// continues the one above it lengthens that rectangle.
wxRegion BasicSplashScreen::OpaqueRegion(const wxImage& image) {
  wxRegion region;
  const int width = image.GetWidth(), height = image.GetHeight();
  const Opacity opaque(image);
  std::vector<wxRect> above, row;
  const auto flush = [&region](const std::vector<wxRect>& rects) {
    for (const wxRect& rect : rects) region.Union(rect);
  };
  for (int y = 0; y < height; ++y) {
    row.clear();
    const std::size_t start = static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width;) {
      if (!opaque(start + x)) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < width && opaque(start + x)) ++x;
      row.emplace_back(first, y, x - first, 1);
    }
    const bool same =
        row.size() == above.size() &&
        std::equal(row.begin(), row.end(), above.begin(), [](const wxRect& a, const wxRect& b) {
          return a.x == b.x && a.width == b.width;
        });
    if (same) {
      for (wxRect& rect : above) ++rect.height;
      continue;
    }
    flush(above);
    above.swap(row);
  }
  flush(above);
  return region;
}

// What wxImage::ConvertAlphaToMask does, with a mask colour found without
// counting every colour of the picture: the first of a few that no drawn
// pixel has.
void BasicSplashScreen::MaskTransparentPixels(wxImage& image) {
  const std::size_t count = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
  const Opacity opaque(image);
  const unsigned char* rgb = image.GetData();
  for (int candidate = 1; candidate < 255; candidate += 37) {
    const unsigned char r = candidate, g = 255 - candidate, b = candidate / 2;
    bool used = false;
    for (std::size_t i = 0; i < count && !used; ++i)
      used = opaque(i) && rgb[3 * i] == r && rgb[3 * i + 1] == g && rgb[3 * i + 2] == b;
    if (!used) {
      image.ConvertAlphaToMask(r, g, b, wxIMAGE_ALPHA_THRESHOLD);
      return;
    }
  }
  image.ConvertAlphaToMask();
}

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
  const bool alpha = picture.IsOk() && !picture.GetMask() && picture.HasAlpha();
  if (alpha || ((style & wxFRAME_SHAPED) && picture.IsOk() && picture.GetMask())) {
    wxImage image = picture.ConvertToImage();
    if (style & wxFRAME_SHAPED) SetShape(OpaqueRegion(image));
    if (alpha) {
      MaskTransparentPixels(image);
      picture = wxBitmap(image);
    }
  }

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
