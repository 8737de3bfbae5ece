// The owning array of image lists: every list it was given is deleted exactly
// once, whether the owner empties it first or leaves it to the destructor.
#include "workspace/LblImageListArray.h"

#include <gtest/gtest.h>
#include <wx/imaglist.h>

namespace {

// Counts how many CountedList destructors have run; SetUp sets it back to zero, so each test
// counts only the lists it made itself.
int g_deleted = 0;

class CountedList : public wxImageList {
 public:
  ~CountedList() override { ++g_deleted; }
};

class ImageListArray : public ::testing::Test {
 protected:
  void SetUp() override { g_deleted = 0; }
};

TEST_F(ImageListArray, DeleteAllDeletesEachListOnceAndKeepsTheCount) {
  {
    LblImageListArray lists;
    auto* first = new CountedList;
    lists.Add(first);
    lists.Add(nullptr);
    lists.Add(new CountedList);
    ASSERT_EQ(lists.GetCount(), 3u);
    EXPECT_EQ(lists[0], first);
    EXPECT_EQ(lists[1], nullptr);

    // DeleteAll deletes the two non-null lists and skips the null slot, so the count reaches 2 and
    // not 3. The array keeps its three slots, and slot 0 now reads null.
    lists.DeleteAll();
    EXPECT_EQ(g_deleted, 2);
    EXPECT_EQ(lists.GetCount(), 3u);
    EXPECT_EQ(lists[0], nullptr);
    // All three slots are null now, so a second DeleteAll deletes nothing and the count stays at
    // 2.
    lists.DeleteAll();
    EXPECT_EQ(g_deleted, 2);
  }
  // The destructor finds only null slots, so leaving the scope deletes nothing more.
  EXPECT_EQ(g_deleted, 2);
}

TEST_F(ImageListArray, TheDestructorDeletesWhatIsStillHeld) {
  {
    LblImageListArray lists;
    lists.Add(new CountedList);
    lists.Add(new CountedList);
  }
  EXPECT_EQ(g_deleted, 2);
}

TEST_F(ImageListArray, ClearDeletesWhatIsLeftAndEmptiesTheArray) {
  LblImageListArray lists;
  lists.Add(new CountedList);
  lists.Add(new CountedList);
  lists.DeleteAll();
  lists.Add(new CountedList);
  // DeleteAll already deleted the first two lists, and Clear deletes the third, so the count is 2
  // + 1 = 3. Clear also leaves the array empty.
  lists.Clear();
  EXPECT_EQ(g_deleted, 3);
  EXPECT_TRUE(lists.IsEmpty());
}

TEST_F(ImageListArray, AnIndexOutsideTheArrayGivesNoList) {
  LblImageListArray lists;
  EXPECT_EQ(lists[0], nullptr);
  lists.Add(new CountedList);
  EXPECT_EQ(lists.Item(1), nullptr);
  // The value -1 cast to size_t is the largest index, and it also yields null.
  EXPECT_EQ(lists.Item(static_cast<size_t>(-1)), nullptr);
}

}  // namespace
