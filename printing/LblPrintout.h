// The printout of one label sheet: page 1 is the sheet of the sheet preview,
// every switched-on position with the current label (or, for the test page,
// a 10 mm corner mark and the positions' outlines), measured from the
// paper's corner.
#pragma once

#include "canvas/LblEditWindow.h"

#include <wx/print.h>

class LblPrintout : public wxPrintout {
 public:
  explicit LblPrintout(const wxString& title);

  bool OnBeginDocument(int startPage, int endPage) override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

  void PrintSheet(wxDC& dc);

 private:
  // The label's shape for the device size of this job's labels, built once.
  LblShapeClip m_shapeClip;
};
