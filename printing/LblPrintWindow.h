// The print page: page layouts, the sheet preview and printing.
#pragma once

#include "widgets/BasicWindow.h"

class LblEditWindow;

class LblPrintWindow : public BasicWindow {
public:
  LblPrintWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style);

  // Offers the layouts of a label type (6072..6077) and template index.
  void FillLayoutList(int typeCommand, int templateIndex);
  void SelectDispositionTable(int typeCommand, int templateIndex);
  // Drops the sheet preview's sheet.
  void FreeSheet();
  bool IsLayoutApplied() const { return m_layoutApplied; }
  // Renders the current label into the sheet preview.
  void RenderLabelIntoPreview(LblEditWindow& canvas);

private:
  void OnApplyLayout(wxCommandEvent& event);

  bool m_layoutApplied = false;

  wxDECLARE_EVENT_TABLE();
};
