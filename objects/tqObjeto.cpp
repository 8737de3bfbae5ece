#include "objects/tqObjeto.h"

#include "label/LabelFileFormat.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectZones.h"

#include <wx/datstrm.h>
#include <wx/dc.h>
#include <wx/event.h>

wxIMPLEMENT_DYNAMIC_CLASS(tqObjeto, wxObject);

namespace {

// A default coordinate of the constructor: the rectangle starts at 0 there.
int OrZero(int v) { return v == -1 ? 0 : v; }

}  // namespace

tqObjeto::tqObjeto() : m_pos(0, 0), m_size(10, 10) {}

tqObjeto::tqObjeto(ObjectHost* host, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : m_pos(pos),
      m_size(size),
      m_id(id),
      m_host(host),
      m_rect(OrZero(pos.x), OrZero(pos.y), OrZero(size.x), OrZero(size.y)),
      m_windowId(id) {
  if (m_host) m_host->AttachObject(this);
}

tqObjeto::tqObjeto(const tqObjeto& other) : wxObject(), m_pos(other.m_pos), m_size(other.m_size) {}

tqObjeto::~tqObjeto() {
  if (m_host) m_host->DetachObject(this);
}

void tqObjeto::Print(wxDC&, const wxRect&) {}
void tqObjeto::DrawOn(wxDC&) {}
void tqObjeto::CentreInParent(int) {}
void tqObjeto::Rotate(float) {}
void tqObjeto::Flip(int) {}
void tqObjeto::Scale(float) {}
void tqObjeto::Paint(wxDC&) {}

void tqObjeto::Deselect() {
  m_selected = false;
  DrawFrame();
  SetCursor(wxCURSOR_ARROW);
}

bool tqObjeto::Save(wxOutputStream& out) {
  wxDataOutputStream data(out);
  data.Write32(static_cast<wxUint32>(m_pos.x));
  data.Write32(static_cast<wxUint32>(m_pos.y));
  data.Write32(static_cast<wxUint32>(m_size.x));
  data.Write32(static_cast<wxUint32>(m_size.y));
  return true;
}

bool tqObjeto::Load(const LblBaseRecord& record) {
  m_pos = wxPoint(record.x, record.y);
  m_size = wxSize(record.width, record.height);
  return true;
}

void tqObjeto::PaintFrame(wxDC& dc) const {
  const wxSize size = m_rect.GetSize();
  if (size.x <= 0 || size.y <= 0) return;
  const wxPoint at = m_rect.GetPosition();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  for (int zone = kZoneTopLeft; zone <= kZoneBottomMiddle; ++zone) {
    wxRect square = HandleSquare(zone, size);
    square.Offset(at);
    dc.DrawRectangle(square);
  }
  // The thin frame (3, 3, w - 6, h - 6), as four one-pixel strips so that no
  // pen geometry moves it.
  const wxRect frame(at.x + 3, at.y + 3, size.x - 6, size.y - 6);
  if (frame.width <= 0 || frame.height <= 0) return;
  dc.DrawRectangle(frame.x, frame.y, frame.width, 1);
  dc.DrawRectangle(frame.x, frame.GetBottom(), frame.width, 1);
  dc.DrawRectangle(frame.x, frame.y, 1, frame.height);
  dc.DrawRectangle(frame.GetRight(), frame.y, 1, frame.height);
}

void tqObjeto::DrawFrame() {
  // The frame is drawn over the scene by the canvas's paint; showing or
  // hiding it only repaints the screen there.
  if (m_host) m_host->RefreshScreen(m_rect);
  BuildHandleRegions();
}

void tqObjeto::BuildHandleRegions() {
  if (m_size.x <= 0 || m_size.y <= 0) {
    m_hitRegions.reset();
    return;
  }
  if (!m_hitRegions) m_hitRegions = std::make_unique<HitRegions>();
  wxRegion& body = m_hitRegions->m_bodyRegion;
  body = wxRegion(0, 0, m_size.x, m_size.y);
  for (int zone = kZoneTopLeft; zone <= kZoneBottomMiddle; ++zone) {
    const wxRect hit = HandleHitRect(zone, m_size);
    m_hitRegions->m_handleRegions[zone - 1] = wxRegion(hit);
    body.Subtract(hit);
  }
}

int tqObjeto::ZoneAt(const wxPoint& point) const {
  if (!m_hitRegions) return kZoneNone;
  for (int zone = kZoneTopLeft; zone <= kZoneBottomMiddle; ++zone)
    if (m_hitRegions->m_handleRegions[zone - 1].Contains(point) == wxInRegion) return zone;
  return m_hitRegions->m_bodyRegion.Contains(point) == wxInRegion ? kZoneBody : kZoneNone;
}

void tqObjeto::UpdateBackground(int) {
  if (m_host) m_host->RefreshScreen(m_rect);
}

void tqObjeto::RedrawRect(const wxRect& canvasRect) {
  if (m_host) m_host->RefreshScreen(canvasRect.Intersect(m_rect));
}

void tqObjeto::ProcessMouseEvent(wxMouseEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN)
    OnLeftDown(event);
  else if (type == wxEVT_LEFT_UP)
    OnLeftUp(event);
  else if (type == wxEVT_LEFT_DCLICK)
    OnLeftDClick(event);
  else if (type == wxEVT_RIGHT_UP)
    OnRightUp(event);
  else
    OnMouseEvent(event);
}

void tqObjeto::OnLeftDown(wxMouseEvent& event) {
  // A selected object drags or resizes by the zone the press lands in: the
  // pointer may not have moved since the click that selected it.
  if (m_selected) {
    m_zone = ZoneAt(event.GetPosition());
    SetCursor(ZoneCursor(m_zone));
  }
  m_dragging = true;
  m_grabOffset = event.GetPosition();
  PassToHost(event);
  event.Skip();
}

void tqObjeto::OnLeftUp(wxMouseEvent& event) {
  // The release ends the drag where the pointer is: the window system folds
  // motions together, so the last motion seen may lie a few pixels short of
  // it. A release at the press's own point with no motion between is a click.
  if (m_dragging && m_selected && m_host && event.GetEventObject() == this &&
      (m_host->IsDraggingObject() || event.GetPosition() != m_grabOffset)) {
    wxMouseEvent motion(event);
    motion.SetEventType(wxEVT_MOTION);
    OnMouseEvent(motion);
  }
  m_dragging = false;
  if (m_pressRedirected) {
    m_pressRedirected = false;
  } else if (!m_selected) {
    m_selected = true;
    const wxStockCursor cursor = m_cursor;
    SetCursor(wxCURSOR_WAIT);
    DrawFrame();
    Update();
    UpdateBackground(m_id);
    SetCursor(cursor);
  }
  PassToHost(event);
  event.Skip();
}

void tqObjeto::OnLeftDClick(wxMouseEvent& event) { OnMouseEvent(event); }

void tqObjeto::OnRightUp(wxMouseEvent& event) { OnMouseEvent(event); }

void tqObjeto::OnMouseEvent(wxMouseEvent& event) {
  event.Skip();
  if (!m_selected || !m_host) return;
  if (!m_dragging) {
    m_zone = ZoneAt(event.GetPosition());
    SetCursor(ZoneCursor(m_zone));
    return;
  }
  // A double click comes together with its press and moves nothing.
  if (event.GetEventType() == wxEVT_LEFT_DCLICK) return;
  // Every event of the drag computes the pending rectangle afresh from the
  // unchanged rectangle; the object itself moves only at the release.
  SetCursor(ZoneCursor(m_zone));
  DragInput in;
  in.zone = m_zone;
  in.window = m_rect;
  in.mouse = event.GetPosition();
  in.grab = m_grabOffset;
  in.canvas = m_host->HostClientSize();
  ApplyDrag(in, m_pos, m_size);
  PassToHost(event);
  MarkModified();
}

void tqObjeto::PassToHost(wxMouseEvent& event) {
  if (m_host) m_host->PassMouseEvent(event);
}

void tqObjeto::SetSize(int x, int y, int width, int height) {
  SetRect(wxRect(x == -1 ? m_rect.x : x, y == -1 ? m_rect.y : y, width == -1 ? m_rect.width : width,
                 height == -1 ? m_rect.height : height));
}

void tqObjeto::SetRect(const wxRect& rect) {
  if (rect != m_rect) {
    if (m_host && m_shown) m_host->RepaintRect(m_rect);
    m_rect = rect;
    if (m_host && m_shown) m_host->RepaintRect(m_rect);
  }
  m_pos = m_rect.GetPosition();
  m_size = m_rect.GetSize();
  if (m_selected) BuildHandleRegions();
  OnRectChanged();
}

bool tqObjeto::Show(bool show) {
  if (show == m_shown) return false;
  m_shown = show;
  if (m_host) m_host->RepaintRect(m_rect);
  return true;
}

void tqObjeto::Refresh(bool, const wxRect* rect) {
  if (!m_host) return;
  if (rect) {
    wxRect part = *rect;
    part.Offset(m_rect.GetPosition());
    m_host->RepaintRect(part.Intersect(m_rect));
  } else {
    m_host->RepaintRect(m_rect);
  }
}

void tqObjeto::Update() {
  if (m_host) m_host->PaintNow();
}

void tqObjeto::SetCursor(wxStockCursor cursor) {
  m_cursor = cursor;
  if (m_host) m_host->ObjectCursorChanged(this);
}

void tqObjeto::MarkModified() {
  if (m_host) m_host->MarkModified();
}
