// The canvas's object commands: unselect, delete, the one-object clipboard,
// the stacking order, flips and turns, the text commands and the insertion of
// a new text object. Every command acts on the active object and marks the
// document modified when it changes the label (unselect and copy do not).
#include "canvas/LblEditWindow.h"

#include "app/AppAccess.h"
#include "label/Label.h"
#include "objects/RotationChoice.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/CommandIds.h"
#include "workspace/LblToolPanel.h"

#include <algorithm>

namespace {

const wxSize kNewTextSize(150, 50);

// The turn of kCmdTurnLeft and kCmdTurnRight without a tool panel to choose it.
constexpr double kDefaultTurn = 90.0;

// The object as a T, or null. wxDynamicCast downcasts before it checks
// the class, which the undefined-behaviour checks rightly refuse.
template <class T>
T* KindOf(tqObjeto* object) {
  return object && object->IsKindOf(wxCLASSINFO(T)) ? static_cast<T*>(object) : nullptr;
}

// The new place of the object at index f for a stacking command, or -1 when
// the command cannot move it.
int StackedIndex(int command, int f, int count) {
  switch (command) {
    case kCmdToTop:
      return f > 0 ? 0 : -1;
    case kCmdToBottom:
      return f < count - 1 ? count - 1 : -1;
    case kCmdForward:
      return f > 0 ? f - 1 : -1;
    case kCmdBackward:
      return f < count - 1 ? f + 1 : -1;
    default:
      return -1;
  }
}

}  // namespace

void LblEditWindow::OnPointer(wxCommandEvent&) {
  if (m_view && m_activeObject) UnselectActive();
}

void LblEditWindow::OnDeleteObject(wxCommandEvent&) {
  Label* label = GetLabel();
  if (!m_view || !label || !m_activeObject) return;
  // Not deselected first: the object goes with its frame.
  label->RemoveObject(m_activeObject->GetId());
  m_activeObject = nullptr;
  SetPendingObject(-1);
  // With no active object the records of the last collection stay: the text
  // objects that the deleted object covered repaint those parts.
  CollectOverlaps();
  RedrawOverlaps();
  if (label->m_objects.empty()) ResetInsertPoint();
  MarkModified();
}

void LblEditWindow::OnClipboard(wxCommandEvent& event) {
  const int command = event.GetId();
  Label* label = GetLabel();
  if (!m_view || !label) return;

  if (command == kCmdPaste) {
    if (!m_clipImage && !m_clipText) return;
    if (m_activeObject) UnselectActive();
    tqObjeto* pasted = nullptr;
    if (m_clipImage) {
      m_clipImage->m_pos = m_insertPoint;
      pasted = new tqImagen(this, wxID_ANY, m_clipImage->m_pos, m_clipImage->m_size,
                            m_clipImage->GetBitmap());
    } else {
      m_clipText->m_pos = m_insertPoint;
      pasted = new tqTexto(this, wxID_ANY, m_clipText->m_pos, m_clipText->m_size, *m_clipText);
    }
    const int id = label->AddObject(pasted);
    SetPendingObject(id);
    AdvanceInsertPoint();
    // A press and a release through the new object, as a click on it would
    // give: the press makes it the active object (and presses its kind
    // button), the release selects it.
    pasted->Hide();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(pasted);
    pasted->ProcessMouseEvent(press);
    wxMouseEvent release(wxEVT_LEFT_UP);
    pasted->ProcessMouseEvent(release);
    MarkModified();
    pasted->Show();
    return;
  }

  // Copy and cut.
  if (!m_activeObject) return;
  delete m_clipImage;
  m_clipImage = nullptr;
  delete m_clipText;
  m_clipText = nullptr;
  if (auto* image = KindOf<tqImagen>(m_activeObject)) {
    m_clipImage = new tqImagen(*image);
  } else if (auto* text = KindOf<tqTexto>(m_activeObject)) {
    text->TakeEditorText();
    m_clipText = new tqTexto(*text);
  }
  if (command == kCmdCut) OnDeleteObject(event);
}

void LblEditWindow::OnZOrder(wxCommandEvent& event) {
  Label* label = GetLabel();
  if (!m_view || !label || !m_activeObject) return;
  // The editor is closed whether or not the object then moves.
  if (auto* text = KindOf<tqTexto>(m_activeObject)) text->CommitText(false);

  tqObjetoList& list = label->m_objects;
  const int from = label->IndexOf(m_activeObject);
  if (from < 0) return;
  const int to = StackedIndex(event.GetId(), from, static_cast<int>(list.size()));
  if (to < 0) return;
  if (to < from)
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
  else
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);

  // The objects show in the new order, the active one no longer in front.
  RestackObjects();
  CollectOverlaps();
  RedrawOverlaps();
  MarkModified();
}

void LblEditWindow::OnFlip(wxCommandEvent& event) {
  if (!m_view || !m_activeObject) return;
  // A text object ignores the flip; the label still counts as changed.
  m_activeObject->Flip(event.GetId() == kCmdFlipHorizontally ? 1 : 0);
  MarkModified();
}

void LblEditWindow::OnRotate(wxCommandEvent& event) {
  if (!m_view || !m_activeObject) return;
  LblToolPanel* panel = ToolPanel();
  double degrees = panel ? RotationDegrees(panel->GetRotationChoice()) : kDefaultTurn;
  if (event.GetId() == kCmdTurnRight) degrees = -degrees;
  m_activeObject->Rotate(static_cast<float>(degrees));
  MarkModified();
}

void LblEditWindow::OnTextFormat(wxCommandEvent&) {
  auto* text = m_view ? KindOf<tqTexto>(m_activeObject) : nullptr;
  if (!text) return;
  text->ChooseFont();
  // Also when the dialog was cancelled.
  MarkModified();
}

void LblEditWindow::OnTextAlign(wxCommandEvent& event) {
  auto* text = m_view ? KindOf<tqTexto>(m_activeObject) : nullptr;
  if (!text) return;
  switch (event.GetId()) {
    case kCmdAlignLeft:
      text->SetAlignment(kAlignLeft);
      break;
    case kCmdAlignCentre:
      text->SetAlignment(kAlignCentre);
      break;
    case kCmdAlignRight:
      text->SetAlignment(kAlignRight);
      break;
    default:
      return;
  }
  MarkModified();
}

void LblEditWindow::OnTextDirection(wxCommandEvent& event) {
  auto* text = m_view ? KindOf<tqTexto>(m_activeObject) : nullptr;
  if (!text) return;
  switch (event.GetId()) {
    case kCmdTextHorizontal:
      text->SetDirection(kTextHorizontal);
      break;
    case kCmdTextTurned:
      text->SetDirection(kTextTurned);
      break;
    case kCmdTextStacked:
      text->SetDirection(kTextStacked);
      break;
    default:
      return;
  }
  MarkModified();
}

void LblEditWindow::InsertText() {
  // Only for the text kind; a caller without a tool panel means it.
  if (LblToolPanel* panel = ToolPanel()) {
    if (!panel->m_pressedKindButton || panel->m_pressedKindButton->GetId() != kCmdTextKind) return;
  }
  Label* label = GetLabel();
  if (!m_view || !label) return;
  // The tool panel unselects first; a direct caller may not have.
  if (m_activeObject) UnselectActive();

  auto* text = new tqTexto("Write text here...", this, wxID_ANY, m_insertPoint, kNewTextSize);
  const int id = label->AddObject(text);
  SetPendingObject(id);
  // The object has no window: the canvas takes the keyboard for it.
  SetFocus();
  // Selected at once, without the press protocol.
  text->m_selected = true;
  text->DrawFrame();
  text->UpdateBackground(id);
  text->Refresh();
  m_activeObject = text;
  AdvanceInsertPoint();
  MarkModified();
}
