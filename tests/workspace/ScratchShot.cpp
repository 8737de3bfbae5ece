/*
 * Saves one screenshot of the program showing a new label, set up from environment variables.
 * ZD_TYPE picks the label type (1 by default) and ZD_KIND a kind to choose (6019 by default, which
 * chooses nothing). ZD_SMALL resizes the frame to 800x600, and ZD_SHOT names the PNG file to
 * write.
 */
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include <wx/display.h>
#include <cstdlib>
namespace {
class Shot : public zdtest::EditorTest {};
TEST_F(Shot, Take) {
  MakeLabel(std::atoi(getenv("ZD_TYPE") ? getenv("ZD_TYPE") : "1"));
  const int kind = std::atoi(getenv("ZD_KIND") ? getenv("ZD_KIND") : "6019");
  if (kind != 6019) ChooseKind(kind);
  const wxRect area = wxDisplay(Frame()).GetClientArea();
  if (getenv("ZD_SMALL")) Frame()->SetSize(wxRect(area.GetPosition(), wxSize(800, 600)));
  zdtest::Pump(500);
  zdtest::ScreenShot().SaveFile(getenv("ZD_SHOT"), wxBITMAP_TYPE_PNG);
  // Puts the frame back over the display's whole client area.
  Frame()->SetSize(area);
}
}
