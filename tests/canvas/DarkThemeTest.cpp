// Under a dark theme (this program runs with GTK_THEME=Adwaita:dark) the
// in-place editor of a text object shows what is typed legibly: its
// background stands out from the text's colour at least 4.5 : 1 on the real
// screen, whatever colour the text has.
#include "objects/tqTexto.h"
#include "tests/canvas/CanvasFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <map>

namespace {

using zdtest::Contrast;

int Distance(const wxColour& a, const wxColour& b) {
  return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
         std::abs(a.Blue() - b.Blue());
}

using DarkTheme = zdtest::CanvasFixture;

TEST_F(DarkTheme, TheEditorShowsTypedTextLegiblyInAnyColour) {
  const wxColour colours[] = {*wxBLACK, *wxWHITE, wxColour(119, 119, 119), wxColour(255, 255, 0),
                              wxColour(0, 0, 160)};
  wxUIActionSimulator sim;
  for (const wxColour& colour : colours) {
    SCOPED_TRACE(colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString());
    tqTexto* text = AddText("", wxRect(100, 100, 300, 120));
    text->SetColour(colour);
    Show();
    // A click selects the object, a double click opens its editor; then the
    // user types.
    const wxPoint inside = ToScreen(wxPoint(250, 160));
    sim.MouseMove(inside);
    zdtest::Pump(30);
    sim.MouseClick();
    zdtest::Pump(600);
    sim.MouseDblClick();
    zdtest::Pump(100);
    ASSERT_TRUE(text->m_editing);
    ASSERT_TRUE(zdtest::PumpUntil([&] { return text->m_editor->IsShownOnScreen(); }));
    text->m_editor->SetFocus();
    sim.Text("WWWW MMMM");
    zdtest::Pump(200);

    // The editor's most common pixel is its background; the typed letters
    // are pixels of the text's colour on it.
    const wxImage shot = zdtest::ScreenShot();
    ASSERT_TRUE(shot.IsOk());
    const wxRect area = text->m_editor->GetRect();
    std::map<unsigned long, int> counts;
    int letterPixels = 0;
    for (int y = area.y + 2; y < area.GetBottom() - 2; ++y)
      for (int x = area.x + 2; x < area.GetRight() - 2; ++x) {
        const wxColour pixel = ScreenAt(shot, wxPoint(x, y));
        ++counts[pixel.GetRGB()];
        if (Distance(pixel, colour) < 40) ++letterPixels;
      }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    wxColour background;
    background.SetRGB(static_cast<wxUint32>(most->first));
    EXPECT_GE(Contrast(background, colour), 4.5)
        << "background " << background.GetAsString(wxC2S_HTML_SYNTAX);
    EXPECT_GT(letterPixels, 20) << "the typed letters show in the text's colour";

    // Done with this one: Escape ends the selection, Delete takes the object.
    text->CommitText(false);
    TheLabel().RemoveObject(text->GetId());
    m_canvas->SetActiveObject(nullptr);
    Show();
  }
}

}  // namespace
