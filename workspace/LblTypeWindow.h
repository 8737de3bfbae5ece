// The label-type page: the first page of the program, one large button per
// label type. Pressing one starts a new label: the template dialog offers the
// type's shape templates, and on OK a new label document of that type and
// shape opens in the editor page.
#pragma once

#include "label/LabelCatalogue.h"
#include "widgets/BasicScrolledWindow.h"

class BasicBitmapButton;

class LblTypeWindow : public BasicScrolledWindow {
 public:
  LblTypeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style);

  // The new-label flow for the label type whose command (kCmdFirstLabelType..kCmdLastLabelType) is
  // the event's identifier.
  void OnLabelTypeButton(wxCommandEvent& event);

  // The buttons of label types 1 to 6, in type order.
  BasicBitmapButton* m_typeButtons[LabelCatalogue::kTypeCount] = {};

 private:
  void OnSize(wxSizeEvent& event);

  // The template dialog for a label type: the chosen template number, or 0
  // when the user cancelled.
  static int ChooseTemplate(int type);
  // Opens a new label document of the type and template and brings the
  // workspace in line with it.
  void StartNewLabel(int type, int templateNumber);

  wxDECLARE_EVENT_TABLE();
};
