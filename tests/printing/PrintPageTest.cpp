// The print page in the real program: the layout list, applying a layout,
// the print settings it gives the printer, the print, test-page and preview
// commands with their messages.
#include "app/LblApp.h"
#include "label/LabelDoc.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticText.h"
#include "workspace/BasicDocFrame.h"

#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/xrc/xmlres.h>

namespace zdtest {
namespace {

bool SamePicture(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  return std::equal(ia.GetData(), ia.GetData() + 3 * ia.GetWidth() * ia.GetHeight(), ib.GetData());
}

using PrintPage = PrintFixture;

TEST_F(PrintPage, EnteringThePrintingModeAfterOpeningAppliesTheFirstLayout) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintWindow* page = PrintWindow();
  EXPECT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(page));
  ASSERT_EQ(page->m_layoutList->GetCount(), 1u);
  EXPECT_EQ(page->m_layoutList->GetString(0), "Full Coverage CD/DVD (Letter paper)");
  EXPECT_TRUE(page->IsLayoutApplied());
  EXPECT_FALSE(Frame()->IsLayoutPending());
  LblPrintViewWindow* sheet = SheetPreview();
  ASSERT_TRUE(sheet->HasSheet());
  EXPECT_EQ(sheet->m_labelCount, 2);
  EXPECT_EQ(sheet->m_positions, (std::vector<wxPoint>{{100, 147}, {855, 1447}}));
  EXPECT_EQ(sheet->m_switches, (std::vector<int>{1, 1}));
  EXPECT_TRUE(SamePicture(page->m_layoutButton->GetBitmapLabel(),
                          wxXmlResource::Get()->LoadBitmap("IDR_CD_TMP1_PAGIMG01")));
  // A second entry of the mode does not apply again.
  SwitchMode(6017);
  const BasicPanel* paper = sheet->m_paperPanel;
  SwitchMode(6018);
  EXPECT_EQ(sheet->m_paperPanel, paper);
  EXPECT_TRUE(Log().Errors().empty());
}

TEST_F(PrintPage, ChoosingAnotherEntryShowsItsPictureAndAppliesIt) {
  OpenAndPrintMode(1, "CDLBL_2", *wxBLUE);
  LblPrintWindow* page = PrintWindow();
  ASSERT_EQ(page->m_layoutList->GetCount(), 3u);
  const BasicPanel* first = SheetPreview()->m_paperPanel;
  ChooseLayout(0);
  EXPECT_EQ(SheetPreview()->m_paperPanel, first) << "the selected entry again changes nothing";

  ChooseLayout(2);
  EXPECT_EQ(page->m_currentLayout.name, "Pro CD/DVD Disposition 4");
  EXPECT_TRUE(SamePicture(page->m_layoutButton->GetBitmapLabel(),
                          wxXmlResource::Get()->LoadBitmap("IDR_CD_TMP2_PAGIMG03")));
  EXPECT_EQ(SheetPreview()->m_positions, (std::vector<wxPoint>{{112, 137}, {781, 1614}}));
  EXPECT_EQ(page->m_lastApplied, 2);
}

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
    if (row.layout) ChooseLayout(row.layout);
    const wxPrintData& data = PrintWindow()->GetPrintData();
    EXPECT_EQ(data.GetPaperId(), row.paper);
    EXPECT_EQ(data.GetOrientation(), row.orientation);
    EXPECT_EQ(data.GetPaperSize(), row.size);
    SwitchMode(6016);
  }
}

TEST_F(PrintPage, ANewTemplateReArmsTheApplyOfLayoutZero) {
  OpenAndPrintMode(1, "CDLBL_2", *wxBLUE);
  const BasicPanel* before = SheetPreview()->m_paperPanel;
  ASSERT_NE(before, nullptr);
  // Reading a label with another template frees the sheet and selects its
  // layout 0, list entry 0 as before; the next entry of the mode applies it.
  OpenSolidLabel(1, "CDLBL_1", *wxRED);
  EXPECT_FALSE(SheetPreview()->HasSheet());
  EXPECT_FALSE(PrintWindow()->IsLayoutApplied());
  EXPECT_EQ(PrintWindow()->m_layoutList->GetSelection(), 0);
  SwitchMode(6018);
  EXPECT_TRUE(SheetPreview()->HasSheet());
  EXPECT_EQ(PrintWindow()->m_currentLayout.name, "Full Coverage CD/DVD Disposition 1");
}

TEST_F(PrintPage, WithoutALabelCommandsAndCalibrationDoNothing) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  const std::vector<wxPoint> positions = SheetPreview()->m_positions;
  wxDocManager* manager = wxGetApp().m_docManager;
  manager->CloseDocuments(true);
  // No label: nothing is applied, previewed, printed or moved, and nothing is said.
  for (int id : {6055, 6047, 6048, 6049, 6050, 6053}) Click(PrintWindow(), id);
  Pump(20);
  EXPECT_TRUE(Dialogs().shown.empty());
  EXPECT_EQ(SheetPreview()->m_positions, positions);
  EXPECT_EQ(PrintWindow()->m_yReadOut->GetLabel(), "Y= 0.0 mm");
  EXPECT_EQ(PrintWindow()->m_calibrationX, 0.0f);
}

TEST_F(PrintPage, CancellingThePrintDialogSaysSoAndKeepsTheSettings) {
  OpenAndPrintMode(1, "CDLBL_2", *wxBLUE);
  ChooseLayout(2);
  for (int id : {6049, 6047}) {
    SCOPED_TRACE(id);
    Dialogs().Clear();
    Dialogs().Answer(wxID_CANCEL);  // the print dialog
    Dialogs().Answer(wxID_OK);      // the message
    Click(PrintWindow(), id);
    ASSERT_EQ(Dialogs().shown.size(), 2u);
    EXPECT_EQ(Dialogs().shown[1].title, "Printing");
    EXPECT_EQ(Dialogs().shown[1].message, "You canceled printing");
    EXPECT_FALSE(PrintWindow()->m_testPage);
    const wxPrintData& data = PrintWindow()->GetPrintData();
    EXPECT_EQ(data.GetPaperId(), wxPAPER_NONE);
    EXPECT_EQ(data.GetPaperSize(), wxSize(210, 312));
  }
}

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

TEST_F(PrintPage, ThePreviewOpensOnTheLabelsAndCloses) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  Click(PrintWindow(), 6048);
  Pump(100);
  wxPreviewFrame* frame = nullptr;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* preview = dynamic_cast<wxPreviewFrame*>(w)) frame = preview;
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
  frame->Close(true);
  Pump(50);
}

}  // namespace
}  // namespace zdtest
