/*
 * Builds test bitmaps in code, each from one filled wxImage: solid, solid with a masked hole, or
 * split into two halves. PrintTo lets googletest print a wxColour as its three channels.
 */
#include "tests/widgets/TestPictures.h"

#include <wx/image.h>

namespace zdtest {

namespace {
wxImage Filled(const wxSize& size, const wxColour& colour) {
  // The image is left uncleared, because the SetRGB over the whole size then sets every pixel.
  wxImage image(size, false);
  image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
  return image;
}
}  // namespace

wxBitmap SolidPicture(const wxSize& size, const wxColour& colour) {
  return wxBitmap(Filled(size, colour));
}

wxBitmap MaskedPicture(const wxSize& size, const wxColour& colour, const wxRect& hole) {
  wxImage image = Filled(size, colour);
  image.SetRGB(hole, 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  return wxBitmap(image);
}

wxBitmap SplitPicture(const wxSize& size, const wxColour& left, const wxColour& right) {
  wxImage image = Filled(size, left);
  // The right part starts at width / 2 and takes the rest: for width 5 the left colour gets
  // columns 0–1 and the right colour gets columns 2–4.
  image.SetRGB(wxRect(size.x / 2, 0, size.x - size.x / 2, size.y), right.Red(), right.Green(),
               right.Blue());
  return wxBitmap(image);
}

}  // namespace zdtest

void PrintTo(const wxColour& colour, std::ostream* os) {
  if (!colour.IsOk()) {
    *os << "(no colour)";
    return;
  }
  *os << "(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue())
      << ")";
}
