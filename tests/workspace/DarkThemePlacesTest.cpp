// Under a dark theme (this program runs with GTK_THEME=Adwaita:dark) every
// text the program shows in a colour of its own stands out from what it is
// drawn on at least 4.5 : 1 on the real screen: the side panels' lists, the
// status bar, the calibration read-outs, the template dialog's lists, caption
// and template size, and the type page's hint, with an item selected where a
// list shows one.
#include "printing/LblPrintWindow.h"
#include "tests/support/Contrast.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStaticText.h"
#include "widgets/BasicStatusBar.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblTemplateDialog.h"
#include "workspace/LblToolPanel.h"
#include "workspace/LblTypeWindow.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using zdtest::Contrast;
using zdtest::RelativeLuminance;

// A place that shows text: the window and the part of it (client
// coordinates) where the text stands; an empty part is the whole window.
struct Place {
  std::string name;
  wxWindow* window;
  wxRect part;
};

// The contrast of the text shown in the place: its background is the part's
// most common colour, its text the pixels that differ from that most (their
// median among the farthest twentieth: one stray pixel does not decide).
double ShownContrast(const wxImage& shot, const Place& place, int& textPixels) {
  const wxRect client(place.window->GetClientSize());
  const wxRect part = place.part.IsEmpty() ? client : place.part.Intersect(client);
  std::map<unsigned long, int> counts;
  std::vector<double> luminances;
  for (int y = part.y; y < part.GetBottom(); ++y)
    for (int x = part.x; x < part.GetRight(); ++x) {
      const wxPoint p = place.window->ClientToScreen(wxPoint(x, y));
      if (p.x < 0 || p.y < 0 || p.x >= shot.GetWidth() || p.y >= shot.GetHeight()) continue;
      const unsigned char r = shot.GetRed(p.x, p.y), g = shot.GetGreen(p.x, p.y),
                          b = shot.GetBlue(p.x, p.y);
      ++counts[(unsigned long)r << 16 | g << 8 | b];
      luminances.push_back(RelativeLuminance(r, g, b));
    }
  textPixels = 0;
  if (counts.empty()) return 0;
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](auto& a, auto& b) { return a.second < b.second; });
  const double background =
      RelativeLuminance((most->first >> 16) & 255, (most->first >> 8) & 255, most->first & 255);
  std::vector<double> contrasts;
  for (double l : luminances) {
    const double c = Contrast(l, background);
    if (c > 1.5) contrasts.push_back(c);
  }
  textPixels = static_cast<int>(contrasts.size());
  if (contrasts.empty()) return 1;
  std::sort(contrasts.begin(), contrasts.end());
  const std::size_t top = contrasts.size() / 20;
  return contrasts[contrasts.size() - 1 - top / 2];
}

class DarkThemePlaces : public zdtest::EditorTest {
 protected:
  static void Check(const std::vector<Place>& places) {
    const wxImage shot = zdtest::ScreenShot(nullptr);
    ASSERT_TRUE(shot.IsOk());
    for (const Place& place : places) {
      SCOPED_TRACE(place.name);
      ASSERT_TRUE(place.window && place.window->IsShownOnScreen());
      int textPixels = 0;
      const double contrast = ShownContrast(shot, place, textPixels);
      EXPECT_GE(contrast, 4.5);
      EXPECT_GT(textPixels, 15) << "no text shows";
    }
  }
  // The first row of a list box: where its first item's text stands.
  static wxRect FirstRow(wxWindow* list) {
    return wxRect(0, 0, list->GetClientSize().x, list->GetCharHeight() + 8);
  }
};

TEST_F(DarkThemePlaces, TheTemplateDialogsTextsAreLegible) {
  // Checked while the dialog is up, as the user sees it.
  bool checked = false;
  zdtest::TemplateDialogDriver driver(
      0, zdtest::TemplateDialogDriver::Ending::OkClick, [&](LblTemplateDialog& dialog) {
        zdtest::Pump(200);
        Check({{"template list, selected item", dialog.m_templateList,
                FirstRow(dialog.m_templateList)},
               {"template list, other item", dialog.m_templateList,
                wxRect(0, FirstRow(dialog.m_templateList).height,
                       dialog.m_templateList->GetClientSize().x,
                       dialog.m_templateList->GetCharHeight() + 4)},
               {"layout list", dialog.m_layoutList, wxRect()},
               {"layouts caption", dialog.m_layoutsCaption, wxRect()},
               {"template size under the preview", dialog.m_preview, wxRect(20, 274, 260, 22)}});
        checked = true;
      });
  wxCommandEvent click(wxEVT_BUTTON, 6072);
  Frame()->GetTypePage()->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(checked);
}

// The hint that the header shows on the label-type page, left under the
// mode buttons.
TEST_F(DarkThemePlaces, TheTypePagesHintIsLegible) {
  ShowMode(6016);
  zdtest::Pump(200);
  ASSERT_EQ(Frame()->GetCurrentPage(), static_cast<wxWindow*>(Frame()->GetTypePage()));
  Check({{"type page hint", Frame()->GetToolPanel(), wxRect(10, 86, 330, 22)}});
}

TEST_F(DarkThemePlaces, TheSidePanelsAndTheStatusBarAreLegible) {
  MakeLabel(1);
  LblEditorWindow* editor = Editor();
  editor->m_themeList->SetSelection(1);
  wxCommandEvent theme(wxEVT_LISTBOX, editor->m_themeList->GetId());
  theme.SetEventObject(editor->m_themeList);
  theme.SetInt(1);
  editor->m_themeList->GetEventHandler()->ProcessEvent(theme);
  zdtest::Pump(200);
  wxListCtrl* gallery = editor->m_galleryList;
  ASSERT_GT(gallery->GetItemCount(), 0);
  wxRect item;
  ASSERT_TRUE(gallery->GetItemRect(0, item, wxLIST_RECT_LABEL));
  gallery->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  editor->m_statusBar->SetStatusText("Label 121 x 121 mm", 0);
  editor->m_statusBar->Refresh();
  zdtest::Pump(200);
  // The field inside its frame line.
  wxRect field;
  ASSERT_TRUE(editor->m_statusBar->GetFieldRect(0, field));
  field.Deflate(3);
  Check({{"theme list, selected item", editor->m_themeList,
          wxRect(0, FirstRow(editor->m_themeList).height, editor->m_themeList->GetClientSize().x,
                 editor->m_themeList->GetCharHeight() + 8)},
         {"theme list, other item", editor->m_themeList, FirstRow(editor->m_themeList)},
         {"gallery list, selected item", gallery, item},
         {"status bar", editor->m_statusBar, field}});

  ShowMode(6018);
  zdtest::Pump(300);
  LblPrintWindow* print = Frame()->GetPrintPage();
  Check({{"calibration X read-out", print->XReadOut(), wxRect()},
         {"calibration Y read-out", print->YReadOut(), wxRect()},
         {"layout list, selected item", print->LayoutList(), FirstRow(print->LayoutList())}});
}

}  // namespace
