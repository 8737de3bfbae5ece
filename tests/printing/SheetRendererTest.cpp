// The sheet drawn from values on a memory context, without the program's
// windows: where each label of a layout lands for the switches, the
// calibration and the printer's margin, the test page, and the printout's
// scale on a printer and in a preview. The label is a painter that fills its
// area.
#include "printing/LblPrintout.h"
#include "printing/PageLayouts.h"
#include "printing/SheetRenderer.h"
#include "widgets/CommandIds.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

#include <memory>
#include <vector>

namespace {

// Fills each area it is given in red.
class RedLabel : public LabelPainter {
 public:
  void Paint(wxDC& dc, const wxRect& area) override {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(area);
  }
};

// The bounding box of the pixels that match, in part of the image.
wxRect BoundsOf(const wxImage& image, const wxRect& part, bool (*match)(int r, int g, int b)) {
  wxRect found;
  for (int y = part.y; y < part.GetBottom() + 1; ++y)
    for (int x = part.x; x < part.GetRight() + 1; ++x)
      if (match(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
        found = found.IsEmpty() ? wxRect(x, y, 1, 1) : found.Union(wxRect(x, y, 1, 1));
  return found;
}
bool Red(int r, int g, int b) { return r > 200 && g < 60 && b < 60; }
bool Dark(int r, int g, int b) { return r + g + b < 200; }

class SheetRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildDispositionTables();
    // "Full Coverage CD/DVD Disposition 1": two discs of 121 mm on Letter.
    const LblDisposition* layout = FindDisposition(kCmdFirstLabelType, 0, 0);
    ASSERT_NE(layout, nullptr);
    m_sheet.layout = *layout;
    m_sheet.switches.assign(layout->positions.size(), 1);
  }
  void TearDown() override { FreeDispositionTables(); }

  // The sheet drawn on a white page of device pixels.
  wxImage Drawn(const SheetDevice& device, LabelPainter* label, const wxSize& page) const {
    wxBitmap surface(page);
    wxMemoryDC dc(surface);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    SheetRenderer(m_sheet, device).Draw(dc, label);
    dc.SelectObject(wxNullBitmap);
    return surface.ConvertToImage();
  }

  LabelSheet m_sheet;
};

// At 96 pixels per inch a position of 100 tenths is 38 screen pixels, a
// label of 1210 is 457; positions round to whole screen pixels before the
// scale makes device pixels of them.
TEST_F(SheetRendererTest, EachLabelLandsByItsSwitchCalibrationAndTheMargin) {
  const struct {
    const char* what;
    std::vector<int> switches;
    wxRealPoint calibration;
    double scale;
    wxPoint margin;
    std::vector<wxRect> painted;  // device pixels
  } rows[] = {
      {"both on", {1, 1}, {}, 1, {}, {{38, 56, 457, 457}, {323, 547, 457, 457}}},
      {"the second off", {1, 0}, {}, 1, {}, {{38, 56, 457, 457}}},
      {"the first off", {0, 1}, {}, 1, {}, {{323, 547, 457, 457}}},
      {"none on", {0, 0}, {}, 1, {}, {}},
      // 95 and 162 tenths.
      {"0.5 mm left, 1.5 mm down", {1, 0}, {-0.5, 1.5}, 1, {}, {{36, 61, 457, 457}}},
      {"the printer's margin", {1, 0}, {}, 1, {12, 20}, {{26, 36, 457, 457}}},
      {"at 192 pixels per inch", {1, 0}, {}, 2, {}, {{76, 112, 914, 914}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    m_sheet.switches = row.switches;
    m_sheet.calibration = row.calibration;
    const SheetDevice device{{96, 96}, row.scale, row.scale, row.margin};
    RedLabel label;
    const wxImage page = Drawn(device, &label, wxSize(int(816 * row.scale), int(1056 * row.scale)));
    wxRect all;
    for (const wxRect& expected : row.painted) {
      EXPECT_EQ(BoundsOf(page, wxRect(expected).Inflate(4), Red), expected);
      all = all.IsEmpty() ? expected : all.Union(expected);
    }
    EXPECT_EQ(BoundsOf(page, wxRect(page.GetSize()), Red), all) << "red elsewhere";
  }
}

TEST_F(SheetRendererTest, TheTestPageHasTheCornerMarkAndOutlinesOfThePositionsThatPrint) {
  m_sheet.testPage = true;
  m_sheet.switches = {1, 0};
  const SheetDevice device{{96, 96}, 1, 1, {}};
  RedLabel label;
  const wxImage page = Drawn(device, &label, wxSize(816, 1056));
  // 37 screen pixels: a little less than 10 mm, truncated.
  EXPECT_EQ(BoundsOf(page, wxRect(0, 0, 45, 45), Dark), wxRect(0, 0, 37, 37));
  EXPECT_EQ(BoundsOf(page, wxRect(page.GetSize()), Red), wxRect()) << "no label on it";
  const wxRect first(38, 56, 457, 457), second(323, 547, 457, 457);
  EXPECT_EQ(BoundsOf(page, wxRect(first).Inflate(3), Dark), first);
  EXPECT_EQ(BoundsOf(page, wxRect(first).Deflate(2), Dark), wxRect()) << "an outline";
  EXPECT_EQ(BoundsOf(page, wxRect(second).Deflate(60), Dark), wxRect());
  EXPECT_EQ(BoundsOf(page, wxRect(second.GetBottomRight() - wxPoint(5, 5), wxSize(10, 10)), Dark),
            wxRect())
      << "no outline where the switch is off";
}

// The printout of a job: on a printer at the printer's scale, in a preview
// with the page fitted into the preview's surface with one factor.
TEST_F(SheetRendererTest, ThePrintoutScalesForThePrinterAndFitsThePreview) {
  m_sheet.switches = {1, 0};
  const struct {
    const char* what;
    bool preview;
    wxSize surface;
    wxRect painted;
  } rows[] = {{"a printer of 192 pixels per inch", false, {1632, 2112}, {76, 112, 914, 914}},
              {"a preview at half the size", true, {408, 600}, {19, 28, 229, 229}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto* made =
        new LblPrintout("Zandoria document", PrintJob{m_sheet, std::make_unique<RedLabel>()});
    // The preview owns its printout and tells it that it previews.
    wxPrintDialogData data;
    std::unique_ptr<wxPrintPreview> preview;
    std::unique_ptr<LblPrintout> printed;
    if (row.preview)
      preview = std::make_unique<wxPrintPreview>(made, nullptr, &data);
    else
      printed.reset(made);
    LblPrintout& printout = *made;
    ASSERT_EQ(printout.IsPreview(), row.preview);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(192, 192);
    printout.SetPageSizePixels(1632, 2112);
    wxBitmap surface(row.surface);
    wxMemoryDC dc(surface);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
    const wxImage page = surface.ConvertToImage();
    const wxRect found = BoundsOf(page, wxRect(page.GetSize()), Red);
    EXPECT_NEAR(found.x, row.painted.x, 1);
    EXPECT_NEAR(found.y, row.painted.y, 1);
    EXPECT_NEAR(found.width, row.painted.width, 1);
    EXPECT_NEAR(found.height, row.painted.height, 1);
  }
}

}  // namespace
