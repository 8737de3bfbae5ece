// The print page in the real program: the layout list, applying a layout,
// the print settings it gives the printer, the print, test-page and preview
// commands with their messages.
#include "app/LblApp.h"
#include "label/LabelCatalogue.h"
#include "label/LabelDoc.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "printing/PageLayouts.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticText.h"
#include "workspace/BasicDocFrame.h"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/xrc/xmlres.h>

#include <cmath>

namespace zdtest {
namespace {

// Converts both bitmaps to images and compares their RGB bytes, three per pixel, so any alpha is
// ignored. Returns false when either bitmap is invalid or the sizes differ; for example, two 2 x 2
// bitmaps compare 12 bytes.
bool SamePicture(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  return std::equal(ia.GetData(), ia.GetData() + 3 * ia.GetWidth() * ia.GetHeight(), ib.GetData());
}

using PrintPage = PrintFixture;

// Opening a CDLBL_1 label and entering the printing mode must apply the only listed layout at
// once: two positions, both switched on, and the layout button showing that layout's resource
// picture.
TEST_F(PrintPage, EnteringThePrintingModeAfterOpeningAppliesTheFirstLayout) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintWindow* page = PrintWindow();
  EXPECT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(page));
  ASSERT_EQ(page->LayoutList()->GetCount(), 1u);
  EXPECT_EQ(page->LayoutList()->GetString(0), "Full Coverage CD/DVD (Letter paper)");
  EXPECT_TRUE(page->IsLayoutApplied());
  EXPECT_FALSE(Frame()->IsLayoutPending());
  LblPrintViewWindow* sheet = SheetPreview();
  ASSERT_TRUE(sheet->HasSheet());
  EXPECT_EQ(sheet->Sheet().layout.labelCount, 2);
  EXPECT_EQ(sheet->Positions(), (std::vector<wxPoint>{{100, 147}, {855, 1447}}));
  EXPECT_EQ(sheet->Switches(), (std::vector<int>{1, 1}));
  EXPECT_TRUE(SamePicture(page->LayoutButton()->GetBitmapLabel(),
                          wxXmlResource::Get()->LoadBitmap("IDR_CD_TMP1_PAGIMG01")));
  // A second entry of the mode does not apply again.
  SwitchMode(6017);
  // A pointer to the same panel after the two switches shows that no new sheet was built on the
  // second entry.
  const BasicPanel* paper = sheet->PaperPanel();
  SwitchMode(6018);
  EXPECT_EQ(sheet->PaperPanel(), paper);
  // Nothing may have been logged as an error along the way.
  EXPECT_TRUE(Log().Errors().empty());
}

// CDLBL_2 lists three layouts. Choosing the selected entry 0 again must keep the same sheet panel.
// Choosing entry 2 must change the name, the button picture, the positions and the index reported
// as last applied.
TEST_F(PrintPage, ChoosingAnotherEntryShowsItsPictureAndAppliesIt) {
  OpenAndPrintMode(1, "CDLBL_2", *wxBLUE);
  LblPrintWindow* page = PrintWindow();
  ASSERT_EQ(page->LayoutList()->GetCount(), 3u);
  const BasicPanel* first = SheetPreview()->PaperPanel();
  ChooseLayout(0);
  EXPECT_EQ(SheetPreview()->PaperPanel(), first) << "the selected entry again changes nothing";

  ChooseLayout(2);
  EXPECT_EQ(page->CurrentLayout().name, "Pro CD/DVD Disposition 4");
  EXPECT_TRUE(SamePicture(page->LayoutButton()->GetBitmapLabel(),
                          wxXmlResource::Get()->LoadBitmap("IDR_CD_TMP2_PAGIMG03")));
  EXPECT_EQ(SheetPreview()->Positions(), (std::vector<wxPoint>{{112, 137}, {781, 1614}}));
  EXPECT_EQ(page->LastApplied(), 2);
}

// Each row is a layout and the print data it must leave. Layouts with their own paper use
// wxPAPER_NONE and a custom size. The Letter landscape row expects 279 x 215, with width and
// height swapped.
TEST_F(PrintPage, TheLayoutSetsPaperOrientationAndSizeInWholeMillimetres) {
  struct Row {
    int type;
    const char* shape;
    int layout;
    wxPaperSize paper;
    wxPrintOrientation orientation;
    wxSize size;
  };
  const Row rows[] = {
      {1, "CDLBL_2", 2, wxPAPER_NONE, wxPORTRAIT, {210, 312}},
      {2, "MINICDLBL_1", 0, wxPAPER_A4, wxPORTRAIT, {215, 279}},
      {3, "BCCDLBL_1", 0, wxPAPER_LETTER, wxLANDSCAPE, {279, 215}},
      {1, "CDLBL_2", 1, wxPAPER_NONE, wxPORTRAIT, {215, 294}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shape);
    OpenAndPrintMode(row.type, row.shape, *wxBLUE);
    // Layout 0 is already applied on entering the mode, so only the other rows choose a layout.
    if (row.layout) ChooseLayout(row.layout);
    const wxPrintData& data = PrintWindow()->GetPrintData();
    EXPECT_EQ(data.GetPaperId(), row.paper);
    EXPECT_EQ(data.GetOrientation(), row.orientation);
    EXPECT_EQ(data.GetPaperSize(), row.size);
    SwitchMode(6016);
  }
}

// Every layout name of every label shows whole in the layout list, beside the
// list's scroll bar and inside the side panel, at 800 x 600 and full screen.
class PrintPageSize : public PrintFixture, public ::testing::WithParamInterface<bool> {};

// The parameter is true for the display's full client area and false for 800 x 600 at its origin.
// Every template of every type is opened, with the shape named as the type key, an underscore and
// the template number.
TEST_P(PrintPageSize, TheLayoutListShowsEveryNameWhole) {
  const wxRect area = wxDisplay(Frame()).GetClientArea();
  Frame()->SetSize(GetParam() ? area : wxRect(area.GetPosition(), wxSize(800, 600)));
  for (int type = 1; type <= LabelCatalogue::kTypeCount; ++type)
    for (int n = 1; n <= LabelCatalogue::TemplateCounts[type - 1]; ++n) {
      const wxString shape = wxString::Format("%s_%d", LabelCatalogue::TypeKeys[type - 1], n);
      SCOPED_TRACE(shape);
      OpenAndPrintMode(type, shape, *wxBLUE);
      // Lets the frame lay out its children before the sizes are read.
      Pump(50);
      LblPrintWindow* page = PrintWindow();
      wxListBox* list = page->LayoutList();
      const wxRect side(page->SidePanel()->GetClientSize());
      // Clipping the list's rectangle to the side panel's client rectangle gives the part that can
      // be seen; the equality check below fails if any of the list lies outside.
      const wxRect shown = list->GetRect().Intersect(side);
      // The text's room: the list less its frame, the cells' padding and the
      // scroll bar.
      const int room = shown.width - 16 - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
      // Asserted first so that an empty list fails instead of passing the loop with no checks.
      ASSERT_GT(list->GetCount(), 0u);
      for (unsigned i = 0; i < list->GetCount(); ++i)
        EXPECT_LE(list->GetTextExtent(list->GetString(i)).x, room) << list->GetString(i);
      EXPECT_EQ(shown, list->GetRect()) << "the list lies inside the side panel";
      EXPECT_GT(page->GetSheetPreview()->GetSize().x, 300) << "the sheet keeps its room";
    }
}

// Names the two instances after the parameter, so their reports read FullScreen and SmallScreen.
INSTANTIATE_TEST_SUITE_P(Sizes, PrintPageSize, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "FullScreen" : "SmallScreen";
                         });

// Opening a label with another template must drop the sheet and wait for the next entry of the
// mode to apply that template's layout 0.
TEST_F(PrintPage, ANewTemplateReArmsTheApplyOfLayoutZero) {
  OpenAndPrintMode(1, "CDLBL_2", *wxBLUE);
  const BasicPanel* before = SheetPreview()->PaperPanel();
  ASSERT_NE(before, nullptr);
  // Reading a label with another template frees the sheet and selects its
  // layout 0, list entry 0 as before; the next entry of the mode applies it.
  OpenSolidLabel(1, "CDLBL_1", *wxRED);
  EXPECT_FALSE(SheetPreview()->HasSheet());
  EXPECT_FALSE(PrintWindow()->IsLayoutApplied());
  EXPECT_EQ(PrintWindow()->LayoutList()->GetSelection(), 0);
  SwitchMode(6018);
  EXPECT_TRUE(SheetPreview()->HasSheet());
  EXPECT_EQ(PrintWindow()->CurrentLayout().name, "Full Coverage CD/DVD Disposition 1");
}

TEST_F(PrintPage, WithoutALabelCommandsAndCalibrationDoNothing) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  const std::vector<wxPoint> positions = SheetPreview()->Positions();
  wxDocManager* manager = wxGetApp().m_docManager;
  // Passing true forces every document to close without asking the user, so no label is left.
  manager->CloseDocuments(true);
  // No label: nothing is applied, previewed, printed or moved, and nothing is said.
  for (int id : {6055, 6047, 6048, 6049, 6050, 6053}) Click(PrintWindow(), id);
  Pump(20);
  EXPECT_TRUE(Dialogs().shown.empty());
  EXPECT_EQ(SheetPreview()->Positions(), positions);
  EXPECT_EQ(PrintWindow()->YReadOut()->GetLabel(), "Y= 0.0 mm");
  // A default wxRealPoint is (0, 0), so the calibration must still be unset.
  EXPECT_EQ(SheetPreview()->Calibration(), wxRealPoint());
}

TEST_F(PrintPage, CancellingThePrintDialogSaysSoAndKeepsTheSettings) {
  OpenAndPrintMode(1, "CDLBL_2", *wxBLUE);
  ChooseLayout(2);
  // Both buttons are tried. The dialog log is cleared on each pass, so the print dialog is always
  // shown[0] and the cancel message shown[1]. The answers are queued in the order the dialogs
  // appear.
  for (int id : {6049, 6047}) {
    SCOPED_TRACE(id);
    Dialogs().Clear();
    Dialogs().Answer(wxID_CANCEL);  // the print dialog
    Dialogs().Answer(wxID_OK);      // the message
    Click(PrintWindow(), id);
    ASSERT_EQ(Dialogs().shown.size(), 2u);
    EXPECT_EQ(Dialogs().shown[1].title, "Printing");
    EXPECT_EQ(Dialogs().shown[1].message, "You canceled printing");
    // After the cancel, the custom 210 x 312 paper of layout 2 must still be in the settings.
    const wxPrintData& data = PrintWindow()->GetPrintData();
    EXPECT_EQ(data.GetPaperId(), wxPAPER_NONE);
    EXPECT_EQ(data.GetPaperSize(), wxSize(210, 312));
  }
}

// When the print dialog is accepted, only that dialog may show. The print data afterwards must
// still carry the layout's paper, orientation and size.
TEST_F(PrintPage, APrintThatWentThroughKeepsThePrintersSettings) {
  struct Row {
    int type;
    const char* shape;
    int layout;
    wxPaperSize paper;
    wxPrintOrientation orientation;
    wxSize size;
  };
  const Row rows[] = {
      {3, "BCCDLBL_1", 0, wxPAPER_LETTER, wxLANDSCAPE, {279, 215}},
      {1, "CDLBL_2", 2, wxPAPER_NONE, wxPORTRAIT, {210, 312}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shape);
    OpenAndPrintMode(row.type, row.shape, *wxBLUE);
    if (row.layout) ChooseLayout(row.layout);
    Dialogs().Answer(wxID_OK);  // the print dialog
    Click(PrintWindow(), 6049);
    ASSERT_EQ(Dialogs().shown.size(), 1u);
    EXPECT_EQ(Dialogs().shown[0].title, "Print");
    const wxPrintData& data = PrintWindow()->GetPrintData();
    EXPECT_EQ(data.GetPaperId(), row.paper);
    EXPECT_EQ(data.GetOrientation(), row.orientation);
    EXPECT_EQ(data.GetPaperSize(), row.size);
    SwitchMode(6016);
  }
}

// The preview frame that the Preview button opened.
wxPreviewFrame* OpenPreview() {
  // Clicks the Preview button and pumps events, then scans the top-level windows. Returns the last
  // preview frame found, or null when none opened.
  Click(PrintWindow(), 6048);
  Pump(100);
  wxPreviewFrame* frame = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(w)) frame = preview;
  return frame;
}

TEST_F(PrintPage, ThePreviewOpensOnTheLabelsAndCloses) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  wxPreviewFrame* frame = OpenPreview();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetTitle(), "Zandoria Print Preview");
  EXPECT_EQ(frame->GetParent(), static_cast<wxWindow*>(Frame()));
  ASSERT_NE(frame->GetControlBar(), nullptr);
  wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetZoom(), 100);
  EXPECT_EQ(preview->GetMaxPage(), 1);
  EXPECT_TRUE(preview->GetPrintout()->IsPreview());
  EXPECT_TRUE(Dialogs().shown.empty());
  // Forcing the close, then pumping, lets the frame be destroyed before the next preview is
  // searched for.
  frame->Close(true);
  Pump(50);
}

// Every layout on a custom paper: the preview's page is the paper the job
// prints on, and each label stands where it prints, within a pixel of the
// preview's page.
TEST_F(PrintPage, ThePreviewOfACustomPaperShowsThatPaperWithTheLabelsWhereTheyPrint) {
  // Counts the layouts that have a custom paper; exactly seven must be previewed over types 1 to
  // 6.
  int previewed = 0;
  for (int type = 1; type <= 6; ++type)
    for (int t = 1; t <= LabelCatalogue::TemplateCount(type).value_or(0); ++t) {
      const LblTemplateLayouts* table =
          FindDispositionTable(*LabelCatalogue::CommandOfType(type), t - 1);
      if (!table) continue;
      for (size_t n = 0; n < table->DispositionTable.size(); ++n) {
        const LblDisposition& layout = table->DispositionTable[n];
        if (layout.paperId != wxPAPER_NONE) continue;
        SCOPED_TRACE(layout.name.ToStdString());
        ++previewed;
        const std::string shapeName = LabelCatalogue::ShapeName(type, t)->ToStdString();
        // The paper the job asks the printer for, in tenths of a millimetre.
        const wxSize paper = OpenPaperCase({"custom", type, shapeName.c_str(), int(n), false,
                                            wxSize(layout.paperWidth, layout.paperHeight)})
                                 .GetPaperSize() *
                             10;

        wxPreviewFrame* frame = OpenPreview();
        ASSERT_NE(frame, nullptr);
        wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
        wxPreviewCanvas* canvas = preview->GetCanvas();
        // Renders the page first, so that the rectangles and the painting below use the current
        // page.
        preview->UpdatePageRendering();
        wxRect pageRect, paperRect;
        preview->CalcRects(canvas, pageRect, paperRect);
        // Only the aspect ratio is compared, because the preview scales the page. For 2100 x 3120
        // it is 0.673, within 0.002.
        EXPECT_NEAR(double(paperRect.width) / paperRect.height, double(paper.x) / paper.y, 0.002)
            << "page " << paperRect.width << " x " << paperRect.height;

        // The bitmap reaches 20 pixels past the paper's right and bottom edges, so the whole
        // painted page fits in it.
        wxBitmap shown(paperRect.GetRight() + 20, paperRect.GetBottom() + 20);
        {
          wxMemoryDC dc(shown);
          // The DC is scoped so that it releases the bitmap before the bitmap is converted to an
          // image.
          EXPECT_TRUE(preview->PaintPage(canvas, dc));
        }
        const wxImage image = shown.ConvertToImage();
        // Where the printer puts a length: in whole screen pixels of the
        // sheet, which the preview then shows at its page's scale.
        const wxSize ppi = wxGetDisplayPPI();
        // Rounds a length to whole device pixels at the display's resolution, then scales it by
        // the preview's pixels over the paper's device pixels. At 96 ppi, 100 tenths gives 37.8,
        // rounded to 38. A 2100-tenth paper is 793.7 pixels, so a 400-pixel preview page shows 38
        // * 400 / 793.7 = 19.15, which is 19.
        const auto printed = [](int tenths, int perInch, int paperTenths, int pixels) {
          const double perTenth = perInch / 254.0;
          return std::lround(std::floor(tenths * perTenth + 0.5) * pixels /
                             (paperTenths * perTenth));
        };
        // Moves each scaled rectangle to the origin of the preview's paper rectangle.
        const auto onPage = [&](const wxRect& r) {
          return wxRect(wxPoint(paperRect.x + printed(r.x, ppi.x, paper.x, paperRect.width),
                                paperRect.y + printed(r.y, ppi.y, paper.y, paperRect.height)),
                        wxSize(printed(r.width, ppi.x, paper.x, paperRect.width),
                               printed(r.height, ppi.y, paper.y, paperRect.height)));
        };
        const Extent shape = ShapeExtent();
        for (const wxRect& place : PlacesOn(wxSize(paper.x, paper.y))) {
          SCOPED_TRACE(wxString::Format("label at %d, %d", place.x, place.y).ToStdString());
          const wxRect expected = Within(onPage(place), shape);
          // Looks for the label's colour one pixel around its expected place and allows one pixel
          // of error.
          const wxRect found = BoundsOf(image, *wxBLUE, wxRect(expected).Inflate(1));
          ExpectPlace(found, expected, 1);
        }
        frame->Close(true);
        Pump(50);
      }
    }
  EXPECT_EQ(previewed, 7);
}

}  // namespace
}  // namespace zdtest
