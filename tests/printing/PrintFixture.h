// What the print tests share: a label opened in the real program, the mode
// switch, and a real printed page: the printout drawn on the GTK printer
// context of a print operation that exports a PDF, rasterised by Ghostscript
// at 254 dots per inch, so that one pixel is a tenth of a millimetre.
#pragma once

#include "label/LabelFileFormat.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

#include <ostream>
#include <string>
#include <vector>

class BasicDocFrame;
class LabelDoc;
class LblPrintViewWindow;
class LblPrintWindow;
class wxPrintout;
class wxWindow;

namespace zdtest {

BasicDocFrame* Frame();
LblPrintWindow* PrintWindow();
LblPrintViewWindow* SheetPreview();
LabelDoc* CurrentLabel();

void SwitchMode(int mode);
// Sends a button click with the identifier to a window, as its child would.
void Click(wxWindow* window, int id);

// A solid picture record of w x h pixels.
LblPictureRecord SolidPicture(const LblRect& base, int w, int h, const wxColour& colour);
// A picture in four quadrants split at (w / 2, split_y): red, blue, yellow
// and cyan, from the top left to the bottom right.
LblPictureRecord QuadrantPicture(int w, int h, int splitY);
// Expects each quadrant's colour reach from centre (every quadrant is
// probed reach pixels away from it on both axes).
void ExpectQuadrantsAround(const wxImage& page, const wxPoint& centre, int reach);

// A layout printed on one paper in one orientation.
struct PaperCase {
  const char* what;
  int type;
  const char* shape;
  int layout;            // index in the layout list
  bool turnToLandscape;  // the user turns the page in the dialog
  wxSize page;           // the printed page in tenths of a millimetre
};

class PrintFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the label with the codec and opens it with "&Open Label".
  void OpenLabel(const LblFileContent& content);
  // A label of the type and shape whose background is one colour.
  void OpenSolidLabel(int type, const wxString& shape, const wxColour& colour);
  // Opens a label and enters the printing mode, which applies layout 0.
  void OpenAndPrintMode(int type, const wxString& shape, const wxColour& colour);
  void OpenAndPrintMode(const LblFileContent& content);
  // Shows the label in the editor once (which places the label the
  // renderings start from), then enters the printing mode.
  void EnterPrintMode();
  // Chooses a layout in the list as the list reports a user's choice.
  void ChooseLayout(int n);

  // Prints through the GTK printer context into a PDF at the printer
  // resolution and returns the page rasterised at 254 dpi; invalid when
  // either step failed.
  wxImage PrintToImage(wxPrintout& printout, const wxPrintData& data, int dpi = 300);
  // A printed file (PDF or PostScript) rasterised at 254 dpi; invalid when
  // Ghostscript could not read it.
  wxImage Rasterise(const wxString& printed);
  // The part (tenths of a millimetre from the paper's corner) of page 1 of a
  // printed file on a paper pageHeight tenths high, rasterised in grey at
  // dpi: a part of a page at a printer's resolution without the whole page.
  wxImage RasterisePart(const wxString& printed, const wxRect& part, int pageHeight, int dpi);

  // Opens the case's label in the printing mode with its layout and every
  // position switched on; the print data the page is printed with.
  wxPrintData OpenPaperCase(const PaperCase& c);

  wxString m_dir;
};

// 0.3 mm. Labels of one sheet lie as little as 2.6 mm apart: each is looked
// for within 1 mm of its place.
constexpr int kTolerance = 3;

void ExpectPlace(const wxRect& found, const wxRect& expected, int tolerance = kTolerance);

// The shape's extent inside its label rectangle, as fractions of the label.
struct Extent {
  double left, top, right, bottom;
};
// The current label's shape.
Extent ShapeExtent();
wxRect Within(const wxRect& label, const Extent& e);

// One portrait and one landscape page of each paper kind: Letter, A4 and a
// custom paper taller than the sheet.
const std::vector<PaperCase>& PaperCases();
void PrintTo(const PaperCase& c, std::ostream* out);
std::string CaseName(const PaperCase& c);

// The current sheet's label places that lie wholly on a page of that size.
std::vector<wxRect> PlacesOn(const wxSize& page);
// The test page: its size, the corner mark on the paper's corner and every
// label's outline on its place.
void ExpectTestPageSheet(const wxImage& printed, const wxSize& page);
// Every label of colour on its place, in the shape of the label.
void ExpectLabelsOnTheirPlaces(const wxImage& printed, const wxSize& page, const wxColour& colour);

// The bounding box of the pixels of colour (within tolerance) in part of
// the image; empty when there are none.
wxRect BoundsOf(const wxImage& image, const wxColour& colour, const wxRect& part,
                int tolerance = 40);

}  // namespace zdtest
