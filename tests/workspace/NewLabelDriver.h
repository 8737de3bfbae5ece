// What the workspace tests share: pictures compared by their pixels, and a
// user at the template dialog of the new-label flow.
#pragma once

#include <wx/bitmap.h>
#include <wx/modalhook.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <deque>
#include <functional>
#include <vector>

class LblTemplateDialog;

namespace zdtest {

// The embedded picture of that name.
wxBitmap Picture(const wxString& name);
// Same size, same transparent pixels and same colour everywhere else.
bool SamePixels(const wxBitmap& a, const wxBitmap& b);
// Clicks the middle of a window with the real pointer.
void ClickWindow(wxUIActionSimulator& sim, wxWindow* window);

// Takes the place of the test run's dialog recorder while it lives. The
// template dialog is shown modally for real; once it is up, the driver looks
// at it (inspect), chooses a template in its list as the list box reports a
// user's choice, and ends it as a user would. Other modal dialogs (the save
// question) are recorded and answered from otherAnswers.
class TemplateDialogDriver : public wxModalDialogHook {
 public:
  enum class Ending { OkClick, CancelClick, EscapeKey, CloseBox };

  TemplateDialogDriver(int templateIndex, Ending ending,
                       std::function<void(LblTemplateDialog&)> inspect = {});
  ~TemplateDialogDriver() override;

  int templateDialogs = 0;
  std::vector<wxString> otherDialogs;  // their messages
  std::deque<int> otherAnswers;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  void Drive(LblTemplateDialog& dialog);

  int m_templateIndex;
  Ending m_ending;
  std::function<void(LblTemplateDialog&)> m_inspect;
  wxUIActionSimulator m_sim;
  // Ends a dialog that the planned ending did not close, so that no run hangs.
  wxTimer m_watchdog;
  LblTemplateDialog* m_shown = nullptr;
};

}  // namespace zdtest
