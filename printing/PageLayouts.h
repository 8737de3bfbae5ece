// The page layouts of the pre-cut label sheets: for every label type and
// shape template, which paper the printer is asked for, how large the sheet
// and its labels are and where every label sits.
//
// The tables are program-wide and either absent or built: the print page
// builds them when it is made and frees them when it goes. Look-ups take a
// label type's command (kCmdFirstLabelType..kCmdLastLabelType) and a template index (template
// number minus 1) and answer null or an empty optional for anything else; the records also while
// the tables are absent.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>
#include <vector>

// One page layout. Lengths are tenths of a millimetre from the sheet's
// top-left corner, x to the right, y downwards.
struct LblDisposition {
  int number = 0;       // within the label type, counted across its templates
  wxString name;        // internal; the layout list shows the catalogue's names
  int paperId = 0;      // 0 custom (the paper size fields), 1 Letter, 3 A4
  int orientation = 0;  // 1 portrait, 2 landscape
  int sheetWidth = 0;
  int sheetHeight = 0;
  int paperWidth = 0;
  int paperHeight = 0;
  int labelCount = 0;
  int labelWidth = 0;
  int labelHeight = 0;
  std::vector<wxPoint> positions;  // labelCount top-left corners, in printing order
};

// The layouts of one shape template: the k-th name belongs to the k-th record.
struct LblTemplateLayouts {
  int LayoutsPerTemplate = 0;
  std::vector<wxString> LayoutNames;
  std::vector<LblDisposition> DispositionTable;
};

void BuildDispositionTables();
void FreeDispositionTables();

const LblTemplateLayouts* FindDispositionTable(int typeCommand, int templateIndex);
const LblDisposition* FindDisposition(int typeCommand, int templateIndex, int recordIndex);
// The page picture of record k of the template: its prefix followed by k + 1.
std::optional<wxString> DispositionPictureName(int typeCommand, int templateIndex, int recordIndex);
