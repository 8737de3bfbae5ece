// The print page, the work page of the printing mode: on the left the
// calibration pad, the list of page layouts of the current label's type and
// template and the selected layout's page picture; on the right the sheet
// preview. The page owns the page-layout tables and the print settings,
// applies the selected layout and runs the print preview, printing and the
// test page.
#pragma once

#include "printing/PageLayouts.h"
#include "widgets/BasicWindow.h"

#include <wx/cmndata.h>

class BasicBitmapButton;
class BasicPanel;
class BasicStaticBitmap;
class BasicStaticText;
class LblEditWindow;
class LblPrintViewWindow;
class wxListBox;
class wxPanel;

class LblPrintWindow : public BasicWindow {
 public:
  LblPrintWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style);
  ~LblPrintWindow() override;

  // Offers the layouts of a label type (kCmdFirstLabelType..kCmdLastLabelType) and template index.
  void FillLayoutList(int typeCommand, int templateIndex);
  // Makes the type's and template's layouts current and selects the first;
  // the next apply command applies it even if the list shows the same entry.
  void SelectDispositionTable(int typeCommand, int templateIndex);
  // Makes record n of the current table the current layout.
  void SelectDisposition(int n);
  // Drops the sheet preview's sheet.
  void FreeSheet();
  bool IsLayoutApplied() const { return m_applied; }
  // Renders the current label again into the sheet preview at the scale of
  // the sheet it shows (the main frame, entering the printing mode).
  void RenderLabelIntoPreview(LblEditWindow& canvas);

  // The read-outs show the calibration offset.
  void ShowCalibration();

  LblPrintViewWindow* GetSheetPreview() const { return m_sheetPreview; }
  const wxPrintData& GetPrintData() const { return m_printData; }

  wxPanel* m_sidePanel = nullptr;
  BasicPanel* m_calibrationPanel = nullptr;
  wxListBox* m_layoutList = nullptr;
  BasicPanel* m_pagePanel = nullptr;
  LblPrintViewWindow* m_sheetPreview = nullptr;
  BasicStaticBitmap* m_calibrationPicture = nullptr;
  BasicBitmapButton* m_upButton = nullptr;
  BasicBitmapButton* m_rightButton = nullptr;
  BasicBitmapButton* m_downButton = nullptr;
  BasicBitmapButton* m_leftButton = nullptr;
  BasicBitmapButton* m_restoreButton = nullptr;
  BasicBitmapButton* m_layoutButton = nullptr;
  wxPrintData m_printData;
  wxString m_pagePicturePrefix;
  // A copy of the selected record.
  LblDisposition m_currentLayout;
  const LblTemplateLayouts* m_currentTable = nullptr;
  bool m_applied = false;
  int m_lastApplied = -1;
  float m_calibrationX = 0;  // millimetres
  float m_calibrationY = 0;
  BasicStaticText* m_xReadOut = nullptr;
  BasicStaticText* m_yReadOut = nullptr;
  // Set only while the test-page command runs; the printout reads it.
  bool m_testPage = false;
  int m_listSelection = -1;

 private:
  void OnSize(wxSizeEvent& event);
  void OnLayoutList(wxCommandEvent& event);
  void OnApplyLayout(wxCommandEvent& event);
  void OnPreview(wxCommandEvent& event);
  void OnPrint(wxCommandEvent& event);
  void OnCalibrationButton(wxCommandEvent& event);

  // The label and its shape at the scale of the sheet preview; false when
  // the canvas could not render the label.
  bool RenderLabelPictures(LblEditWindow& canvas, bool withShape);

  wxDECLARE_EVENT_TABLE();
};
