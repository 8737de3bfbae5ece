// A toolbar drawn by the program itself: its background picture (at its own
// size or stretched) and a row of tools, controls and separators, from the
// left. Taking a tool off detaches it: a control stays alive, hidden, for its
// owner to add again.
#pragma once

#include "widgets/SkinnedBackground.h"

#include <wx/control.h>

#include <vector>

class BasicToolBar : public wxControl {
 public:
  BasicToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);
  ~BasicToolBar() override;

  // Keeps a copy of bitmap as the background picture; does not refresh.
  void SetBackgroundBitmap(const wxBitmap& bitmap);
  void DrawBackground(wxDC& dc, const wxRect& rect);
  void PaintBackground(wxDC& dc);

  // Appends a child control of the toolbar as a tool; a control already on
  // the toolbar is not added twice. Its visibility is left as it is.
  bool AddControl(wxWindow* control);
  void AddSeparator();
  // Takes the first control with that window identifier off the toolbar and
  // hides it; the control is not destroyed.
  bool DeleteTool(int id);
  // Takes the tool at pos off the toolbar (a control is hidden, not destroyed).
  bool DeleteToolByPos(size_t pos);
  size_t GetToolsCount() const { return m_tools.size(); }
  // The control at pos; null for a separator or a position beyond the tools.
  wxWindow* GetToolControl(size_t pos) const;
  // Places the tools and makes the toolbar's best size fit them.
  void Realize();

  // The row is never lower than a tool button around a bitmap of this size.
  void SetToolBitmapSize(const wxSize& size) { m_bitmapSize = size; }
  wxSize GetToolBitmapSize() const { return m_bitmapSize; }
  // Space added to the row's height, half above and half below the tools.
  void SetToolPacking(int packing) { m_packing = packing; }
  int GetToolPacking() const { return m_packing; }
  // Width of a separator.
  void SetToolSeparation(int separation) { m_separation = separation; }
  int GetToolSeparation() const { return m_separation; }
  void SetMargins(int x, int y) { m_margins = wxSize(x, y); }
  wxSize GetToolMargins() const { return m_margins; }

  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusRecursively() const override { return true; }
  void RemoveChild(wxWindowBase* child) override;

  void OnPaint(wxPaintEvent& event);

  wxBitmap* m_backgroundBitmap = nullptr;  // owned; null until set
  bool m_stretchBackground = false;

 protected:
  wxSize DoGetBestClientSize() const override;
  wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }

 private:
  void LayoutTools();
  void OnSize(wxSizeEvent& event);

  std::vector<wxWindow*> m_tools;  // null for a separator
  wxSize m_bitmapSize{16, 15};
  int m_packing = 10;
  int m_separation = 8;
  wxSize m_margins{0, 0};
  SkinnedBackground m_background;

  wxDECLARE_EVENT_TABLE();
};
