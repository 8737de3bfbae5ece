// What the print settings hold for every page layout, and what they keep of
// a print that went through GTK's own settings.
#include "printing/PageLayouts.h"
#include "printing/PrintSettings.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/gtk/print.h>

namespace {

TEST(PrintSettings, EveryLayoutAsksForItsPaperInWholeMillimetres) {
  // Built by the program's print page.
  ASSERT_NE(FindDispositionTable(6072, 0), nullptr);
  int records = 0;
  for (int type = 6072; type <= 6077; ++type)
    for (int t = 0; t < 4; ++t) {
      const LblTemplateLayouts* table = FindDispositionTable(type, t);
      if (!table) continue;
      for (const LblDisposition& layout : table->DispositionTable) {
        SCOPED_TRACE(layout.name.ToStdString());
        ++records;
        wxPrintData data;
        ApplyLayoutToPrintData(data, layout);
        EXPECT_EQ(data.GetPaperId(), layout.paperId);
        EXPECT_EQ(data.GetOrientation(), layout.orientation);
        // Truncated: 2159 gives 215, 2944 gives 294, 3120 gives 312.
        EXPECT_EQ(data.GetPaperSize(), wxSize(layout.paperWidth / 10, layout.paperHeight / 10));
      }
    }
  EXPECT_EQ(records, 18);
}

TEST(PrintSettings, ACustomPaperBackFromGtkIsInMillimetresAgain) {
  wxPrintData sent;
  sent.SetPaperId(wxPAPER_NONE);
  sent.SetPaperSize(wxSize(215, 294));
  sent.SetOrientation(wxPORTRAIT);
  wxPrintData printed(sent);
  printed.ConvertToNative();
  printed.ConvertFromNative();
  ASSERT_EQ(printed.GetPaperSize(), wxSize(2150, 2940)) << "GTK gives tenths";
  const wxPrintData kept = PrintDataAfterPrinting(printed, sent);
  EXPECT_EQ(kept.GetPaperId(), wxPAPER_NONE);
  EXPECT_EQ(kept.GetPaperSize(), wxSize(215, 294));

  // Papers the user picks in the dialog that the toolkit's table lacks.
  const struct {
    double width, height;  // mm, as the printer lists them
    wxSize kept;
  } picked[] = {{429.7, 610, {430, 610}}, {210, 312, {210, 312}}, {100.4, 150.6, {100, 151}}};
  for (const auto& paper : picked) {
    SCOPED_TRACE(testing::Message() << paper.width << " x " << paper.height);
    wxPrintData chosen(sent);
    chosen.ConvertToNative();
    GtkPaperSize* size =
        gtk_paper_size_new_custom("picked", "Picked", paper.width, paper.height, GTK_UNIT_MM);
    gtk_print_settings_set_paper_size(
        static_cast<wxGtkPrintNativeData*>(chosen.GetNativeData())->GetPrintConfig(), size);
    gtk_paper_size_free(size);
    chosen.ConvertFromNative();
    const wxPrintData back = PrintDataAfterPrinting(chosen, sent);
    EXPECT_EQ(back.GetPaperId(), wxPAPER_NONE);
    EXPECT_EQ(back.GetPaperSize(), paper.kept);
  }

  // A named paper and a custom paper that came back as sent stay as they are.
  wxPrintData letter;
  letter.SetPaperId(wxPAPER_LETTER);
  letter.SetPaperSize(wxSize(215, 279));
  EXPECT_EQ(PrintDataAfterPrinting(letter, letter).GetPaperSize(), wxSize(215, 279));
  EXPECT_EQ(PrintDataAfterPrinting(sent, sent).GetPaperSize(), wxSize(215, 294));
}

}  // namespace
