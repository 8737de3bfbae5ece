// The toolbar under the label canvas with the text-format tools: the font
// dialog, the three alignments and the three text directions. The tools are
// on it only while the text kind is chosen; otherwise it shows one separator.
#pragma once

#include "widgets/BasicToolBar.h"

class BasicBitmapButton;
class wxComboBox;

// The object kind whose tools the format toolbar shows (kCmdBackgroundKind,
// kCmdTextKind, kCmdImageKind).
extern int FormatToolBarKind;

class LblFormatToolBar : public BasicToolBar {
 public:
  LblFormatToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

  // Brings the tools in line with the object kind (kCmdBackgroundKind, kCmdTextKind or
  // kCmdImageKind).
  void SetObjectKindTools(int kind);
  // Makes the transparency percentage box (never shown) once; the editor
  // page asks for it when it first shows, since the first combo box of a run
  // costs GTK tens of milliseconds that start-up should not wait for.
  void MakeTransparencyBox();
  // Takes the text tools off; the buttons stay, hidden, to come back later.
  void RemoveTextTools();

  // Alignment clicks go to the canvas, and only while a text object is
  // active; they never travel on to the editor page.
  void OnAlignButton(wxCommandEvent& event);

  // Made but never put on the toolbar: the canvas ignores transparency.
  BasicBitmapButton* m_transparencyButton = nullptr;
  BasicBitmapButton* m_leftButton = nullptr;
  BasicBitmapButton* m_centreButton = nullptr;
  BasicBitmapButton* m_rightButton = nullptr;
  BasicBitmapButton* m_horizontalButton = nullptr;
  BasicBitmapButton* m_turnedButton = nullptr;
  BasicBitmapButton* m_stackedButton = nullptr;
  BasicBitmapButton* m_fontButton = nullptr;
  wxComboBox* m_transparencyCombo = nullptr;

 private:
  wxDECLARE_EVENT_TABLE();
};
