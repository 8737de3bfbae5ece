/*
 * Holds helpers the workspace tests share and a modal-dialog hook that acts as the user at the
 * template dialog. While a TemplateDialogDriver lives it takes the place of the recorder from
 * Dialogs(): the constructor unregisters that recorder and registers the driver, and the
 * destructor does the reverse. When the template dialog goes modal, Enter returns wxID_NONE so the
 * dialog really runs. Enter also queues Drive, which inspects the dialog, picks the template and
 * ends the dialog. Every other modal dialog is recorded and answered in turn from otherAnswers. A
 * one-shot timer cancels a template dialog still open after 15000, and Exit stops that timer.
 */
#include "tests/workspace/NewLabelDriver.h"

#include "tests/support/WxTest.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/LblTemplateDialog.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

namespace zdtest {

wxBitmap Picture(const wxString& name) { return wxXmlResource::Get()->LoadBitmap(name); }

bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  // A bitmap that is not OK, or a pair of different sizes, never matches.
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  for (int y = 0; y < ia.GetHeight(); ++y)
    for (int x = 0; x < ia.GetWidth(); ++x) {
      // The colour of a transparent pixel is not compared; both pixels only have to agree on being
      // transparent.
      const bool clear = ia.IsTransparent(x, y);
      if (clear != ib.IsTransparent(x, y)) return false;
      if (!clear && (ia.GetRed(x, y) != ib.GetRed(x, y) || ia.GetGreen(x, y) != ib.GetGreen(x, y) ||
                     ia.GetBlue(x, y) != ib.GetBlue(x, y)))
        return false;
    }
  return true;
}

void ClickWindow(wxUIActionSimulator& sim, wxWindow* window) {
  const wxRect rect = window->GetScreenRect();
  // Moves to the window's centre in screen coordinates. For example, a rect at (100, 200) of size
  // 80x30 gives (140, 215). Pumping before the click lets the window see the pointer arrive.
  sim.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
  Pump(60);
  sim.MouseClick();
}

TemplateDialogDriver::TemplateDialogDriver(int templateIndex, Ending ending,
                                           std::function<void(LblTemplateDialog&)> inspect)
    : m_templateIndex(templateIndex), m_ending(ending), m_inspect(std::move(inspect)) {
  Dialogs().Unregister();
  Register();
  m_watchdog.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    // Exit clears m_shown, so a dialog that has already closed is not ended a second time.
    if (!m_shown) return;
    ADD_FAILURE() << "the template dialog was still open";
    m_shown->EndModal(wxID_CANCEL);
  });
}

TemplateDialogDriver::~TemplateDialogDriver() {
  m_watchdog.Stop();
  Unregister();
  Dialogs().Register();
}

int TemplateDialogDriver::Enter(wxDialog* dialog) {
  if (auto* chooser = dynamic_cast<LblTemplateDialog*>(dialog)) {
    ++templateDialogs;
    m_shown = chooser;
    m_watchdog.StartOnce(15000);
    // CallAfter runs Drive after Enter has returned, from inside the dialog's own modal loop.
    chooser->CallAfter([this, chooser] { Drive(*chooser); });
    return wxID_NONE;
  }
  auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
  // A message box is recorded by its message and any other dialog by its title.
  otherDialogs.push_back(box ? box->GetMessage() : dialog->GetTitle());
  if (otherAnswers.empty()) {
    ADD_FAILURE() << "unexpected modal dialog: " << otherDialogs.back();
    // A dialog that was not planned for fails the test and is answered with cancel, so the run
    // goes on.
    return wxID_CANCEL;
  }
  const int answer = otherAnswers.front();
  otherAnswers.pop_front();
  return answer;
}

void TemplateDialogDriver::Exit(wxDialog* dialog) {
  if (dialog == m_shown) {
    m_shown = nullptr;
    m_watchdog.Stop();
  }
}

void TemplateDialogDriver::Drive(LblTemplateDialog& dialog) {
  PumpUntil([&] { return dialog.IsShownOnScreen(); });
  Pump(100);
  if (m_inspect) m_inspect(dialog);

  // The list is changed only when the wanted index differs from the current one. SetSelection
  // sends no event, so wxEVT_LISTBOX is built by hand, carrying the index and the string as a
  // user's choice would.
  if (m_templateIndex != dialog.m_templateList->GetSelection()) {
    wxListBox* list = dialog.m_templateList;
    list->SetSelection(m_templateIndex);
    wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(m_templateIndex);
    chosen.SetString(list->GetString(m_templateIndex));
    list->GetEventHandler()->ProcessEvent(chosen);
    Pump(30);
  }

  switch (m_ending) {
    case Ending::OkClick:
      ClickWindow(m_sim, dialog.m_okButton);
      break;
    case Ending::CancelClick:
      ClickWindow(m_sim, dialog.m_cancelButton);
      break;
    case Ending::EscapeKey: {
      // Escape reaches the dialog as a char-hook event on its own handler.
      wxKeyEvent escape(wxEVT_CHAR_HOOK);
      escape.m_keyCode = WXK_ESCAPE;
      escape.SetEventObject(&dialog);
      dialog.GetEventHandler()->ProcessEvent(escape);
      break;
    }
    case Ending::CloseBox:
      // Close goes through the dialog's close event, as the title bar's close box would.
      dialog.Close();
      break;
  }
}

}  // namespace zdtest
