// The rotation choice of the tool panel: the three texts it offers and the
// number of degrees a text of it stands for.
#pragma once

#include <wx/string.h>

#include <array>

// "90°", "180°", "270°", in this order.
std::array<wxString, 3> RotationChoices();

// The number at the start of a rotation text ("90°" gives 90, "-180" gives
// -180); 0 when the text does not start with a number. Leading blanks are
// skipped.
double RotationDegrees(const wxString& choice);
