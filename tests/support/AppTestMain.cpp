// Entry point of the tests that run the real program: the application object
// starts up as it does for the user (resources, splash screen, main frame),
// GoogleTest runs the cases against it, and the program ends as on exit.
#include "app/LblApp.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(LblApp);

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!wxEntryStart(argc, argv)) return 1;
  zdtest::InstallTestHooks();
  if (!wxTheApp->CallOnInit()) return 1;
  zdtest::Pump(50);
  int rc = RUN_ALL_TESTS();

  // Close every label without questions, then the frame, as the program does.
  if (wxDocManager* manager = wxGetApp().m_docManager) {
    for (wxObject* doc : manager->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    manager->Clear(true);
  }
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Destroy();
  zdtest::Pump(20);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return rc;
}
