// Registering the resource sets in a run that already has an in-memory
// file-system handler adds none: the sets use the one that answers.
#include "tests/resources/RegisterSets.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/xrc/xmlres.h>

namespace {

TEST(ExistingMemoryHandler, IsReusedBySetRegistration) {
  wxFileSystem::AddHandler(new wxMemoryFSHandler);
  ASSERT_EQ(zdtest::MemoryHandlerCount(), 1);
  zdtest::RegisterLikeStartUp();
  EXPECT_EQ(zdtest::MemoryHandlerCount(), 1);
  EXPECT_TRUE(wxXmlResource::Get()->LoadBitmap("IDR_SPLASHIMG").IsOk());
  EXPECT_TRUE(wxXmlResource::Get()->LoadBitmap("IDR_CDSIDE_TMP4_PAGIMG01").IsOk());
}

}  // namespace
