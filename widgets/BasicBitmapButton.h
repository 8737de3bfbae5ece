// The program's one button: a picture face drawn through its mask (the
// parent shows around it), swapped with the selected face while the mouse is
// over it, and a saved face with which its owner shows it latched.
//
// Entering and leaving exchange the normal and the selected face; after as
// many leaves as enters the faces are as the owner set them. While pressed
// with the pointer inside, the selected face shows. A release inside sends
// wxEVT_BUTTON with the button's identifier.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

class BasicBitmapButton : public wxControl {
 public:
  // A default size takes the size of the face exactly.
  BasicBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0);
  ~BasicBitmapButton() override;

  // Changing a face refreshes the button.
  void SetBitmapLabel(const wxBitmap& bitmap);
  void SetBitmapSelected(const wxBitmap& bitmap);
  wxBitmap GetBitmapLabel() const { return m_normalFace; }
  wxBitmap GetBitmapSelected() const { return m_selectedFace; }
  // Tells the button that its faces changed: it takes their size as its best
  // size and repaints.
  void OnSetBitmap();

  // Keeps a copy of bitmap as the saved face (bitmap may be the saved face
  // itself); no refresh.
  void SetSavedBitmap(const wxBitmap& bitmap);

  bool AcceptsFocus() const override { return false; }

  wxBitmap* m_savedBitmap = nullptr;  // owned; null until set

 protected:
  wxSize DoGetBestClientSize() const override;
  wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnMouseEnterLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnIdle(wxIdleEvent& event);

  void SwapFaces();
  // Brings the hover swap in line with where the pointer is.
  void TrackPointer(bool inside);
  bool Contains(const wxPoint& point) const;
  void EndPress();

  wxBitmap m_normalFace;
  wxBitmap m_selectedFace;
  bool m_hovered = false;        // the faces are exchanged for the pointer
  bool m_pressed = false;        // left button went down here and is held
  bool m_pressedInside = false;  // ... and the pointer is over the button

  wxDECLARE_EVENT_TABLE();
};
