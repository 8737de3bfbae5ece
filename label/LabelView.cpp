#include "label/LabelView.h"

#include "app/AppAccess.h"
#include "canvas/LblEditWindow.h"
#include "workspace/BasicDocFrame.h"

wxIMPLEMENT_DYNAMIC_CLASS(LabelView, wxView);

wxBEGIN_EVENT_TABLE(LabelView, wxView)
wxEND_EVENT_TABLE()

LabelView::LabelView() = default;

LabelView::~LabelView() {
  // A view deleted without closing (the older label once a new one stands)
  // no longer holds the canvas; one that still does lets it go.
  if (m_canvas && m_canvas->m_view == this) m_canvas->m_view = nullptr;
}

bool LabelView::OnCreate(wxDocument* doc, long flags) {
  m_frame = MainFrame();
  m_canvas = MainCanvas();
  if (m_canvas) m_canvas->m_view = this;
  SetFrame(m_frame);
  Activate(true);
  return true;
}

void LabelView::OnDraw(wxDC*) {}

void LabelView::OnUpdate(wxView*, wxObject*) {
  if (m_canvas) m_canvas->Refresh(true);
}

bool LabelView::OnClose(bool deleteWindow) {
  if (GetDocument() && !GetDocument()->Close()) return false;
  if (m_canvas) {
    if (m_canvas->m_view == this) m_canvas->m_view = nullptr;
    m_canvas->Refresh(true);
  }
  m_canvas = nullptr;
  SetFrame(nullptr);
  Activate(false);
  return true;
}
