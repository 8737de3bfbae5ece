#include "label/LabelCatalogue.h"
#include "printing/PageLayouts.h"
#include "widgets/CommandIds.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace {

class PageLayouts : public ::testing::Test {
 protected:
  void SetUp() override { BuildDispositionTables(); }
  void TearDown() override { FreeDispositionTables(); }
};

using namespace LabelCatalogue;

// Every record of the tables, with its type's command.
std::vector<std::pair<int, const LblDisposition*>> AllRecords() {
  std::vector<std::pair<int, const LblDisposition*>> all;
  for (int command = kCmdFirstLabelType; command <= kCmdLastLabelType; ++command)
    for (int t = 0; const LblTemplateLayouts* layouts = FindDispositionTable(command, t); ++t)
      for (const LblDisposition& d : layouts->DispositionTable) all.emplace_back(command, &d);
  return all;
}

// The tables hold what the catalogue counts, type by type and template by
// template: as many records and names as the template has layouts, the
// names the catalogue's in its order, the records numbered from 1 within
// their type.
TEST_F(PageLayouts, TheTablesFollowTheCatalogue) {
  for (int type = 1; type <= kTypeCount; ++type) {
    SCOPED_TRACE(TypeKeys[type - 1]);
    const int command = kCmdFirstLabelType + type - 1;
    int number = 0;
    for (int n = 0; n < kMaxTemplatesPerType; ++n) {
      const LblTemplateLayouts* layouts = FindDispositionTable(command, n);
      ASSERT_EQ(layouts != nullptr, n < TemplateCounts[type - 1]) << "template " << n;
      if (!layouts) continue;
      const int count = LayoutsPerTemplate[type - 1][n];
      EXPECT_EQ(layouts->LayoutsPerTemplate, count);
      ASSERT_EQ(layouts->LayoutNames.size(), size_t(count));
      ASSERT_EQ(layouts->DispositionTable.size(), size_t(count));
      for (int k = 0; k < count; ++k) {
        EXPECT_EQ(layouts->LayoutNames[k], LayoutDisplayNames[type - 1][number]);
        EXPECT_EQ(layouts->DispositionTable[k].number, ++number);
      }
    }
  }
  const auto all = AllRecords();
  EXPECT_EQ(all.size(), size_t(kLayoutCount));
  std::set<wxString> names;
  for (const auto& [command, d] : all) EXPECT_TRUE(names.insert(d->name).second) << d->name;
}

// A Letter or A4 sheet, turned for landscape; the paper of the sheet's width
// and its length or 15 mm longer; and every label on the sheet and on the
// paper the printer is asked for: the named paper, or the custom paper in
// the whole millimetres the print settings give it.
TEST_F(PageLayouts, EveryLabelLiesOnItsSheetAndOnThePaperAskedFor) {
  const wxSize letter(2159, 2794), a4(2100, 2970);
  for (const auto& [command, d] : AllRecords()) {
    SCOPED_TRACE(d->name);
    const bool landscape = d->orientation == 2;
    EXPECT_TRUE(d->orientation == 1 || landscape);
    const auto turned = [&](const wxSize& s) { return landscape ? wxSize(s.y, s.x) : s; };
    const wxSize sheet(d->sheetWidth, d->sheetHeight);
    EXPECT_TRUE(sheet == turned(letter) || sheet == turned(a4));
    EXPECT_EQ(d->paperWidth, d->sheetWidth);
    EXPECT_TRUE(d->paperHeight == d->sheetHeight || d->paperHeight == d->sheetHeight + 150);

    wxSize asked;
    if (d->paperId == 1)
      asked = turned(letter);
    else if (d->paperId == 3)
      asked = turned(a4);
    else if (d->paperId == 0)
      asked = wxSize(d->paperWidth / 10 * 10, d->paperHeight / 10 * 10);
    ASSERT_NE(asked, wxSize()) << "paper " << d->paperId;

    ASSERT_GT(d->labelCount, 0);
    ASSERT_EQ(d->positions.size(), size_t(d->labelCount));
    EXPECT_GT(d->labelWidth, 0);
    EXPECT_GT(d->labelHeight, 0);
    for (const wxPoint& p : d->positions) {
      const wxRect label(p, wxSize(d->labelWidth, d->labelHeight));
      EXPECT_TRUE(wxRect(sheet).Contains(label)) << p.x << "," << p.y;
      EXPECT_TRUE(wxRect(asked).Contains(label)) << p.x << "," << p.y;
    }
  }
}

TEST_F(PageLayouts, PagePictureNames) {
  EXPECT_EQ(DispositionPictureName(6075, 0, 0), "IDR_CDCASE_TMP1_PAGIMG01");
  EXPECT_EQ(DispositionPictureName(6072, 1, 1), "IDR_CD_TMP2_PAGIMG02");
  EXPECT_EQ(DispositionPictureName(6077, 0, 1), "IDR_CDSIDE_TMP1_PAGIMG02");
  EXPECT_FALSE(DispositionPictureName(6077, 0, 2));
  EXPECT_FALSE(DispositionPictureName(6076, 1, 0));
  for (const int bad : {INT_MIN, -1, INT_MAX}) {
    EXPECT_FALSE(DispositionPictureName(6072, bad, 0));
    EXPECT_FALSE(DispositionPictureName(6072, 0, bad));
  }
}

TEST_F(PageLayouts, LookupsOutsideTheTablesFindNothing) {
  EXPECT_NE(FindDispositionTable(6076, 0), nullptr);
  EXPECT_EQ(FindDispositionTable(6076, 1), nullptr);
  for (const int command : {INT_MIN, 0, 1, 6071, 6078, INT_MAX}) {
    EXPECT_EQ(FindDispositionTable(command, 0), nullptr) << command;
    EXPECT_FALSE(DispositionPictureName(command, 0, 0)) << command;
  }
  for (const int index : {INT_MIN, -1, 2, INT_MAX})
    EXPECT_EQ(FindDispositionTable(6072, index), nullptr);
  EXPECT_EQ(FindDisposition(6072, 1, 3), nullptr);
  EXPECT_EQ(FindDisposition(6072, 1, -1), nullptr);
  EXPECT_NE(FindDisposition(6072, 1, 2), nullptr);
}

TEST_F(PageLayouts, AbsentUntilBuiltAndAfterFreed) {
  FreeDispositionTables();
  EXPECT_EQ(FindDispositionTable(6072, 0), nullptr);
  EXPECT_EQ(FindDisposition(6072, 0, 0), nullptr);

  // Building twice does not add a second set of records.
  BuildDispositionTables();
  BuildDispositionTables();
  ASSERT_NE(FindDispositionTable(6072, 1), nullptr);
  EXPECT_EQ(FindDispositionTable(6072, 1)->DispositionTable.size(), 3u);
}

}  // namespace
