// The six embedded resource sets as the program sees them after start-up:
// every catalogued picture fetched by its name, with its size, mask and
// alpha; the memory-file names; unknown names; the label shape pictures'
// geometry; and the application icon.
#include "platform/AppIcon.h"
#include "tests/resources/RegisterSets.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/stream.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace {

// One catalogue entry: the XRC name of a picture and what loading it by that name must give back.
struct Expected {
  std::string name;
  int width;
  int height;
  bool mask;   // loads with a mask (the file has a transparent colour)
  bool alpha;  // loads with an alpha channel
};

// The alpha flag defaults to false; in the table below only IDR_SPLASHIMG passes true.
void Add(std::vector<Expected>& out, const std::string& name, int w, int h, bool mask,
         bool alpha = false) {
  out.push_back({name, w, h, mask, alpha});
}

// The resource table of the program, name by name.
std::vector<Expected> ExpectedPictures() {
  // Entries are appended set by set in start-up order. The test suite names each case after the
  // entry's name, so every name must be unique and made only of letters, digits and underscores.
  std::vector<Expected> t;
  // Set "resources".
  Add(t, "IDR_LOGOIMG", 207, 58, false);
  Add(t, "IDR_SPLASHIMG", 350, 250, false, true);
  // Three modes with two pictures each give six entries: IDR_LABELSUP at 800 x 120 with a mask,
  // IDR_LABELSDOWN at 800 x 435 without, and likewise for EDIT and PRINT.
  for (const char* mode : {"LABELS", "EDIT", "PRINT"}) {
    Add(t, std::string("IDR_") + mode + "UP", 800, 120, true);
    Add(t, std::string("IDR_") + mode + "DOWN", 800, 435, false);
  }
  Add(t, "IDR_TOPTB", 281, 48, false);
  Add(t, "IDR_STATUSBAR", 250, 100, false);
  Add(t, "IDR_LBLEDITWINDOW", 510, 372, false);
  Add(t, "IDR_BOTTOMTB", 510, 34, false);
  Add(t, "IDR_PRNTVWWINDOW", 574, 406, false);
  Add(t, "IDR_CALPANEL", 217, 108, false);
  Add(t, "IDR_PAGPANEL", 250, 100, false);
  Add(t, "IDR_TMPLTDLG", 644, 535, false);
  // A button key together with the suffixes that each make one picture named IDR_<key><suffix>.
  // All of a key's pictures share its size and all load with a mask.
  struct Key {
    const char* key;
    std::vector<const char*> suffixes;
    int w, h;
  };
  // A key with updown gives two pictures, one with three gives three, and a latched key gives only
  // the plain BTN picture.
  const std::vector<const char*> updown = {"BTNUP", "BTNDOWN"};
  const std::vector<const char*> three = {"BTN", "BTNUP", "BTNDOWN"};
  const std::vector<const char*> latched = {"BTN"};
  const Key keys[] = {
      {"LBL", updown, 147, 42},         {"EDT", updown, 116, 42},
      {"PRNT", updown, 136, 42},        {"BG", three, 124, 21},
      {"IMG", three, 77, 21},           {"TXT", three, 68, 21},
      {"CURSOR", updown, 21, 21},       {"DELETE", updown, 21, 21},
      {"CUT", updown, 21, 21},          {"COPY", updown, 21, 21},
      {"PASTE", updown, 21, 21},        {"FWD", updown, 21, 21},
      {"BWD", updown, 21, 21},          {"TOP", updown, 21, 21},
      {"BOTTOM", updown, 21, 21},       {"VFLIP", updown, 21, 21},
      {"HFLIP", updown, 21, 21},        {"LTURN", updown, 21, 21},
      {"RTURN", updown, 21, 21},        {"ZOOM", updown, 21, 21},
      {"GALLERY", latched, 70, 36},     {"FILE", updown, 70, 36},
      {"LISTVW", three, 25, 36},        {"MOSAICVW", three, 25, 36},
      {"FMT", updown, 69, 23},          {"LALGN", three, 23, 23},
      {"CALGN", three, 23, 23},         {"RALGN", three, 23, 23},
      {"HTXT", three, 23, 23},          {"VTXT1", three, 23, 23},
      {"VTXT2", three, 23, 23},         {"ALPHA", updown, 23, 23},
      {"PRINT", updown, 64, 21},        {"PRINTTEST", updown, 101, 21},
      {"PREVIEW", updown, 84, 21},      {"CAL", latched, 98, 37},
      {"UCAL", updown, 25, 25},         {"LCAL", updown, 25, 25},
      {"RCAL", updown, 25, 25},         {"DCAL", updown, 25, 25},
      {"CCAL", updown, 25, 25},         {"CHECKED", latched, 20, 20},
      {"UNCHECKED", latched, 20, 20},   {"OK", updown, 80, 20},
      {"CANCEL", updown, 80, 20},       {"CDLBL", updown, 116, 114},
      {"DVDCASELBL", updown, 116, 114}, {"MINICDLBL", updown, 116, 114},
      {"BCCDLBL", updown, 116, 114},    {"CDSIDELBL", updown, 116, 114},
      {"CDCASELBL", updown, 116, 114},
  };
  // For example {"BG", three, 124, 21} yields IDR_BGBTN, IDR_BGBTNUP and IDR_BGBTNDOWN, each 124 x
  // 21 with a mask. The 51 keys give 109 pictures in all.
  for (const Key& k : keys)
    for (const char* suffix : k.suffixes)
      Add(t, std::string("IDR_") + k.key + suffix, k.w, k.h, true);

  // Set "labeltemplates": previews, then masks and regions.
  struct Type {
    // key builds the mask and region names, as in IDR_CDLBLMSK01, while shortKey builds the
    // preview names, as in IDR_CDTMPLTIMG01.
    const char* key;
    const char* shortKey;
    // Only the CD case and CD side masks load with a mask of their own.
    bool maskHasTransparency;
    // One size per template of the type, so the vector's length is that type's template count.
    std::vector<std::pair<int, int>> sizes;
  };
  const Type types[] = {
      {"CDLBL", "CD", false, {{710, 710}, {710, 710}}},
      {"MINICDLBL", "MINICD", false, {{465, 465}, {474, 474}}},
      {"BCCDLBL", "BCCD", false, {{463, 364}, {506, 356}}},
      {"CDCASELBL", "CDCASE", true, {{727, 723}, {899, 710}}},
      {"DVDCASELBL", "DVDCASE", false, {{756, 500}}},
      {"CDSIDELBL", "CDSIDE", true, {{112, 400}, {368, 604}, {307, 425}, {49, 717}}},
  };
  // Each template has a 300 x 300 preview with a mask. The literal "0" before n gives two-digit
  // numbers, which holds because no type has more than four templates.
  for (const Type& type : types)
    for (size_t n = 1; n <= type.sizes.size(); ++n)
      Add(t, std::string("IDR_") + type.shortKey + "TMPLTIMG0" + std::to_string(n), 300, 300, true);
  for (const Type& type : types)
    for (size_t n = 1; n <= type.sizes.size(); ++n) {
      // A template's mask and region picture have the same size, taken from sizes[n - 1]. Region
      // pictures never load with a mask.
      const auto [w, h] = type.sizes[n - 1];
      Add(t, std::string("IDR_") + type.key + "MSK0" + std::to_string(n), w, h,
          type.maskHasTransparency);
      Add(t, std::string("IDR_") + type.key + "RGN0" + std::to_string(n), w, h, false);
    }

  // The galleries.
  Add(t, "IDR_GENIMG01", 48, 48, false);
  Add(t, "IDR_GENIMG02", 48, 48, false);
  Add(t, "IDR_SML_CD_ARC_IMG01", 48, 48, false);
  Add(t, "IDR_SML_DVDCASE_ARC_IMG01", 48, 32, false);
  Add(t, "IDR_LRG_CD_ARC_IMG01", 709, 709, false);
  Add(t, "IDR_LRG_DVDCASE_ARC_IMG01", 1594, 1063, false);

  // Set "pagelayout": layouts per template of each type.
  const std::pair<const char*, std::vector<int>> layouts[] = {
      {"CD", {1, 3}},     {"MINICD", {1, 1}}, {"BCCD", {1, 1}},
      {"CDCASE", {2, 2}}, {"DVDCASE", {1}},   {"CDSIDE", {2, 1, 1, 1}},
  };
  // counts[n - 1] is the number of page-layout pictures for template n. CDSIDE {2, 1, 1, 1}, for
  // example, gives IDR_CDSIDE_TMP1_PAGIMG01 and 02, then one picture each for TMP2 to TMP4, five
  // in all, all 150 x 150 with a mask.
  for (const auto& [key, counts] : layouts)
    for (size_t n = 1; n <= counts.size(); ++n)
      for (int j = 1; j <= counts[n - 1]; ++j)
        Add(t,
            std::string("IDR_") + key + "_TMP" + std::to_string(n) + "_PAGIMG0" + std::to_string(j),
            150, 150, true);
  return t;
}

// A value of -1 means not yet measured. The environment fills in both counts before any test runs.
int g_handlersBefore = -1;
int g_handlersAfter = -1;

// Registration happens once per process, as at start-up.
class Registered : public testing::Environment {
 public:
  // Counts the memory handlers on each side of registration, so the Registration tests can check
  // that exactly one was added.
  void SetUp() override {
    g_handlersBefore = zdtest::MemoryHandlerCount();
    zdtest::RegisterLikeStartUp();
    g_handlersAfter = zdtest::MemoryHandlerCount();
  }
};
// Registered while the namespace-scope variables are initialised, so it exists before the tests
// start; gtest takes ownership of the environment and runs its SetUp once.
testing::Environment* const g_registered = testing::AddGlobalTestEnvironment(new Registered);

// An unknown name gives an invalid bitmap rather than throwing, as UnknownName checks.
wxBitmap Load(const std::string& name) { return wxXmlResource::Get()->LoadBitmap(name); }

wxImage LoadImage(const std::string& name) { return Load(name).ConvertToImage(); }

// Only exact 255, 255, 255 counts; a light grey is neither white nor black.
bool IsWhite(const wxImage& img, int x, int y) {
  return img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255 && img.GetBlue(x, y) == 255;
}

bool IsBlack(const wxImage& img, int x, int y) {
  return img.GetRed(x, y) == 0 && img.GetGreen(x, y) == 0 && img.GetBlue(x, y) == 0;
}

// ---- every catalogued picture ---------------------------------------------

class EveryPicture : public testing::TestWithParam<Expected> {};

TEST_P(EveryPicture, LoadsWithItsSizeMaskAndAlpha) {
  const Expected& e = GetParam();
  // Clears the captured log first, so the Errors() check at the end sees only what this load
  // reported.
  zdtest::Log().Clear();
  const wxBitmap bmp = Load(e.name);
  ASSERT_TRUE(bmp.IsOk());
  EXPECT_EQ(bmp.GetWidth(), e.width);
  EXPECT_EQ(bmp.GetHeight(), e.height);
  // A mask is present exactly when the file carries a transparent colour.
  EXPECT_EQ(bmp.GetMask() != nullptr, e.mask);
  EXPECT_EQ(bmp.HasAlpha(), e.alpha);
  EXPECT_TRUE(zdtest::Log().Errors().empty());
}

// Each case is named after its picture, for example
// Catalogue/EveryPicture.LoadsWithItsSizeMaskAndAlpha/IDR_LOGOIMG.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryPicture, testing::ValuesIn(ExpectedPictures()),
                         [](const testing::TestParamInfo<Expected>& p) { return p.param.name; });

TEST(Catalogue, HoldsTheProgramsHundredAndEightyEightPictures) {
  // The count is 125 pictures from set "resources", 39 template pictures (13 previews plus 13
  // masks and 13 regions), 6 gallery pictures and 18 page layouts.
  EXPECT_EQ(ExpectedPictures().size(), 188u);
}

// ---- registration ---------------------------------------------------------

TEST(Registration, InstallsExactlyOneMemoryHandler) {
  // Holds only when the process had no memory handler before start-up registration. The case where
  // one already exists is covered by ExistingMemoryHandler in its own run.
  EXPECT_EQ(g_handlersBefore, 0);
  EXPECT_EQ(g_handlersAfter, 1);
}

TEST(Registration, LeavesNoProbeFileBehind) {
  wxFileSystem fs;
  // Registration must not leave a dummy_file in the XRC memory folder. OpenFile gives nullptr for
  // a missing file, and deleting nullptr does nothing.
  wxFSFile* probe = fs.OpenFile("memory:XRC_resource/dummy_file");
  EXPECT_EQ(probe, nullptr);
  delete probe;
}

// The memory files are named after the set and the picture's path, with
// every folder separator an underscore; the file keeps its own format.
struct MemoryFile {
  const char* location;
  std::vector<unsigned char> magic;
};

class MemoryFiles : public testing::TestWithParam<MemoryFile> {};

TEST_P(MemoryFiles, OpenUnderTheirNamesInTheirFormat) {
  wxFileSystem fs;
  // The location is memory:XRC_resource/<set>$<path>, with every folder separator in the path
  // turned into an underscore and spaces kept, as in "GIF Buttons".
  wxFSFile* file = fs.OpenFile(GetParam().location);
  ASSERT_NE(file, nullptr) << GetParam().location;
  std::vector<unsigned char> head(GetParam().magic.size());
  // Reads only as many leading bytes as the signature has and compares them with it.
  file->GetStream()->Read(head.data(), head.size());
  EXPECT_EQ(head, GetParam().magic);
  delete file;
}

// "GIF8" begins both the GIF87a and the GIF89a header. The JPEG bytes are the start-of-image
// marker, and the XML bytes are the start of the XML declaration.
const std::vector<unsigned char> kGif = {'G', 'I', 'F', '8'};
const std::vector<unsigned char> kJpeg = {0xFF, 0xD8, 0xFF};
const std::vector<unsigned char> kPng = {0x89, 'P', 'N', 'G'};
const std::vector<unsigned char> kXml = {'<', '?', 'x', 'm', 'l'};

// Covers all six sets: resources, labeltemplates, galleries, cdgalleriesdata, dvdcasegalleriesdata
// and pagelayout, with pictures of each format and the sets' .xrc files.
INSTANTIATE_TEST_SUITE_P(
    Names, MemoryFiles,
    testing::Values(
        MemoryFile{"memory:XRC_resource/resources$imagenes_Logo_logo.gif", kGif},
        MemoryFile{"memory:XRC_resource/resources$imagenes_GIF Buttons_cursor_up.gif", kGif},
        MemoryFile{"memory:XRC_resource/resources$imagenes_Backgrounds_pantalla.png", kPng},
        MemoryFile{"memory:XRC_resource/resources$imagenes_Backgrounds_labels_down.jpg", kJpeg},
        MemoryFile{"memory:XRC_resource/resources$Resources.xrc", kXml},
        MemoryFile{"memory:XRC_resource/labeltemplates$imagenes_Labels_CDDVD_mascara1.gif", kGif},
        MemoryFile{"memory:XRC_resource/labeltemplates$LabelTemplates.xrc", kXml},
        MemoryFile{"memory:XRC_resource/galleries$imagenes_Galleries_img01_up.gif", kGif},
        MemoryFile{"memory:XRC_resource/cdgalleriesdata$imagenes_Galleries_FondosCD_"
                   "Architecture_Large_LCDArchitecture1.jpg",
                   kJpeg},
        MemoryFile{"memory:XRC_resource/dvdcasegalleriesdata$imagenes_Galleries_FondosDVD_"
                   "Architecture_Large_LDVDCaseArchitecture1.jpg",
                   kJpeg},
        MemoryFile{"memory:XRC_resource/pagelayout$imagenes_PageLayout_CDCase_Pagelayout3.gif",
                   kGif},
        MemoryFile{"memory:XRC_resource/pagelayout$PageLayout.xrc", kXml}));

// ---- names no catalogue holds --------------------------------------------

TEST(UnknownName, GivesAnInvalidBitmapAndOneLogEntry) {
  // Most names sit one step past what the catalogue holds. The CD label has two templates, so
  // MSK03 and TMPLTIMG03 do not exist; CD side template 1 has two layouts; there are two generic
  // images and one small CD archive image.
  for (const char* name : {"IDR_CDLBLMSK03", "IDR_CDTMPLTIMG03", "IDR_CDSIDE_TMP1_PAGIMG03",
                           "IDR_GENIMG03", "IDR_SML_CD_ARC_IMG02", "IDR_ZDICON48"}) {
    SCOPED_TRACE(name);
    zdtest::Log().Clear();
    EXPECT_FALSE(Load(name).IsOk());
    // Each failed load must log exactly one entry, and that entry must mention the requested name.
    ASSERT_EQ(zdtest::Log().Entries().size(), 1u);
    EXPECT_NE(zdtest::Log().Entries()[0].message.Find(name), wxNOT_FOUND);
  }
  // The loader carries on.
  zdtest::Log().Clear();
  // A known name loads cleanly right after the failures, so a failed load leaves nothing behind
  // that affects the next one.
  EXPECT_TRUE(Load("IDR_CDLBLMSK02").IsOk());
  EXPECT_TRUE(zdtest::Log().Entries().empty());
}

// ---- the label shape pictures -------------------------------------------

struct Template {
  const char* mask;
  const char* region;
};

// One mask and region pair per template, 13 in all, matching the template sizes in
// ExpectedPictures.
const Template kTemplates[] = {
    {"IDR_CDLBLMSK01", "IDR_CDLBLRGN01"},           {"IDR_CDLBLMSK02", "IDR_CDLBLRGN02"},
    {"IDR_MINICDLBLMSK01", "IDR_MINICDLBLRGN01"},   {"IDR_MINICDLBLMSK02", "IDR_MINICDLBLRGN02"},
    {"IDR_BCCDLBLMSK01", "IDR_BCCDLBLRGN01"},       {"IDR_BCCDLBLMSK02", "IDR_BCCDLBLRGN02"},
    {"IDR_CDCASELBLMSK01", "IDR_CDCASELBLRGN01"},   {"IDR_CDCASELBLMSK02", "IDR_CDCASELBLRGN02"},
    {"IDR_DVDCASELBLMSK01", "IDR_DVDCASELBLRGN01"}, {"IDR_CDSIDELBLMSK01", "IDR_CDSIDELBLRGN01"},
    {"IDR_CDSIDELBLMSK02", "IDR_CDSIDELBLRGN02"},   {"IDR_CDSIDELBLMSK03", "IDR_CDSIDELBLRGN03"},
    {"IDR_CDSIDELBLMSK04", "IDR_CDSIDELBLRGN04"},
};

class Shapes : public testing::TestWithParam<Template> {};

// The canvas and the printer treat pure white as the label area and every
// other colour as outside: an anti-aliased grey would eat into the label.
TEST_P(Shapes, MaskIsPureBlackAndWhite) {
  const wxImage mask = LoadImage(GetParam().mask);
  ASSERT_TRUE(mask.IsOk());
  int white = 0;
  for (int y = 0; y < mask.GetHeight(); ++y)
    for (int x = 0; x < mask.GetWidth(); ++x) {
      const bool w = IsWhite(mask, x, y);
      if (!w) {
        // ASSERT stops at the first grey pixel, so a bad mask reports one location instead of
        // thousands.
        ASSERT_TRUE(IsBlack(mask, x, y)) << "grey at " << x << "," << y;
      }
      white += w;
    }
  // Integer division. For the 710 x 710 CD mask, more than 252050 pixels must be white, which
  // rules out a mask whose colours are swapped.
  EXPECT_GT(white, mask.GetWidth() * mask.GetHeight() / 2);
}

// The region shows on the label area and nowhere else: black exactly where
// the mask is.
TEST_P(Shapes, RegionCoversExactlyTheLabelArea) {
  const wxImage mask = LoadImage(GetParam().mask);
  const wxImage region = LoadImage(GetParam().region);
  // The sizes must match before the pixel-by-pixel comparison, otherwise the loop would read the
  // region out of range.
  ASSERT_EQ(mask.GetSize(), region.GetSize());
  for (int y = 0; y < mask.GetHeight(); ++y)
    for (int x = 0; x < mask.GetWidth(); ++x)
      ASSERT_EQ(IsWhite(mask, x, y), !IsBlack(region, x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Templates, Shapes, testing::ValuesIn(kTemplates),
                         [](const testing::TestParamInfo<Template>& p) {
                           // Drops the "IDR_" prefix, so a case is named, for example, CDLBLMSK01.
                           return std::string(p.param.mask).substr(4);
                         });

// Spot checks of the geometry, in picture coordinates.
struct Spot {
  const char* mask;
  int x, y;
  bool label;
};

class Geometry : public testing::TestWithParam<Spot> {};

TEST_P(Geometry, PointIsInsideOrOutsideTheLabel) {
  const Spot& s = GetParam();
  const wxImage mask = LoadImage(s.mask);
  ASSERT_TRUE(mask.IsOk());
  // label is true when the pixel is pure white in the mask. The point must lie inside the picture.
  EXPECT_EQ(IsWhite(mask, s.x, s.y), s.label);
}

// Coordinates count from zero, so 709 is the last column of a 710-pixel disc and (898, 709) is the
// bottom-right pixel of the 899 x 710 case mask.
INSTANTIATE_TEST_SUITE_P(
    Spots, Geometry,
    testing::Values(
        // Discs: the centre hole and the corners outside, the ring inside.
        Spot{"IDR_CDLBLMSK01", 355, 355, false}, Spot{"IDR_CDLBLMSK01", 355, 100, true},
        Spot{"IDR_CDLBLMSK01", 0, 0, false}, Spot{"IDR_CDLBLMSK01", 709, 0, false},
        Spot{"IDR_CDLBLMSK01", 0, 709, false}, Spot{"IDR_CDLBLMSK01", 709, 709, false},
        Spot{"IDR_CDLBLMSK01", 5, 355, true}, Spot{"IDR_CDLBLMSK01", 704, 355, true},
        // The full-coverage hole is small, the "Pro" one leaves the hub free.
        Spot{"IDR_CDLBLMSK01", 355, 290, true}, Spot{"IDR_CDLBLMSK02", 355, 290, false},
        Spot{"IDR_CDLBLMSK02", 355, 200, true}, Spot{"IDR_MINICDLBLMSK01", 232, 232, false},
        Spot{"IDR_MINICDLBLMSK01", 232, 60, true}, Spot{"IDR_MINICDLBLMSK01", 0, 0, false},
        Spot{"IDR_MINICDLBLMSK02", 237, 237, false}, Spot{"IDR_MINICDLBLMSK02", 0, 473, false},
        // The business-card disc is cut flat at top and bottom, round at the ends.
        Spot{"IDR_BCCDLBLMSK01", 231, 182, false}, Spot{"IDR_BCCDLBLMSK01", 231, 1, true},
        Spot{"IDR_BCCDLBLMSK01", 231, 362, true}, Spot{"IDR_BCCDLBLMSK01", 0, 0, false},
        Spot{"IDR_BCCDLBLMSK01", 3, 182, true}, Spot{"IDR_BCCDLBLMSK02", 253, 178, false},
        Spot{"IDR_BCCDLBLMSK02", 0, 0, false}, Spot{"IDR_BCCDLBLMSK02", 40, 178, true},
        // Case inserts and strips fill their box.
        Spot{"IDR_CDCASELBLMSK01", 0, 0, true}, Spot{"IDR_CDCASELBLMSK02", 898, 709, true},
        Spot{"IDR_DVDCASELBLMSK01", 378, 250, true}, Spot{"IDR_CDSIDELBLMSK04", 24, 358, true}));

// ---- the application icon -----------------------------------------------

TEST(AppIcon, ComesInThreeSizes) {
  const wxIconBundle icons = LoadAppIcons();
  // Exactly three icons; a fourth size would fail here even though the loop below checks only
  // three.
  EXPECT_EQ(icons.GetIconCount(), 3u);
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    // FALLBACK_NONE gives an invalid icon unless the bundle holds that exact size, so a scaled or
    // nearest-size icon cannot pass.
    const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), size);
    EXPECT_EQ(icon.GetHeight(), size);
  }
}

}  // namespace
