// The print page, the work page of the printing mode: on the left the
// calibration pad, the list of page layouts of the current label's type and
// template and the selected layout's page picture; on the right the sheet
// preview. The page owns the page-layout tables and the print settings,
// applies the selected layout and runs the print preview, printing and the
// test page. It reaches the label through its host.
#pragma once

#include "printing/PageLayouts.h"
#include "printing/SheetRenderer.h"
#include "widgets/BasicWindow.h"

#include <wx/cmndata.h>

class BasicBitmapButton;
class BasicPanel;
class BasicStaticBitmap;
class BasicStaticText;
class LblPrintViewWindow;
class PrintHost;
class wxListBox;
class wxPanel;

class LblPrintWindow : public BasicWindow {
 public:
  LblPrintWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style);
  ~LblPrintWindow() override;

  // The program's side of printing; without one no label is open.
  void SetHost(PrintHost* host) { m_host = host; }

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
  void RenderLabelIntoPreview();
  // The read-outs show the sheet preview's calibration.
  void ShowCalibration();
  // A print job of the sheet preview's sheet with the current label, or the
  // test page.
  PrintJob NewJob(bool testPage = false) const;

  LblPrintViewWindow* GetSheetPreview() const { return m_sheetPreview; }
  const wxPrintData& GetPrintData() const { return m_printData; }
  // A copy of the selected record.
  const LblDisposition& CurrentLayout() const { return m_currentLayout; }
  // The list entry last applied; -1 when the next apply applies in any case.
  int LastApplied() const { return m_lastApplied; }

  wxPanel* SidePanel() const { return m_sidePanel; }
  BasicPanel* CalibrationPanel() const { return m_calibrationPanel; }
  BasicPanel* PagePanel() const { return m_pagePanel; }
  wxListBox* LayoutList() const { return m_layoutList; }
  BasicStaticBitmap* CalibrationPicture() const { return m_calibrationPicture; }
  BasicBitmapButton* UpButton() const { return m_upButton; }
  BasicBitmapButton* LeftButton() const { return m_leftButton; }
  BasicBitmapButton* LayoutButton() const { return m_layoutButton; }
  BasicStaticText* XReadOut() const { return m_xReadOut; }
  BasicStaticText* YReadOut() const { return m_yReadOut; }

 private:
  void OnSize(wxSizeEvent& event);
  void OnLayoutList(wxCommandEvent& event);
  void OnApplyLayout(wxCommandEvent& event);
  void OnPreview(wxCommandEvent& event);
  void OnPrint(wxCommandEvent& event);
  void OnCalibrationButton(wxCommandEvent& event);

  // Widens the side panel and the read-outs to what their texts need.
  void FitSideToItsTexts();
  bool HasLabel() const;
  // The label and its shape at the scale of the sheet preview; false when
  // the label could not be rendered.
  bool RenderLabelPictures(bool withShape);

  PrintHost* m_host = nullptr;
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
  LblDisposition m_currentLayout;
  const LblTemplateLayouts* m_currentTable = nullptr;
  bool m_applied = false;
  int m_lastApplied = -1;
  BasicStaticText* m_xReadOut = nullptr;
  BasicStaticText* m_yReadOut = nullptr;
  int m_listSelection = -1;

  wxDECLARE_EVENT_TABLE();
};
