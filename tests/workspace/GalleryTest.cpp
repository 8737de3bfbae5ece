// The background galleries of the editor page in the real program: the
// themes offered for each label type, a thumbnail made the background,
// "[NO BACKGROUND]" removing it, and the list and mosaic views.
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "objects/tqFondo.h"
#include "objects/tqObjeto.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/EditorFixture.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblEditorWindow.h"

#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <cstring>

namespace {

using zdtest::EditorTest;
using zdtest::Picture;
using zdtest::SamePixels;

class Gallery : public EditorTest {
 protected:
  // The list box's report of a user's choice of a theme.
  static void SelectTheme(int theme) {
    wxListBox* list = Editor()->m_themeList;
    list->SetSelection(theme);
    wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(theme);
    list->GetEventHandler()->ProcessEvent(chosen);
    zdtest::Pump(20);
  }
  static void DoubleClickTheme() {
    wxListBox* list = Editor()->m_themeList;
    wxCommandEvent clicked(wxEVT_LISTBOX_DCLICK, list->GetId());
    clicked.SetEventObject(list);
    clicked.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(clicked);
    zdtest::Pump(20);
  }
  // The list control's report of a double click on a thumbnail.
  static void ActivateThumbnail(long index) {
    wxListCtrl* list = Editor()->m_galleryList;
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    activated.m_itemIndex = index;
    list->GetEventHandler()->ProcessEvent(activated);
    zdtest::Pump(20);
  }
  static wxBitmap Background() {
    const tqFondo* background = Doc()->m_label.m_background;
    return background ? background->GetBitmap() : wxBitmap();
  }
};

struct ThemeCase {
  int type;
  const char* prefix;  // of the gallery's second theme
  wxSize thumbnail;
  const char* thumbnailName;
};

class ThemesOfType : public Gallery, public ::testing::WithParamInterface<ThemeCase> {};

// The cases run in type order, so the gallery also changes between two labels.
TEST_P(ThemesOfType, AreTheGalleryOfTheTypeWithArchitectureSelected) {
  const ThemeCase& c = GetParam();
  MakeLabel(c.type);
  LblEditorWindow* page = Editor();
  ASSERT_EQ(page->m_themeList->GetCount(), 2u);
  EXPECT_EQ(page->m_themeList->GetString(0), "[NO BACKGROUND]");
  EXPECT_EQ(page->m_themeList->GetString(1), "ARCHITECTURE");
  EXPECT_EQ(page->m_themeList->GetSelection(), 1);
  ASSERT_NE(page->m_themePrefixes, nullptr);
  EXPECT_STREQ((*page->m_themePrefixes)[1], c.prefix);
  EXPECT_EQ(page->m_currentGallery, page->m_backgroundGallery);
  EXPECT_EQ(page->m_backgroundGallery, c.type <= 3 ? &page->m_discGallery : &page->m_caseGallery);

  wxListCtrl* thumbnails = page->m_galleryList;
  ASSERT_EQ(thumbnails->GetItemCount(), 1);
  EXPECT_EQ(thumbnails->GetItemText(0), "ARCHITECTURE 1");
  wxImageList* images = thumbnails->GetImageList(wxIMAGE_LIST_NORMAL);
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->GetSize(), c.thumbnail);
  wxListItem item;
  item.SetId(0);
  item.SetMask(wxLIST_MASK_IMAGE);
  ASSERT_TRUE(thumbnails->GetItem(item));
  EXPECT_TRUE(SamePixels(images->GetBitmap(item.GetImage()), Picture(c.thumbnailName)));
}

INSTANTIATE_TEST_SUITE_P(
    Types, ThemesOfType,
    ::testing::Values(ThemeCase{1, "IDR_CD_ARC_IMG0", {48, 48}, "IDR_SML_CD_ARC_IMG01"},
                      ThemeCase{2, "IDR_CD_ARC_IMG0", {48, 48}, "IDR_SML_CD_ARC_IMG01"},
                      ThemeCase{3, "IDR_CD_ARC_IMG0", {48, 48}, "IDR_SML_CD_ARC_IMG01"},
                      ThemeCase{4, "IDR_DVDCASE_ARC_IMG0", {48, 32}, "IDR_SML_DVDCASE_ARC_IMG01"},
                      ThemeCase{5, "IDR_DVDCASE_ARC_IMG0", {48, 32}, "IDR_SML_DVDCASE_ARC_IMG01"},
                      ThemeCase{6, "IDR_DVDCASE_ARC_IMG0", {48, 32}, "IDR_SML_DVDCASE_ARC_IMG01"},
                      ThemeCase{1, "IDR_CD_ARC_IMG0", {48, 48}, "IDR_SML_CD_ARC_IMG01"}));

struct PictureCase {
  int type;
  const char* picture;
};

class ThumbnailActivated : public Gallery, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ThumbnailActivated, MakesTheFullPictureTheBackground) {
  MakeLabel(GetParam().type);
  // A selected text is unselected first.
  ChooseKind(6020);
  ASSERT_NE(Canvas()->m_activeObject, nullptr);
  ChooseKind(6019);
  // Selected again, as the text kind's insertion selects it.
  tqObjeto* text = Doc()->m_label.m_objects.front();
  text->m_selected = true;
  text->DrawFrame();
  Canvas()->SetActiveObject(text);
  Doc()->Modify(false);
  ASSERT_NE(Canvas()->m_labelBitmap, nullptr);
  const wxImage shown = Canvas()->m_labelBitmap->ConvertToImage();

  ActivateThumbnail(0);
  EXPECT_TRUE(SamePixels(Background(), Picture(GetParam().picture)));
  EXPECT_TRUE(Doc()->IsModified());
  // The canvas composed its label picture again with the new background.
  zdtest::Pump(50);
  const wxImage composed = Canvas()->m_labelBitmap->ConvertToImage();
  ASSERT_EQ(composed.GetSize(), shown.GetSize());
  EXPECT_NE(0, std::memcmp(composed.GetData(), shown.GetData(),
                           shown.GetWidth() * shown.GetHeight() * 3));
  EXPECT_EQ(Canvas()->m_activeObject, nullptr);
  EXPECT_TRUE(zdtest::Dialogs().shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Galleries, ThumbnailActivated,
                         ::testing::Values(PictureCase{2, "IDR_LRG_CD_ARC_IMG01"},
                                           PictureCase{5, "IDR_LRG_DVDCASE_ARC_IMG01"}));

TEST_F(Gallery, NoBackgroundRemovesTheBackgroundOncePerChoiceAndOnEveryDoubleClick) {
  MakeLabel(1);
  ActivateThumbnail(0);
  ASSERT_TRUE(Background().IsOk());
  Doc()->Modify(false);

  SelectTheme(0);
  EXPECT_EQ(Doc()->m_label.m_background, nullptr);
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Editor()->m_galleryList->GetItemCount(), 0);

  // The same theme chosen again does nothing more ...
  Doc()->Modify(false);
  SelectTheme(0);
  EXPECT_FALSE(Doc()->IsModified());
  // ... but a double click removes again, also with no background left.
  DoubleClickTheme();
  EXPECT_TRUE(Doc()->IsModified());

  // A theme with pictures inserts nothing, chosen or double-clicked.
  Doc()->Modify(false);
  SelectTheme(1);
  DoubleClickTheme();
  EXPECT_EQ(Editor()->m_galleryList->GetItemCount(), 1);
  EXPECT_EQ(Doc()->m_label.m_background, nullptr);
  EXPECT_FALSE(Doc()->IsModified());

  // After another theme, "[NO BACKGROUND]" removes again.
  ActivateThumbnail(0);
  Doc()->Modify(false);
  SelectTheme(0);
  EXPECT_EQ(Doc()->m_label.m_background, nullptr);
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(Gallery, NoBackgroundLeavesTheBackgroundWithAnotherKind) {
  MakeLabel(4);
  ActivateThumbnail(0);
  ChooseKind(6021);
  Doc()->Modify(false);
  DoubleClickTheme();
  Editor()->m_themeList->SetSelection(0);
  DoubleClickTheme();
  EXPECT_TRUE(Background().IsOk());
  EXPECT_FALSE(Doc()->IsModified());
}

// The view buttons clicked with the real pointer, which then leaves them.
class ViewModes : public Gallery {
 protected:
  void TearDown() override {
    if (GalleryViewMode != 6046 && Doc()) Click(Editor()->m_mosaicViewButton);
    Gallery::TearDown();
  }
  void Click(BasicBitmapButton* button) {
    zdtest::ClickWindow(m_sim, button);
    zdtest::Pump(60);
    m_sim.MouseMove(Canvas()->GetScreenRect().GetPosition() + wxPoint(200, 200));
    zdtest::Pump(60);
  }
  static void ExpectFaces(BasicBitmapButton* button, const char* normal, const char* selected,
                          const char* saved) {
    EXPECT_TRUE(SamePixels(button->GetBitmapLabel(), Picture(normal))) << normal;
    EXPECT_TRUE(SamePixels(button->GetBitmapSelected(), Picture(selected))) << selected;
    ASSERT_NE(button->m_savedBitmap, nullptr);
    EXPECT_TRUE(SamePixels(*button->m_savedBitmap, Picture(saved))) << saved;
  }
  // How the list shows its first thumbnail: the label beside the picture in
  // the list view (an item no higher than the picture and its margins), under
  // it in the mosaic (an item as high as the picture and a line of text).
  enum class Arrangement { List, Mosaic };
  static Arrangement Shown(wxListCtrl* list) {
    zdtest::Pump(60);
    wxRect item;
    EXPECT_TRUE(list->GetItemRect(0, item));
    const wxSize picture = list->GetImageList(wxIMAGE_LIST_NORMAL)->GetSize();
    const int textHeight = list->GetCharHeight();
    EXPECT_GT(item.width, picture.x + textHeight) << "no label beside or under the picture";
    return item.height >= picture.y + textHeight ? Arrangement::Mosaic : Arrangement::List;
  }

  wxUIActionSimulator m_sim;
};

TEST_F(ViewModes, ListViewShowsAListAndLatchesItsButtonOnce) {
  MakeLabel(1);
  LblEditorWindow* page = Editor();
  EXPECT_EQ(Shown(page->m_galleryList), Arrangement::Mosaic);
  Click(page->m_listViewButton);
  EXPECT_EQ(GalleryViewMode, 6045);
  // Shown as a list at once, without choosing the theme again.
  EXPECT_EQ(Shown(page->m_galleryList), Arrangement::List);
  // ... with its pictures beside the labels.
  EXPECT_EQ(page->m_galleryList->GetImageList(wxIMAGE_LIST_SMALL),
            page->m_galleryList->GetImageList(wxIMAGE_LIST_NORMAL));
  EXPECT_TRUE(page->m_galleryList->HasFlag(wxLC_LIST));
  EXPECT_FALSE(page->m_galleryList->HasFlag(wxLC_ICON));
  EXPECT_EQ(page->m_galleryList->GetItemCount(), 1);
  EXPECT_EQ(page->m_latchedViewButton, page->m_listViewButton);
  ExpectFaces(page->m_listViewButton, "IDR_LISTVWBTN", "IDR_LISTVWBTNDOWN", "IDR_LISTVWBTNUP");
  ExpectFaces(page->m_mosaicViewButton, "IDR_MOSAICVWBTNUP", "IDR_MOSAICVWBTNDOWN",
              "IDR_MOSAICVWBTN");

  // Again: nothing changes.
  Click(page->m_listViewButton);
  EXPECT_EQ(GalleryViewMode, 6045);
  ExpectFaces(page->m_listViewButton, "IDR_LISTVWBTN", "IDR_LISTVWBTNDOWN", "IDR_LISTVWBTNUP");

  Click(page->m_mosaicViewButton);
  EXPECT_EQ(GalleryViewMode, 6046);
  EXPECT_EQ(Shown(page->m_galleryList), Arrangement::Mosaic);
  EXPECT_TRUE(page->m_galleryList->HasFlag(wxLC_ICON));
  EXPECT_FALSE(page->m_galleryList->HasFlag(wxLC_LIST));
  ExpectFaces(page->m_mosaicViewButton, "IDR_MOSAICVWBTN", "IDR_MOSAICVWBTNDOWN",
              "IDR_MOSAICVWBTNUP");
  ExpectFaces(page->m_listViewButton, "IDR_LISTVWBTNUP", "IDR_LISTVWBTNDOWN", "IDR_LISTVWBTN");
}

TEST_F(ViewModes, DoNothingWithTheImageKind) {
  MakeLabel(6);
  ChooseKind(6021);
  Click(Editor()->m_listViewButton);
  EXPECT_EQ(GalleryViewMode, 6046);
  EXPECT_TRUE(Editor()->m_galleryList->HasFlag(wxLC_ICON));
  EXPECT_EQ(Editor()->m_latchedViewButton, Editor()->m_mosaicViewButton);
}

}  // namespace
