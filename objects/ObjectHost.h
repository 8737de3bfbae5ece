// What a label object asks of the window that shows it. The objects have no
// window of their own (objects/tqObjeto.h): the label canvas paints them,
// hands them the mouse and shows their cursor, and they reach it only
// through this interface. So a label and its objects can be built, laid out,
// loaded and saved with any host, or with none: a window-less object (the
// label's background, the clipboard's copies) has no host and only holds
// data.
#pragma once

#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

class TextMeasurer;
class tqObjeto;
class wxMouseEvent;
class wxWindow;

class ObjectHost {
 public:
  virtual ~ObjectHost() = default;

  // An object made on the host registers itself, and leaves when it is
  // deleted: a host that goes first leaves its objects window-less.
  virtual void AttachObject(tqObjeto* object) = 0;
  virtual void DetachObject(tqObjeto* object) = 0;

  // Renders rect (host coordinates) again at the next paint.
  virtual void RepaintRect(const wxRect& rect) = 0;
  // Repaints rect from what is rendered already: for what the paint draws
  // over the objects (the selection frame and its handles).
  virtual void RefreshScreen(const wxRect& rect) = 0;
  // Paints what is pending at once.
  virtual void PaintNow() = 0;
  // The object's cursor changed (tqObjeto::GetCursorKind).
  virtual void ObjectCursorChanged(tqObjeto* object) = 0;
  // Marks the label shown modified.
  virtual void MarkModified() = 0;
  // The object just added to the label, to be shown at the next paint.
  virtual void SetPendingObject(const int& id) = 0;

  // The host's client size: the room objects are dragged and centred in.
  virtual wxSize HostClientSize() const = 0;
  // Where the label picture lies in the host, and its size (0 x 0 without
  // one): renderings and printouts place the objects by them.
  virtual void GetLabelOrigin(int& x, int& y) const = 0;
  virtual wxSize LabelPictureSize() const = 0;

  // An object passes on its left press, its release and every motion, in
  // its own coordinates, as a window passes them to its parent.
  virtual void PassMouseEvent(wxMouseEvent& event) = 0;
  // Whether the host shows an object being dragged (its pending rectangle).
  virtual bool IsDraggingObject() const = 0;
  // The window the objects' dialogs belong to, and the parent of a text
  // object's in-place editor.
  virtual wxWindow* HostWindow() = 0;

  // Measures text in font as the host shows it.
  virtual const TextMeasurer& TextMeasurerFor(const wxFont& font) = 0;
  // The font of a new text, and of one whose file gives no usable font.
  virtual wxFont DefaultFont() const = 0;
};
