// The sheet preview of the print page: the paper of the applied page layout,
// scaled to fit, with the grey places of its labels and one switch button
// per label position over them. It also carries out the calibration, which
// moves every position by half a millimetre. Its positions and switches are
// what the printout prints.
#pragma once

#include "printing/PageLayouts.h"
#include "widgets/BasicWindow.h"

#include <wx/bitmap.h>

#include <vector>

class BasicBitmapButton;
class BasicPanel;
class LblPrintWindow;

class LblPrintViewWindow : public BasicWindow {
 public:
  explicit LblPrintViewWindow(wxWindow* parent);
  ~LblPrintViewWindow() override;

  // Keep copies: the rendered label and its shape at the sheet's scale.
  void SetLabelImage(const wxBitmap& bitmap);
  void SetShapeImage(const wxBitmap& bitmap);
  // Builds the sheet of a layout, every position switched on at the layout's
  // own place. The label picture must have been set.
  void SetDisposition(const LblDisposition& layout);
  // Removes the sheet; the label count stays.
  void FreeSheet();
  // Gives every switched-on button the look of the current label picture.
  void UpdateLabelButtons();
  // Calibration buttons kCmdCalibrateUp to kCmdCalibrateRestore.
  void Calibrate(wxCommandEvent& event);
  // The layout's label places on the paper.
  void DrawSheet(wxDC& dc);

  bool HasSheet() const { return m_paperPanel != nullptr; }

  // Lengths in tenths of a millimetre; positions include the calibration.
  int m_labelCount = 0;
  int m_sheetWidth = -1;
  int m_sheetHeight = -1;
  int m_labelWidth = -1;
  int m_labelHeight = -1;
  std::vector<wxPoint> m_positions;
  float m_scale = 0;  // pixels per tenth of a millimetre of the drawing
  BasicPanel* m_paperPanel = nullptr;
  std::vector<BasicBitmapButton*> m_buttons;
  std::vector<int> m_switches;  // 1 prints, 0 does not
  wxBitmap m_checkMark;
  wxBitmap m_emptyMark;
  wxBitmap* m_labelBitmap = nullptr;
  wxBitmap* m_shapeBitmap = nullptr;

 private:
  LblPrintWindow* PrintPage() const;
  // The look of a switched-on position: the label with the check mark.
  wxBitmap OnFace() const;
  // White of like's size and scale factor.
  static wxBitmap WhiteFace(const wxBitmap& like);
  // picture and then mark, each through its mask, on white, with the cut
  // line along picture's mask when asked; at picture's scale factor.
  static wxBitmap Face(const wxBitmap& picture, const wxBitmap& mark, bool cutLine);
  wxPoint ButtonPosition(const wxPoint& position) const;

  void OnSize(wxSizeEvent& event);
  void OnLabelToggle(wxCommandEvent& event);
  void OnPaperPaint(wxPaintEvent& event);

  wxDECLARE_EVENT_TABLE();
};
