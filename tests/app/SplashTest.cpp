// The splash screen on a real X server: how it is placed and shaped, which
// of the user's mouse buttons and keys close it, its time-out, and a close by
// the user before start-up destroys it too.
#include "app/BasicSplashScreen.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <functional>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

const wxColour kInk(30, 120, 200);
const wxSize kPictureSize(160, 120);

enum class Outline { Mask, Alpha, Plain };

// An ellipse in kInk on a picture whose corners are transparent through a
// mask or through alpha, or, with Plain, a filled picture.
wxBitmap SplashPicture(Outline outline) {
  wxImage image(kPictureSize);
  const double a = kPictureSize.x / 2.0, b = kPictureSize.y / 2.0;
  if (outline == Outline::Alpha) image.InitAlpha();
  for (int y = 0; y < kPictureSize.y; ++y)
    for (int x = 0; x < kPictureSize.x; ++x) {
      const double dx = (x + 0.5 - a) / a, dy = (y + 0.5 - b) / b;
      const bool inside = outline == Outline::Plain || dx * dx + dy * dy <= 1.0;
      if (inside)
        image.SetRGB(x, y, kInk.Red(), kInk.Green(), kInk.Blue());
      else
        image.SetRGB(x, y, 255, 0, 255);
      if (outline == Outline::Alpha) image.SetAlpha(x, y, inside ? 255 : 0);
    }
  if (outline == Outline::Mask) image.SetMaskColour(255, 0, 255);
  return wxBitmap(image);
}

// The splash screen as start-up creates it, unless told otherwise.
BasicSplashScreen* MakeSplash(const wxBitmap& picture,
                              long splashStyle = BasicSplashScreen::SplashCentreOnScreen,
                              int milliseconds = 0) {
  auto* splash = new BasicSplashScreen(picture, splashStyle, milliseconds, nullptr, wxID_ANY,
                                       wxDefaultPosition, wxDefaultSize,
                                       wxNO_BORDER | wxSTAY_ON_TOP | wxFRAME_SHAPED);
  zdtest::Pump(150);
  return splash;
}

class SplashTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (m_splash) m_splash->Destroy();
    EXPECT_TRUE(zdtest::PumpUntil([this] { return !m_splash; }));
  }

  void Make(Outline outline, long splashStyle = BasicSplashScreen::SplashCentreOnScreen,
            int milliseconds = 0) {
    m_splash = MakeSplash(SplashPicture(outline), splashStyle, milliseconds);
  }
  bool Closes() {
    return zdtest::PumpUntil([this] { return !m_splash; }, 2000);
  }
  bool StaysOpen() {
    zdtest::Pump(150);
    return m_splash && m_splash->IsShown();
  }
  wxPoint OnSplash(const wxPoint& client) const {
    return m_splash->GetSplashWindow()->ClientToScreen(client);
  }
  // A press soon after the last release would come as a double click.
  void WaitForSingleClick() {
    const long wait = 450 - m_sinceRelease.Time();
    if (wait > 0) zdtest::Pump(wait);
  }
  void ClickAt(const wxPoint& screen, int button) {
    WaitForSingleClick();
    m_sim.MouseMove(screen);
    zdtest::Pump(40);
    m_sim.MouseClick(button);
    zdtest::Pump(40);
    m_sinceRelease.Start();
  }

  wxWeakRef<BasicSplashScreen> m_splash;
  wxUIActionSimulator m_sim;
  wxStopWatch m_sinceRelease;
};

TEST_F(SplashTest, WithTheStartUpArgumentsItWaitsCentredForStartUp) {
  Make(Outline::Mask);
  EXPECT_FALSE(m_splash->IsTimerRunning());
  EXPECT_EQ(m_splash->GetClientSize(), kPictureSize);
  EXPECT_EQ(m_splash->GetSplashWindow()->GetSize(), kPictureSize);
  const wxRect screen = wxDisplay(m_splash.get()).GetGeometry();
  const wxRect rect = m_splash->GetScreenRect();
  EXPECT_LE(std::abs(rect.GetLeft() - screen.GetLeft() - (screen.GetRight() - rect.GetRight())), 1);
  EXPECT_LE(std::abs(rect.GetTop() - screen.GetTop() - (screen.GetBottom() - rect.GetBottom())), 1);
  // The picture window has the keyboard, so that a key reaches it.
  EXPECT_EQ(wxWindow::FindFocus(), m_splash->GetSplashWindow());
  zdtest::Pump(300);
  EXPECT_TRUE(m_splash && m_splash->IsShown());
  EXPECT_FALSE(m_splash->IsTimerRunning());
}

TEST_F(SplashTest, OnlyALeftOrRightPressOfTheUserCloses) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const wxPoint middle(kPictureSize.x / 2, kPictureSize.y / 2);
  const struct {
    const char* what;
    std::function<void()> act;
    bool closes;
  } rows[] = {
      {"middle click", [&] { ClickAt(OnSplash(middle), wxMOUSE_BTN_MIDDLE); }, false},
      {"motion",
       [&] {
         m_sim.MouseMove(OnSplash(middle));
         zdtest::Pump(30);
         m_sim.MouseMove(OnSplash(middle + wxPoint(20, 10)));
       },
       false},
      {"wheel",
       [&] {
         m_sim.MouseMove(OnSplash(middle));
         zdtest::Pump(30);
         for (unsigned button : {4u, 5u}) {
           XTestFakeButtonEvent(display, button, True, CurrentTime);
           XTestFakeButtonEvent(display, button, False, CurrentTime);
         }
         XSync(display, False);
       },
       false},
      {"left click", [&] { ClickAt(OnSplash(middle), wxMOUSE_BTN_LEFT); }, true},
      {"right click", [&] { ClickAt(OnSplash(middle), wxMOUSE_BTN_RIGHT); }, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Make(Outline::Plain);
    row.act();
    if (row.closes)
      EXPECT_TRUE(Closes());
    else
      EXPECT_TRUE(StaysOpen());
    if (m_splash) m_splash->Destroy();
    ASSERT_TRUE(Closes());
  }
  XCloseDisplay(display);
}

TEST_F(SplashTest, AKeyCloses) {
  Make(Outline::Plain);
  m_sim.MouseMove(OnSplash(wxPoint(kPictureSize.x / 2, kPictureSize.y / 2)));
  zdtest::Pump(30);
  m_sim.Char('q');
  EXPECT_TRUE(Closes());
}

TEST_F(SplashTest, ItsOutlineFollowsTheOpaquePixels) {
  const struct {
    Outline outline;
    const char* what;
    bool cornerIsSplash;
  } rows[] = {{Outline::Mask, "mask", false},
              {Outline::Alpha, "alpha", false},
              {Outline::Plain, "plain", true}};
  const wxPoint corner(2, 2), middle(kPictureSize.x / 2, kPictureSize.y / 2);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Make(row.outline);
    wxWindow* window = m_splash->GetSplashWindow();
    const wxImage shot = zdtest::ScreenShot(window);
    EXPECT_EQ(zdtest::ScreenPixel(shot, window, middle), kInk);
    EXPECT_EQ(zdtest::ScreenPixel(shot, window, corner) == kInk, row.cornerIsSplash);
    // A click on a transparent corner goes past the splash screen.
    ClickAt(OnSplash(corner), wxMOUSE_BTN_LEFT);
    if (row.cornerIsSplash) {
      EXPECT_TRUE(Closes());
      continue;
    }
    EXPECT_TRUE(StaysOpen());
    ClickAt(OnSplash(middle), wxMOUSE_BTN_LEFT);
    EXPECT_TRUE(Closes());
  }
}

// The outline and the mask are made from the picture's own pixels; they are
// what the toolkit makes of the picture masked through its alpha: a soft
// edge cut at half opacity, and an opaque pixel in a candidate mask colour
// kept.
TEST(SplashOutline, IsTheToolkitsRegionOfThePictureMaskedByItsAlpha) {
  const auto soft = [](wxImage image) {
    for (int x = 0; x < image.GetWidth(); ++x) image.SetAlpha(x, 40, static_cast<unsigned char>(x));
    return image;
  };
  const auto inMaskColours = [](wxImage image) {
    for (int i = 1; i < 255; i += 37) image.SetRGB(80 + i / 10, 60, i, 255 - i, i / 2);
    return image;
  };
  const wxImage alpha = SplashPicture(Outline::Alpha).ConvertToImage();
  const struct {
    const char* what;
    wxImage picture;
  } rows[] = {{"mask", SplashPicture(Outline::Mask).ConvertToImage()},
              {"alpha", alpha},
              {"soft edge", soft(alpha)},
              {"opaque pixels in the mask colours", inMaskColours(alpha)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(row.picture.IsOk());
    wxImage expected = row.picture.Copy();
    if (expected.HasAlpha()) expected.ConvertAlphaToMask();
    EXPECT_TRUE(BasicSplashScreen::OpaqueRegion(row.picture).IsEqual(wxRegion(wxBitmap(expected))));
    if (!row.picture.HasAlpha()) continue;
    wxImage masked = row.picture.Copy();
    BasicSplashScreen::MaskTransparentPixels(masked);
    ASSERT_TRUE(masked.HasMask());
    EXPECT_FALSE(masked.HasAlpha());
    for (int y = 0; y < masked.GetHeight(); ++y)
      for (int x = 0; x < masked.GetWidth(); ++x)
        ASSERT_EQ(masked.IsTransparent(x, y), expected.IsTransparent(x, y)) << x << ", " << y;
  }
}

TEST_F(SplashTest, TheTimeoutStyleClosesItAfterTheTime) {
  Make(Outline::Plain, BasicSplashScreen::SplashCentreOnScreen | BasicSplashScreen::SplashTimeout,
       400);
  EXPECT_TRUE(m_splash->IsTimerRunning());
  EXPECT_TRUE(m_splash->IsShown());
  EXPECT_TRUE(zdtest::PumpUntil([this] { return !m_splash; }, 5000));
}

TEST_F(SplashTest, ACloseByTheUserBeforeStartUpDestroysItIsHarmless) {
  Make(Outline::Plain, BasicSplashScreen::SplashCentreOnScreen | BasicSplashScreen::SplashTimeout,
       60000);
  BasicSplashScreen* splash = m_splash;
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.m_leftDown = true;
  press.SetEventObject(splash->GetSplashWindow());
  splash->GetSplashWindow()->GetEventHandler()->ProcessEvent(press);
  // Until the next idle time it exists: start-up may still repaint and then
  // destroy it.
  ASSERT_TRUE(m_splash);
  EXPECT_FALSE(splash->IsTimerRunning());
  splash->Refresh(true);
  splash->Update();
  splash->Destroy();
  EXPECT_TRUE(Closes());
}

}  // namespace
