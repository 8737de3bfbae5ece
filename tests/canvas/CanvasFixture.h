// A label canvas in a frame of its own, bound to a bare label document with a
// shape made in code, and the helpers the canvas tests share: objects of a
// solid colour, real mouse input and what the screen shows.
#pragma once

#include "canvas/LblEditWindow.h"
#include "label/Label.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <ostream>

class LabelDoc;
class LabelView;
class tqImagen;
class tqObjeto;
class tqTexto;

namespace zdtest {

// The canvas is 800 x 500; the shape is 390 x 245, so the first fit of the
// run (into 800 x 500 less 20 x 10) doubles it to 780 x 490.
constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 500;
constexpr int kShapeWidth = 390;
constexpr int kShapeHeight = 245;
const wxColour kCanvasColour(40, 40, 40);

wxBitmap SolidBitmap(const wxSize& size, const wxColour& colour);

class CanvasFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Label& TheLabel();
  // The shape: all of it label area except a 20-pixel frame at its left
  // edge; its region picture white.
  void GiveShape();
  // An image object of one colour with the rectangle, added on top.
  tqImagen* AddImage(const wxRect& rect, const wxColour& colour);
  tqImagen* AddImage(const wxRect& rect, const wxBitmap& picture);
  // A text object with the rectangle, added on top.
  tqTexto* AddText(const wxString& text, const wxRect& rect);
  // A command (button click) sent to the canvas.
  void Command(int id);
  // A press and a release at a point of the object (its own coordinates),
  // as the canvas hands them on from the mouse.
  void Click(tqObjeto* object, const wxPoint& at);
  // Repaints the canvas now and lets the X server show it.
  void Show();
  // The pixel that the screen shows at a canvas client point.
  // The canvas as the screen shows it (only the canvas is read).
  wxImage CanvasShot() const;
  wxColour ScreenAt(const wxPoint& point);
  wxColour ScreenAt(const wxImage& shot, const wxPoint& point);
  wxPoint ToScreen(const wxPoint& point) const;

  wxFrame* m_frame = nullptr;
  LblEditWindow* m_canvas = nullptr;
  LabelDoc* m_doc = nullptr;
  LabelView* m_view = nullptr;
};

}  // namespace zdtest

void PrintTo(const wxColour& colour, std::ostream* os);
void PrintTo(const wxRect& rect, std::ostream* os);
