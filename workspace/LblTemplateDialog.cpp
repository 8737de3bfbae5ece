#include "workspace/LblTemplateDialog.h"

#include "platform/WindowPlacement.h"
#include "resources/SkinPictures.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStaticText.h"
#include "widgets/BitmapHelpers.h"
#include "widgets/CommandIds.h"

#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <initializer_list>

// clang-format off
wxBEGIN_EVENT_TABLE(LblTemplateDialog, BasicDialog)
  EVT_LISTBOX(kWinTemplateList, LblTemplateDialog::OnTemplateSelected)
  EVT_CHAR_HOOK(LblTemplateDialog::OnEscapeKey)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

BasicBitmapButton* MakeButton(wxWindow* parent, wxWindowID id, const char* normal,
                              const char* selected, const char* tooltip) {
  auto* button = new BasicBitmapButton(parent, id, SkinPicture(normal, parent), wxDefaultPosition,
                                       wxSize(80, 20), wxBORDER_NONE);
  button->SetBitmapSelected(SkinPicture(selected, parent));
  button->SetToolTip(tooltip);
  return button;
}

// The image list splits a wider picture into several images and crops or
// pads another height: a picture of another size is scaled to the list's
// (a HiDPI twin has the list's size in units).
wxBitmap LayoutPicture(const wxString& name, const wxWindow* shownOn) {
  const wxBitmap picture = SkinPicture(name, shownOn);
  const int side = LblTemplateDialog::kLayoutPictureSize;
  if (!picture.IsOk() || picture.GetLogicalSize() == wxSize(side, side)) return picture;
  wxImage image = picture.ConvertToImage();
  image.Rescale(side, side, image.HasMask() ? wxIMAGE_QUALITY_NEAREST : wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

}  // namespace

LblTemplateDialog::LblTemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : BasicDialog(parent, id, title, pos, size, style) {
  // Centred by the label-type page each time it opens, under any window
  // manager.
  MapAtItsPosition(*this);
  SetBackgroundBitmap(SkinPicture("IDR_TMPLTDLG", this));
  m_stretchBackground = true;

  wxBitmap white(300, 300, wxBITMAP_SCREEN_DEPTH);
  FillBitmap(white, *wxWHITE);

  m_preview = new BasicStaticBitmap(this, kWinTemplatePreview, white, wxDefaultPosition,
                                    wxSize(300, 300), 0);

  m_layoutList = new wxListCtrl(this, kWinTemplateLayoutList, wxDefaultPosition, wxSize(300, 195),
                                wxLC_ICON | wxLC_ALIGN_LEFT | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL,
                                wxDefaultValidator, "wxListCtrl");
  m_layoutList->SetForegroundColour(*wxBLACK);
  m_layoutList->SetBackgroundColour(wxColour(241, 241, 241));
  // The captions stand on one line under their pictures: at the desktop's
  // usual text size the three layouts of a template would not fit the width.
  m_layoutList->SetFont(m_layoutList->GetFont().Smaller());

  m_templateList =
      new wxListBox(this, kWinTemplateList, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                    wxLB_SINGLE | wxLB_ALWAYS_SB | wxLB_HSCROLL, wxDefaultValidator, "listBox");
  m_templateList->SetForegroundColour(*wxBLACK);
  m_templateList->SetBackgroundColour(wxColour(250, 250, 250));
  m_templateList->SetToolTip("Show the selected label template");

  m_layoutsCaption = new BasicStaticText(this, kWinLayoutsCaption, "Available page layouts",
                                         wxDefaultPosition, wxSize(120, 20), 0);
  m_layoutsCaption->m_textBackgroundMode = wxBRUSHSTYLE_TRANSPARENT;
  m_layoutsCaption->SetForegroundColour(*wxBLACK);
  m_layoutsCaption->SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                   false, wxEmptyString, wxFONTENCODING_DEFAULT));
  // At 12 points bold the text is wider than its designed 120 x 20: the
  // caption grows to show all of it instead of cutting it off.
  wxSize captionSize = m_layoutsCaption->GetTextExtent(m_layoutsCaption->GetLabelText());
  captionSize.IncTo(wxSize(120, 20));
  m_layoutsCaption->SetInitialSize(captionSize);

  m_okButton = MakeButton(this, wxID_OK, "IDR_OKBTNUP", "IDR_OKBTNDOWN",
                          "Select the current label template");
  m_cancelButton = MakeButton(this, wxID_CANCEL, "IDR_CANCELBTNUP", "IDR_CANCELBTNDOWN",
                              "Cancel the label template selection");

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(m_okButton, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
  buttons->Add(m_cancelButton, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_preview, 0, wxALL, 5);
  top->Add(m_templateList, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 5);

  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(top, 0, wxEXPAND, 0);
  main->Add(m_layoutsCaption, 0, wxALIGN_CENTRE_HORIZONTAL, 0);
  main->Add(m_layoutList, 0, wxEXPAND | wxALL, 5);

  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(main, 1, wxEXPAND, 0);
  outer->Add(buttons, 0, wxRIGHT | wxTOP, 5);
  SetSizer(outer);
  SetAutoLayout(true);
}

// The layout list goes before the image lists it shows.
LblTemplateDialog::~LblTemplateDialog() {
  for (wxWindow* control : std::initializer_list<wxWindow*>{
           m_preview, m_layoutsCaption, m_layoutList, m_templateList, m_okButton, m_cancelButton})
    delete control;
  m_layoutImages.Clear();
}

void LblTemplateDialog::LoadLayoutPreviews(int templateCount,
                                           const std::int32_t* layoutsPerTemplate,
                                           const char* const* prefixes,
                                           const char* const* displayNames) {
  m_layoutNames = displayNames;
  int captionOffset = 0;
  for (int i = 0; i < templateCount; ++i) {
    const int layouts = layoutsPerTemplate[i];
    auto* images =
        new wxImageList(kLayoutPictureSize, kLayoutPictureSize, true, layouts > 0 ? layouts : 1);
    m_layoutImages.Add(images);
    std::vector<int>& captions = m_captionIndex.emplace_back();
    for (int j = 1; j <= layouts; ++j) {
      const wxBitmap picture = LayoutPicture(wxString(prefixes[i]) << j, this);
      if (picture.IsOk()) {
        images->Add(picture, wxNullBitmap);
        captions.push_back(captionOffset + j - 1);
      }
    }
    captionOffset += layouts;
  }
}

void LblTemplateDialog::SetTemplates(int templateCount, const char* const* templateNames,
                                     const wxString& previewPrefix) {
  m_templateList->Clear();
  wxArrayString names;
  for (int i = 0; i < templateCount; ++i) names.Add(templateNames[i]);
  m_templateList->Set(names);
  if (templateCount <= 0) return;
  m_templateList->SetSelection(0);
  m_currentTemplate = 0;
  m_previewPrefix = previewPrefix;
  ShowTemplatePreview(0);
  ShowTemplateLayouts(0);
}

// Setting a picture resizes the control to it; the preview keeps its place
// in the layout whatever the picture's size, and shows nothing for a picture
// that is not found.
void LblTemplateDialog::ShowTemplatePreview(int index) {
  const wxSize size = m_preview->GetSize();
  m_preview->SetBitmap(SkinPicture(m_previewPrefix + wxString::Format("%d", index + 1), this));
  m_preview->SetSize(size);
  m_preview->Update();
}

void LblTemplateDialog::ShowTemplateLayouts(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_layoutImages.GetCount()) return;
  wxImageList* images = m_layoutImages[index];
  if (!images) return;
  m_layoutList->ClearAll();
  m_layoutList->SetImageList(images, wxIMAGE_LIST_NORMAL);
  const std::vector<int>& captions = m_captionIndex[index];
  for (int k = 0; k < images->GetImageCount(); ++k)
    m_layoutList->InsertItem(k, m_layoutNames[captions[k]], k);
  m_layoutList->Refresh(true);
}

void LblTemplateDialog::OnTemplateSelected(wxCommandEvent& event) {
  const int index = event.GetInt();
  if (index < 0 || index == m_currentTemplate) return;
  m_currentTemplate = index;
  ShowTemplatePreview(index);
  ShowTemplateLayouts(index);
}

// Cancel is a picture button, which the framework's dialog does not find for
// Escape: the key ends the dialog itself.
void LblTemplateDialog::OnEscapeKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE)
    EndDialog(wxID_CANCEL);
  else
    event.Skip();
}
