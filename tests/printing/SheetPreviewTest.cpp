// The sheet preview of the print page: the paper with its label switches,
// their looks, and the calibration pad with its read-outs.
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/tqFondo.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/RoundEdge.h"
#include "tests/support/WxTest.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicStaticText.h"
#include "workspace/BasicDocFrame.h"

#include <algorithm>

namespace zdtest {
namespace {

using SheetPreviewTest = PrintFixture;

// The colour of a button's face at a point of it.
wxColour FaceAt(BasicBitmapButton* button, const wxPoint& p) {
  const wxImage face = button->GetBitmapLabel().ConvertToImage();
  return wxColour(face.GetRed(p.x, p.y), face.GetGreen(p.x, p.y), face.GetBlue(p.x, p.y));
}

TEST_F(SheetPreviewTest, BusinessCardButtonsRunColumnByColumn) {
  OpenAndPrintMode(3, "BCCDLBL_1", *wxBLUE);
  LblPrintViewWindow* sheet = SheetPreview();
  ASSERT_EQ(sheet->Buttons().size(), 9u);
  const float s = sheet->Scale();
  EXPECT_GT(s, 0);
  for (size_t i = 0; i < 9; ++i) {
    BasicBitmapButton* button = sheet->Buttons()[i];
    EXPECT_EQ(button->GetId(), int(i) + 1);
    EXPECT_EQ(button->GetParent(), static_cast<wxWindow*>(sheet->PaperPanel()));
    EXPECT_EQ(button->GetToolTipText(), "Toggle the label on/off");
    EXPECT_EQ(button->GetSize(), wxSize(int(810 * s), int(640 * s)));
  }
  // 1 to 3 in the left column, top to bottom.
  const auto at = [&](int n) { return sheet->Buttons()[size_t(n) - 1]->GetPosition(); };
  EXPECT_EQ(at(1).x, at(2).x);
  EXPECT_EQ(at(2).x, at(3).x);
  EXPECT_LT(at(1).y, at(2).y);
  EXPECT_LT(at(2).y, at(3).y);
  EXPECT_LT(at(3).x, at(4).x);
  EXPECT_EQ(at(4).y, at(1).y);
  EXPECT_EQ(at(9), wxPoint(int(1845 * s), int(1428 * s)));
  // The paper is centred in the preview.
  const wxRect paper = sheet->PaperPanel()->GetRect();
  EXPECT_NEAR(paper.x + paper.width / 2, sheet->GetSize().x / 2, 1);
  EXPECT_NEAR(paper.y + paper.height / 2, sheet->GetSize().y / 2, 1);
  EXPECT_EQ(paper.GetSize(), wxSize(int(2794 * s), int(2159 * s)));
}

TEST_F(SheetPreviewTest, TwoStepsUpAndARestore) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintWindow* page = PrintWindow();
  LblPrintViewWindow* sheet = SheetPreview();
  const std::vector<wxPoint> own = sheet->Positions();
  const wxPoint button = sheet->Buttons()[1]->GetPosition();
  Click(page, 6050);
  Click(page, 6050);
  EXPECT_EQ(page->YReadOut()->GetLabel(), wxString::Format("Y= %.1f mm", -1.0));
  EXPECT_EQ(page->XReadOut()->GetLabel(), "X= 0.0 mm");
  for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(sheet->Positions()[i], own[i] - wxPoint(0, 10));
  EXPECT_EQ(sheet->Buttons()[1]->GetPosition(),
            wxPoint(int(own[1].x * sheet->Scale()), int((own[1].y - 10) * sheet->Scale())));
  EXPECT_NE(sheet->Buttons()[1]->GetPosition(), button);

  Click(page, 6053);
  EXPECT_EQ(page->XReadOut()->GetLabel(), "X= 0.5 mm");
  Click(page, 6052);
  Click(page, 6052);
  EXPECT_EQ(page->XReadOut()->GetLabel(), "X= -0.5 mm");

  Click(page, 6054);
  EXPECT_EQ(page->XReadOut()->GetLabel(), "X= 0.0 mm");
  EXPECT_EQ(page->YReadOut()->GetLabel(), "Y= 0.0 mm");
  EXPECT_EQ(sheet->Positions(), own);
  EXPECT_EQ(sheet->Buttons()[1]->GetPosition(), button);
}

// The calibration moves the labels' places with the labels: around the moved
// switches the paper stays the paper, without a stripe of a grey place
// (a frame of (133, 133, 133) around a fill of (200, 200, 200)) beside them.
TEST_F(SheetPreviewTest, AMovedCalibrationLeavesNoGreyBesideTheLabels) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintViewWindow* sheet = SheetPreview();
  const wxRect place = sheet->Buttons()[0]->GetRect();
  for (int i = 0; i < 20; ++i) Click(PrintWindow(), 6050);  // 10 mm up
  for (int i = 0; i < 6; ++i) Click(PrintWindow(), 6053);   // 3 mm right
  ASSERT_LE(sheet->Buttons()[0]->GetRect().GetBottom(), place.GetBottom() - 4);
  Pump(200);
  const wxImage shot = ScreenShot(nullptr);
  ASSERT_TRUE(shot.IsOk());
  const wxColour frame(133, 133, 133), fill(200, 200, 200);
  const wxRect paper(sheet->PaperPanel()->ClientToScreen(wxPoint(0, 0)),
                     sheet->PaperPanel()->GetClientSize());
  ASSERT_TRUE(wxRect(shot.GetSize()).Contains(paper));
  int grey = 0;
  for (int y = 0; y < paper.height; ++y)
    for (int x = 0; x < paper.width; ++x) {
      const wxPoint at(x, y);
      const auto onButton = [&](const BasicBitmapButton* b) { return b->GetRect().Contains(at); };
      if (std::any_of(sheet->Buttons().begin(), sheet->Buttons().end(), onButton)) continue;
      const wxColour c(shot.GetRed(paper.x + x, paper.y + y),
                       shot.GetGreen(paper.x + x, paper.y + y),
                       shot.GetBlue(paper.x + x, paper.y + y));
      if (c == frame || c == fill) ++grey;
    }
  EXPECT_EQ(grey, 0) << "grey pixels beside the moved labels";
}

// The read-outs show the whole offset, however many digits it has, and stay
// clear of the pad.
TEST_F(SheetPreviewTest, TheReadOutsShowLongOffsetsWhole) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintWindow* page = PrintWindow();
  const struct {
    int button, clicks;
    BasicStaticText* readOut;
    const char* text;
  } rows[] = {{6052, 30, page->XReadOut(), "X= -15.0 mm"},
              {6050, 30, page->YReadOut(), "Y= -15.0 mm"},
              {6052, 170, page->XReadOut(), "X= -100.0 mm"},
              {6051, 430, page->YReadOut(), "Y= 200.0 mm"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    for (int i = 0; i < row.clicks; ++i) Click(page, row.button);
    Pump(50);
    ASSERT_EQ(row.readOut->GetLabel(), row.text);
    const wxRect shown = row.readOut->GetRect();
    EXPECT_LE(row.readOut->GetTextExtent(row.text).x, shown.width);
    EXPECT_LE(shown.GetRight(), page->LeftButton()->GetRect().x);
    EXPECT_LE(shown.GetRight(), page->CalibrationPanel()->GetClientSize().x);
  }
}

TEST_F(SheetPreviewTest, ToggleTwiceGivesTheLabelBack) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintViewWindow* sheet = SheetPreview();
  BasicBitmapButton* button = sheet->Buttons()[0];
  const wxSize size = button->GetBitmapLabel().GetSize();
  const wxPoint middle(size.x / 2 + size.x / 5, size.y / 2);
  EXPECT_EQ(FaceAt(button, middle), *wxBLUE);
  Click(sheet->PaperPanel(), 1);
  EXPECT_EQ(sheet->Switches(), (std::vector<int>{0, 1}));
  EXPECT_NE(FaceAt(button, middle), *wxBLUE) << "the shape, not the label";
  EXPECT_EQ(FaceAt(sheet->Buttons()[1], middle), *wxBLUE);
  Click(sheet->PaperPanel(), 1);
  EXPECT_EQ(sheet->Switches(), (std::vector<int>{1, 1}));
  EXPECT_EQ(FaceAt(button, middle), *wxBLUE);
  EXPECT_EQ(button->GetBitmapSelected().GetSize(), size);
}

// Even a white label shows on the white sheet: its cut line runs along the
// shape's edge, and inside and outside keep their own colours. A position
// switched off and on again keeps it.
TEST_F(SheetPreviewTest, EachLabelShowsItsCutLine) {
  OpenAndPrintMode(1, "CDLBL_1", *wxWHITE);
  BasicBitmapButton* button = SheetPreview()->Buttons()[0];
  const auto expectCutLine = [&] {
    const wxImage face = button->GetBitmapLabel().ConvertToImage();
    const int y = face.GetHeight() / 2;
    int x = 0;  // the disc's left edge on the middle row
    while (x < face.GetWidth() / 2 && face.GetRed(x, y) == 255 && face.GetGreen(x, y) == 255) ++x;
    ASSERT_LT(x, face.GetWidth() / 4);
    EXPECT_NE(FaceAt(button, wxPoint(x, y)), *wxWHITE);
    EXPECT_EQ(FaceAt(button, wxPoint(x + 6, y)), *wxWHITE);
    EXPECT_EQ(FaceAt(button, wxPoint(0, 0)), *wxWHITE);
  };
  expectCutLine();
  Click(SheetPreview()->PaperPanel(), 1);
  Click(SheetPreview()->PaperPanel(), 1);
  ASSERT_EQ(SheetPreview()->Switches()[0], 1);
  SCOPED_TRACE("off and on again");
  expectCutLine();
}

// The label switches show a disc as round as the canvas does: its outline
// strays by less than half a pixel around every angle, also where the disc
// touches its picture's edges (a one-bit mask runs straight there for tens
// of pixels, and shrunk pixel by pixel strays by almost a pixel).
TEST_F(SheetPreviewTest, TheDiscsAreRoundAllTheWayRound) {
  for (const char* shape : {"CDLBL_1", "MINICDLBL_2"}) {
    SCOPED_TRACE(shape);
    OpenAndPrintMode(shape[0] == 'M' ? 2 : 1, shape, *wxBLUE);
    // On the white paper around the switch.
    const wxImage shown = SheetPreview()->Buttons()[0]->GetBitmapLabel().ConvertToImage();
    const wxImage face =
        shown.Size(shown.GetSize() + wxSize(20, 20), wxPoint(10, 10), 255, 255, 255);
    const double cx = face.GetWidth() * 0.5, cy = face.GetHeight() * 0.5;
    for (int degrees = 0; degrees < 360; degrees += 45)
      EXPECT_LT(Spread(face, cx, cy, shown.GetWidth() * 0.5, degrees), 0.5)
          << "at " << degrees << " degrees";
  }
}

TEST_F(SheetPreviewTest, ApplyingAnotherLayoutSwitchesEveryPositionOnAgain) {
  OpenAndPrintMode(1, "CDLBL_2", *wxBLUE);
  Click(SheetPreview(), 1);
  Click(SheetPreview(), 2);
  EXPECT_EQ(SheetPreview()->Switches(), (std::vector<int>{0, 0}));
  ChooseLayout(1);
  EXPECT_EQ(SheetPreview()->Switches(), (std::vector<int>{1, 1}));
  EXPECT_EQ(SheetPreview()->Positions(), (std::vector<wxPoint>{{475, 160}, {475, 1445}}));
}

TEST_F(SheetPreviewTest, TheCalibrationCarriesOverToAnotherLayout) {
  OpenAndPrintMode(1, "CDLBL_2", *wxBLUE);
  Click(PrintWindow(), 6051);
  Click(PrintWindow(), 6053);
  Click(PrintWindow(), 6053);
  ChooseLayout(1);
  EXPECT_EQ(SheetPreview()->Positions(), (std::vector<wxPoint>{{485, 165}, {485, 1450}}));
  EXPECT_EQ(PrintWindow()->XReadOut()->GetLabel(), "X= 1.0 mm");
  EXPECT_EQ(PrintWindow()->YReadOut()->GetLabel(), "Y= 0.5 mm");
  // The restore gives the new layout's own positions.
  Click(PrintWindow(), 6054);
  EXPECT_EQ(SheetPreview()->Positions(), (std::vector<wxPoint>{{475, 160}, {475, 1445}}));
}

TEST_F(SheetPreviewTest, EnteringThePrintingModeShowsTheChangedLabel) {
  OpenAndPrintMode(1, "CDLBL_1", *wxBLUE);
  LblPrintViewWindow* sheet = SheetPreview();
  Click(sheet, 2);  // position 2 off: it keeps its look
  const wxImage off = sheet->Buttons()[1]->GetBitmapLabel().ConvertToImage();
  SwitchMode(6017);
  // The label gets a red background in the editor.
  wxImage red(40, 40);
  red.SetRGB(wxRect(0, 0, 40, 40), 255, 0, 0);
  LabelDoc* doc = CurrentLabel();
  ASSERT_NE(doc->m_label.m_background, nullptr);
  doc->m_label.m_background->m_picture = wxBitmap(red);
  Frame()->GetCanvas()->ClearLabelBitmap();
  SwitchMode(6018);
  BasicBitmapButton* on = sheet->Buttons()[0];
  const wxSize size = on->GetBitmapLabel().GetSize();
  EXPECT_EQ(FaceAt(on, wxPoint(size.x / 2 + size.x / 5, size.y / 2)), *wxRED);
  const wxImage still = sheet->Buttons()[1]->GetBitmapLabel().ConvertToImage();
  EXPECT_TRUE(std::equal(off.GetData(), off.GetData() + 3 * off.GetWidth() * off.GetHeight(),
                         still.GetData()));
}

}  // namespace
}  // namespace zdtest
