// The sheet printed the whole way a user prints it: the Print and Print test
// buttons' own handler, GTK's real print dialog with a printer chosen in it,
// and a real CUPS queue with unprintable margins on every side. The dialog's
// page set-up then comes from the printer's PPD, the printer context's origin
// lies at the printable area's corner, and still every label must land where
// its sheet has it, measured from the paper's corner.
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintWindow.h"
#include "tests/printing/PrintDialogUser.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/WxTest.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace zdtest {
namespace {

// A queue whose PPD lists only named papers, beside the default one.
constexpr const char* kNamedPapersOnly = "zandoria-named-papers";

// One scheduler serves every case: starting one costs about a second.
class CupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_started = m_cups.Start() && m_cups.AddQueueWithoutCustomSizes(kNamedPapersOnly);
  }
  void TearDown() override { m_cups.Stop(); }
  static PrivateCups& Cups() { return m_cups; }
  static bool Started() { return m_started; }

 private:
  static inline PrivateCups m_cups;
  static inline bool m_started = false;
};

[[maybe_unused]] ::testing::Environment* const kCups =
    ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

class CupsPrinting : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    ASSERT_TRUE(CupsEnvironment::Started()) << CupsEnvironment::Cups().Error();
  }

  // Presses the button (6049 Print, 6047 Print test), makes the choices in
  // the dialog (the case's turn to landscape among them), prints on the
  // queue, and returns the sheet that came out, turned back to the page's
  // orientation when the printer put the page turned on its paper.
  wxImage PrintWithButton(const PaperCase& c, int button, PrintDialogUser::Choices choices) {
    if (c.turnToLandscape) choices.orientation = GTK_PAGE_ORIENTATION_LANDSCAPE;
    const std::string printed = PrintedFile(button, choices);
    if (printed.empty()) return wxImage();
    wxImage sheet = Rasterise(printed);
    if (sheet.IsOk() && (sheet.GetWidth() > sheet.GetHeight()) != (c.page.x > c.page.y))
      sheet = sheet.Rotate90(true);
    return sheet;
  }

  // Presses the button, makes the choices in the dialog and prints on the
  // queue (the default one unless named), answering OK to a message box that
  // follows when told to; the file the queue wrote, or empty.
  std::string PrintedFile(int button, const PrintDialogUser::Choices& choices,
                          const std::string& queue = std::string(), bool messageFollows = false) {
    PrivateCups& cups = CupsEnvironment::Cups();
    cups.ForgetOutput();
    {
      PrintDialogUser user(queue.empty() ? cups.Queue() : queue, choices);
      Dialogs().Answer(wxID_NONE);
      if (messageFollows) Dialogs().Answer(wxID_OK);
      Click(PrintWindow(), button);
      if (!user.Pressed()) {
        ADD_FAILURE() << user.Error();
        return std::string();
      }
      m_printed = user.Printed();
    }
    const std::string printed = cups.WaitForOutput();
    if (printed.empty()) ADD_FAILURE() << cups.Error();
    return printed;
  }

  // No message box said the print failed or was cancelled.
  static void ExpectOnlyThePrintDialog() {
    EXPECT_EQ(Dialogs().shown.size(), 1u);
    for (const ShownDialog& shown : Dialogs().shown)
      EXPECT_TRUE(shown.message.empty()) << shown.title << ": " << shown.message;
  }

  // The printer's own margins were in the page set-up the dialog printed with.
  void ExpectThePrintersMargins() const {
    const QueueMargins queue = PrivateCups::Margins();
    EXPECT_DOUBLE_EQ(m_printed.left, queue.left);
    EXPECT_DOUBLE_EQ(m_printed.top, queue.top);
    EXPECT_DOUBLE_EQ(m_printed.right, queue.right);
    EXPECT_DOUBLE_EQ(m_printed.bottom, queue.bottom);
  }

  PrintDialogUser::PageSetup m_printed;
};

class CupsPrint : public CupsPrinting, public ::testing::WithParamInterface<PaperCase> {};

// As the dialog comes up: the page set-up the program hands it, with the
// paper's usual margins.
TEST_P(CupsPrint, TheTestPageHasItsCornerMarkOnThePapersCornerAndEveryOutline) {
  OpenPaperCase(GetParam());
  ExpectTestPageSheet(PrintWithButton(GetParam(), 6047, PrintDialogUser::Choices()),
                      GetParam().page);
  ExpectOnlyThePrintDialog();
}

// With the paper picked again from the printer's own list, which brings the
// printer's unprintable margins into the page set-up (the custom paper is
// not on that list). The print data keeps what the dialog printed with.
TEST_P(CupsPrint, EveryLabelLandsOnItsPlace) {
  const bool custom = OpenPaperCase(GetParam()).GetPaperId() == wxPAPER_NONE;
  const wxPrintData sent = PrintWindow()->GetPrintData();
  PrintDialogUser::Choices choices;
  choices.paperFromPrinter = !custom;
  ExpectLabelsOnTheirPlaces(PrintWithButton(GetParam(), 6049, choices), GetParam().page, *wxBLUE);
  ExpectOnlyThePrintDialog();
  if (!custom) ExpectThePrintersMargins();
  const wxPrintData& kept = PrintWindow()->GetPrintData();
  EXPECT_EQ(kept.GetOrientation(),
            GetParam().turnToLandscape ? wxLANDSCAPE : sent.GetOrientation());
  EXPECT_EQ(kept.GetPaperId(), sent.GetPaperId());
  EXPECT_EQ(kept.GetPaperSize(), sent.GetPaperSize());
}

INSTANTIATE_TEST_SUITE_P(Papers, CupsPrint, ::testing::ValuesIn(PaperCases()),
                         [](const ::testing::TestParamInfo<PaperCase>& param) {
                           return CaseName(param.param);
                         });

// A calibrated sheet in landscape on the printer with margins: every label
// moves by the calibration from its place on the paper, as the sheet
// preview shows it.
TEST_F(CupsPrinting, TheCalibrationMovesEveryLabelFromItsPlace) {
  const PaperCase& letterLandscape = PaperCases()[1];
  OpenPaperCase(letterLandscape);
  const std::vector<wxPoint> own = SheetPreview()->Positions();
  for (int i = 0; i < 3; ++i) Click(PrintWindow(), 6051);
  Click(PrintWindow(), 6052);
  for (size_t i = 0; i < own.size(); ++i)
    ASSERT_EQ(SheetPreview()->Positions()[i], own[i] + wxPoint(-5, 15));
  PrintDialogUser::Choices choices;
  choices.paperFromPrinter = true;
  ExpectLabelsOnTheirPlaces(PrintWithButton(letterLandscape, 6049, choices), letterLandscape.page,
                            *wxBLUE);
  ExpectThePrintersMargins();
}

// A printer whose PPD lists only named papers cannot take the custom
// 210 x 312 mm paper of an A4 sheet's layout: the print system used to
// shrink the page onto its own A4 paper without a word (discs 112.8 mm wide
// instead of 121). The labels print at their size and place on the A4
// paper, which holds them, and the user is told that the paper could not
// be had.
TEST_F(CupsPrinting, APrinterWithoutCustomSizesPrintsTheLabelsAtTheirSize) {
  const PaperCase& custom = PaperCases()[4];
  ASSERT_EQ(custom.page, wxSize(2100, 3120));
  OpenPaperCase(custom);
  ASSERT_EQ(PrintWindow()->GetPrintData().GetPaperId(), wxPAPER_NONE);
  const wxPrintData sent = PrintWindow()->GetPrintData();
  const wxImage printed =
      Rasterise(PrintedFile(6049, PrintDialogUser::Choices(), kNamedPapersOnly, true));
  ASSERT_TRUE(printed.IsOk());
  const wxSize a4(2100, 2970);
  EXPECT_NEAR(printed.GetWidth(), a4.x, 2);
  EXPECT_NEAR(printed.GetHeight(), a4.y, 2);
  ExpectLabelsOnTheirPlaces(printed, a4, *wxBLUE);
  ASSERT_EQ(Dialogs().shown.size(), 2u) << "the print dialog and a message";
  const ShownDialog& told = Dialogs().shown.back();
  EXPECT_EQ(told.title, "Printing");
  EXPECT_NE(told.message.find("210 x 312 mm"), wxString::npos) << told.message;
  EXPECT_NE(told.message.find("A4"), wxString::npos) << told.message;
  // The layout's paper stays for the next print, on any printer.
  EXPECT_EQ(PrintWindow()->GetPrintData().GetPaperId(), wxPAPER_NONE);
  EXPECT_EQ(PrintWindow()->GetPrintData().GetPaperSize(), sent.GetPaperSize());
}

// The size in points of the first page of a printed file, as Ghostscript
// sets its page up; (-1, -1) when it could not tell.
wxRealPoint PageSizeInPoints(const std::string& printed) {
  const std::string command =
      "gs -q -dNODISPLAY -dNOSAFER -dBATCH -dNOPAUSE -c '/showpage { currentpagedevice "
      "/PageSize get { = } forall quit } def' -f '" +
      printed + "'";
  wxRealPoint size(-1, -1);
  if (FILE* gs = popen(command.c_str(), "r")) {
    if (std::fscanf(gs, "%lf %lf", &size.x, &size.y) != 2) size = wxRealPoint(-1, -1);
    pclose(gs);
  }
  return size;
}

// A paper of the printer's own that the toolkit's paper table lacks: RA2,
// 1218 x 1729 points (429.7 x 610 mm) in the queue's PPD. Printing on it
// and then printing again offers and prints the same paper. (The test page:
// outlines only, a light job for so large a page.)
TEST_F(CupsPrinting, APaperOnlyThePrinterKnowsKeepsItsSizeForTheNextPrint) {
  OpenPaperCase(PaperCases()[2]);
  PrintDialogUser::Choices ra2;
  ra2.paperName = "RA2";
  const std::string first = PrintedFile(6047, ra2);
  ASSERT_FALSE(first.empty());
  const wxRealPoint firstPage = PageSizeInPoints(first);
  EXPECT_NEAR(firstPage.x, 1218, 1);
  EXPECT_NEAR(firstPage.y, 1729, 1);
  ExpectOnlyThePrintDialog();

  // The whole millimetres the print data can hold.
  const wxPrintData& kept = PrintWindow()->GetPrintData();
  EXPECT_EQ(kept.GetPaperId(), wxPAPER_NONE);
  EXPECT_EQ(kept.GetPaperSize(), wxSize(430, 610));

  Dialogs().shown.clear();
  const std::string second = PrintedFile(6047, PrintDialogUser::Choices());
  ASSERT_FALSE(second.empty());
  // GTK's own RA2 (430 x 610 mm) then: within a point of the printer's.
  EXPECT_NEAR(m_printed.paperWidth, 1218, 1) << m_printed.paper;
  EXPECT_NEAR(m_printed.paperHeight, 1729, 1) << m_printed.paper;
  const wxRealPoint secondPage = PageSizeInPoints(second);
  EXPECT_NEAR(secondPage.x, 1218, 1);
  EXPECT_NEAR(secondPage.y, 1729, 1);
  ExpectOnlyThePrintDialog();
}

}  // namespace
}  // namespace zdtest
