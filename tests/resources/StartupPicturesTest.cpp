// The pictures start-up decodes on a thread of its own, while the GUI
// thread registers the handlers and the resource sets, are the loader's
// pictures byte for byte, each handed over once.
#include "app/LblApp.h"
#include "resources/EmbeddedPictures.h"
#include "resources/SkinPictures.h"
#include "resources/StartupPictures.h"
#include "tests/resources/RegisterSets.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

// The picture as the loader makes it from its in-memory file.
wxImage LoadersImage(const std::string& name) {
  const wxXmlNode* node = wxXmlResource::Get()->GetResourceNode(name);
  if (!node) return wxImage();
  wxFileSystem fs;
  std::unique_ptr<wxFSFile> file(
      fs.OpenFile("memory:XRC_resource/" + node->GetNodeContent().Trim().Trim(false)));
  return file ? wxImage(*file->GetStream()) : wxImage();
}

void ExpectSameImage(const wxImage& actual, const wxImage& expected) {
  ASSERT_TRUE(actual.IsOk());
  ASSERT_TRUE(expected.IsOk());
  ASSERT_EQ(actual.GetSize(), expected.GetSize());
  const std::size_t pixels = std::size_t(actual.GetWidth()) * actual.GetHeight();
  EXPECT_EQ(std::memcmp(actual.GetData(), expected.GetData(), 3 * pixels), 0);
  ASSERT_EQ(actual.HasAlpha(), expected.HasAlpha());
  if (actual.HasAlpha()) {
    EXPECT_EQ(std::memcmp(actual.GetAlpha(), expected.GetAlpha(), pixels), 0);
  }
  ASSERT_EQ(actual.HasMask(), expected.HasMask());
  if (actual.HasMask()) {
    EXPECT_EQ(actual.GetMaskRed(), expected.GetMaskRed());
    EXPECT_EQ(actual.GetMaskGreen(), expected.GetMaskGreen());
    EXPECT_EQ(actual.GetMaskBlue(), expected.GetMaskBlue());
  }
  EXPECT_EQ(actual.GetPalette().GetColoursCount(), expected.GetPalette().GetColoursCount());
}

TEST(StartupPictures, AreTheLoadersPicturesEachHandedOverOnce) {
  const std::vector<std::string> names = StartupPictureNames();
  ASSERT_FALSE(names.empty());
  // As the program starts: the thread runs while the sets are registered.
  StartDecodingPictures(names);
  zdtest::RegisterLikeStartUp();

  std::set<std::string> taken;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A renamed or dropped picture would silently be read the slow way.
    EXPECT_NE(FindEmbeddedPicture(name), nullptr);
    const std::optional<wxImage> decoded = TakeDecodedPicture(name);
    if (!taken.insert(name).second) {
      EXPECT_FALSE(decoded) << "handed over twice";
      continue;
    }
    ASSERT_TRUE(decoded);
    ExpectSameImage(*decoded, LoadersImage(name));
  }
  EXPECT_EQ(taken.size(), names.size()) << "the list names a picture twice";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(TakeDecodedPicture(name));
    // The loader's way, as before.
    EXPECT_TRUE(SkinPicture(name, 1.0).IsOk());
  }
  EXPECT_FALSE(TakeDecodedPicture("IDR_NO_SUCH_PICTURE"));
  StopDecodingPictures();
}

TEST(StartupPictures, SkinPictureShowsTheDecodedPictureAsTheLoadersBitmap) {
  StartDecodingPictures({"IDR_SPLASHIMG", "IDR_LABELSDOWN", "IDR_LABELSUP", "IDR_CDLBLBTNUP"});
  zdtest::RegisterLikeStartUp();
  for (const char* name : {"IDR_SPLASHIMG", "IDR_LABELSDOWN", "IDR_LABELSUP", "IDR_CDLBLBTNUP"}) {
    SCOPED_TRACE(name);
    const wxBitmap shown = SkinPicture(name, 1.0);
    ExpectSameImage(shown.ConvertToImage(),
                    wxXmlResource::Get()->LoadBitmap(name).ConvertToImage());
  }
  StopDecodingPictures();
}

TEST(StartupPictures, NamesOutsideTheSetsAndAfterTheStopAreTheLoaders) {
  StartDecodingPictures({"IDR_NO_SUCH_PICTURE", "IDR_LOGOIMG"});
  EXPECT_FALSE(TakeDecodedPicture("IDR_NO_SUCH_PICTURE"));
  StopDecodingPictures();
  EXPECT_FALSE(TakeDecodedPicture("IDR_LOGOIMG"));
}

}  // namespace
