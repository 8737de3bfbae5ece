// The label-type page: where a new label begins.
#pragma once

#include "widgets/BasicScrolledWindow.h"

class LblTypeWindow : public BasicScrolledWindow {
public:
  LblTypeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style);
};
