/*
 * Builds the format toolbar's eight picture buttons once, hidden, and afterwards only moves them
 * on and off the bar. SetObjectKindTools compares the requested kind with FormatToolBarKind, the
 * kind the bar currently shows, swaps the lone separator for the text tools or back, and then
 * records the new kind. Alignment clicks are caught by the bar's own event table and handed to the
 * canvas.
 */
#include "workspace/LblFormatToolBar.h"

#include "app/AppAccess.h"
#include "canvas/LblEditWindow.h"
#include "objects/tqTexto.h"
#include "resources/SkinPictures.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/CommandIds.h"

#include <wx/combobox.h>

// Starts as the background kind, matching the bar the constructor builds: one separator and no
// tools.
int FormatToolBarKind = kCmdBackgroundKind;

namespace {

struct ButtonSpec {
  int id;
  const char* normal;
  const char* selected;
  const char* tooltip;
  int width;
  // Pointer to the member that receives the made button, so one loop can fill every field.
  BasicBitmapButton* LblFormatToolBar::*field;
};

// In the order the toolbar makes them.
const ButtonSpec kButtons[] = {
    {kCmdTextFormat, "IDR_FMTBTNUP", "IDR_FMTBTNDOWN", "Set format to text objects", 69,
     &LblFormatToolBar::m_fontButton},
    {kCmdAlignLeft, "IDR_LALGNBTNUP", "IDR_LALGNBTNDOWN", "Align text to the left", 23,
     &LblFormatToolBar::m_leftButton},
    {kCmdAlignCentre, "IDR_CALGNBTNUP", "IDR_CALGNBTNDOWN", "Center the text", 23,
     &LblFormatToolBar::m_centreButton},
    {kCmdAlignRight, "IDR_RALGNBTNUP", "IDR_RALGNBTNDOWN", "Align text to the right", 23,
     &LblFormatToolBar::m_rightButton},
    {kCmdTextHorizontal, "IDR_HTXTBTNUP", "IDR_HTXTBTNDOWN",
     "Set multiline text object to horizontal direction", 23,
     &LblFormatToolBar::m_horizontalButton},
    {kCmdTextTurned, "IDR_VTXT1BTNUP", "IDR_VTXT1BTNDOWN",
     "Set multiline text object to vertical (rotated) direction", 23,
     &LblFormatToolBar::m_turnedButton},
    {kCmdTextStacked, "IDR_VTXT2BTNUP", "IDR_VTXT2BTNDOWN",
     "Set singleline text object to vertical direction", 23, &LblFormatToolBar::m_stackedButton},
    {kCmdTransparency, "IDR_ALPHABTNUP", "IDR_ALPHABTNDOWN",
     "Apply transparency to background and image objects", 23,
     &LblFormatToolBar::m_transparencyButton},
};

// The text tools as they stand on the toolbar: a null entry is a separator.
BasicBitmapButton* LblFormatToolBar::*const kTextTools[] = {
    nullptr,
    &LblFormatToolBar::m_fontButton,
    nullptr,
    &LblFormatToolBar::m_leftButton,
    nullptr,
    &LblFormatToolBar::m_centreButton,
    nullptr,
    &LblFormatToolBar::m_rightButton,
    nullptr,
    &LblFormatToolBar::m_horizontalButton,
    &LblFormatToolBar::m_turnedButton,
    &LblFormatToolBar::m_stackedButton,
};

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(LblFormatToolBar, BasicToolBar)
  EVT_COMMAND_RANGE(kCmdAlignLeft, kCmdAlignRight, wxEVT_BUTTON,
                    LblFormatToolBar::OnAlignButton)
wxEND_EVENT_TABLE()
// clang-format on

LblFormatToolBar::LblFormatToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : BasicToolBar(parent, id, pos, size, style) {
  // Each button starts hidden and shows only once SetObjectKindTools puts it on the bar.
  for (const ButtonSpec& row : kButtons) {
    auto* button = new BasicBitmapButton(this, row.id, SkinPicture(row.normal, this),
                                         wxDefaultPosition, wxSize(row.width, 23));
    button->SetBitmapSelected(SkinPicture(row.selected, this));
    button->OnSetBitmap();
    button->SetToolTip(row.tooltip);
    button->Hide();
    this->*row.field = button;
  }
  SetToolBitmapSize(wxSize(23, 17));
  // The one separator that stands for the background and image kinds; SetObjectKindTools deletes
  // it as tool 0 when the text tools come on.
  AddSeparator();
  Realize();
}

void LblFormatToolBar::MakeTransparencyBox() {
  if (m_transparencyCombo) return;
  const wxString percentages[] = {"0%", "25%", "50%", "75%", "100%"};
  m_transparencyCombo = new wxComboBox(
      this, kWinTransparencyCombo, "100%", wxDefaultPosition, wxDefaultSize, WXSIZEOF(percentages),
      percentages, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
  m_transparencyCombo->SetToolTip("Select transparency percentage");
  m_transparencyCombo->Hide();
}

void LblFormatToolBar::SetObjectKindTools(int kind) {
  const int shown = FormatToolBarKind;
  // Any shown kind other than background and image counts as the text tools being on the bar.
  const bool textToolsOn = shown != kCmdBackgroundKind && shown != kCmdImageKind;
  if (kind == kCmdBackgroundKind || kind == kCmdImageKind) {
    if (textToolsOn) {
      RemoveTextTools();
      AddSeparator();
    }
  } else if (kind == kCmdTextKind && shown != kCmdTextKind) {
    // Drops the lone separator at position 0; then the twelve kTextTools entries go on, five
    // separators and seven buttons.
    DeleteToolByPos(0);
    for (BasicBitmapButton* LblFormatToolBar::*tool : kTextTools) {
      if (tool)
        AddControl(this->*tool);
      else
        AddSeparator();
    }
    // The buttons were made hidden and RemoveTextTools hides them again, so each is shown after
    // going on the bar.
    for (BasicBitmapButton* LblFormatToolBar::*tool : kTextTools)
      if (tool) (this->*tool)->Show();
  }
  // Recorded even for a kind outside the three, which changes no tools.
  FormatToolBarKind = kind;
  Realize();
}

// Every tool goes, not only the text ones, so SetObjectKindTools adds the separator back
// afterwards.
void LblFormatToolBar::RemoveTextTools() {
  for (BasicBitmapButton* LblFormatToolBar::*tool : kTextTools)
    if (tool) (this->*tool)->Hide();
  // From the last tool back, so that the positions stay valid.
  while (GetToolsCount() > 0) DeleteToolByPos(GetToolsCount() - 1);
}

void LblFormatToolBar::OnAlignButton(wxCommandEvent& event) {
  LblEditWindow* canvas = MainCanvas();
  if (!canvas || !canvas->m_view || !canvas->m_activeObject ||
      !canvas->m_activeObject->IsKindOf(wxCLASSINFO(tqTexto)))
    return;
  // A copy with the same id and type is processed by the canvas's own handler; the event is not
  // skipped, so it ends at the toolbar.
  wxCommandEvent copy(event);
  canvas->GetEventHandler()->ProcessEvent(copy);
}
