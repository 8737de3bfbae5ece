// The sheet preview of the print page: the paper of the applied page layout,
// scaled to fit, with the grey places of its labels and one switch button
// per label position over them. It holds the sheet that prints: the layout,
// the switches and the calibration, which moves every position by half a
// millimetre at a time and carries over to the next layout.
#pragma once

#include "printing/PageLayouts.h"
#include "printing/SheetRenderer.h"
#include "widgets/BasicWindow.h"

#include <wx/bitmap.h>

#include <vector>

class BasicBitmapButton;
class BasicPanel;

class LblPrintViewWindow : public BasicWindow {
 public:
  explicit LblPrintViewWindow(wxWindow* parent);
  ~LblPrintViewWindow() override;

  // Keep copies: the rendered label and its shape at the sheet's scale.
  void SetLabelImage(const wxBitmap& bitmap);
  void SetShapeImage(const wxBitmap& bitmap);
  // Builds the sheet of a layout, every position switched on at the layout's
  // own place moved by the calibration. The label picture must have been set.
  void SetDisposition(const LblDisposition& layout);
  // Removes the sheet; the layout (its label count) and the calibration stay.
  void FreeSheet();
  // Gives every switched-on button the look of the current label picture.
  void UpdateLabelButtons();
  // Calibration buttons kCmdCalibrateUp to kCmdCalibrateRestore, passed on
  // by the print page while a label is open; nothing without a sheet.
  void Calibrate(wxCommandEvent& event);
  // The label places on the paper, under the switches.
  void DrawSheet(wxDC& dc);

  bool HasSheet() const { return m_paperPanel != nullptr; }
  // The sheet as it prints (the switches of the built sheet only).
  const LabelSheet& Sheet() const { return m_sheet; }
  // Millimetres, right and down.
  wxRealPoint Calibration() const { return m_sheet.calibration; }
  // The built sheet's positions, moved by the calibration; tenths of a
  // millimetre.
  std::vector<wxPoint> Positions() const;
  const std::vector<int>& Switches() const { return m_sheet.switches; }
  const std::vector<BasicBitmapButton*>& Buttons() const { return m_buttons; }
  BasicPanel* PaperPanel() const { return m_paperPanel; }
  // Pixels per tenth of a millimetre of the drawing.
  float Scale() const { return m_scale; }
  const wxBitmap* LabelPicture() const { return m_labelBitmap; }

 private:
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

  LabelSheet m_sheet;
  float m_scale = 0;
  BasicPanel* m_paperPanel = nullptr;
  std::vector<BasicBitmapButton*> m_buttons;
  wxBitmap m_checkMark;
  wxBitmap m_emptyMark;
  wxBitmap* m_labelBitmap = nullptr;
  wxBitmap* m_shapeBitmap = nullptr;

  wxDECLARE_EVENT_TABLE();
};
