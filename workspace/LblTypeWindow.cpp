#include "workspace/LblTypeWindow.h"

#include <wx/xrc/xmlres.h>

LblTypeWindow::LblTypeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : BasicScrolledWindow(parent, id, pos, size, style) {
  m_backgroundBitmap = new wxBitmap(wxXmlResource::Get()->LoadBitmap("IDR_LABELSDOWN"));
}
