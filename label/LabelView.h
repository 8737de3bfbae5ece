// The view of a label document: binds the document to the one label canvas
// of the main frame.
#pragma once

#include <wx/docview.h>

class LabelDocHost;

class LabelView : public wxView {
 public:
  LabelView();
  ~LabelView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
  bool OnClose(bool deleteWindow = true) override;
  // The document sets the frame title itself at the moments the label
  // changes name; the framework's "name*" title is never shown.
  void OnChangeFilename() override {}

  // The frame and canvas this view shows its label on, or null.
  LabelDocHost* m_host = nullptr;

 private:
  wxDECLARE_DYNAMIC_CLASS(LabelView);
  wxDECLARE_EVENT_TABLE();
};
