// The dialog "Choose the label shape template": for one label type, the shape
// templates by name, a preview of the selected one and, below, a picture with
// a caption for each page layout on which that template can be printed. OK
// and Cancel close it; the caller reads the chosen template from the list.
#pragma once

#include "widgets/BasicDialog.h"
#include "workspace/LblImageListArray.h"

#include <cstdint>
#include <vector>

class BasicBitmapButton;
class BasicStaticBitmap;
class BasicStaticText;
class wxListBox;
class wxListCtrl;

class LblTemplateDialog : public BasicDialog {
 public:
  // The size of a page-layout picture.
  static constexpr int kLayoutPictureSize = 150;

  LblTemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);
  ~LblTemplateDialog() override;

  // One image list of layout pictures per template: the pictures named
  // prefixes[i] followed by 1 .. layoutsPerTemplate[i]. displayNames is the
  // type's flat list of layout captions, template after template; it is kept,
  // not copied, so it must outlive the dialog (the catalogue's tables do).
  void LoadLayoutPreviews(int templateCount, const std::int32_t* layoutsPerTemplate,
                          const char* const* prefixes, const char* const* displayNames);
  // Fills the template list and shows template 0.
  void SetTemplates(int templateCount, const char* const* templateNames,
                    const wxString& previewPrefix);
  void ShowTemplatePreview(int index);
  void ShowTemplateLayouts(int index);

  void OnTemplateSelected(wxCommandEvent& event);

  int m_currentTemplate = -1;
  BasicStaticBitmap* m_preview = nullptr;
  BasicStaticText* m_layoutsCaption = nullptr;
  wxListCtrl* m_layoutList = nullptr;
  wxListBox* m_templateList = nullptr;
  BasicBitmapButton* m_okButton = nullptr;
  BasicBitmapButton* m_cancelButton = nullptr;
  LblImageListArray m_layoutImages;
  wxString m_previewPrefix;
  const char* const* m_layoutNames = nullptr;

 private:
  void OnEscapeKey(wxKeyEvent& event);

  // For each template, the index in m_layoutNames of the caption of each
  // picture in its image list: a layout whose picture is missing leaves no
  // picture and takes no caption.
  std::vector<std::vector<int>> m_captionIndex;

  wxDECLARE_EVENT_TABLE();
};
