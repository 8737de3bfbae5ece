#include "printing/PageLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace {

class PageLayouts : public ::testing::Test {
 protected:
  void SetUp() override { BuildDispositionTables(); }
  void TearDown() override { FreeDispositionTables(); }
};

struct ExpectedLayout {
  int typeCommand;
  int templateIndex;
  int number;
  const char* name;
  int paperId, orientation;
  int sheetWidth, sheetHeight, paperWidth, paperHeight;
  int labelWidth, labelHeight;
  std::vector<wxPoint> positions;
};

// The 18 layouts as the label sheets measure them.
const std::vector<ExpectedLayout>& AllLayouts() {
  static const std::vector<ExpectedLayout> layouts = {
      {6072,
       0,
       1,
       "Full Coverage CD/DVD Disposition 1",
       1,
       1,
       2159,
       2794,
       2159,
       2794,
       1210,
       1210,
       {{100, 147}, {855, 1447}}},
      {6072,
       1,
       2,
       "Pro CD/DVD Disposition 2",
       1,
       1,
       2159,
       2794,
       2159,
       2794,
       1210,
       1210,
       {{100, 147}, {855, 1447}}},
      {6072,
       1,
       3,
       "Pro CD/DVD Vertical Disposition 3",
       0,
       1,
       2159,
       2794,
       2159,
       2944,
       1210,
       1210,
       {{475, 160}, {475, 1445}}},
      {6072,
       1,
       4,
       "Pro CD/DVD Disposition 4",
       0,
       1,
       2100,
       2970,
       2100,
       3120,
       1210,
       1210,
       {{112, 137}, {781, 1614}}},
      {6073,
       0,
       1,
       "Mini CD Disposition 1",
       3,
       1,
       2159,
       2794,
       2159,
       2794,
       810,
       810,
       {{230, 100}, {1135, 100}, {230, 990}, {1135, 990}, {230, 1875}, {1135, 1875}}},
      {6073,
       1,
       2,
       "Mini CD 5Up Disposition 2",
       0,
       1,
       2159,
       2794,
       2159,
       2944,
       810,
       810,
       {{145, 140}, {1206, 140}, {676, 985}, {145, 1833}, {1206, 1833}}},
      {6074,
       0,
       1,
       "Business Card CD Disposition 1",
       1,
       2,
       2794,
       2159,
       2794,
       2159,
       810,
       640,
       {{150, 98},
        {150, 764},
        {150, 1428},
        {995, 98},
        {995, 764},
        {995, 1428},
        {1845, 98},
        {1845, 764},
        {1845, 1428}}},
      {6074,
       1,
       2,
       "Rectangular Business Card CD Disposition 2",
       3,
       1,
       2159,
       2794,
       2159,
       2794,
       870,
       620,
       {{208, 134},
        {1101, 134},
        {208, 783},
        {1101, 783},
        {208, 1423},
        {1101, 1423},
        {208, 2064},
        {1101, 2064}}},
      {6075,
       0,
       1,
       "CD Jewel Case (Front) Disposition 1",
       1,
       1,
       2159,
       2794,
       2159,
       2944,
       1240,
       1230,
       {{458, 141}}},
      {6075,
       0,
       2,
       "CD Jewel Case (Front) Disposition 2",
       3,
       1,
       2100,
       2970,
       2100,
       3120,
       1240,
       1230,
       {{435, 230}}},
      {6075,
       1,
       3,
       "CD Jewel Case (Back) Disposition 3",
       0,
       1,
       2159,
       2794,
       2159,
       2944,
       1530,
       1210,
       {{318, 1465}}},
      {6075,
       1,
       4,
       "CD Jewel Case (Back) Disposition 4",
       0,
       1,
       2100,
       2970,
       2100,
       3120,
       1530,
       1210,
       {{285, 1530}}},
      {6076, 0, 1, "DVD Case Disposition 1", 3, 2, 2970, 2100, 2970, 2100, 2780, 1830, {{35, 120}}},
      {6077,
       0,
       1,
       "Full Coverage CD/DVD Spine Disposition 1",
       0,
       1,
       2159,
       2794,
       2159,
       2944,
       330,
       1200,
       {{1395, 135}, {1725, 135}, {110, 1440}, {443, 1440}}},
      {6077,
       0,
       2,
       "Pro CD CD/DVD Spine Disposition 2",
       0,
       1,
       2159,
       2794,
       2159,
       2944,
       330,
       1200,
       {{1395, 135}, {1725, 135}, {110, 1440}, {443, 1440}}},
      {6077,
       1,
       3,
       "Pro CD/DVD Rectangular Complement Disposition 3",
       3,
       1,
       2100,
       2970,
       2100,
       2970,
       630,
       1030,
       {{1362, 225}, {116, 1713}}},
      {6077,
       2,
       4,
       "Mini CD 5Up Rectangular Complement Disposition 4",
       1,
       1,
       2159,
       2794,
       2159,
       2794,
       525,
       720,
       {{113, 1033}, {1528, 1033}}},
      {6077,
       3,
       5,
       "Pro CD/DVD Vertical Slim Spine Disposition 5",
       1,
       1,
       2159,
       2794,
       2159,
       2794,
       70,
       1220,
       {{177, 795}, {245, 795}, {1850, 795}, {1915, 795}}},
  };
  return layouts;
}

TEST_F(PageLayouts, EveryRecordAsTheSheetsMeasureIt) {
  std::map<std::pair<int, int>, int> seen;
  for (const ExpectedLayout& e : AllLayouts()) {
    SCOPED_TRACE(e.name);
    const int k = seen[{e.typeCommand, e.templateIndex}]++;
    const LblDisposition* d = FindDisposition(e.typeCommand, e.templateIndex, k);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->number, e.number);
    EXPECT_EQ(d->name, e.name);
    EXPECT_EQ(d->paperId, e.paperId);
    EXPECT_EQ(d->orientation, e.orientation);
    EXPECT_EQ(d->sheetWidth, e.sheetWidth);
    EXPECT_EQ(d->sheetHeight, e.sheetHeight);
    EXPECT_EQ(d->paperWidth, e.paperWidth);
    EXPECT_EQ(d->paperHeight, e.paperHeight);
    EXPECT_EQ(d->labelCount, static_cast<int>(e.positions.size()));
    EXPECT_EQ(d->labelWidth, e.labelWidth);
    EXPECT_EQ(d->labelHeight, e.labelHeight);
    EXPECT_EQ(d->positions, e.positions);
  }
}

TEST_F(PageLayouts, EighteenRecordsEveryLabelOnItsSheet) {
  const int expectedPerType[] = {4, 2, 2, 4, 1, 5};
  int total = 0;
  int widestRight = 0, deepestBottom = 0;
  wxString deepestName;
  for (int command = 6072; command <= 6077; ++command) {
    int records = 0;
    for (int t = 0; const LblTemplateLayouts* layouts = FindDispositionTable(command, t); ++t) {
      ASSERT_EQ(layouts->LayoutNames.size(), static_cast<size_t>(layouts->LayoutsPerTemplate));
      ASSERT_EQ(layouts->DispositionTable.size(), static_cast<size_t>(layouts->LayoutsPerTemplate));
      for (const LblDisposition& d : layouts->DispositionTable) {
        ++records;
        ASSERT_EQ(d.positions.size(), static_cast<size_t>(d.labelCount));
        for (const wxPoint& p : d.positions) {
          EXPECT_GE(p.x, 0);
          EXPECT_GE(p.y, 0);
          EXPECT_LE(p.x + d.labelWidth, d.sheetWidth) << d.name;
          EXPECT_LE(p.y + d.labelHeight, d.sheetHeight) << d.name;
          widestRight = std::max(widestRight, p.x + d.labelWidth);
          if (p.y + d.labelHeight > deepestBottom) {
            deepestBottom = p.y + d.labelHeight;
            deepestName = d.name;
          }
        }
      }
    }
    EXPECT_EQ(records, expectedPerType[command - 6072]) << command;
    total += records;
  }
  EXPECT_EQ(total, 18);
  EXPECT_EQ(widestRight, 2815);
  EXPECT_EQ(deepestBottom, 2824);
  EXPECT_EQ(deepestName, "Pro CD/DVD Disposition 4");
}

TEST_F(PageLayouts, ProCdTemplateHasThreeLayouts) {
  const LblTemplateLayouts* layouts = FindDispositionTable(6072, 1);
  ASSERT_NE(layouts, nullptr);
  EXPECT_EQ(layouts->LayoutsPerTemplate, 3);
  EXPECT_EQ(layouts->LayoutNames,
            (std::vector<wxString>{"Pro CD/DVD (Letter paper)",
                                   "Pro CD/DVD Vertical (Letter paper)", "Pro CD/DVD (A4 paper)"}));
  ASSERT_EQ(layouts->DispositionTable.size(), 3u);
  const char* names[] = {"Pro CD/DVD Disposition 2", "Pro CD/DVD Vertical Disposition 3",
                         "Pro CD/DVD Disposition 4"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(layouts->DispositionTable[k].number, k + 2);
    EXPECT_EQ(layouts->DispositionTable[k].name, names[k]);
  }
}

TEST_F(PageLayouts, NamesComeFromTheCatalogueInRecordOrder) {
  const LblTemplateLayouts* spine = FindDispositionTable(6077, 0);
  ASSERT_NE(spine, nullptr);
  EXPECT_EQ(spine->LayoutNames,
            (std::vector<wxString>{"CD/DVD Rectangular Spine (Letter paper)",
                                   "CD/DVD Rectangular Spine 2 (Letter paper)"}));
  const LblTemplateLayouts* slim = FindDispositionTable(6077, 3);
  ASSERT_NE(slim, nullptr);
  ASSERT_EQ(slim->DispositionTable.size(), 1u);
  EXPECT_EQ(slim->LayoutNames[0], "CD/DVD Slim Spine (Letter paper)");
  EXPECT_EQ(slim->DispositionTable[0].name, "Pro CD/DVD Vertical Slim Spine Disposition 5");
  EXPECT_EQ(slim->DispositionTable[0].labelWidth, 70);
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
