// The template dialog under a window manager that honours the positions a
// program gives its windows (openbox): every opening of the dialog stands
// centred on the screen, not only the first.
#include "app/LblApp.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblTemplateDialog.h"
#include "workspace/LblTypeWindow.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/uiaction.h>

namespace {

using Ending = zdtest::TemplateDialogDriver::Ending;

// Where the dialog's window stands on the screen, as the X server has it;
// empty while it is not mapped.
wxRect OnScreen(wxWindow& window) {
  GdkWindow* gdk = gtk_widget_get_window(window.GetHandle());
  if (!gdk || !gdk_window_is_viewable(gdk)) return wxRect();
  int x = 0, y = 0;
  gdk_window_get_origin(gdk, &x, &y);
  return wxRect(wxPoint(x, y), window.GetSize());
}

TEST(TemplateDialogPlacement, EveryOpeningStandsCentredOnTheScreen) {
  BasicDocFrame* frame = wxGetApp().m_mainFrame;
  wxUIActionSimulator sim;
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    wxRect shown;
    wxRect screen;
    zdtest::TemplateDialogDriver driver(0, Ending::CancelClick, [&](LblTemplateDialog& dialog) {
      screen = wxDisplay(&dialog).GetGeometry();
      // The toolkit may map the window a little after it says it is shown,
      // and the window manager places it then: its place is taken once it
      // stayed for three looks in a row.
      wxRect last;
      int same = 0;
      zdtest::PumpUntil(
          [&] {
            const wxRect now = OnScreen(dialog);
            same = !now.IsEmpty() && now == last ? same + 1 : 0;
            last = now;
            zdtest::Pump(50);
            return same >= 3;
          },
          5000);
      shown = OnScreen(dialog);
    });
    zdtest::ClickWindow(sim, frame->GetTypePage()->m_typeButtons[0]);
    ASSERT_TRUE(zdtest::PumpUntil([&] { return driver.templateDialogs == 1; }, 20000));
    zdtest::Pump(50);
    const wxPoint centre = shown.GetPosition() + shown.GetSize() / 2;
    // The window manager's frame (its title bar) may push the window a little.
    EXPECT_NEAR(centre.x, screen.x + screen.width / 2, 30) << shown.x << ", " << shown.y;
    EXPECT_NEAR(centre.y, screen.y + screen.height / 2, 30) << shown.x << ", " << shown.y;
  }
}

}  // namespace
