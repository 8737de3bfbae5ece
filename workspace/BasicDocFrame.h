// The main frame: the document parent frame that holds the header tool panel
// and the three work pages (label type, editing, printing), switches between
// them, runs "Open Label" and carries the menu bar.
#pragma once

#include "label/LabelDocHost.h"

#include <wx/docview.h>

#include <memory>

class BasicPanel;
class FramePrintHost;
class LblEditWindow;
class LblEditorWindow;
class LblPrintWindow;
class LblToolPanel;
class LblTypeWindow;

// The work mode now shown: kCmdLabelTypeMode, kCmdEditMode or kCmdPrintMode.
extern int CurrentWorkMode;

class BasicDocFrame : public wxDocParentFrame, public LabelDocHost {
 public:
  BasicDocFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE);
  ~BasicDocFrame() override;

  void SetLayoutPending(bool value) { m_layoutPending = value; }
  bool IsLayoutPending() const { return m_layoutPending; }
  void SetCanvas(LblEditWindow* canvas) { m_canvas = canvas; }
  bool SetBackgroundColour(const wxColour& colour) override;

  BasicPanel* GetMainPanel() const { return m_mainPanel; }
  LblToolPanel* GetToolPanel() const { return m_toolPanel; }
  wxWindow* GetCurrentPage() const { return m_currentPage; }
  LblTypeWindow* GetTypePage() const { return m_typePage; }
  LblEditorWindow* GetEditorPage() const { return m_editorPage; }
  LblPrintWindow* GetPrintPage() const { return m_printPage; }
  LblEditWindow* GetCanvas() const { return m_canvas; }

  // After a label was made or read: the editor page shows it, the canvas is
  // fitted to its shape, the next print mode applies the chosen layout, the
  // galleries follow its type (kCmdFirstLabelType..kCmdLastLabelType), the print page its type and
  // template number, and the background kind is chosen.
  void ShowLabel(int typeCommand, int templateNumber) override;

  // The frame is its documents' host: it names the label, holds the canvas
  // the label is built on and takes a failed read back.
  wxTopLevelWindow* DocumentWindow() override { return this; }
  ObjectHost* LabelObjectHost() override;
  wxView* CanvasView() override;
  void SetCanvasView(wxView* view) override;
  void RepaintLabel() override;
  void LabelOpened(bool succeeded) override;

  // The work-mode switch for kCmdLabelTypeMode, kCmdEditMode and kCmdPrintMode.
  void OnChangeMode(wxCommandEvent& event);
  void OnOpenLabel(wxCommandEvent& event);

 private:
  void CreateMenuBar();
  void OpenLabelFile(wxDocTemplate& docTemplate, const wxString& path);
  void UnselectActiveObject();
  // Once the frame has painted, idle time builds what the first open takes
  // (the file dialog's parts, the hidden pages' pictures), a piece at a time.
  void OnIdlePrepare(wxIdleEvent& event);

  void OnExitMenu(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnObjectKindMenu(wxCommandEvent& event);
  void OnFromFileMenu(wxCommandEvent& event);
  void OnForwardCommand(wxCommandEvent& event);
  void OnUpdateEditCommand(wxUpdateUIEvent& event);
  void OnUpdatePrintCommand(wxUpdateUIEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);

  bool m_openSucceeded = false;
  bool m_openFailed = false;
  bool m_layoutPending = false;
  bool m_painted = false;
  bool m_fileDialogPrepared = false;
  bool m_prepared = false;
  BasicPanel* m_mainPanel = nullptr;
  LblToolPanel* m_toolPanel = nullptr;
  wxWindow* m_currentPage = nullptr;
  LblTypeWindow* m_typePage = nullptr;
  LblEditorWindow* m_editorPage = nullptr;
  LblPrintWindow* m_printPage = nullptr;
  LblEditWindow* m_canvas = nullptr;
  std::unique_ptr<FramePrintHost> m_printHost;

  wxDECLARE_CLASS(BasicDocFrame);
  wxDECLARE_EVENT_TABLE();
};
