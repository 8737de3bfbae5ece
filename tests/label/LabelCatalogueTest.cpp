/*
 * Checks the label catalogue's look-ups for label types 1 to 6: each type's command number and
 * key, the resource names of its shapes, template previews, layouts and gallery pictures, and its
 * counts of templates and layouts. Every look-up also gets numbers just outside its range and the
 * int extremes, and must refuse them with an empty result rather than a wrong value. Shape names
 * such as "CDLBL_1" are parsed back into type and template number, and each malformed spelling
 * must be refused.
 */
#include "label/LabelCatalogue.h"

#include <gtest/gtest.h>

#include <climits>

using namespace LabelCatalogue;

namespace {

// Out-of-range arguments that every look-up must refuse.
const int kBadNumbers[] = {INT_MIN, -1, 0, INT_MAX};

// Commands are the type plus 6071, so type 1 is 6072 and type 6 is 6077; TypeOfCommand must invert
// that exactly.
TEST(LabelTypes, CommandsAreTypePlus6071) {
  for (int type = 1; type <= 6; ++type) {
    EXPECT_EQ(CommandOfType(type), 6071 + type);
    EXPECT_EQ(TypeOfCommand(6071 + type), type);
  }
  // 6071 and 6078 sit just outside 6072..6077, and 1 and 6 are valid types but not commands, so
  // TypeOfCommand must not take a type in place of a command.
  for (const int command : {INT_MIN, -1, 0, 1, 6, 6071, 6078, INT_MAX})
    EXPECT_FALSE(TypeOfCommand(command)) << command;
  // 7 is one past the last type and 6072 is the command of type 1, so the look-ups keyed by type
  // must not take a command either.
  for (const int type : {INT_MIN, -1, 0, 7, 6072, INT_MAX}) {
    EXPECT_FALSE(IsLabelType(type)) << type;
    EXPECT_FALSE(CommandOfType(type)) << type;
    EXPECT_FALSE(TypeKey(type)) << type;
    EXPECT_FALSE(TemplateCount(type)) << type;
    EXPECT_FALSE(LayoutCountOfType(type)) << type;
    EXPECT_FALSE(GalleryOfType(type)) << type;
  }
}

TEST(LabelTypes, RowsOfTheTypeTable) {
  struct Row {
    int type;
    const char* key;
    const char* shapeMask;
    const char* shapeRegion;
    const char* preview;
    int templates;
    int layouts;
    Gallery gallery;
  };
  // The layouts column is the type's total over all its templates: type 1 has 1 + 3 = 4, type 6
  // has 2 + 1 + 1 + 1 = 5, matching the per-template counts checked in the layout tests; types 1
  // to 3 use the disc gallery and 4 to 6 the case gallery.
  const Row rows[] = {
      {1, "CDLBL", "IDR_CDLBLMSK01", "IDR_CDLBLRGN01", "IDR_CDTMPLTIMG01", 2, 4, Gallery::Disc},
      {2, "MINICDLBL", "IDR_MINICDLBLMSK01", "IDR_MINICDLBLRGN01", "IDR_MINICDTMPLTIMG01", 2, 2,
       Gallery::Disc},
      {3, "BCCDLBL", "IDR_BCCDLBLMSK01", "IDR_BCCDLBLRGN01", "IDR_BCCDTMPLTIMG01", 2, 2,
       Gallery::Disc},
      {4, "CDCASELBL", "IDR_CDCASELBLMSK01", "IDR_CDCASELBLRGN01", "IDR_CDCASETMPLTIMG01", 2, 4,
       Gallery::Case},
      {5, "DVDCASELBL", "IDR_DVDCASELBLMSK01", "IDR_DVDCASELBLRGN01", "IDR_DVDCASETMPLTIMG01", 1, 1,
       Gallery::Case},
      {6, "CDSIDELBL", "IDR_CDSIDELBLMSK01", "IDR_CDSIDELBLRGN01", "IDR_CDSIDETMPLTIMG01", 4, 5,
       Gallery::Case},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(TypeKey(row.type), row.key);
    EXPECT_EQ(ShapeMaskName(row.type, 1), row.shapeMask);
    EXPECT_EQ(ShapeRegionName(row.type, 1), row.shapeRegion);
    EXPECT_EQ(TemplatePreviewName(row.type, 1), row.preview);
    // For template 1 the shape name is the key with "_1" appended, with no zero padding, unlike
    // the resource names that end in "01".
    EXPECT_EQ(ShapeName(row.type, 1), wxString(row.key) + "_1");
    EXPECT_EQ(TemplateCount(row.type), row.templates);
    EXPECT_EQ(LayoutCountOfType(row.type), row.layouts);
    EXPECT_EQ(GalleryOfType(row.type), row.gallery);
  }
}

TEST(Templates, NamesInOrder) {
  const std::vector<std::vector<const char*>> names = {
      {"Full Coverage CD/DVD", "Pro CD/DVD"},
      {"Full Coverage Mini CD", "Mini CD 5 Up"},
      {"Business Card CD", "Rectangular Business Card CD"},
      {"CD Jewel Case Insert (Front)", "CD Jewel Case Insert (Back)"},
      {"DVD Case Insert"},
      {"CD/DVD Rectangular Spine", "CD/DVD Rectangular Complement",
       "Mini CD Rectangular Complement", "CD/DVD Slim Spine"},
  };
  for (int type = 1; type <= 6; ++type) {
    // Types start at 1, so type n's names are in row n - 1.
    const auto& expected = names[type - 1];
    const int count = static_cast<int>(expected.size());
    for (int n = 1; n <= count; ++n) EXPECT_EQ(TemplateName(type, n), expected[n - 1]);
    // Just past the end, and far outside.
    EXPECT_FALSE(TemplateName(type, count + 1)) << type;
    // Zero, negatives and INT_MAX must be refused by every look-up that takes a template number,
    // for each valid type.
    for (const int bad : kBadNumbers) {
      EXPECT_FALSE(TemplateName(type, bad));
      EXPECT_FALSE(ShapeName(type, bad));
      EXPECT_FALSE(ShapeMaskName(type, bad));
      EXPECT_FALSE(ShapeRegionName(type, bad));
      EXPECT_FALSE(TemplatePreviewName(type, bad));
      EXPECT_FALSE(LayoutCount(type, bad));
      EXPECT_FALSE(LayoutPicturePrefix(type, bad));
    }
  }
  // A template number valid for another type is still refused: type 6 has four templates but type
  // 1 only two, and type 5 only one.
  EXPECT_FALSE(ShapeMaskName(1, 3));
  EXPECT_FALSE(ShapeName(5, 2));
}

// Resource names end in the number as two decimal digits, so template 2 of type 1 ends in "02";
// the shape name keeps the bare number, as in "CDSIDELBL_4".
TEST(Templates, PictureNamesAppendTheNumberInDecimal) {
  EXPECT_EQ(TemplatePreviewName(1, 2), "IDR_CDTMPLTIMG02");
  EXPECT_EQ(ShapeMaskName(1, 1), "IDR_CDLBLMSK01");
  EXPECT_EQ(ShapeRegionName(1, 1), "IDR_CDLBLRGN01");
  EXPECT_EQ(ShapeMaskName(6, 3), "IDR_CDSIDELBLMSK03");
  EXPECT_EQ(ShapeRegionName(6, 3), "IDR_CDSIDELBLRGN03");
  EXPECT_EQ(ShapeName(6, 4), "CDSIDELBL_4");
}

TEST(Layouts, EveryDisplayNameAndPicture) {
  struct Row {
    int type, templateNumber, layout;
    const char* name;
    const char* picture;
  };
  const Row rows[] = {
      {1, 1, 1, "Full Coverage CD/DVD (Letter paper)", "IDR_CD_TMP1_PAGIMG01"},
      {1, 2, 1, "Pro CD/DVD (Letter paper)", "IDR_CD_TMP2_PAGIMG01"},
      {1, 2, 2, "Pro CD/DVD Vertical (Letter paper)", "IDR_CD_TMP2_PAGIMG02"},
      {1, 2, 3, "Pro CD/DVD (A4 paper)", "IDR_CD_TMP2_PAGIMG03"},
      {2, 1, 1, "Mini CD (Letter paper)", "IDR_MINICD_TMP1_PAGIMG01"},
      {2, 2, 1, "Mini CD 5 Up (Letter paper)", "IDR_MINICD_TMP2_PAGIMG01"},
      {3, 1, 1, "Business Card CD (Letter paper)", "IDR_BCCD_TMP1_PAGIMG01"},
      {3, 2, 1, "Rectangular Business Card CD (Letter paper)", "IDR_BCCD_TMP2_PAGIMG01"},
      {4, 1, 1, "CD Jewel Case (Front) (Letter paper)", "IDR_CDCASE_TMP1_PAGIMG01"},
      {4, 1, 2, "CD Jewel Case (Front) (A4 paper)", "IDR_CDCASE_TMP1_PAGIMG02"},
      {4, 2, 1, "CD Jewel Case (Back) (Letter paper)", "IDR_CDCASE_TMP2_PAGIMG01"},
      {4, 2, 2, "CD Jewel Case (Back) (A4 paper)", "IDR_CDCASE_TMP2_PAGIMG02"},
      {5, 1, 1, "DVD Case Insert (A4 paper)", "IDR_DVDCASE_TMP1_PAGIMG01"},
      {6, 1, 1, "CD/DVD Rectangular Spine (Letter paper)", "IDR_CDSIDE_TMP1_PAGIMG01"},
      {6, 1, 2, "CD/DVD Rectangular Spine 2 (Letter paper)", "IDR_CDSIDE_TMP1_PAGIMG02"},
      {6, 2, 1, "CD/DVD Rectangular Complement (A4 paper)", "IDR_CDSIDE_TMP2_PAGIMG01"},
      {6, 3, 1, "Mini CD Rectangular Complement (Letter paper)", "IDR_CDSIDE_TMP3_PAGIMG01"},
      {6, 4, 1, "CD/DVD Slim Spine (Letter paper)", "IDR_CDSIDE_TMP4_PAGIMG01"},
  };
  // Each row names the type, the template and the layout within that template, all counted from 1.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LayoutDisplayName(row.type, row.templateNumber, row.layout), row.name);
    EXPECT_EQ(LayoutPictureName(row.type, row.templateNumber, row.layout), row.picture);
  }
  // Layout 2 of template 2 of the jewel case is the type's fourth name.
  EXPECT_EQ(FirstLayoutIndex(4, 2), 2);
  // The type's name table is indexed by type - 1 and then by FirstLayoutIndex plus layout - 1:
  // template 1 of type 4 has two layouts, so template 2 starts at 2 and its layout 2 sits at 2 + 2
  // - 1 = 3.
  EXPECT_EQ(wxString(LayoutDisplayNames[3][3]), "CD Jewel Case (Back) (A4 paper)");
}

TEST(Layouts, CountsPerTemplateAndRefusals) {
  EXPECT_EQ(LayoutCount(5, 1), 1);
  EXPECT_FALSE(LayoutCount(5, 2));
  EXPECT_EQ(LayoutCount(6, 1), 2);
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(LayoutCount(6, n), 1);
  // Template 2 of type 1 has three layouts (Letter, vertical Letter, A4), the largest count of any
  // template.
  EXPECT_EQ(LayoutCount(1, 2), 3);

  // Past the template's layouts the next template's names are not reachable.
  EXPECT_FALSE(LayoutDisplayName(6, 1, 3));
  EXPECT_FALSE(LayoutPictureName(6, 1, 3));
  EXPECT_FALSE(LayoutDisplayName(5, 1, 2));
  // Type 6 has four templates, so a fifth is refused even with layout 1.
  EXPECT_FALSE(LayoutDisplayName(6, 5, 1));
  // Bad numbers must be refused in the layout position as well as in the type position.
  for (const int bad : kBadNumbers) {
    EXPECT_FALSE(LayoutDisplayName(1, 2, bad));
    EXPECT_FALSE(LayoutPictureName(1, 2, bad));
    EXPECT_FALSE(LayoutDisplayName(bad, 1, 1));
    EXPECT_FALSE(FirstLayoutIndex(bad, 1));
  }
}

TEST(ShapeNames, ParseEveryTemplateBack) {
  for (int type = 1; type <= 6; ++type) {
    // The dereferences hold because every type from 1 to 6 has a template count.
    for (int n = 1; n <= *TemplateCount(type); ++n) {
      const std::optional<ShapeId> shape = ParseShapeName(*ShapeName(type, n));
      ASSERT_TRUE(shape) << type << " " << n;
      EXPECT_EQ(shape->type, type);
      EXPECT_EQ(shape->templateNumber, n);
    }
  }
}

TEST(ShapeNames, RefuseAnythingElse) {
  const wxString bad[] = {
      "",
      "CDLBL",
      "CDLBL_",
      "CDLBL_0",
      "CDLBL_01",
      "CDLBL_1x",
      "CDLBL_1 ",
      "CDLBL_+1",
      "CDLBL_-1",
      "CDLBL__1",
      "CDLBL_3",  // type 1 has two templates
      "DVDCASELBL_2",
      "CDSIDELBL_5",
      "CDLBL_99999999999999999999",
      " CDLBL_1",
      "cdlbl_1",
      "XCDLBL_1",
      "_1",
      "CDLBL1",
      wxString::FromUTF8("CDLBL_\xD9\xA1"),  // an Arabic-Indic digit one
      wxString("CDLBL_1\0", 8),
  };
  // Refused are spellings with leading zeros, signs, spaces, other letter case, extra prefixes, a
  // missing or doubled underscore, digits too many for an int, a non-ASCII digit, a trailing NUL
  // kept by the explicit length of 8, and template numbers past the type's count.
  for (const wxString& name : bad) EXPECT_FALSE(ParseShapeName(name)) << name;
}

TEST(Galleries, ThemesPrefixesAndCounts) {
  for (const Gallery gallery : {Gallery::Disc, Gallery::Case}) {
    // Both galleries share the theme list: theme 0 is the empty background with an empty prefix
    // and no pictures, theme 1 has one picture, and theme 2 is already past the end.
    EXPECT_EQ(GalleryThemeName(gallery, 0), "[NO BACKGROUND]");
    EXPECT_EQ(GalleryThemeName(gallery, 1), "ARCHITECTURE");
    EXPECT_EQ(GalleryPrefix(gallery, 0), "");
    EXPECT_EQ(GalleryImageCount(gallery, 0), 0);
    EXPECT_EQ(GalleryImageCount(gallery, 1), 1);
    // Theme 0 has no pictures; theme 1 exactly one.
    for (const int picture : {0, 1}) EXPECT_FALSE(GalleryThumbnailName(gallery, 0, picture));
    // Theme 1 has a single picture, so picture 2 is refused.
    EXPECT_FALSE(GalleryPictureName(gallery, 1, 2));
    for (const int theme : {INT_MIN, -1, 2, INT_MAX}) {
      EXPECT_FALSE(GalleryThemeName(gallery, theme));
      EXPECT_FALSE(GalleryPrefix(gallery, theme));
      EXPECT_FALSE(GalleryImageCount(gallery, theme));
      EXPECT_FALSE(GalleryThumbnailName(gallery, theme, 1));
    }
  }
  EXPECT_EQ(GalleryPrefix(Gallery::Disc, 1), "IDR_CD_ARC_IMG0");
  EXPECT_EQ(GalleryPrefix(Gallery::Case, 1), "IDR_DVDCASE_ARC_IMG0");
}

TEST(Galleries, SizeTagGoesAfterTheLeadingIdr) {
  // The size tag SML or LRG goes between the leading "IDR_" and the rest of the theme's prefix,
  // and the picture number completes it: "IDR_CD_ARC_IMG0" with picture 1 gives
  // "IDR_SML_CD_ARC_IMG01".
  EXPECT_EQ(GalleryThumbnailName(Gallery::Disc, 1, 1), "IDR_SML_CD_ARC_IMG01");
  EXPECT_EQ(GalleryPictureName(Gallery::Disc, 1, 1), "IDR_LRG_CD_ARC_IMG01");
  EXPECT_EQ(GalleryThumbnailName(Gallery::Case, 1, 1), "IDR_SML_DVDCASE_ARC_IMG01");
  EXPECT_EQ(GalleryPictureName(Gallery::Case, 1, 1), "IDR_LRG_DVDCASE_ARC_IMG01");
}

TEST(Galleries, GenericGallery) {
  EXPECT_EQ(wxString(GenericGalleryName), "GENERIC");
  // The generic gallery has exactly two pictures, so 0 and 3 are refused.
  EXPECT_EQ(GenericGalleryPictureName(1), "IDR_GENIMG01");
  EXPECT_EQ(GenericGalleryPictureName(2), "IDR_GENIMG02");
  for (const int picture : {INT_MIN, 0, 3, INT_MAX})
    EXPECT_FALSE(GenericGalleryPictureName(picture));
}

}  // namespace
