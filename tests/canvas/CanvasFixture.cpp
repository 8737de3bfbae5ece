/*
 * Builds each canvas test's world: a borderless frame holding an 800 x 500 canvas, shown and
 * waited for on screen, then a fresh document and view bound to the canvas, then a shape made in
 * code. The helpers add image and text objects to the label, send command events to the canvas's
 * handler, and feed mouse events straight to an object's handler. Screen reads go through the
 * WxTest pixel helpers. TearDown unbinds the canvas from the view before the view and document are
 * deleted, then destroys the frame. The PrintTo overloads let gtest print colours and rectangles
 * in failure messages.
 */
#include "tests/canvas/CanvasFixture.h"

#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "label/LblForm.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "tests/support/WxTest.h"

#include <wx/dcmemory.h>

namespace zdtest {

// Filling the whole image rectangle with one SetRGB call leaves no pixel of another colour.
wxBitmap SolidBitmap(const wxSize& size, const wxColour& colour) {
  wxImage image(size);
  image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
  return wxBitmap(image);
}

void CanvasFixture::SetUp() {
  // Clears the recorded dialogs and log, so checks such as Dialogs().shown.empty() see only this
  // test's records.
  Dialogs().Clear();
  Log().Clear();
  m_frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE);
  m_frame->SetClientSize(kCanvasWidth, kCanvasHeight);
  m_canvas = new LblEditWindow(nullptr, m_frame, wxPoint(0, 0), wxSize(kCanvasWidth, kCanvasHeight),
                               wxNO_BORDER);
  m_canvas->SetBackgroundColour(kCanvasColour);
  m_frame->Show();
  m_frame->Raise();
  // Screenshots need the canvas actually on screen, so this waits until it is, then pumps a little
  // longer.
  PumpUntil([&] { return m_canvas->IsShownOnScreen(); });
  Pump(50);
  m_doc = new LabelDoc;
  m_view = new LabelView;
  m_view->SetDocument(m_doc);
  // The canvas reaches the label through this view. A canvas with no view paints only its
  // background.
  m_canvas->m_view = m_view;
  // Called last, because the shape goes into the label that m_doc now holds.
  GiveShape();
}

void CanvasFixture::TearDown() {
  // Cleared first, so the canvas keeps no pointer to the view deleted below.
  m_canvas->m_view = nullptr;
  // Taking the last view out of a document deletes the document; here the
  // test owns both.
  m_view->SetDocument(nullptr);
  delete m_view;
  delete m_doc;
  // Destroy defers the frame's deletion; pumping the events lets it take place before the next
  // test.
  m_frame->Destroy();
  Pump(20);
}

Label& CanvasFixture::TheLabel() { return m_doc->m_label; }

void CanvasFixture::GiveShape() {
  const wxSize size(kShapeWidth, kShapeHeight);
  wxImage mask(size);
  mask.SetRGB(wxRect(size), 255, 255, 255);
  // The black 20-pixel strip at the left edge is the mask's frame; the rest is label area.
  // wxBitmap(mask, 1) makes it a one-bit bitmap.
  mask.SetRGB(wxRect(0, 0, 20, kShapeHeight), 0, 0, 0);
  LblForm form("CDLBL_1", size, wxBitmap(mask, 1), SolidBitmap(size, *wxWHITE));
  TheLabel().SetForm(1, form);
  // Rebuilds the label picture for the new shape and restarts the insertion point.
  m_canvas->BuildLabelBitmap();
  m_canvas->ResetInsertPoint();
}

tqImagen* CanvasFixture::AddImage(const wxRect& rect, const wxColour& colour) {
  // The picture is 8 pixels smaller on each axis, leaving a 4-pixel border on every side.
  // kRedRect, 200 x 150, gets a 192 x 142 picture.
  return AddImage(rect, SolidBitmap(wxSize(rect.width - 8, rect.height - 8), colour));
}

tqImagen* CanvasFixture::AddImage(const wxRect& rect, const wxBitmap& picture) {
  auto* image = new tqImagen(m_canvas, wxID_ANY, rect.GetPosition(), rect.GetSize(), picture);
  const int id = TheLabel().AddObject(image);
  // Marked pending so that the next paint takes the object. AddText does not do this.
  m_canvas->SetPendingObject(id);
  return image;
}

tqTexto* CanvasFixture::AddText(const wxString& text, const wxRect& rect) {
  auto* object = new tqTexto(text, m_canvas, wxID_ANY, rect.GetPosition(), rect.GetSize());
  TheLabel().AddObject(object);
  return object;
}

void CanvasFixture::Command(int id) {
  // A button event with the command id, processed at once by the canvas's own handler, as the tool
  // panel and menus would send it.
  wxCommandEvent event(wxEVT_BUTTON, id);
  m_canvas->GetEventHandler()->ProcessEvent(event);
}

// No real pointer is involved: a press and then a release at the same point go directly to the
// object's mouse handler, with the object as the event's source.
void CanvasFixture::Click(tqObjeto* object, const wxPoint& at) {
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetPosition(at);
  press.SetEventObject(object);
  object->ProcessMouseEvent(press);
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetPosition(at);
  release.SetEventObject(object);
  object->ProcessMouseEvent(release);
}

void CanvasFixture::Show() {
  // Refresh followed by Update paints immediately; the pump then gives the server time to show the
  // result.
  m_canvas->Refresh();
  m_canvas->Update();
  Pump(30);
}

wxPoint CanvasFixture::ToScreen(const wxPoint& point) const {
  return m_canvas->ClientToScreen(point);
}

wxImage CanvasFixture::CanvasShot() const { return ScreenShot(m_canvas); }

wxColour CanvasFixture::ScreenAt(const wxPoint& point) { return ScreenPixel(m_canvas, point); }

wxColour CanvasFixture::ScreenAt(const wxImage& shot, const wxPoint& point) {
  return ScreenPixel(shot, m_canvas, point);
}

}  // namespace zdtest

// An invalid colour prints as "(none)"; a valid one prints in HTML syntax.
void PrintTo(const wxColour& colour, std::ostream* os) {
  *os << (colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : "(none)");
}

// Prints as "(x, y, w x h)".
void PrintTo(const wxRect& rect, std::ostream* os) {
  *os << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}
