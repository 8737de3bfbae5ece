// What the print settings hold for a page layout, and what they keep after
// a print.
#pragma once

#include "printing/PageLayouts.h"

#include <wx/cmndata.h>

class SheetPaper;

// The layout's orientation, paper identifier and paper size in whole
// millimetres, truncated (2159 tenths give 215 mm).
void ApplyLayoutToPrintData(wxPrintData& data, const LblDisposition& layout);

// The settings the printer ended a successful print with. Every paper that
// the toolkit's paper table lacks comes back from GTK's own settings in
// tenths of a millimetre, ours as well as one the user picked from the
// printer's list (RA2, 429.7 x 610 mm, comes back as 4296 x 6099); it is
// brought back to millimetres, to the nearest, which is what the toolkit
// hands GTK again. A paper that the printer could not take, for which the
// job printed on another, stays the one that was sent (substituted).
wxPrintData PrintDataAfterPrinting(const wxPrintData& printed, const wxPrintData& sent,
                                   bool substituted = false);

// Tells the user that the last job's paper could not be had, and on which
// paper the labels were printed; nothing when the job had its paper.
void TellMissingPaper(const SheetPaper& paper);
