// The fixed vocabulary of the program: the six label types, the shape
// templates of each type, the page layouts of each template and the background
// gallery themes, with the prefixes of the resource names of their pictures.
//
// Everything here is constant data, ready before any window or the application
// object exists. The tables are indexed from 0 (type - 1, template number - 1);
// the look-ups take the numbers the program uses (type 1..6, command
// kCmdFirstLabelType..kCmdLastLabelType, template and layout numbers from 1, theme index from 0)
// and answer an empty optional for anything outside the tables.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <optional>

namespace LabelCatalogue {

inline constexpr int kTypeCount = 6;
inline constexpr int kMaxTemplatesPerType = 4;
inline constexpr int kMaxLayoutsPerType = 5;
inline constexpr int kLayoutCount = 18;
inline constexpr int kGalleryThemeCount = 2;
inline constexpr int kGenericGalleryImageCount = 2;

template <typename T>
using PerType = std::array<T, kTypeCount>;
template <typename T>
using PerTemplate = PerType<std::array<T, kMaxTemplatesPerType>>;

// One row per label type; unused template and layout slots are null or 0.
inline constexpr PerType<const char*> TypeKeys = {"CDLBL",     "MINICDLBL",  "BCCDLBL",
                                                  "CDCASELBL", "DVDCASELBL", "CDSIDELBL"};
inline constexpr PerType<const char*> TemplatePreviewPrefixes = {
    "IDR_CDTMPLTIMG0",     "IDR_MINICDTMPLTIMG0",  "IDR_BCCDTMPLTIMG0",
    "IDR_CDCASETMPLTIMG0", "IDR_DVDCASETMPLTIMG0", "IDR_CDSIDETMPLTIMG0"};
inline constexpr PerType<const char*> ShapeMaskPrefixes = {
    "IDR_CDLBLMSK0",     "IDR_MINICDLBLMSK0",  "IDR_BCCDLBLMSK0",
    "IDR_CDCASELBLMSK0", "IDR_DVDCASELBLMSK0", "IDR_CDSIDELBLMSK0"};
inline constexpr PerType<const char*> ShapeRegionPrefixes = {
    "IDR_CDLBLRGN0",     "IDR_MINICDLBLRGN0",  "IDR_BCCDLBLRGN0",
    "IDR_CDCASELBLRGN0", "IDR_DVDCASELBLRGN0", "IDR_CDSIDELBLRGN0"};
inline constexpr PerType<int> TemplateCounts = {2, 2, 2, 2, 1, 4};

inline constexpr PerTemplate<const char*> TemplateNames = {{
    {"Full Coverage CD/DVD", "Pro CD/DVD", nullptr, nullptr},
    {"Full Coverage Mini CD", "Mini CD 5 Up", nullptr, nullptr},
    {"Business Card CD", "Rectangular Business Card CD", nullptr, nullptr},
    {"CD Jewel Case Insert (Front)", "CD Jewel Case Insert (Back)", nullptr, nullptr},
    {"DVD Case Insert", nullptr, nullptr, nullptr},
    {"CD/DVD Rectangular Spine", "CD/DVD Rectangular Complement", "Mini CD Rectangular Complement",
     "CD/DVD Slim Spine"},
}};

inline constexpr PerTemplate<std::int32_t> LayoutsPerTemplate = {{
    {1, 3, 0, 0},
    {1, 1, 0, 0},
    {1, 1, 0, 0},
    {2, 2, 0, 0},
    {1, 0, 0, 0},
    {2, 1, 1, 1},
}};

// Per type, the display names of all its layouts, template by template.
inline constexpr PerType<std::array<const char*, kMaxLayoutsPerType>> LayoutDisplayNames = {{
    {"Full Coverage CD/DVD (Letter paper)", "Pro CD/DVD (Letter paper)",
     "Pro CD/DVD Vertical (Letter paper)", "Pro CD/DVD (A4 paper)", nullptr},
    {"Mini CD (Letter paper)", "Mini CD 5 Up (Letter paper)", nullptr, nullptr, nullptr},
    {"Business Card CD (Letter paper)", "Rectangular Business Card CD (Letter paper)", nullptr,
     nullptr, nullptr},
    {"CD Jewel Case (Front) (Letter paper)", "CD Jewel Case (Front) (A4 paper)",
     "CD Jewel Case (Back) (Letter paper)", "CD Jewel Case (Back) (A4 paper)", nullptr},
    {"DVD Case Insert (A4 paper)", nullptr, nullptr, nullptr, nullptr},
    {"CD/DVD Rectangular Spine (Letter paper)", "CD/DVD Rectangular Spine 2 (Letter paper)",
     "CD/DVD Rectangular Complement (A4 paper)", "Mini CD Rectangular Complement (Letter paper)",
     "CD/DVD Slim Spine (Letter paper)"},
}};

inline constexpr PerTemplate<const char*> LayoutPicturePrefixes = {{
    {"IDR_CD_TMP1_PAGIMG0", "IDR_CD_TMP2_PAGIMG0", nullptr, nullptr},
    {"IDR_MINICD_TMP1_PAGIMG0", "IDR_MINICD_TMP2_PAGIMG0", nullptr, nullptr},
    {"IDR_BCCD_TMP1_PAGIMG0", "IDR_BCCD_TMP2_PAGIMG0", nullptr, nullptr},
    {"IDR_CDCASE_TMP1_PAGIMG0", "IDR_CDCASE_TMP2_PAGIMG0", nullptr, nullptr},
    {"IDR_DVDCASE_TMP1_PAGIMG0", nullptr, nullptr, nullptr},
    {"IDR_CDSIDE_TMP1_PAGIMG0", "IDR_CDSIDE_TMP2_PAGIMG0", "IDR_CDSIDE_TMP3_PAGIMG0",
     "IDR_CDSIDE_TMP4_PAGIMG0"},
}};

template <typename T>
using PerTheme = std::array<T, kGalleryThemeCount>;

inline constexpr PerTheme<const char*> CdGalleryThemes = {"[NO BACKGROUND]", "ARCHITECTURE"};
inline constexpr PerTheme<const char*> CdGalleryPrefixes = {"", "IDR_CD_ARC_IMG0"};
inline constexpr PerTheme<std::int32_t> CdGalleryImageCounts = {0, 1};
inline constexpr PerTheme<const char*> DvdCaseGalleryThemes = {"[NO BACKGROUND]", "ARCHITECTURE"};
inline constexpr PerTheme<const char*> DvdCaseGalleryPrefixes = {"", "IDR_DVDCASE_ARC_IMG0"};
inline constexpr PerTheme<std::int32_t> DvdCaseGalleryImageCounts = {0, 1};
inline constexpr const char* GenericGalleryName = "GENERIC";
inline constexpr const char* GenericGalleryPrefix = "IDR_GENIMG0";

// Label types and their commands.
bool IsLabelType(int type);
std::optional<int> TypeOfCommand(int command);
std::optional<int> CommandOfType(int type);
std::optional<wxString> TypeKey(int type);

// Shape templates, numbered from 1 within their type.
std::optional<int> TemplateCount(int type);
std::optional<wxString> TemplateName(int type, int templateNumber);
std::optional<wxString> TemplatePreviewName(int type, int templateNumber);
std::optional<wxString> ShapeMaskName(int type, int templateNumber);
std::optional<wxString> ShapeRegionName(int type, int templateNumber);
// The shape's name: type key, "_" and template number ("CDLBL_1").
std::optional<wxString> ShapeName(int type, int templateNumber);

struct ShapeId {
  int type = 0;
  int templateNumber = 0;
};
// Reads a shape name back: exactly a type key, "_" and the decimal number of
// a template of that type, without sign, leading zeros or anything after it.
std::optional<ShapeId> ParseShapeName(const wxString& name);

// Page layouts, numbered from 1 within their template.
std::optional<int> LayoutCount(int type, int templateNumber);
std::optional<int> LayoutCountOfType(int type);
// Where the template's layouts start in the type's LayoutDisplayNames.
std::optional<int> FirstLayoutIndex(int type, int templateNumber);
std::optional<wxString> LayoutDisplayName(int type, int templateNumber, int layoutNumber);
std::optional<wxString> LayoutPicturePrefix(int type, int templateNumber);
std::optional<wxString> LayoutPictureName(int type, int templateNumber, int layoutNumber);

// Background galleries: the disc gallery serves types 1 to 3, the case
// gallery types 4 to 6. Themes are indexed from 0, pictures from 1.
enum class Gallery { Disc, Case };
std::optional<Gallery> GalleryOfType(int type);
std::optional<wxString> GalleryThemeName(Gallery gallery, int theme);
std::optional<wxString> GalleryPrefix(Gallery gallery, int theme);
std::optional<int> GalleryImageCount(Gallery gallery, int theme);
// "IDR_SML_CD_ARC_IMG01" and "IDR_LRG_CD_ARC_IMG01" for theme 1, picture 1.
std::optional<wxString> GalleryThumbnailName(Gallery gallery, int theme, int picture);
std::optional<wxString> GalleryPictureName(Gallery gallery, int theme, int picture);
std::optional<wxString> GenericGalleryPictureName(int picture);

}  // namespace LabelCatalogue
