// The label-type page as the program starts with it: six picture buttons in a
// grid of five columns, each at the top-left corner of its cell, whatever the
// size of the page.
#include "app/LblApp.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblTypeWindow.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/tooltip.h>

namespace {

struct TypeButton {
  int id;
  const char* normal;
  const char* selected;
  const char* tooltip;
};

const TypeButton kButtons[] = {
    {6072, "IDR_CDLBLBTNUP", "IDR_CDLBLBTNDOWN", "CD label type"},
    {6073, "IDR_MINICDLBLBTNUP", "IDR_MINICDLBLBTNDOWN", "Mini CD label type"},
    {6074, "IDR_BCCDLBLBTNUP", "IDR_BCCDLBLBTNDOWN", "Business Card CD label type"},
    {6075, "IDR_CDCASELBLBTNUP", "IDR_CDCASELBLBTNDOWN", "CD case label type"},
    {6076, "IDR_DVDCASELBLBTNUP", "IDR_DVDCASELBLBTNDOWN", "DVD case label type"},
    {6077, "IDR_CDSIDELBLBTNUP", "IDR_CDSIDELBLBTNDOWN", "Spine/Complement label type"},
};

LblTypeWindow* Page() { return wxGetApp().m_mainFrame->GetTypePage(); }

// A page of its own, which no pointer has visited yet.
TEST(TypePage, HoldsOneButtonPerLabelType) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "type page", wxDefaultPosition, wxSize(800, 500));
  auto* page = new LblTypeWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  for (int i = 0; i < 6; ++i) {
    const TypeButton& expected = kButtons[i];
    BasicBitmapButton* button = page->m_typeButtons[i];
    SCOPED_TRACE(expected.normal);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetParent(), page);
    EXPECT_EQ(button->GetId(), expected.id);
    EXPECT_EQ(button->GetSize(), wxSize(116, 114));
    EXPECT_TRUE(zdtest::SamePixels(button->GetBitmapLabel(), zdtest::Picture(expected.normal)));
    EXPECT_TRUE(
        zdtest::SamePixels(button->GetBitmapSelected(), zdtest::Picture(expected.selected)));
    EXPECT_EQ(button->m_savedBitmap, nullptr);
    ASSERT_NE(button->GetToolTip(), nullptr);
    EXPECT_EQ(button->GetToolTip()->GetTip(), expected.tooltip);
  }
  ASSERT_NE(page->m_backgroundBitmap, nullptr);
  EXPECT_TRUE(zdtest::SamePixels(*page->m_backgroundBitmap, zdtest::Picture("IDR_LABELSDOWN")));
  frame->Destroy();
  zdtest::Pump(20);
}

// Five equal columns and two equal rows with 10-pixel gaps; each button
// inside the 10-pixel border at the top-left corner of its cell.
void ExpectGrid() {
  const wxSize client = Page()->GetClientSize();
  const int cellWidth = (client.x - 4 * 10) / 5;
  const int cellHeight = (client.y - 10) / 2;
  for (int i = 0; i < 6; ++i) {
    const int column = i % 5, row = i / 5;
    EXPECT_EQ(Page()->m_typeButtons[i]->GetRect(),
              wxRect(column * (cellWidth + 10) + 10, row * (cellHeight + 10) + 10, 116, 114))
        << "type " << i + 1 << " in a page of " << client.x << " x " << client.y;
  }
}

TEST(TypePage, SpreadsItsButtonsOverThePageAtEverySize) {
  BasicDocFrame* frame = wxGetApp().m_mainFrame;
  const wxRect original = frame->GetRect();
  ExpectGrid();
  const wxImage shot = zdtest::ScreenShot(Page()->m_typeButtons[0]);
  const wxImage face = zdtest::Picture("IDR_CDLBLBTNUP").ConvertToImage();
  EXPECT_EQ(zdtest::ScreenPixel(shot, Page()->m_typeButtons[0], {58, 40}),
            wxColour(face.GetRed(58, 40), face.GetGreen(58, 40), face.GetBlue(58, 40)));

  frame->SetSize(wxRect(frame->GetPosition(), wxSize(800, 600)));
  zdtest::Pump(100);
  EXPECT_LT(Page()->GetClientSize().x, original.width);
  ExpectGrid();

  frame->SetSize(original);
  zdtest::Pump(100);
  ExpectGrid();
}

}  // namespace
