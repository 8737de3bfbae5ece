/*
 * Answers look-ups into the constant catalogue tables, checking each number first and giving an
 * empty optional for anything outside them. A compile-time check proves the tables agree with each
 * other, so once a type and template pass IsTemplate or IsLayout the accessors index the tables
 * directly. Most resource names are a prefix with a decimal number appended. Gallery names also
 * splice a size tag into the theme prefix. ShapeName and ParseShapeName convert between a type and
 * template pair and its name, in both directions.
 */
#include "label/LabelCatalogue.h"

#include "widgets/CommandIds.h"

namespace LabelCatalogue {

namespace {

// The tables must agree with each other: every used slot filled, every unused
// slot empty, and the layout counts matching the display names.
constexpr bool TablesAgree() {
  // Counts the layouts of all types, so the total can be compared with kLayoutCount at the end.
  int layouts = 0;
  for (int t = 0; t < kTypeCount; ++t) {
    const int templates = TemplateCounts[t];
    // Checked before the inner loop, because TemplateCounts[t] decides which slots count as used.
    if (templates < 1 || templates > kMaxTemplatesPerType) return false;
    int typeLayouts = 0;
    for (int n = 0; n < kMaxTemplatesPerType; ++n) {
      const bool used = n < templates;
      // Slot n is used exactly when n < templates: a used slot needs a name and a picture prefix,
      // and an unused slot must hold null in both.
      if ((TemplateNames[t][n] != nullptr) != used) return false;
      if ((LayoutPicturePrefixes[t][n] != nullptr) != used) return false;
      // A used template needs at least one layout and an unused slot exactly zero; for type 6 the
      // counts {2, 1, 1, 1} add up to 5.
      if ((LayoutsPerTemplate[t][n] > 0) != used || LayoutsPerTemplate[t][n] < 0) return false;
      typeLayouts += LayoutsPerTemplate[t][n];
    }
    if (typeLayouts > kMaxLayoutsPerType) return false;
    // The display names must fill exactly the first typeLayouts slots: type 1 has 1 + 3 = 4
    // layouts, so slots 0 to 3 hold names and slot 4 holds null.
    for (int j = 0; j < kMaxLayoutsPerType; ++j)
      if ((LayoutDisplayNames[t][j] != nullptr) != (j < typeLayouts)) return false;
    layouts += typeLayouts;
  }
  // With the present tables 4 + 2 + 2 + 4 + 1 + 5 = 18 layouts, which equals kLayoutCount.
  return layouts == kLayoutCount;
}
// Runs at compile time: a table edit that breaks these rules stops the build, so the accessors
// below never meet a null name or an index past a row.
static_assert(TablesAgree(), "the catalogue tables disagree");

bool IsTemplate(int type, int templateNumber) {
  // IsLabelType is checked first, so type - 1 is a valid index before TemplateCounts is read.
  return IsLabelType(type) && templateNumber >= 1 && templateNumber <= TemplateCounts[type - 1];
}

bool IsLayout(int type, int templateNumber, int layoutNumber) {
  // Short-circuits, so LayoutsPerTemplate is read only for a template that exists.
  return IsTemplate(type, templateNumber) && layoutNumber >= 1 &&
         layoutNumber <= LayoutsPerTemplate[type - 1][templateNumber - 1];
}

bool IsTheme(int theme) { return theme >= 0 && theme < kGalleryThemeCount; }

// Picture names are a prefix followed by a number in decimal.
wxString Numbered(const char* prefix, int number) { return wxString(prefix) << number; }

const char* ThemePrefix(Gallery gallery, int theme) {
  // Does not check the theme; each caller checks it first, through GalleryImageCount or IsTheme.
  return gallery == Gallery::Disc ? CdGalleryPrefixes[theme] : DvdCaseGalleryPrefixes[theme];
}

// A gallery picture's name puts its size tag ("_SML_", "_LRG_") in place of
// the first underscore of the theme's prefix: "IDR_CD_ARC_IMG0" becomes
// "IDR_SML_CD_ARC_IMG0".
std::optional<wxString> SizedGalleryName(Gallery gallery, int theme, int picture,
                                         const char* sizeTag) {
  // GalleryImageCount checks the theme. Theme 0 counts 0 pictures, so every picture number is
  // refused there and its empty prefix is never split.
  const std::optional<int> count = GalleryImageCount(gallery, theme);
  if (!count || picture < 1 || picture > *count) return std::nullopt;
  const wxString prefix = ThemePrefix(gallery, theme);
  const int underscore = prefix.Find('_');
  if (underscore == wxNOT_FOUND) return std::nullopt;
  wxString name = prefix.Left(underscore);
  // "IDR_DVDCASE_ARC_IMG0", picture 1 and "_LRG_" give "IDR" + "_LRG_" + "DVDCASE_ARC_IMG0" + "1"
  // = "IDR_LRG_DVDCASE_ARC_IMG01".
  name << sizeTag << prefix.Mid(underscore + 1) << picture;
  return name;
}

}  // namespace

bool IsLabelType(int type) { return type >= 1 && type <= kTypeCount; }

std::optional<int> TypeOfCommand(int command) {
  // Commands base + 1 to base + 6 map to types 1 to 6; the base itself is no type command.
  if (command <= kCmdLabelTypeBase || command > kCmdLabelTypeBase + kTypeCount) return std::nullopt;
  return command - kCmdLabelTypeBase;
}

std::optional<int> CommandOfType(int type) {
  if (!IsLabelType(type)) return std::nullopt;
  return kCmdLabelTypeBase + type;
}

std::optional<wxString> TypeKey(int type) {
  if (!IsLabelType(type)) return std::nullopt;
  return wxString(TypeKeys[type - 1]);
}

std::optional<int> TemplateCount(int type) {
  if (!IsLabelType(type)) return std::nullopt;
  return TemplateCounts[type - 1];
}

std::optional<wxString> TemplateName(int type, int templateNumber) {
  if (!IsTemplate(type, templateNumber)) return std::nullopt;
  return wxString(TemplateNames[type - 1][templateNumber - 1]);
}

std::optional<wxString> TemplatePreviewName(int type, int templateNumber) {
  if (!IsTemplate(type, templateNumber)) return std::nullopt;
  // The template number is appended to the prefix: type 1, template 2 gives "IDR_CDTMPLTIMG02".
  return Numbered(TemplatePreviewPrefixes[type - 1], templateNumber);
}

std::optional<wxString> ShapeMaskName(int type, int templateNumber) {
  if (!IsTemplate(type, templateNumber)) return std::nullopt;
  return Numbered(ShapeMaskPrefixes[type - 1], templateNumber);
}

std::optional<wxString> ShapeRegionName(int type, int templateNumber) {
  if (!IsTemplate(type, templateNumber)) return std::nullopt;
  return Numbered(ShapeRegionPrefixes[type - 1], templateNumber);
}

std::optional<wxString> ShapeName(int type, int templateNumber) {
  if (!IsTemplate(type, templateNumber)) return std::nullopt;
  // Type 6, template 4 gives "CDSIDELBL_4".
  wxString name(TypeKeys[type - 1]);
  name << '_' << templateNumber;
  return name;
}

std::optional<ShapeId> ParseShapeName(const wxString& name) {
  // No type key holds an underscore, so the key is everything before the first one.
  const int underscore = name.Find('_');
  if (underscore == wxNOT_FOUND) return std::nullopt;
  const wxString key = name.Left(underscore);
  const wxString digits = name.Mid(underscore + 1);

  int type = 0;
  // The loop stops at the first matching key; type stays 0 when no key matches.
  for (int t = 1; t <= kTypeCount && type == 0; ++t)
    if (key == TypeKeys[t - 1]) type = t;
  if (type == 0) return std::nullopt;

  // Template numbers have one digit; the length check keeps the sum small.
  if (digits.empty() || digits.length() > 2 || digits[0] == '0') return std::nullopt;
  int number = 0;
  for (const wxUniChar c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // At most two digits reach here, so the number stays at or below 99 and cannot overflow.
    number = number * 10 + static_cast<int>(c.GetValue() - '0');
  }
  // The template must exist for that key: "BCCDLBL_3" parses to 3, but type 3 has only 2
  // templates, so it is refused.
  if (!IsTemplate(type, number)) return std::nullopt;
  return ShapeId{type, number};
}

std::optional<int> LayoutCount(int type, int templateNumber) {
  if (!IsTemplate(type, templateNumber)) return std::nullopt;
  return LayoutsPerTemplate[type - 1][templateNumber - 1];
}

std::optional<int> LayoutCountOfType(int type) {
  if (!IsLabelType(type)) return std::nullopt;
  int count = 0;
  // Unused slots hold 0, so summing the whole row gives the type's total.
  for (const std::int32_t layouts : LayoutsPerTemplate[type - 1]) count += layouts;
  return count;
}

std::optional<int> FirstLayoutIndex(int type, int templateNumber) {
  if (!IsTemplate(type, templateNumber)) return std::nullopt;
  int index = 0;
  // Sums the layouts of the earlier templates; for type 6, template 3 the index is 2 + 1 = 3.
  for (int n = 1; n < templateNumber; ++n) index += LayoutsPerTemplate[type - 1][n - 1];
  return index;
}

std::optional<wxString> LayoutDisplayName(int type, int templateNumber, int layoutNumber) {
  if (!IsLayout(type, templateNumber, layoutNumber)) return std::nullopt;
  // The dereference holds because IsLayout implies IsTemplate. Type 1, template 2, layout 3 gives
  // index 1 + 2 = 3, "Pro CD/DVD (A4 paper)".
  const int index = *FirstLayoutIndex(type, templateNumber) + layoutNumber - 1;
  return wxString(LayoutDisplayNames[type - 1][index]);
}

std::optional<wxString> LayoutPicturePrefix(int type, int templateNumber) {
  if (!IsTemplate(type, templateNumber)) return std::nullopt;
  return wxString(LayoutPicturePrefixes[type - 1][templateNumber - 1]);
}

std::optional<wxString> LayoutPictureName(int type, int templateNumber, int layoutNumber) {
  if (!IsLayout(type, templateNumber, layoutNumber)) return std::nullopt;
  // Type 4, template 2, layout 1 gives "IDR_CDCASE_TMP2_PAGIMG01".
  return Numbered(LayoutPicturePrefixes[type - 1][templateNumber - 1], layoutNumber);
}

std::optional<Gallery> GalleryOfType(int type) {
  if (!IsLabelType(type)) return std::nullopt;
  return type <= 3 ? Gallery::Disc : Gallery::Case;
}

std::optional<wxString> GalleryThemeName(Gallery gallery, int theme) {
  if (!IsTheme(theme)) return std::nullopt;
  // Both galleries share the same theme range.
  return wxString(gallery == Gallery::Disc ? CdGalleryThemes[theme] : DvdCaseGalleryThemes[theme]);
}

std::optional<wxString> GalleryPrefix(Gallery gallery, int theme) {
  if (!IsTheme(theme)) return std::nullopt;
  return wxString(ThemePrefix(gallery, theme));
}

std::optional<int> GalleryImageCount(Gallery gallery, int theme) {
  if (!IsTheme(theme)) return std::nullopt;
  return gallery == Gallery::Disc ? CdGalleryImageCounts[theme] : DvdCaseGalleryImageCounts[theme];
}

std::optional<wxString> GalleryThumbnailName(Gallery gallery, int theme, int picture) {
  return SizedGalleryName(gallery, theme, picture, "_SML_");
}

std::optional<wxString> GalleryPictureName(Gallery gallery, int theme, int picture) {
  return SizedGalleryName(gallery, theme, picture, "_LRG_");
}

std::optional<wxString> GenericGalleryPictureName(int picture) {
  if (picture < 1 || picture > kGenericGalleryImageCount) return std::nullopt;
  return Numbered(GenericGalleryPrefix, picture);
}

}  // namespace LabelCatalogue
