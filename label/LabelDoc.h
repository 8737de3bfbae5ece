// The label document: one label, read from and written to a label file, and
// kept in step with the main frame (its title, the one open label, the
// workspace pages after a read).
#pragma once

#include "label/Label.h"

#include <wx/docview.h>

class LabelDoc : public wxDocument {
 public:
  LabelDoc();
  ~LabelDoc() override;

  bool OnNewDocument() override;
  bool OnOpenDocument(const wxString& file) override;
  bool OnSaveDocument(const wxString& file) override;
  bool SaveAs() override;

  // Sets the main frame's title from the document's title.
  void UpdateFrameTitle();

  Label m_label;

 protected:
  bool DoOpenDocument(const wxString& file) override;
  bool DoSaveDocument(const wxString& file) override;

 private:
  // Closes the older of the two open documents so that one label stays open.
  void CloseOlderDocument();
  // After a successful read: editor page, canvas, galleries, print page and
  // tool panel follow the label just read.
  void BringWorkspaceInLine();

  wxDECLARE_DYNAMIC_CLASS(LabelDoc);
};
