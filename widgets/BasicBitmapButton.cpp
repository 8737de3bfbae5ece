#include "widgets/BasicBitmapButton.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

BasicBitmapButton::BasicBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_normalFace(bitmap) {
  // Only the face's opaque pixels are painted; GTK draws the parent beneath.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style, wxDefaultValidator, "button");
  SetInitialSize(size);
}

BasicBitmapButton::~BasicBitmapButton() {
  // Destroying a window that holds the mouse capture asserts.
  if (HasCapture()) ReleaseMouse();
  delete m_savedBitmap;
}

void BasicBitmapButton::SetBitmapLabel(const wxBitmap& bitmap) {
  m_normalFace = bitmap;
  OnSetBitmap();
}

void BasicBitmapButton::SetBitmapSelected(const wxBitmap& bitmap) {
  m_selectedFace = bitmap;
  OnSetBitmap();
}

void BasicBitmapButton::OnSetBitmap() {
  InvalidateBestSize();
  Refresh(false);
}

void BasicBitmapButton::SetSavedBitmap(const wxBitmap& bitmap) {
  wxBitmap* copy = new wxBitmap(bitmap);
  delete m_savedBitmap;
  m_savedBitmap = copy;
}

wxSize BasicBitmapButton::DoGetBestClientSize() const {
  // A face made for a HiDPI screen has more pixels than it covers.
  return m_normalFace.IsOk() ? m_normalFace.GetLogicalSize() : wxSize(0, 0);
}

void BasicBitmapButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxBitmap& face = m_pressedInside && m_selectedFace.IsOk() ? m_selectedFace : m_normalFace;
  if (!face.IsOk()) return;
  const wxSize client = GetClientSize();
  const wxSize size = face.GetLogicalSize();
  dc.DrawBitmap(face, (client.x - size.x) / 2, (client.y - size.y) / 2, true);
}

void BasicBitmapButton::SwapFaces() {
  const wxBitmap previousNormal = m_normalFace;
  m_normalFace = m_selectedFace;
  m_selectedFace = previousNormal;
  m_hovered = !m_hovered;
  Refresh(false);
}

void BasicBitmapButton::TrackPointer(bool inside) {
  if (inside != m_hovered) SwapFaces();
}

void BasicBitmapButton::OnMouseEnterLeave(wxMouseEvent& event) {
  // Crossing events repeat when a grab begins or ends; only a real change of
  // side swaps the faces.
  TrackPointer(event.Entering());
}

bool BasicBitmapButton::Contains(const wxPoint& point) const {
  return wxRect(GetClientSize()).Contains(point);
}

void BasicBitmapButton::OnLeftDown(wxMouseEvent& event) {
  if (!m_pressed) {
    m_pressed = true;
    CaptureMouse();
  }
  m_pressedInside = Contains(event.GetPosition());
  Refresh(false);
}

void BasicBitmapButton::OnMotion(wxMouseEvent& event) {
  if (!m_pressed) return;
  const bool inside = Contains(event.GetPosition());
  if (inside == m_pressedInside) return;
  m_pressedInside = inside;
  Refresh(false);
}

void BasicBitmapButton::OnLeftUp(wxMouseEvent& event) {
  if (!m_pressed) return;
  const bool inside = Contains(event.GetPosition());
  EndPress();
  TrackPointer(inside);
  if (!inside) return;
  // The handler may destroy the button: nothing of it is touched afterwards.
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

// A modal dialog opened by the click, or a window shown over the button,
// takes the pointer without the button ever hearing that it left: the hover
// face would stay. While hovered, the button checks where the pointer is.
void BasicBitmapButton::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!m_hovered || m_pressed) return;
  if (!IsShownOnScreen() || !Contains(ScreenToClient(wxGetMousePosition()))) TrackPointer(false);
}

void BasicBitmapButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_pressed = false;
  m_pressedInside = false;
  Refresh(false);
}

void BasicBitmapButton::EndPress() {
  m_pressed = false;
  m_pressedInside = false;
  if (HasCapture()) ReleaseMouse();
  Refresh(false);
}

// clang-format off
wxBEGIN_EVENT_TABLE(BasicBitmapButton, wxControl)
  EVT_PAINT(BasicBitmapButton::OnPaint)
  EVT_ENTER_WINDOW(BasicBitmapButton::OnMouseEnterLeave)
  EVT_LEAVE_WINDOW(BasicBitmapButton::OnMouseEnterLeave)
  EVT_LEFT_DOWN(BasicBitmapButton::OnLeftDown)
  EVT_LEFT_DCLICK(BasicBitmapButton::OnLeftDown)
  EVT_LEFT_UP(BasicBitmapButton::OnLeftUp)
  EVT_MOTION(BasicBitmapButton::OnMotion)
  EVT_MOUSE_CAPTURE_LOST(BasicBitmapButton::OnCaptureLost)
  EVT_IDLE(BasicBitmapButton::OnIdle)
wxEND_EVENT_TABLE()
