// The program's own pictures on a HiDPI screen (this program runs with
// GDK_SCALE=2 on a 2560 x 2048 screen): every button face, static picture
// and header background the user sees on the three pages and in the template
// dialog is drawn at the screen's device pixels, with the detail of a
// picture drawn at twice the pixels (a 1x picture doubled has almost no
// steps inside its 2 x 2 blocks, below 0.02 of those between them; the
// twins' flattest faces have 0.15), in the place and size it has at scale 1.
#include "printing/LblPrintWindow.h"
#include "tests/support/DevicePixels.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblTemplateDialog.h"
#include "workspace/LblToolPanel.h"
#include "workspace/LblTypeWindow.h"

#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using zdtest::InsideBlocks;

struct Place {
  std::string name;
  wxWindow* window;
  wxRect part;  // client units; empty: the whole client area
};

// Every skinned button and static picture shown on the screen below window.
void ShownPictures(wxWindow* window, std::vector<Place>& places) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShownOnScreen()) continue;
    if (auto* button = dynamic_cast<BasicBitmapButton*>(child))
      places.push_back({"button " + std::to_string(button->GetId()), button, wxRect()});
    else if (dynamic_cast<BasicStaticBitmap*>(child))
      places.push_back({"picture " + std::to_string(child->GetId()), child, wxRect()});
    ShownPictures(child, places);
  }
}

// The middle of the first item's picture in a list (the icon's rectangle
// holds some of the list around it).
wxRect MiddleOfIcon(wxListCtrl* list) {
  wxRect icon;
  if (list->GetItemCount() == 0 || !list->GetItemRect(0, icon, wxLIST_RECT_ICON)) return wxRect();
  const wxSize image = list->GetImageList(wxIMAGE_LIST_NORMAL)->GetSize();
  const wxSize middle(image.x * 3 / 4, image.y * 3 / 4);
  return wxRect(icon.x + (icon.width - middle.x) / 2, icon.y + (icon.height - middle.y) / 2,
                middle.x, middle.y);
}

class SharpSkins : public zdtest::EditorTest {
 protected:
  static void Check(const std::vector<Place>& places) {
    zdtest::Pump(200);
    const wxImage shot = zdtest::ScreenShot(nullptr);
    ASSERT_TRUE(shot.IsOk());
    ASSERT_FALSE(places.empty());
    for (const Place& place : places) {
      SCOPED_TRACE(place.name);
      ASSERT_EQ(place.window->GetContentScaleFactor(), 2.0);
      const wxRect part = place.part.IsEmpty() ? wxRect(place.window->GetClientSize()) : place.part;
      const wxPoint at = place.window->ClientToScreen(part.GetTopLeft());
      const wxRect shown(2 * at.x, 2 * at.y, 2 * part.width, 2 * part.height);
      ASSERT_TRUE(wxRect(shot.GetSize()).Contains(shown));
      EXPECT_GT(InsideBlocks(shot.GetSubImage(shown)), 0.1)
          << "the picture steps by two device pixels, as a 1x picture doubled does";
    }
  }
};

TEST_F(SharpSkins, TheHeaderAndTheTypePageAreDrawnAtDevicePixels) {
  LblToolPanel* header = Frame()->GetToolPanel();
  // The layout in units is that of scale 1.
  EXPECT_EQ(header->m_labelModeButton->GetSize(), wxSize(147, 42));
  EXPECT_EQ(header->m_logo->GetSize(), wxSize(207, 58));
  std::vector<Place> places = {{"header's hint", header, wxRect(14, 88, 290, 16)}};
  ShownPictures(header, places);
  ShownPictures(Frame()->GetTypePage(), places);
  Check(places);
}

TEST_F(SharpSkins, TheEditorAndPrintPagesAreDrawnAtDevicePixels) {
  MakeLabel(1);
  // The background kind's gallery, with its theme's thumbnails.
  std::vector<Place> places;
  ShownPictures(Editor(), places);
  places.push_back(
      {"gallery thumbnail", Editor()->m_galleryList, MiddleOfIcon(Editor()->m_galleryList)});
  Check(places);

  ChooseKind(6020);  // the text kind: the format toolbar shows its tools
  places.clear();
  ShownPictures(Frame()->GetToolPanel(), places);
  ShownPictures(Editor(), places);
  Check(places);

  ShowMode(6018);
  places.clear();
  ShownPictures(Frame()->GetToolPanel(), places);
  ShownPictures(Frame()->GetPrintPage(), places);
  Check(places);
}

TEST_F(SharpSkins, TheTemplateDialogIsDrawnAtDevicePixels) {
  bool checked = false;
  zdtest::TemplateDialogDriver driver(
      0, zdtest::TemplateDialogDriver::Ending::OkClick, [&](LblTemplateDialog& dialog) {
        std::vector<Place> places;
        ShownPictures(&dialog, places);
        places.push_back({"page layout", dialog.m_layoutList, MiddleOfIcon(dialog.m_layoutList)});
        Check(places);
        checked = true;
      });
  wxCommandEvent click(wxEVT_BUTTON, 6072);
  Frame()->GetTypePage()->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(checked);
}

// What the pages showed at scale 1 before there were twins: the whole screen
// on the type page, the editor page and the print page, as FNV-1a hashes of
// its pixels (a shot that differs is written to skins-scale-one-N.png), but
// for the type page's hint, since made a darker grey that reads at 4.5 : 1,
// and for the editor page's canvas mat, since made light so that a new text
// in black reads on it where it lands, with the disc's edge pixels, which no
// longer show the black beyond the shape over it, and for the pictures shrunk
// by less than two, since filtered in one pass, within a level of before,
// and for the print page's discs, since smooth at their rims, beside a side
// panel as wide as the longest layout name needs.
constexpr std::uint64_t kScaleOnePages[] = {0x9a758ca98ef1e6eaull, 0xac908d7e751a1f05ull,
                                            0x92db1792d649f4f1ull};

using ScaleOne = zdtest::EditorTest;

TEST_F(ScaleOne, ThePagesShowWhatTheyShowedBefore) {
  ASSERT_EQ(Frame()->GetContentScaleFactor(), 1.0);
  const std::function<void()> steps[] = {[] {}, [] { MakeLabel(1); }, [] { ShowMode(6018); }};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i]();
    zdtest::Pump(300);
    const wxImage shot = zdtest::ScreenShot(nullptr);
    ASSERT_TRUE(shot.IsOk());
    std::uint64_t hash = 1469598103934665603ull;
    const unsigned char* p = shot.GetData();
    for (std::size_t k = 0, n = std::size_t(shot.GetWidth()) * shot.GetHeight() * 3; k < n; ++k)
      hash = (hash ^ p[k]) * 1099511628211ull;
    if (hash != kScaleOnePages[i])
      shot.SaveFile(wxString::Format("skins-scale-one-%zu.png", i), wxBITMAP_TYPE_PNG);
    EXPECT_EQ(hash, kScaleOnePages[i]) << std::hex << hash;
  }
  // Nor is anything of the twins registered.
  EXPECT_FALSE(wxXmlResource::Get()->GetResourceNode("IDR_LOGOIMG_2X"));
}

}  // namespace
