// A static text that draws its label at its top-left corner, either on cells
// of its background colour (wxBRUSHSTYLE_SOLID) or as bare glyphs over
// whatever lies beneath (wxBRUSHSTYLE_TRANSPARENT).
#pragma once

#include <wx/brush.h>
#include <wx/generic/stattextg.h>

class BasicStaticText : public wxGenericStaticText {
 public:
  BasicStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0);

  int m_textBackgroundMode = wxBRUSHSTYLE_SOLID;

 private:
  void OnPaint(wxPaintEvent& event);
};
