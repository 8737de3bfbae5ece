/*
 * Builds the label-type page and runs its new-label flow. Each type gets a bitmap button whose
 * identifier is kCmdLabelTypeBase plus the type number, so the event table's command range sends
 * every click to OnLabelTypeButton. That handler maps the identifier back to a type and runs the
 * modal template dialog. On a chosen template it creates a document through the document manager,
 * gives it the type's form and has the main frame show the label.
 */
#include "workspace/LblTypeWindow.h"

#include "app/AppAccess.h"
#include "label/LabelDoc.h"
#include "label/LblForm.h"
#include "platform/AppIcon.h"
#include "resources/SkinPictures.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/CommandIds.h"
#include "workspace/BasicDocFrame.h"
#include "workspace/LblTemplateDialog.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

namespace {

// Type numbers start at 1, so the range runs from base + 1 to base + kTypeCount, the same
// identifiers the constructor gives the buttons.
constexpr int kFirstTypeCommand = kCmdLabelTypeBase + 1;
constexpr int kLastTypeCommand = kCmdLabelTypeBase + LabelCatalogue::kTypeCount;

// Tooltips of the buttons, in type order.
const char* const kTypeTooltips[LabelCatalogue::kTypeCount] = {
    "CD label type",      "Mini CD label type",  "Business Card CD label type",
    "CD case label type", "DVD case label type", "Spine/Complement label type",
};

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(LblTypeWindow, BasicScrolledWindow)
  EVT_SIZE(LblTypeWindow::OnSize)
  EVT_COMMAND_RANGE(kFirstTypeCommand, kLastTypeCommand, wxEVT_BUTTON,
                    LblTypeWindow::OnLabelTypeButton)
wxEND_EVENT_TABLE()
// clang-format on

LblTypeWindow::LblTypeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : BasicScrolledWindow(parent, id, pos, size, style) {
  SetBackgroundBitmap(SkinPicture("IDR_LABELSDOWN", this));

  // Five columns: types 1 to 5 fill the first row, type 6 starts the second.
  // Each button keeps its size at the top-left corner of its cell.
  auto* grid = new wxGridSizer(0, 5, 10, 10);
  // Types are 1-based, while the per-type tables and m_typeButtons are indexed from 0, hence type
  // - 1.
  for (int type = 1; type <= LabelCatalogue::kTypeCount; ++type) {
    const wxString key = LabelCatalogue::TypeKeys[type - 1];
    auto* button = new BasicBitmapButton(this, kCmdLabelTypeBase + type,
                                         SkinPicture("IDR_" + key + "BTNUP", this),
                                         wxDefaultPosition, wxSize(116, 114), wxBORDER_NONE);
    button->SetBitmapSelected(SkinPicture("IDR_" + key + "BTNDOWN", this));
    button->SetToolTip(kTypeTooltips[type - 1]);
    m_typeButtons[type - 1] = button;
    grid->Add(button, 0, wxALL, 10);
  }
  // The true argument makes the window delete any sizer it held before.
  SetSizer(grid, true);
  SetAutoLayout(true);
}

// Re-running the layout and erasing on refresh redraws the skinned background at the new size;
// Skip lets the base class handle the event too.
void LblTypeWindow::OnSize(wxSizeEvent& event) {
  Layout();
  Refresh(true);
  event.Skip();
}

void LblTypeWindow::OnLabelTypeButton(wxCommandEvent& event) {
  const auto type = LabelCatalogue::TypeOfCommand(event.GetId());
  // Identifiers that map to no type are ignored.
  if (!type) return;
  const int templateNumber = ChooseTemplate(*type);
  // ChooseTemplate returns 0 on cancel, so only a positive number opens a document.
  if (templateNumber > 0) StartNewLabel(*type, templateNumber);
}

int LblTypeWindow::ChooseTemplate(int type) {
  const int row = type - 1;
  auto* dialog = new LblTemplateDialog(nullptr, wxID_ANY, "Choose the label shape template",
                                       wxDefaultPosition, wxSize(650, 567), wxDEFAULT_DIALOG_STYLE);
  const int templateCount = LabelCatalogue::TemplateCounts[row];
  dialog->LoadLayoutPreviews(templateCount, LabelCatalogue::LayoutsPerTemplate[row].data(),
                             LabelCatalogue::LayoutPicturePrefixes[row].data(),
                             LabelCatalogue::LayoutDisplayNames[row].data());
  dialog->SetTemplates(templateCount, LabelCatalogue::TemplateNames[row].data(),
                       LabelCatalogue::TemplatePreviewPrefixes[row]);
  dialog->SetIcons(LoadAppIcons());
  dialog->Centre(wxBOTH);
  const int result = dialog->ShowModal();
  // The selection must be read before Destroy, which ends the dialog's controls.
  const int selection = dialog->m_templateList->GetSelection();
  dialog->Destroy();
  if (result != wxID_OK || selection == wxNOT_FOUND) return 0;
  // List index 0 becomes template number 1.
  return selection + 1;
}

void LblTypeWindow::StartNewLabel(int type, int templateNumber) {
  BasicDocFrame* frame = MainFrame();
  wxDocManager* manager = DocManager();
  if (!frame || !manager) return;
  // A false result from OnSaveModified stops the flow, and the current document stays open.
  if (wxDocument* current = manager->GetCurrentDocument())
    if (!current->OnSaveModified()) return;

  // Every return after this point restores the saved cursor.
  const wxCursor previousCursor = frame->GetCursor();
  frame->SetCursor(wxCursor(wxCURSOR_WAIT));

  // The document manager's new command: the new document's view takes over
  // the canvas, and the document closes the older one.
  auto* doc = wxDynamicCast(manager->CreateDocument(wxString(), wxDOC_NEW), LabelDoc);
  if (!doc) {
    frame->SetCursor(previousCursor);
    return;
  }
  // The form is set before ShowLabel and UpdateAllViews, so both see the new type and template.
  doc->m_label.SetForm(type, LblForm::FromTemplate(type, templateNumber));

  frame->ShowLabel(kCmdLabelTypeBase + type, templateNumber);
  doc->UpdateAllViews(nullptr, nullptr);
  frame->SetCursor(previousCursor);
}
