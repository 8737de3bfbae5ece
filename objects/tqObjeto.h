// The base of every object placed on a label: background, image and text.
//
// Label objects have no window of their own. On GTK3 the visible stacking of
// overlapping sibling windows cannot be changed, a paint cannot be forced and
// whatever a client DC draws is wiped by the next repaint, so a window per
// object could never show the label's stacking order. Instead the canvas
// (LblEditWindow) paints the label and every object in one paint, in list
// order, draws the selection frame, its handles and the rubber band over them,
// hit-tests the object list, holds the mouse capture itself and hands each
// object the mouse events it would have received as a window, in the object's
// own coordinates. The hover, zone and drag rules below therefore run exactly
// as they would on a window.
//
// An object on the canvas (made with a host, objects/ObjectHost.h) keeps a
// pointer to its host and a rectangle that plays the part of its window rectangle: GetRect(),
// changed only through Move() and SetSize(). m_pos and m_size follow that rectangle, except during
// a drag, when they hold the pending rectangle that the canvas shows as a rubber band and applies
// at the release. An object without a host is a window-less copy (the label's background, the
// clipboard's copies): it only holds data.
#pragma once

#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/region.h>

#include <cstddef>
#include <memory>

class ObjectHost;
class wxDC;
class wxMouseEvent;
class wxOutputStream;
struct LblRect;
using LblBaseRecord = LblRect;  // label/LabelFileFormat.h

class tqObjeto : public wxObject {
 public:
  // A window-less object: position (0, 0), size 10 x 10, identifier -1.
  tqObjeto();
  // An object on the canvas. pos and size are kept in m_pos and m_size exactly
  // as passed (-1 stays -1); the rectangle takes 0 for a default coordinate.
  tqObjeto(ObjectHost* host, wxWindowID id, const wxPoint& pos, const wxSize& size);
  tqObjeto& operator=(const tqObjeto&) = delete;
  // An object on the canvas leaves it: the host forgets every reference to
  // it (active object, mouse capture, overlap records) and repaints its place.
  ~tqObjeto() override;

  // The nine object operations.
  // Draws the object for printing, the label occupying labelArea of dc.
  virtual void Print(wxDC& dc, const wxRect& labelArea);
  // Draws the object into a rendering of the label at the canvas's label
  // origin (ObjectHost::GetLabelOrigin), from m_pos and m_size.
  virtual void DrawOn(wxDC& dc);
  virtual void Deselect();
  virtual void CentreInParent(int direction);
  virtual void Rotate(float degrees);
  // 1 mirrors left to right, 0 top to bottom.
  virtual void Flip(int horizontally);
  virtual void Scale(float factor);
  // Writes the object's record of the label file (the base: position, size).
  virtual bool Save(wxOutputStream& out);
  // Takes the base record read from a label file into m_pos and m_size; the
  // rectangle is not changed. The kinds add Load for their own records.
  bool Load(const LblBaseRecord& record);

  // Draws what the object's window showed: its content inside GetRect(), in
  // the canvas's client coordinates. The canvas calls it from its paint, in
  // stacking order, and draws the selection frame over it afterwards.
  virtual void Paint(wxDC& dc);
  // Draws the selection frame and its eight handles at GetRect() (called by
  // the canvas's paint while the object is selected).
  void PaintFrame(wxDC& dc) const;

  // Shows or hides the selection frame according to m_selected, then
  // rebuilds the hit regions.
  void DrawFrame();
  void BuildHandleRegions();
  // The zone of the hit regions at a point in object coordinates (0: none).
  int ZoneAt(const wxPoint& point) const;
  // What once rendered the object's backdrop: the canvas paints what lies
  // beneath every object itself, so this only repaints the object.
  void UpdateBackground(int excludedId);
  // Repaints the part of the object under canvasRect (canvas coordinates).
  void RedrawRect(const wxRect& canvasRect);

  // Mouse events as a window would receive them, in object coordinates; the
  // canvas delivers them. Left down, left up, left double click and right up
  // go to their handlers, every other mouse event to OnMouseEvent. The base
  // bodies of OnLeftDClick and OnRightUp are OnMouseEvent.
  void ProcessMouseEvent(wxMouseEvent& event);
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnLeftUp(wxMouseEvent& event);
  virtual void OnLeftDClick(wxMouseEvent& event);
  virtual void OnRightUp(wxMouseEvent& event);
  virtual void OnMouseEvent(wxMouseEvent& event);

  // What the object's window was to the rest of the program.
  ObjectHost* GetHost() const { return m_host; }
  // Where the host keeps the object among those it holds, so that it lets go
  // of it at once however many there are.
  std::size_t HostSlot() const { return m_hostSlot; }
  void SetHostSlot(std::size_t slot) { m_hostSlot = slot; }
  // A host that goes before its objects leaves them window-less.
  void ForgetHost() { m_host = nullptr; }
  // The window identifier: the number the label handed out (-1 before).
  wxWindowID GetId() const { return m_windowId; }
  void SetId(wxWindowID id) { m_windowId = id; }
  wxRect GetRect() const { return m_rect; }
  wxPoint GetPosition() const { return m_rect.GetPosition(); }
  wxSize GetSize() const { return m_rect.GetSize(); }
  wxSize GetClientSize() const { return m_rect.GetSize(); }
  // Object coordinates to the canvas's client coordinates.
  wxPoint ClientToCanvas(const wxPoint& point) const { return point + m_rect.GetPosition(); }
  // A -1 keeps the current value (an object has no best size to take, so
  // wxSIZE_AUTO and wxSIZE_USE_EXISTING mean the same here). m_pos and m_size
  // follow the rectangle; the canvas repaints the old and the new place.
  void Move(const wxPoint& pos) { SetSize(pos.x, pos.y, -1, -1); }
  void SetSize(int x, int y, int width, int height);
  void SetSize(const wxSize& size) { SetSize(-1, -1, size.x, size.y); }
  // Gives the object exactly this rectangle (-1 is a coordinate like any other).
  void SetRect(const wxRect& rect);
  bool Show(bool show = true);
  bool Hide() { return Show(false); }
  bool IsShown() const { return m_shown; }
  // Repaints the object's rectangle (or the part of it given in object
  // coordinates) at the canvas's next paint; Update() paints at once.
  void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr);
  void Update();
  // The cursor the canvas shows while the pointer is over the object (or
  // while the object holds the mouse).
  void SetCursor(wxStockCursor cursor);
  wxStockCursor GetCursorKind() const { return m_cursor; }
  // Marks the canvas's document modified.
  void MarkModified();

  int m_zone = 0;
  bool m_dragging = false;
  bool m_selected = false;
  // Raised by the text kind after it changed its own look or size; the canvas
  // clears it and repaints the object.
  bool m_refreshPending = false;
  // The object's coming release must not select it: its press was cancelled
  // (the selection ended while the button was held). A press is never
  // redirected to an object above: the canvas hands it to the topmost
  // object at the point.
  bool m_pressRedirected = false;
  wxPoint m_pos;
  wxPoint m_grabOffset;
  wxSize m_size;
  // The hit regions, made by the first DrawFrame (the object's first
  // selection): until then no zone can be hit, and a label's many objects
  // that are never selected keep none.
  struct HitRegions {
    wxRegion m_bodyRegion;
    // Top-left, top-right, bottom-left, bottom-right, top-middle,
    // middle-left, middle-right, bottom-middle.
    wxRegion m_handleRegions[8];
  };
  std::unique_ptr<HitRegions> m_hitRegions;
  int m_id = -1;

 protected:
  // A window-less copy: m_pos and m_size of other, everything else default.
  tqObjeto(const tqObjeto& other);
  // Called after Move or SetSize changed the rectangle (m_pos and m_size have
  // followed it already).
  virtual void OnRectChanged() {}

 private:
  // The host passes on mouse events the way the window's own handlers did.
  void PassToHost(wxMouseEvent& event);

  ObjectHost* m_host = nullptr;
  std::size_t m_hostSlot = 0;
  wxRect m_rect;
  wxWindowID m_windowId = wxID_ANY;
  wxStockCursor m_cursor = wxCURSOR_ARROW;
  bool m_shown = true;

  wxDECLARE_DYNAMIC_CLASS(tqObjeto);
};
