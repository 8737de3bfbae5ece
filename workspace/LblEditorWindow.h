// The editor page: the label canvas and, around it, the tools that fill it.
#pragma once

#include "widgets/BasicWindow.h"

class LblEditWindow;

class LblEditorWindow : public BasicWindow {
public:
  LblEditorWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                  long style);

  LblEditWindow* GetCanvas() const { return m_canvas; }
  // The galleries follow the label type (command 6072..6077).
  void SetGalleryThemes();
  void SelectGallerySet(int typeCommand);

  // Label type command and template number of the label shown.
  int m_labelType = 0;
  int m_template = 0;

private:
  LblEditWindow* m_canvas = nullptr;
};
