// What the print settings hold for a page layout, and what they keep after
// a print.
#pragma once

#include "printing/PageLayouts.h"

#include <wx/cmndata.h>

// The layout's orientation, paper identifier and paper size in whole
// millimetres, truncated (2159 tenths give 215 mm).
void ApplyLayoutToPrintData(wxPrintData& data, const LblDisposition& layout);

// The settings the printer ended a successful print with. A custom paper that
// went through GTK's own settings comes back in tenths of a millimetre; it is
// brought back to the millimetres that were sent.
wxPrintData PrintDataAfterPrinting(const wxPrintData& printed, const wxPrintData& sent);
