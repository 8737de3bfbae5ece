#include "label/LabelView.h"

#include "label/LabelDocHost.h"

#include <wx/toplevel.h>

wxIMPLEMENT_DYNAMIC_CLASS(LabelView, wxView);

wxBEGIN_EVENT_TABLE(LabelView, wxView)
wxEND_EVENT_TABLE()

LabelView::LabelView() = default;

LabelView::~LabelView() {
  // A view deleted without closing (the older label once a new one stands)
  // no longer holds the canvas; one that still does lets it go.
  if (m_host && m_host->CanvasView() == this) m_host->SetCanvasView(nullptr);
}

bool LabelView::OnCreate(wxDocument*, long) {
  m_host = DocumentHost();
  if (m_host) m_host->SetCanvasView(this);
  SetFrame(m_host ? m_host->DocumentWindow() : nullptr);
  Activate(true);
  return true;
}

void LabelView::OnDraw(wxDC*) {}

void LabelView::OnUpdate(wxView*, wxObject*) {
  if (m_host) m_host->RepaintLabel();
}

bool LabelView::OnClose(bool) {
  if (GetDocument() && !GetDocument()->Close()) return false;
  if (m_host) {
    if (m_host->CanvasView() == this) m_host->SetCanvasView(nullptr);
    m_host->RepaintLabel();
  }
  m_host = nullptr;
  SetFrame(nullptr);
  Activate(false);
  return true;
}
