// The header of the workspace: the mode buttons, the logo and, below them,
// the tool group of the work mode (object kinds, object commands and the
// rotation choice while editing; test page, preview and print while printing).
#pragma once

#include "widgets/CommandIds.h"
#include "widgets/SkinnedBackground.h"

#include <wx/panel.h>

class BasicBitmapButton;
class BasicStaticBitmap;
class BasicToolBar;
class wxComboBox;

// The object kind whose button is pressed (kCmdBackgroundKind,
// kCmdTextKind, kCmdImageKind), and the last kind other than text.
extern int CurrentObjectKind;
extern int LastObjectKind;

class LblToolPanel : public wxPanel {
 public:
  LblToolPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
  ~LblToolPanel() override;

  void SetBackgroundBitmap(const wxBitmap& bitmap);
  void SetToolGroupId(int id);
  int GetToolGroupId() const { return m_toolGroupId; }

  // Shows the tool group of a work mode (none for kCmdLabelTypeMode, edit for kCmdEditMode, print
  // for kCmdPrintMode), exchanging the group in the panel's sizer where needed.
  void ShowToolGroup(int mode);
  // The Objects menu's click on a kind button: the faces are exchanged around
  // the click as a real click under the pointer leaves them.
  void ClickKindButton(int id);
  // After a label was made or read: the background kind is chosen, and its
  // button, latched without the pointer over it, gets the latched look that
  // a real click would leave.
  void SelectBackgroundKind();
  // The number of degrees chosen in the rotation box.
  wxString GetRotationChoice() const;

  // The face exchanges with which a kind button shows the pressed look. A
  // click under the pointer leaves the normal and selected faces exchanged;
  // code that clicks without the pointer reproduces that around the click.
  static void SwapNormalAndSelected(BasicBitmapButton& button);
  static void SwapNormalAndSaved(BasicBitmapButton& button);
  static void SwapSelectedAndSaved(BasicBitmapButton& button);
  // normal <- selected, selected <- saved, saved <- old normal.
  static void RotateFaces(BasicBitmapButton& button);

  void DrawBackground(wxDC& dc, const wxRect& rect);
  void PaintBackground(wxDC& dc);

  wxBitmap* m_backgroundBitmap = nullptr;
  BasicToolBar* m_editGroup = nullptr;
  BasicToolBar* m_printGroup = nullptr;
  BasicBitmapButton* m_labelModeButton = nullptr;
  BasicBitmapButton* m_editModeButton = nullptr;
  BasicBitmapButton* m_printModeButton = nullptr;
  BasicBitmapButton* m_backgroundKindButton = nullptr;
  BasicBitmapButton* m_textKindButton = nullptr;
  BasicBitmapButton* m_imageKindButton = nullptr;
  BasicBitmapButton* m_commandButtons[13] = {};
  wxComboBox* m_rotationCombo = nullptr;
  BasicBitmapButton* m_printTestButton = nullptr;
  BasicBitmapButton* m_previewButton = nullptr;
  BasicBitmapButton* m_printButton = nullptr;
  BasicStaticBitmap* m_logo = nullptr;
  BasicBitmapButton* m_pressedKindButton = nullptr;
  int m_toolGroupId = kWinEditGroup;
  bool m_stretchBackground = false;
  bool m_textKindInsertsText = true;

  void OnObjectKindButton(wxCommandEvent& event);
  void OnEditCommand(wxCommandEvent& event);
  void OnPrintCommand(wxCommandEvent& event);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);

  SkinnedBackground m_background;

  wxDECLARE_EVENT_TABLE();
};
