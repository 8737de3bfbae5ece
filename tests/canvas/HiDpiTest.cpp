// The canvas on a HiDPI screen (this program runs with GDK_SCALE=2 on a
// 2560 x 2048 screen, or with GDK_SCALE=1 for the ScaleOne cases): the label
// is drawn at the screen's device pixels, its disc edge smoothed over one
// device pixel and its texts as sharp as cairo draws them at that scale; at
// scale 1 the canvas shows exactly what it showed before it knew of scales.
#include "label/LblForm.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "tests/canvas/CanvasFixture.h"
#include "tests/support/DevicePixels.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicWindow.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#include <wx/frame.h>
#include <wx/imagpng.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using zdtest::CanvasFixture;
using zdtest::kShapeHeight;

// The shape of a CD: a disc as wide as its picture with a hole at its centre.
constexpr int kDiscSide = kShapeHeight;  // fitted at twice its size
constexpr double kHoleRadius = 22;

wxImage DiscMask() {
  wxImage mask(kDiscSide, kDiscSide);
  const double c = kDiscSide * 0.5;
  for (int y = 0; y < kDiscSide; ++y)
    for (int x = 0; x < kDiscSide; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      const unsigned char v = d <= c && d >= kHoleRadius ? 255 : 0;
      mask.SetRGB(x, y, v, v, v);
    }
  return mask;
}

// A picture with colour changes in every direction, so that a shift or a
// different scaling of it shows.
wxImage Pattern(const wxSize& size, int seed) {
  wxImage image(size);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      image.SetRGB(x, y, static_cast<unsigned char>((x * 7 + seed) % 256),
                   static_cast<unsigned char>((y * 5 + x * seed) % 256),
                   static_cast<unsigned char>(((x / 9 + y / 7) % 2) * 200 + 20));
  return image;
}

using zdtest::Brightness;
using zdtest::InsideBlocks;

class SharpScreen : public CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxImage mask = DiscMask();
    TheLabel().SetForm(1, LblForm("CDLBL_1", mask.GetSize(), wxBitmap(mask, 1),
                                  zdtest::SolidBitmap(mask.GetSize(), *wxWHITE)));
    m_canvas->BuildLabelBitmap();
  }
  // Device pixels per logical one, as the canvas's window has them.
  double Scale() const { return m_canvas->GetContentScaleFactor(); }
  // The whole screen at its device pixels, and where a canvas point lies on it.
  wxImage DeviceShot() { return zdtest::ScreenShot(nullptr); }
  wxPoint2DDouble OnDevice(const wxPoint& client) const {
    const wxPoint p = m_canvas->ClientToScreen(client);
    return wxPoint2DDouble(p.x * Scale(), p.y * Scale());
  }
  wxRect LabelRect() const {
    int x = 0, y = 0;
    m_canvas->GetLabelOrigin(x, y);
    return wxRect(wxPoint(x, y), m_canvas->LabelPictureSize());
  }
};

TEST_F(SharpScreen, TheDiscsEdgeIsSmoothedOverOneDevicePixel) {
  ASSERT_EQ(Scale(), 2.0);
  Show();
  const wxImage shot = DeviceShot();
  ASSERT_TRUE(shot.IsOk());
  const wxRect label = LabelRect();
  ASSERT_EQ(label.GetSize(), wxSize(2 * kDiscSide, 2 * kDiscSide));
  const wxPoint2DDouble corner = OnDevice(label.GetTopLeft());
  const double r = label.width * Scale() * 0.5;
  const double cx = corner.m_x + r, cy = corner.m_y + r;
  const double inside = Brightness(shot, int(cx), int(cy - r * 0.5));
  const double outside = Brightness(shot, int(corner.m_x - 4), int(corner.m_y + 4));
  ASSERT_GT(inside - outside, 100);

  // Every device pixel within 4 of the outer circle: its share of label and
  // how far that is from the share of the pixel the circle covers.
  int partial = 0;
  double worst = 0;
  for (int y = int(cy - r - 4); y <= int(cy + r + 4); ++y)
    for (int x = int(cx - r - 4); x <= int(cx + r + 4); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (std::abs(d - r) > 4) continue;
      const double share = (Brightness(shot, x, y) - outside) / (inside - outside);
      if (share > 0.06 && share < 0.94) ++partial;
      worst = std::max(worst, std::abs(share - std::clamp(r - d + 0.5, 0.0, 1.0)));
    }
  // One partly covered pixel per device pixel of outline, give or take the
  // diagonals'; a 1x edge doubled has two or more.
  const double outline = 2 * 3.14159265358979 * r;
  EXPECT_LT(partial / outline, 1.5) << partial << " partly covered pixels";
  EXPECT_LT(worst, 0.35);
}

TEST_F(SharpScreen, TextsAreDrawnAtDeviceResolution) {
  ASSERT_EQ(Scale(), 2.0);
  const wxRect area(210, 310, 380, 60);
  tqTexto* text = AddText("Sharp Hamburgefonts 0123", area);
  text->SetPointSize(20);
  text->SetColour(*wxBLACK);
  Show();
  const wxImage shot = DeviceShot();
  ASSERT_TRUE(shot.IsOk());
  const wxPoint2DDouble at = OnDevice(area.GetTopLeft());
  const wxRect shown(int(at.m_x), int(at.m_y), int(area.width * Scale()),
                     int(area.height * Scale()));
  const wxImage drawn = shot.GetSubImage(shown);

  // The same words drawn by cairo alone at twice the size of a logical pixel,
  // in the text's font, black on white.
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, shown.width, shown.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, 2, 2);
  cairo_set_source_rgb(cr, 0, 0, 0);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_font_description(layout, text->m_font.GetNativeFontInfo()->description);
  pango_layout_set_text(layout, "Sharp Hamburgefonts 0123", -1);
  cairo_move_to(cr, 2, 2);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  wxImage reference(shown.width, shown.height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      reference.SetRGB(x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
    }
  cairo_surface_destroy(surface);

  EXPECT_GT(InsideBlocks(drawn), 0.6 * InsideBlocks(reference))
      << "the text's strokes step by two device pixels, as a 1x text doubled does";
}

// Vertical stripes two pixels wide, black and white, four times as many
// pixels as size: stretched to size they are grey, to twice size they
// alternate from one pixel to the next.
wxImage Stripes(const wxSize& size) {
  wxImage image(size * 4);
  unsigned char* p = image.GetData();
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x, p += 3) p[0] = p[1] = p[2] = (x / 2) % 2 ? 255 : 0;
  return image;
}

// The mean step in brightness from one pixel to the next along the rows.
double MeanStep(const wxImage& image) {
  double sum = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x + 1 < image.GetWidth(); ++x)
      sum += std::abs(Brightness(image, x + 1, y) - Brightness(image, x, y));
  return sum / (double(image.GetHeight()) * (image.GetWidth() - 1));
}

TEST_F(SharpScreen, StretchedSkinsShowTheirPicturesDetailAtDevicePixels) {
  ASSERT_EQ(Scale(), 2.0);
  // The canvas, whose background goes through its scene; a plain skinned
  // window, painted straight.
  m_canvas->SetBackgroundBitmap(wxBitmap(Stripes(m_canvas->GetClientSize())));
  m_canvas->m_stretchBackground = true;
  auto* frame =
      new wxFrame(nullptr, wxID_ANY, "skin", wxPoint(0, 520), wxDefaultSize, wxBORDER_NONE);
  frame->SetClientSize(300, 200);
  auto* window = new BasicWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  window->SetBackgroundBitmap(wxBitmap(Stripes(wxSize(300, 200))));
  window->m_stretchBackground = true;
  frame->Show();
  zdtest::PumpUntil([&] { return window->IsShownOnScreen(); });
  Show();
  window->Refresh();
  window->Update();
  const wxImage shot = DeviceShot();
  ASSERT_TRUE(shot.IsOk());
  const struct {
    const char* name;
    wxWindow* window;
    wxRect part;  // client units
  } rows[] = {{"canvas, beside the label", m_canvas, wxRect(10, 100, 120, 300)},
              {"skinned window", window, wxRect(10, 10, 280, 180)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const wxPoint at = row.window->ClientToScreen(row.part.GetTopLeft());
    const wxRect shown(int(at.x * Scale()), int(at.y * Scale()), int(row.part.width * Scale()),
                       int(row.part.height * Scale()));
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(shown));
    EXPECT_GT(MeanStep(shot.GetSubImage(shown)), 100) << "the stripes show grey";
  }
  frame->Destroy();
}

// What the canvas showed before it drew at device pixels: the disc with a
// background, a picture and a text, as an FNV-1a hash of its pixels (the
// shot is written to canvas-scale-one.png when it differs).
constexpr std::uint64_t kScaleOneCanvas = 0x86c174ef52ccc687ull;

using ScaleOne = SharpScreen;

TEST_F(ScaleOne, TheCanvasShowsWhatItShowedBefore) {
  ASSERT_EQ(Scale(), 1.0);
  tqFondo background;
  background.m_picture = wxBitmap(Pattern(wxSize(333, 251), 3));
  TheLabel().SetBackground(background);
  m_canvas->m_backgroundChanged = true;
  AddImage(wxRect(120, 90, 210, 150), wxBitmap(Pattern(wxSize(97, 61), 11)));
  tqTexto* text = AddText("Sharp Hamburgefonts 0123", wxRect(300, 300, 380, 70));
  text->SetPointSize(16);
  text->SetColour(wxColour(20, 30, 160));
  Show();
  const wxImage shot = CanvasShot();
  ASSERT_TRUE(shot.IsOk());
  std::uint64_t hash = 1469598103934665603ull;
  const unsigned char* p = shot.GetData();
  for (std::size_t i = 0, n = std::size_t(shot.GetWidth()) * shot.GetHeight() * 3; i < n; ++i)
    hash = (hash ^ p[i]) * 1099511628211ull;
  if (hash != kScaleOneCanvas) shot.SaveFile("canvas-scale-one.png", wxBITMAP_TYPE_PNG);
  EXPECT_EQ(hash, kScaleOneCanvas) << std::hex << hash;
}

}  // namespace
