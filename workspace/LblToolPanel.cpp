/*
 * Builds the header panel: three mode buttons and a logo on one row, and below it one tool group
 * at a time, either the edit group (kind buttons, canvas commands, rotation box) or the print
 * group. ShowToolGroup swaps the group in the sizer's last slot. Kind button clicks update the
 * globals CurrentObjectKind and LastObjectKind, trade faces between the kind buttons and bring the
 * editor page's toolbars and galleries in line. Edit and print commands are passed on as fresh
 * button events to the canvas or the current page, and the panel paints its own skinned
 * background.
 */
#include "workspace/LblToolPanel.h"

#include "app/AppAccess.h"
#include "canvas/LblEditWindow.h"
#include "objects/RotationChoice.h"
#include "resources/SkinPictures.h"
#include "resources/WhenFirstShown.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicToolBar.h"
#include "widgets/CommandIds.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblFormatToolBar.h"

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

// CurrentObjectKind follows every kind press; LastObjectKind follows only background and image
// presses, so it still says image after an image press followed by a text press.
int CurrentObjectKind = kCmdBackgroundKind;
int LastObjectKind = kCmdBackgroundKind;

// Each range handles every id between its two ends, so the ids of these buttons must fall within
// them to reach their handlers.
wxBEGIN_EVENT_TABLE(LblToolPanel, wxPanel)
  EVT_PAINT(LblToolPanel::OnPaint)
  EVT_SIZE(LblToolPanel::OnSize)
  EVT_ERASE_BACKGROUND(LblToolPanel::OnEraseBackground)
  EVT_COMMAND_RANGE(kCmdBackgroundKind, kCmdImageKind, wxEVT_BUTTON,
                    LblToolPanel::OnObjectKindButton)
  EVT_COMMAND_RANGE(kCmdPointer, kCmdTextStacked, wxEVT_BUTTON, LblToolPanel::OnEditCommand)
  EVT_COMMAND_RANGE(kCmdPrintTest, kCmdPrint, wxEVT_BUTTON, LblToolPanel::OnPrintCommand)
wxEND_EVENT_TABLE()

namespace {

struct ButtonSpec {
  int id;
  const char* normal;
  const char* selected;
  const char* saved;  // null: no saved face
  int width, height;  // kept also when a face is missing
  const char* tooltip;
};

const ButtonSpec kModeButtons[] = {
    {kCmdLabelTypeMode, "IDR_LBLBTNUP", "IDR_LBLBTNDOWN", nullptr, 147, 42,
     "Select the label type"},
    {kCmdEditMode, "IDR_EDTBTNUP", "IDR_EDTBTNDOWN", nullptr, 116, 42, "Edit the label contents"},
    {kCmdPrintMode, "IDR_PRNTBTNUP", "IDR_PRNTBTNDOWN", nullptr, 136, 42, "Print the label"},
};

// The background kind starts pressed: its latched face is its normal one.
const ButtonSpec kKindButtons[] = {
    {kCmdBackgroundKind, "IDR_BGBTN", "IDR_BGBTNDOWN", "IDR_BGBTNUP", 124, 21,
     "Select the label background"},
    {kCmdImageKind, "IDR_IMGBTNUP", "IDR_IMGBTNDOWN", "IDR_IMGBTN", 77, 21,
     "Select an image object"},
    {kCmdTextKind, "IDR_TXTBTNUP", "IDR_TXTBTNDOWN", "IDR_TXTBTN", 68, 21, "Insert a text object"},
};

const ButtonSpec kCommandButtons[] = {
    {kCmdPointer, "IDR_CURSORBTNUP", "IDR_CURSORBTNDOWN", nullptr, 21, 21,
     "Pointer mode/Unselect active object"},
    {kCmdDelete, "IDR_DELETEBTNUP", "IDR_DELETEBTNDOWN", nullptr, 21, 21, "Delete active object"},
    {kCmdCopy, "IDR_COPYBTNUP", "IDR_COPYBTNDOWN", nullptr, 21, 21,
     "Copy active object into clipboard"},
    {kCmdCut, "IDR_CUTBTNUP", "IDR_CUTBTNDOWN", nullptr, 21, 21,
     "Cut active object into clipboard"},
    {kCmdPaste, "IDR_PASTEBTNUP", "IDR_PASTEBTNDOWN", nullptr, 21, 21,
     "Paste object from clipboard"},
    {kCmdToTop, "IDR_TOPBTNUP", "IDR_TOPBTNDOWN", nullptr, 21, 21, "Bring active object to top"},
    {kCmdToBottom, "IDR_BOTTOMBTNUP", "IDR_BOTTOMBTNDOWN", nullptr, 21, 21,
     "Send active object to bottom"},
    {kCmdForward, "IDR_FWDBTNUP", "IDR_FWDBTNDOWN", nullptr, 21, 21, "Bring active object forward"},
    {kCmdBackward, "IDR_BWDBTNUP", "IDR_BWDBTNDOWN", nullptr, 21, 21,
     "Send active object backward"},
    {kCmdFlipVertically, "IDR_VFLIPBTNUP", "IDR_VFLIPBTNDOWN", nullptr, 21, 21,
     "Flip active object vertically"},
    {kCmdFlipHorizontally, "IDR_HFLIPBTNUP", "IDR_HFLIPBTNDOWN", nullptr, 21, 21,
     "Flip active object horizontally"},
    {kCmdTurnLeft, "IDR_LTURNBTNUP", "IDR_LTURNBTNDOWN", nullptr, 21, 21,
     "Turn active object counter-clockwise"},
    {kCmdTurnRight, "IDR_RTURNBTNUP", "IDR_RTURNBTNDOWN", nullptr, 21, 21,
     "Turn active object clockwise"},
};

const ButtonSpec kPrintButtons[] = {
    {kCmdPrintTest, "IDR_PRINTTESTBTNUP", "IDR_PRINTTESTBTNDOWN", nullptr, 101, 21,
     "Print a test page"},
    {kCmdPreview, "IDR_PREVIEWBTNUP", "IDR_PREVIEWBTNDOWN", nullptr, 84, 21,
     "Preview the current label"},
    {kCmdPrint, "IDR_PRINTBTNUP", "IDR_PRINTBTNDOWN", nullptr, 64, 21, "Print the current label"},
};

// The saved face is set only for rows that name one; width and height apply whatever pictures are
// found.
BasicBitmapButton* MakeButton(wxWindow* parent, const ButtonSpec& row) {
  auto* button = new BasicBitmapButton(parent, row.id, SkinPicture(row.normal, parent),
                                       wxDefaultPosition, wxSize(row.width, row.height));
  button->SetBitmapSelected(SkinPicture(row.selected, parent));
  if (row.saved) button->SetSavedBitmap(SkinPicture(row.saved, parent));
  button->SetToolTip(row.tooltip);
  return button;
}

}  // namespace

LblToolPanel::LblToolPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxPanel(parent, id, pos, size, style, "panel") {
  // OnPaint clears and draws the whole area itself, and OnEraseBackground does nothing.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_labelModeButton = MakeButton(this, kModeButtons[0]);
  m_editModeButton = MakeButton(this, kModeButtons[1]);
  m_printModeButton = MakeButton(this, kModeButtons[2]);

  m_editGroup = new BasicToolBar(this, kWinEditGroup, wxDefaultPosition, wxDefaultSize, 0);
  m_backgroundKindButton = MakeButton(m_editGroup, kKindButtons[0]);
  m_imageKindButton = MakeButton(m_editGroup, kKindButtons[1]);
  m_textKindButton = MakeButton(m_editGroup, kKindButtons[2]);
  for (BasicBitmapButton* kind : {m_backgroundKindButton, m_imageKindButton, m_textKindButton}) {
    m_editGroup->AddControl(kind);
    m_editGroup->AddSeparator();
  }
  m_editGroup->AddSeparator();
  // m_commandButtons is filled in the order of kCommandButtons, each button followed by a
  // separator.
  for (size_t i = 0; i < WXSIZEOF(kCommandButtons); ++i) {
    m_commandButtons[i] = MakeButton(m_editGroup, kCommandButtons[i]);
    m_editGroup->AddControl(m_commandButtons[i]);
    m_editGroup->AddSeparator();
  }
  m_editGroup->Realize();
  m_editGroup->Hide();
  // The first combo box of a run costs GTK tens of milliseconds: the box is
  // made when the editing tools first show, not while start-up is waited for.
  WhenFirstShown(*m_editGroup, [this] {
    const std::array<wxString, 3> degrees = RotationChoices();
    m_rotationCombo =
        new wxComboBox(m_editGroup, kWinRotationCombo, degrees[0], wxDefaultPosition, wxDefaultSize,
                       int(degrees.size()), degrees.data(), wxCB_DROPDOWN | wxCB_READONLY,
                       wxTextValidator(wxFILTER_NUMERIC), "comboBox");
    m_rotationCombo->SetToolTip("Select rotation degrees amount");
    // Added after the last command button, so Realize is needed again.
    m_editGroup->AddControl(m_rotationCombo);
    m_editGroup->Realize();
  });
  m_pressedKindButton = m_backgroundKindButton;

  // The print group is not put in the sizer here; ShowToolGroup moves it into the edit group's
  // slot in print mode.
  m_printGroup = new BasicToolBar(this, kWinPrintGroup, wxDefaultPosition, wxDefaultSize, 0);
  m_printTestButton = MakeButton(m_printGroup, kPrintButtons[0]);
  m_previewButton = MakeButton(m_printGroup, kPrintButtons[1]);
  m_printButton = MakeButton(m_printGroup, kPrintButtons[2]);
  for (BasicBitmapButton* b : {m_printTestButton, m_previewButton, m_printButton}) {
    m_printGroup->AddControl(b);
    m_printGroup->AddSeparator();
  }
  m_printGroup->Realize();
  m_printGroup->Hide();

  m_logo = new BasicStaticBitmap(this, wxID_ANY, SkinPicture("IDR_LOGOIMG", this),
                                 wxDefaultPosition, wxSize(207, 58), 0);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_labelModeButton, 0, wxALL, 10);
  row->Add(3, 42, 0, wxEXPAND);
  row->Add(m_editModeButton, 0, wxALL, 10);
  row->Add(9, 42, 0, wxEXPAND);
  row->Add(m_printModeButton, 0, wxALL, 10);
  // This spacer alone has proportion 1, so it takes up the spare width and keeps the logo at the
  // right edge.
  row->Add(9, 42, 1, wxEXPAND);
  row->Add(m_logo, 0, wxRIGHT, 10);

  auto* column = new wxBoxSizer(wxVERTICAL);
  // The column's items are spacer 0, button row 1, spacer 2 and the tool group 3; ShowToolGroup
  // relies on that last index.
  column->Add(size.x, 5, 0, wxEXPAND);
  column->Add(row, 0, wxEXPAND, 0);
  column->Add(size.x, 15, 0, wxEXPAND);
  // wxEXPAND beside an alignment asserts: the group keeps its own width and
  // the alignment places it (the print group goes to the right instead).
  column->Add(m_editGroup, 0, wxLEFT | wxRIGHT | wxALIGN_CENTRE_HORIZONTAL, 15);
  SetSizer(column);
  SetAutoLayout(true);
}

LblToolPanel::~LblToolPanel() { delete m_backgroundBitmap; }

void LblToolPanel::SetBackgroundBitmap(const wxBitmap& bitmap) {
  SkinnedBackground::Replace(m_backgroundBitmap, bitmap);
}

void LblToolPanel::SetToolGroupId(int id) {
  // Ids other than the two group ids are ignored, leaving the recorded group unchanged.
  if (id == kWinEditGroup || id == kWinPrintGroup) m_toolGroupId = id;
}

void LblToolPanel::ShowToolGroup(int mode) {
  wxSizer* sizer = GetSizer();
  // Swaps groups only when another group holds the slot: Detach(3) takes the old group out of the
  // sizer without destroying it, and Add appends the new one, which lands again at index 3 since
  // the column has four items.
  auto place = [&](BasicToolBar* group, int groupId, int align) {
    if (m_toolGroupId != groupId) {
      sizer->Detach(3);
      sizer->Add(group, 0, wxLEFT | wxRIGHT | align, 15);
      SetToolGroupId(groupId);
    }
    group->Show();
    sizer->Layout();
  };
  switch (mode) {
    case kCmdLabelTypeMode:
      // Only one group is shown at a time, so hiding whichever is shown leaves the header without
      // tools.
      if (m_editGroup->IsShown())
        m_editGroup->Hide();
      else if (m_printGroup->IsShown())
        m_printGroup->Hide();
      break;
    case kCmdEditMode:
      // The print group is hidden before the edit group takes the slot; print mode does the same
      // the other way round.
      if (m_printGroup->IsShown()) m_printGroup->Hide();
      place(m_editGroup, kWinEditGroup, wxALIGN_CENTRE_HORIZONTAL);
      break;
    case kCmdPrintMode:
      if (m_editGroup->IsShown()) m_editGroup->Hide();
      place(m_printGroup, kWinPrintGroup, wxALIGN_RIGHT);
      break;
  }
}

void LblToolPanel::ClickKindButton(int id) {
  // Any id other than the background or text kind picks the image button.
  BasicBitmapButton* button = id == kCmdBackgroundKind ? m_backgroundKindButton
                              : id == kCmdTextKind     ? m_textKindButton
                                                       : m_imageKindButton;
  // The button's normal and selected faces are exchanged before the click and exchanged again
  // after it, with any face changes OnObjectKindButton makes falling in between.
  SwapNormalAndSelected(*button);
  wxCommandEvent click(wxEVT_BUTTON, id);
  GetEventHandler()->ProcessEvent(click);
  SwapNormalAndSelected(*button);
}

void LblToolPanel::SelectBackgroundKind() {
  BasicBitmapButton* before = m_pressedKindButton;
  wxCommandEvent click(wxEVT_BUTTON, kCmdBackgroundKind);
  GetEventHandler()->ProcessEvent(click);
  // After the click m_pressedKindButton is the background button, so its faces rotate only when
  // the press really moved there from another kind.
  if (before != m_backgroundKindButton) RotateFaces(*m_pressedKindButton);
}

wxString LblToolPanel::GetRotationChoice() const {
  // Before the edit group has first shown there is no box; the first rotation choice is returned,
  // which is also the box's starting value.
  return m_rotationCombo ? m_rotationCombo->GetValue() : RotationChoices()[0];
}

void LblToolPanel::OnObjectKindButton(wxCommandEvent& event) {
  const int kind = event.GetId();
  LblEditorWindow* editor = EditorPage();
  // A press on the already pressed kind changes no faces or galleries, but the canvas still
  // receives the pointer command below.
  if (kind != CurrentObjectKind) {
    // The button losing the press trades its normal face for its saved one.
    SwapNormalAndSaved(*m_pressedKindButton);
    m_pressedKindButton->Refresh();
    if (kind == kCmdBackgroundKind) {
      // Coming back from images to backgrounds refills the theme list with the label type's themes
      // and makes the background gallery current again; before the first label (m_labelType -1)
      // there is nothing to restore. Text presses leave LastObjectKind alone, so image, then text,
      // then background still restores.
      if (LastObjectKind == kCmdImageKind && editor && editor->m_labelType != -1) {
        editor->SetGalleryThemes(editor->m_labelType);
        editor->m_currentGallery = editor->m_backgroundGallery;
      }
      m_pressedKindButton = m_backgroundKindButton;
      CurrentObjectKind = LastObjectKind = kCmdBackgroundKind;
    } else if (kind == kCmdTextKind) {
      m_pressedKindButton = m_textKindButton;
      CurrentObjectKind = kCmdTextKind;
    } else {
      m_pressedKindButton = m_imageKindButton;
      CurrentObjectKind = LastObjectKind = kCmdImageKind;
    }
    // The newly pressed button trades its selected face for its saved one.
    SwapSelectedAndSaved(*m_pressedKindButton);
    m_pressedKindButton->Refresh();
    if (editor) {
      // The editor's gallery tools, the format toolbar and the gallery lists follow the new kind
      // before the selected theme is shown again; with no theme selected GetSelection gives a
      // negative index and ShowTheme shows nothing.
      editor->SetObjectKindTools(CurrentObjectKind);
      editor->m_formatToolBar->SetObjectKindTools(CurrentObjectKind);
      editor->ShowGallery(CurrentObjectKind);
      editor->ShowTheme(editor->m_themeList->GetSelection());
    }
  }
  LblEditWindow* canvas = MainCanvas();
  if (canvas) {
    // The canvas gets the same command the pointer button sends, whatever kind was pressed.
    wxCommandEvent pointer(wxEVT_BUTTON, kCmdPointer);
    canvas->GetEventHandler()->ProcessEvent(pointer);
    // Only the text kind, and only while m_textKindInsertsText is set, inserts a text object at
    // once.
    if (kind == kCmdTextKind && m_textKindInsertsText) canvas->InsertText();
  }
}

void LblToolPanel::OnEditCommand(wxCommandEvent& event) {
  if (LblEditWindow* canvas = MainCanvas()) {
    // A fresh event with the click's id goes to the canvas's handler; nothing happens without a
    // canvas.
    wxCommandEvent command(wxEVT_BUTTON, event.GetId());
    canvas->GetEventHandler()->ProcessEvent(command);
  }
}

void LblToolPanel::OnPrintCommand(wxCommandEvent& event) {
  if (wxWindow* page = CurrentPage()) {
    wxCommandEvent command(wxEVT_BUTTON, event.GetId());
    page->GetEventHandler()->ProcessEvent(command);
  }
}

void LblToolPanel::SwapNormalAndSelected(BasicBitmapButton& button) {
  const wxBitmap normal = button.GetBitmapLabel();
  button.SetBitmapLabel(button.GetBitmapSelected());
  button.OnSetBitmap();
  button.SetBitmapSelected(normal);
  button.OnSetBitmap();
}

void LblToolPanel::SwapNormalAndSaved(BasicBitmapButton& button) {
  const wxBitmap normal = button.GetBitmapLabel();
  // A button without a saved face gets wxNullBitmap as its normal face; the old normal face
  // becomes the saved one.
  button.SetBitmapLabel(button.m_savedBitmap ? *button.m_savedBitmap : wxNullBitmap);
  button.SetSavedBitmap(normal);
  button.OnSetBitmap();
}

void LblToolPanel::SwapSelectedAndSaved(BasicBitmapButton& button) {
  const wxBitmap selected = button.GetBitmapSelected();
  button.SetBitmapSelected(button.m_savedBitmap ? *button.m_savedBitmap : wxNullBitmap);
  button.SetSavedBitmap(selected);
  button.OnSetBitmap();
}

// Faces move one step: normal takes selected, selected takes saved, saved takes normal; three
// calls bring the button back to where it began.
void LblToolPanel::RotateFaces(BasicBitmapButton& button) {
  const wxBitmap normal = button.GetBitmapLabel();
  button.SetBitmapLabel(button.GetBitmapSelected());
  button.SetBitmapSelected(button.m_savedBitmap ? *button.m_savedBitmap : wxNullBitmap);
  button.SetSavedBitmap(normal);
  button.OnSetBitmap();
}

void LblToolPanel::DrawBackground(wxDC& dc, const wxRect& rect) {
  // Nothing is drawn until a valid background picture is set.
  if (!m_backgroundBitmap || !m_backgroundBitmap->IsOk()) return;
  m_background.Draw(dc, m_backgroundBitmap, wxRect(GetClientSize()), rect, m_stretchBackground,
                    true);
}

void LblToolPanel::PaintBackground(wxDC& dc) {
  DrawBackground(dc, wxRect(wxPoint(0, 0), dc.GetSize()));
}

// Transparent parts of the header picture show the frame's colour.
void LblToolPanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  BasicDocFrame* frame = MainFrame();
  // Without a main frame the panel's own colour is used.
  const wxColour colour = frame ? frame->GetBackgroundColour() : GetBackgroundColour();
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  PaintBackground(dc);
}

void LblToolPanel::OnSize(wxSizeEvent& event) {
  Layout();
  event.Skip();
}

// Left empty so no erase comes between paints; OnPaint covers the whole area.
void LblToolPanel::OnEraseBackground(wxEraseEvent&) {}
