// The printout of one label sheet: page 1 is the job's sheet, every
// switched-on position with the label (or, for the test page, a 10 mm
// corner mark and the positions' outlines), measured from the paper's
// corner. The job is a copy of the sheet preview's sheet made when the print
// command starts; the print dialog and the preview hold the program still
// until the job ends.
#pragma once

#include "printing/SheetRenderer.h"

#include <wx/print.h>

class LblPrintout : public wxPrintout {
 public:
  // Without a job the page stays blank.
  explicit LblPrintout(const wxString& title, PrintJob job = {});

  bool OnBeginDocument(int startPage, int endPage) override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

  void PrintSheet(wxDC& dc);

 private:
  PrintJob m_job;
};
