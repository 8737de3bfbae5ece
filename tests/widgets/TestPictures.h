// Pictures for the widget tests, made in code, and a readable colour in
// test failures.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <ostream>

namespace zdtest {

wxBitmap SolidPicture(const wxSize& size, const wxColour& colour);
// A picture of colour whose part hole is transparent through a mask.
wxBitmap MaskedPicture(const wxSize& size, const wxColour& colour, const wxRect& hole);
// Left half one colour, right half the other.
wxBitmap SplitPicture(const wxSize& size, const wxColour& left, const wxColour& right);

}  // namespace zdtest

void PrintTo(const wxColour& colour, std::ostream* os);
