// The toolkit's printing as the Print button runs it, without the dialog: a
// GTK print operation that exports a PDF, with the default page set-up that
// the toolkit gives the dialog for the print data's paper and orientation
// (the paper's usual, non-zero margins), and the printout driven on the
// toolkit's printer context as its GTK printer drives it.
#pragma once

#include <wx/cmndata.h>
#include <wx/string.h>

class wxPrintout;

// Prints printout into pdf at dpi; true when the page was drawn and the
// file written.
bool PrintToPdf(wxPrintout& printout, const wxPrintData& data, const wxString& pdf, int dpi);
