#include "objects/RotationChoice.h"

std::array<wxString, 3> RotationChoices() {
  return {wxString(L"90\u00B0"), wxString(L"180\u00B0"), wxString(L"270\u00B0")};
}

double RotationDegrees(const wxString& choice) {
  // Parsed by hand: the degree sign after the number makes wxString::ToDouble
  // fail, and the C library's conversion would follow the locale's decimal
  // point.
  size_t i = 0;
  const size_t n = choice.length();
  while (i < n && (choice[i] == ' ' || choice[i] == '\t')) ++i;
  double sign = 1.0;
  if (i < n && (choice[i] == '-' || choice[i] == '+')) {
    if (choice[i] == '-') sign = -1.0;
    ++i;
  }
  double value = 0.0;
  bool digits = false;
  for (; i < n && choice[i] >= '0' && choice[i] <= '9'; ++i) {
    value = value * 10.0 + (choice[i].GetValue() - '0');
    digits = true;
  }
  if (i < n && choice[i] == '.') {
    double scale = 0.1;
    for (++i; i < n && choice[i] >= '0' && choice[i] <= '9'; ++i) {
      value += scale * (choice[i].GetValue() - '0');
      scale *= 0.1;
      digits = true;
    }
  }
  return digits ? sign * value : 0.0;
}
