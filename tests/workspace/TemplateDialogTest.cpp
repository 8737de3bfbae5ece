// The template dialog: what it lists and shows for every label type when the
// label-type page opens it, how it is laid out, and what a missing picture
// leaves.
#include "app/LblApp.h"
#include "label/LabelCatalogue.h"
#include "tests/support/WxTest.h"
#include "tests/workspace/NewLabelDriver.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStaticText.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblTemplateDialog.h"
#include "workspace/LblTypeWindow.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using zdtest::Picture;
using zdtest::SamePixels;
using Ending = zdtest::TemplateDialogDriver::Ending;

// One label type as the dialog should present it. `type` is 1-based and picks the type button at
// index type - 1. `templates` and `previews` run in list order. `pictures[i][k]` and
// `captions[i][k]` describe layout k of template i, so the two inner vectors of a template always
// have the same length.
struct TypeContent {
  int type;
  std::vector<const char*> templates;
  std::vector<const char*> previews;
  std::vector<std::vector<const char*>> pictures;  // per template
  std::vector<std::vector<const char*>> captions;  // per template
};

// Each row becomes one instance of `DialogOfType`. Type 6, for example, lists four templates, and
// the first of them has two layouts.
const TypeContent kContents[] = {
    {1,
     {"Full Coverage CD/DVD", "Pro CD/DVD"},
     {"IDR_CDTMPLTIMG01", "IDR_CDTMPLTIMG02"},
     {{"IDR_CD_TMP1_PAGIMG01"},
      {"IDR_CD_TMP2_PAGIMG01", "IDR_CD_TMP2_PAGIMG02", "IDR_CD_TMP2_PAGIMG03"}},
     {{"Full Coverage CD/DVD (Letter paper)"},
      {"Pro CD/DVD (Letter paper)", "Pro CD/DVD Vertical (Letter paper)",
       "Pro CD/DVD (A4 paper)"}}},
    {2,
     {"Full Coverage Mini CD", "Mini CD 5 Up"},
     {"IDR_MINICDTMPLTIMG01", "IDR_MINICDTMPLTIMG02"},
     {{"IDR_MINICD_TMP1_PAGIMG01"}, {"IDR_MINICD_TMP2_PAGIMG01"}},
     {{"Mini CD (Letter paper)"}, {"Mini CD 5 Up (Letter paper)"}}},
    {3,
     {"Business Card CD", "Rectangular Business Card CD"},
     {"IDR_BCCDTMPLTIMG01", "IDR_BCCDTMPLTIMG02"},
     {{"IDR_BCCD_TMP1_PAGIMG01"}, {"IDR_BCCD_TMP2_PAGIMG01"}},
     {{"Business Card CD (Letter paper)"}, {"Rectangular Business Card CD (Letter paper)"}}},
    {4,
     {"CD Jewel Case Insert (Front)", "CD Jewel Case Insert (Back)"},
     {"IDR_CDCASETMPLTIMG01", "IDR_CDCASETMPLTIMG02"},
     {{"IDR_CDCASE_TMP1_PAGIMG01", "IDR_CDCASE_TMP1_PAGIMG02"},
      {"IDR_CDCASE_TMP2_PAGIMG01", "IDR_CDCASE_TMP2_PAGIMG02"}},
     {{"CD Jewel Case (Front) (Letter paper)", "CD Jewel Case (Front) (A4 paper)"},
      {"CD Jewel Case (Back) (Letter paper)", "CD Jewel Case (Back) (A4 paper)"}}},
    {5,
     {"DVD Case Insert"},
     {"IDR_DVDCASETMPLTIMG01"},
     {{"IDR_DVDCASE_TMP1_PAGIMG01"}},
     {{"DVD Case Insert (A4 paper)"}}},
    {6,
     {"CD/DVD Rectangular Spine", "CD/DVD Rectangular Complement", "Mini CD Rectangular Complement",
      "CD/DVD Slim Spine"},
     {"IDR_CDSIDETMPLTIMG01", "IDR_CDSIDETMPLTIMG02", "IDR_CDSIDETMPLTIMG03",
      "IDR_CDSIDETMPLTIMG04"},
     {{"IDR_CDSIDE_TMP1_PAGIMG01", "IDR_CDSIDE_TMP1_PAGIMG02"},
      {"IDR_CDSIDE_TMP2_PAGIMG01"},
      {"IDR_CDSIDE_TMP3_PAGIMG01"},
      {"IDR_CDSIDE_TMP4_PAGIMG01"}},
     {{"CD/DVD Rectangular Spine (Letter paper)", "CD/DVD Rectangular Spine 2 (Letter paper)"},
      {"CD/DVD Rectangular Complement (A4 paper)"},
      {"Mini CD Rectangular Complement (Letter paper)"},
      {"CD/DVD Slim Spine (Letter paper)"}}},
};

// The list box's report of a user's choice.
void ChooseTemplate(LblTemplateDialog& dialog, int index) {
  // `SetSelection` alone sends no selection event, so the `wxEVT_LISTBOX` a real click would
  // produce is built by hand and passed through the list's own handlers. Its int carries the
  // chosen index, as the toolkit's event does.
  wxListBox* list = dialog.m_templateList;
  list->SetSelection(index);
  wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(index);
  list->GetEventHandler()->ProcessEvent(chosen);
}

// What the dialog shows for one template: its preview and its layouts.
void ExpectTemplateShown(LblTemplateDialog& dialog, const TypeContent& c, size_t i) {
  // Every failure below is labelled with the template's name.
  SCOPED_TRACE(c.templates[i]);
  EXPECT_EQ(dialog.m_currentTemplate, static_cast<int>(i));
  EXPECT_TRUE(SamePixels(dialog.m_preview->GetBitmap(), Picture(c.previews[i])));
  EXPECT_EQ(dialog.m_preview->GetSize(), wxSize(300, 300));
  wxListCtrl* layouts = dialog.m_layoutList;
  // The layout list's normal image list must be the chosen template's own, so an item's image
  // index k refers to that template's picture k.
  wxImageList* images = layouts->GetImageList(wxIMAGE_LIST_NORMAL);
  ASSERT_NE(images, nullptr);
  // Equal item and image counts, together with the per-item image index checked below, tie each
  // caption to exactly one picture.
  ASSERT_EQ(layouts->GetItemCount(), static_cast<int>(c.pictures[i].size()));
  ASSERT_EQ(images->GetImageCount(), static_cast<int>(c.pictures[i].size()));
  for (size_t k = 0; k < c.pictures[i].size(); ++k) {
    EXPECT_EQ(layouts->GetItemText(k), c.captions[i][k]);
    wxListItem item;
    item.SetId(k);
    item.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(layouts->GetItem(item));
    EXPECT_EQ(item.GetImage(), static_cast<int>(k));
    EXPECT_EQ(images->GetBitmap(k).GetSize(), wxSize(150, 150));
    EXPECT_TRUE(SamePixels(images->GetBitmap(k), Picture(c.pictures[i][k]))) << c.pictures[i][k];
  }
}

// Runs each test from a known state: no errors logged and no document open.
class ShownDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    zdtest::Log().Clear();
    // Marking every document unmodified lets `CloseDocuments(true)` close them without stopping to
    // ask about saving.
    for (wxObject* doc : Manager()->GetDocuments()) static_cast<wxDocument*>(doc)->Modify(false);
    Manager()->CloseDocuments(true);
    // Button command 6016 goes through the frame's handlers as a click would. The pump then lets
    // the frame settle before a test clicks a type button.
    wxCommandEvent typeMode(wxEVT_BUTTON, 6016);
    Frame()->GetEventHandler()->ProcessEvent(typeMode);
    zdtest::Pump(30);
  }
  static wxDocManager* Manager() { return wxGetApp().m_docManager; }
  static BasicDocFrame* Frame() { return wxGetApp().m_mainFrame; }

  wxUIActionSimulator m_sim;
};

class DialogOfType : public ShownDialog, public ::testing::WithParamInterface<TypeContent> {};

// The label-type page's dialog, looked at while it is up, every template
// chosen in turn; cancelled at the end.
TEST_P(DialogOfType, ListsTheTemplatesWithPreviewAndPageLayouts) {
  // The driver runs the callback on the dialog while it is up, then ends the dialog with a Cancel
  // click. `templateDialogs` counts the dialogs it has handled.
  const TypeContent& c = GetParam();
  // Proves the callback ran at all, since none of its expectations would fail if it never did.
  bool inspected = false;
  zdtest::TemplateDialogDriver driver(0, Ending::CancelClick, [&](LblTemplateDialog& dialog) {
    inspected = true;
    EXPECT_EQ(dialog.GetTitle(), "Choose the label shape template");
    EXPECT_EQ(dialog.GetSize(), wxSize(650, 567));
    EXPECT_TRUE(dialog.GetIcon().IsOk());
    // The dialog has no parent, yet it is centred on the whole screen rather than on the frame.
    EXPECT_EQ(dialog.GetParent(), nullptr);
    const wxRect screen = wxDisplay(&dialog).GetGeometry();
    // The two-pixel slack covers the halving. On a 1920 x 1080 screen a 650 x 567 dialog stands at
    // (635, 256), so its centre is (960, 539) against the screen's (960, 540).
    const wxPoint centre = dialog.GetScreenRect().GetPosition() + dialog.GetSize() / 2;
    EXPECT_NEAR(centre.x, screen.x + screen.width / 2, 2);
    EXPECT_NEAR(centre.y, screen.y + screen.height / 2, 2);

    ASSERT_EQ(dialog.m_templateList->GetCount(), c.templates.size());
    for (size_t i = 0; i < c.templates.size(); ++i)
      EXPECT_EQ(dialog.m_templateList->GetString(i), c.templates[i]);
    EXPECT_EQ(dialog.m_templateList->GetSelection(), 0);
    ExpectTemplateShown(dialog, c, 0);
    // Walks from the last template down to the first, so each choice except the last differs from
    // the one shown. For type 5, which has a single template, the loop only re-chooses index 0.
    for (size_t i = c.templates.size(); i-- > 0;) {
      ChooseTemplate(dialog, static_cast<int>(i));
      ExpectTemplateShown(dialog, c, i);
    }
    // Choosing the template already shown leaves it as it is.
    ChooseTemplate(dialog, 0);
    ExpectTemplateShown(dialog, c, 0);
  });
  // Type numbers start at 1 and button indices at 0.
  BasicBitmapButton* button = Frame()->GetTypePage()->m_typeButtons[c.type - 1];
  zdtest::ClickWindow(m_sim, button);
  // Twenty seconds for the page to open the dialog and the driver to finish it.
  ASSERT_TRUE(zdtest::PumpUntil([&] { return driver.templateDialogs == 1; }, 20000));
  zdtest::Pump(50);
  EXPECT_TRUE(inspected);
  // A cancelled dialog leaves no document behind.
  EXPECT_EQ(Manager()->GetDocuments().GetCount(), 0u);
  // gtest builds the streamed message only on failure, so `front()` is reached only when the error
  // list has an entry.
  EXPECT_TRUE(zdtest::Log().Errors().empty()) << zdtest::Log().Errors().front();
}

// Instances are named Type1 to Type6 after each row's type number.
INSTANTIATE_TEST_SUITE_P(AllTypes, DialogOfType, ::testing::ValuesIn(kContents),
                         [](const auto& p) { return "Type" + std::to_string(p.param.type); });

// A dialog made and filled directly, as the label-type page fills it.
class OwnDialog : public ::testing::Test {
 protected:
  // Made without a parent, with the title and size that the shown-dialog tests expect.
  void SetUp() override {
    zdtest::Log().Clear();
    dialog = new LblTemplateDialog(nullptr, wxID_ANY, "Choose the label shape template",
                                   wxDefaultPosition, wxSize(650, 567));
  }
  // `Destroy` on a top-level window defers its deletion to idle time, which the pump provides
  // before the next test.
  void TearDown() override {
    dialog->Destroy();
    zdtest::Pump(20);
  }
  // `row` indexes the catalogue's per-type tables. Layout previews are loaded before
  // `SetTemplates`, the order every test here keeps; once `SetTemplates` has run, the layout list
  // already shows the first template's layouts.
  void FillForType(int type) {
    const int row = type - 1;
    const int count = LabelCatalogue::TemplateCounts[row];
    dialog->LoadLayoutPreviews(count, LabelCatalogue::LayoutsPerTemplate[row].data(),
                               LabelCatalogue::LayoutPicturePrefixes[row].data(),
                               LabelCatalogue::LayoutDisplayNames[row].data());
    dialog->SetTemplates(count, LabelCatalogue::TemplateNames[row].data(),
                         LabelCatalogue::TemplatePreviewPrefixes[row]);
  }

  LblTemplateDialog* dialog = nullptr;
};

// Before `SetTemplates`, no template is current, there are no layout names, and both lists are
// empty.
TEST_F(OwnDialog, BeforeItsTemplatesThePreviewIsAWhiteSquare) {
  EXPECT_EQ(dialog->m_currentTemplate, -1);
  EXPECT_EQ(dialog->m_layoutNames, nullptr);
  EXPECT_EQ(dialog->m_templateList->GetCount(), 0u);
  EXPECT_EQ(dialog->m_layoutList->GetItemCount(), 0);
  const wxImage preview = dialog->m_preview->GetBitmap().ConvertToImage();
  ASSERT_EQ(preview.GetSize(), wxSize(300, 300));
  // Samples every seventh pixel both ways, 43 x 43 points from 0 to 294. The `ASSERT` stops at the
  // first pixel that is not white.
  for (int y = 0; y < 300; y += 7)
    for (int x = 0; x < 300; x += 7)
      ASSERT_EQ(wxColour(preview.GetRed(x, y), preview.GetGreen(x, y), preview.GetBlue(x, y)),
                *wxWHITE)
          << x << "," << y;
}

// Captions stay with their layouts: a missing picture takes its own caption
// away, not the caption of the next layout or of a later template.
TEST_F(OwnDialog, AMissingLayoutPictureLeavesTheOtherCaptionsInPlace) {
  // Captions come as one flat list consumed in template order: the first two belong to template 0
  // and the next three to template 1. Each picture name is a prefix followed by its 1-based layout
  // number, so template 0 asks for `IDR_CD_TMP1_PAGIMG01` and `IDR_CD_TMP1_PAGIMG02`.
  const std::int32_t layouts[] = {2, 3};
  const char* const prefixes[] = {"IDR_CD_TMP1_PAGIMG0", "IDR_CD_TMP2_PAGIMG0"};
  const char* const names[] = {"first 1", "first 2", "second 1", "second 2", "second 3"};
  const char* const templates[] = {"first", "second"};
  dialog->LoadLayoutPreviews(2, layouts, prefixes, names);
  dialog->SetTemplates(2, templates, LabelCatalogue::TemplatePreviewPrefixes[0]);
  ASSERT_EQ(dialog->m_layoutImages.GetCount(), 2u);
  EXPECT_EQ(dialog->m_layoutImages[0]->GetImageCount(), 1);  // "IDR_CD_TMP1_PAGIMG02" is none
  // Only the layout whose picture loaded is listed, with its own caption.
  ASSERT_EQ(dialog->m_layoutList->GetItemCount(), 1);
  EXPECT_EQ(dialog->m_layoutList->GetItemText(0), "first 1");

  // Template 1's captions start at "second 1", not at the "first 2" left over from the missing
  // picture.
  ChooseTemplate(*dialog, 1);
  ASSERT_EQ(dialog->m_layoutList->GetItemCount(), 3);
  EXPECT_EQ(dialog->m_layoutList->GetItemText(0), "second 1");
  EXPECT_EQ(dialog->m_layoutList->GetItemText(2), "second 3");
  EXPECT_FALSE(zdtest::Log().Errors().empty());  // the resource loader names the missing picture
}

// The image list would cut a wider picture into several images: a picture
// of another size is scaled to one layout picture.
TEST_F(OwnDialog, ALayoutPictureOfAnotherSizeBecomesOnePicture) {
  // A template preview is used as a layout picture here, twice as wide as a layout image.
  const std::int32_t layouts[] = {1};
  const char* const prefixes[] = {"IDR_CDTMPLTIMG0"};  // 300 x 300
  const char* const names[] = {"big"};
  const char* const templates[] = {"big"};
  dialog->LoadLayoutPreviews(1, layouts, prefixes, names);
  dialog->SetTemplates(1, templates, LabelCatalogue::TemplatePreviewPrefixes[0]);
  wxImageList* images = dialog->m_layoutImages[0];
  ASSERT_EQ(images->GetImageCount(), 1);
  EXPECT_EQ(images->GetBitmap(0).GetSize(), wxSize(150, 150));
  ASSERT_EQ(dialog->m_layoutList->GetItemCount(), 1);
  EXPECT_EQ(dialog->m_layoutList->GetItemText(0), "big");
}

// The preview name matches no resource, so the preview holds no bitmap. The control keeps its 300
// x 300 size, so the layout around it does not move, and the layouts are still listed.
TEST_F(OwnDialog, AMissingPreviewShowsNothingInItsPlace) {
  const std::int32_t layouts[] = {1};
  const char* const prefixes[] = {"IDR_CD_TMP1_PAGIMG0"};
  const char* const names[] = {"only"};
  const char* const templates[] = {"only"};
  dialog->LoadLayoutPreviews(1, layouts, prefixes, names);
  dialog->SetTemplates(1, templates, "IDR_NO_SUCH_PREVIEW");
  EXPECT_FALSE(dialog->m_preview->GetBitmap().IsOk());
  EXPECT_EQ(dialog->m_preview->GetSize(), wxSize(300, 300));
  EXPECT_EQ(dialog->m_layoutList->GetItemCount(), 1);
}

// Preview top left with the list beside it, the caption centred below them,
// the layout pictures across the width, OK and Cancel stacked top right; and
// on the screen the preview shows its picture.
TEST_F(OwnDialog, LaysItsControlsOutAndShowsThem) {
  FillForType(1);
  dialog->Centre(wxBOTH);
  dialog->Show();
  // Waits for the window to be mapped, then pumps again so it has painted before the screenshots.
  ASSERT_TRUE(zdtest::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
  zdtest::Pump(100);

  const wxSize client = dialog->GetClientSize();
  const wxRect preview = dialog->m_preview->GetRect();
  const wxRect list = dialog->m_templateList->GetRect();
  const wxRect caption = dialog->m_layoutsCaption->GetRect();
  const wxRect layouts = dialog->m_layoutList->GetRect();
  const wxRect ok = dialog->m_okButton->GetRect();
  const wxRect cancel = dialog->m_cancelButton->GetRect();
  // With a client width of 640: OK stands at x 550, the list ends at 539, and the layout list runs
  // from 5 for 535 pixels, ending at 539 too, under the list's right edge.
  EXPECT_EQ(preview, wxRect(5, 5, 300, 300));
  EXPECT_EQ(list.GetLeft(), preview.GetRight() + 6);
  EXPECT_EQ(list.GetTop(), 5);
  EXPECT_EQ(list.GetBottom(), preview.GetBottom());
  EXPECT_EQ(ok, wxRect(client.x - 90, 10, 80, 20));
  EXPECT_EQ(cancel, wxRect(client.x - 90, 40, 80, 20));
  EXPECT_EQ(list.GetRight(), ok.GetLeft() - 11);
  // The caption starts 5 pixels below the preview, which spans 5 to 304.
  EXPECT_EQ(caption.GetTop(), 310);
  // Centred over the width left of the buttons. The one-pixel slack covers the halving.
  EXPECT_NEAR(caption.GetLeft() + caption.width / 2, (ok.GetLeft() - 5) / 2, 1);
  // Wide enough to show its whole text.
  EXPECT_GE(caption.width, dialog->m_layoutsCaption->GetTextExtent("Available page layouts").x);
  EXPECT_EQ(layouts, wxRect(5, caption.GetBottom() + 6, ok.GetLeft() - 15, 195));
  EXPECT_LE(layouts.GetBottom(), client.y);

  const wxImage shot = zdtest::ScreenShot(dialog->m_preview);
  const wxImage picture = Picture("IDR_CDTMPLTIMG01").ConvertToImage();
  int compared = 0;
  // Samples a 7 x 7 grid at 40-pixel steps. Transparent points of the picture are skipped because
  // whatever lies behind shows there.
  for (int y = 20; y < 300; y += 40)
    for (int x = 20; x < 300; x += 40) {
      if (picture.IsTransparent(x, y)) continue;
      ++compared;
      EXPECT_EQ(zdtest::ScreenPixel(shot, dialog->m_preview, {x, y}),
                wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)))
          << x << "," << y;
    }
  // Guards against a picture so transparent that almost nothing was compared.
  EXPECT_GT(compared, 10);

  // The preview's white card ends with the preview: between it and the
  // caption, and beside the caption, the dialog's own light grey shows.
  const wxImage around = zdtest::ScreenShot(dialog);
  int whites = 0, looked = 0;
  // Scans from just below the preview down to the caption's bottom, every third column across the
  // preview's width, skipping the caption's own pixels.
  for (int y = preview.GetBottom() + 1; y < caption.GetBottom(); ++y)
    for (int x = preview.GetLeft(); x <= preview.GetRight(); x += 3) {
      if (caption.Contains(x, y)) continue;
      const wxColour c = zdtest::ScreenPixel(around, dialog, {x, y});
      ++looked;
      // Near-white counts as white, so a light grey background passes only if one of its channels
      // stays below 250.
      if (c.Red() >= 250 && c.Green() >= 250 && c.Blue() >= 250) ++whites;
    }
  EXPECT_GT(looked, 100);
  EXPECT_EQ(whites, 0) << "of " << looked;
}

}  // namespace
