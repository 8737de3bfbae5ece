#include "workspace/LblEditorWindow.h"

#include "canvas/LblEditWindow.h"

#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

LblEditorWindow::LblEditorWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : BasicWindow(parent, id, pos, size, style) {
  SetBackgroundBitmap(wxXmlResource::Get()->LoadBitmap("IDR_EDITDOWN"));
  m_canvas = new LblEditWindow(nullptr, this, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
  m_canvas->SetBackgroundBitmap(wxXmlResource::Get()->LoadBitmap("IDR_LBLEDITWINDOW"));
  m_canvas->m_stretchBackground = true;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_canvas, 1, wxEXPAND | wxALL, 12);
  SetSizer(sizer);
}

void LblEditorWindow::SetGalleryThemes() {}

void LblEditorWindow::SelectGallerySet(int) {}
