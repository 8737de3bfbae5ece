/*
 * Builds the editing page: a side panel with a gallery toolbar, a theme list and a thumbnail list,
 * beside the label canvas and its format toolbar, above a status bar. Construction loads every
 * gallery's thumbnails into image lists, one list per theme. SelectGallerySet then picks the disc
 * or case set for a label type, fills in the theme names and shows theme 1. Choosing a theme
 * refills the thumbnail list, and activating a thumbnail or choosing a file sets the current
 * document's background or adds an image object through the canvas. Three globals hold which
 * tools, lists and view mode are in use across calls.
 */
#include "workspace/LblEditorWindow.h"

#include "app/AppAccess.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "objects/PictureFile.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "platform/PaintNow.h"
#include "resources/SkinPictures.h"
#include "resources/WhenFirstShown.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStatusBar.h"
#include "widgets/BasicToolBar.h"
#include "widgets/CommandIds.h"
#include "widgets/FileDialog.h"
#include "workspace/LblFormatToolBar.h"
#include "workspace/LblToolPanel.h"

#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>

// The kinds and mode last applied: SetObjectKindTools and ShowGallery compare against them to
// avoid adding tools or showing lists a second time, and OnViewMode ignores a click on the mode
// already in use.
int GalleryToolsKind = kCmdBackgroundKind;
int GalleryShowKind = kCmdBackgroundKind;
int GalleryViewMode = kCmdMosaicView;

// clang-format off
wxBEGIN_EVENT_TABLE(LblEditorWindow, BasicWindow)
  EVT_SIZE(LblEditorWindow::OnSize)
  EVT_BUTTON(kCmdFromFile, LblEditorWindow::OnFileButton)
  EVT_BUTTON(kCmdListView, LblEditorWindow::OnViewMode)
  EVT_BUTTON(kCmdMosaicView, LblEditorWindow::OnViewMode)
  EVT_LISTBOX(kWinThemeList, LblEditorWindow::OnThemeSelected)
  EVT_LISTBOX_DCLICK(kWinThemeList, LblEditorWindow::OnThemeActivated)
  EVT_LIST_ITEM_ACTIVATED(kWinGalleryList, LblEditorWindow::OnGalleryItemActivated)
  EVT_COMMAND_RANGE(kCmdTransparency, kCmdTextStacked, wxEVT_BUTTON, LblEditorWindow::OnEditCommand)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

using LabelCatalogue::Gallery;

// Also used as the panel's minimum width, so the row sizer never narrows it.
constexpr int kSidePanelWidth = 295;
constexpr int kStatusBarMinHeight = 18;
const wxSize kDiscThumbnail(48, 48);
const wxSize kCaseThumbnail(48, 32);
const wxSize kNewImageSize(200, 200);
const wxColour kSidePanelColour(241, 241, 241);

// One gallery toolbar button as data, which MakeButton turns into a button with its faces, size
// and tooltip.
struct ButtonSpec {
  int id;
  const char* normal;
  const char* selected;
  const char* saved;  // null: none
  wxSize size;
  const char* tooltip;
};

// The mosaic view starts latched: its normal face is the plain one.
const ButtonSpec kFileButton = {kCmdFromFile,      "IDR_FILEBTNUP",
                                "IDR_FILEBTNDOWN", nullptr,
                                wxSize(70, 36),    "Insert a background or image object from file"};
const ButtonSpec kListViewButton = {kCmdListView,        "IDR_LISTVWBTNUP",
                                    "IDR_LISTVWBTNDOWN", "IDR_LISTVWBTN",
                                    wxSize(25, 36),      "Select gallery list view mode"};
// OnViewMode trades these faces around: the button that was latched swaps normal and saved, and
// the newly latched one swaps selected and saved.
const ButtonSpec kMosaicViewButton = {kCmdMosaicView,        "IDR_MOSAICVWBTN",
                                      "IDR_MOSAICVWBTNDOWN", "IDR_MOSAICVWBTNUP",
                                      wxSize(25, 36),        "Select gallery mosaic view mode"};

// The selected face is always set; a saved face only when the row names one.
BasicBitmapButton* MakeButton(wxWindow* parent, const ButtonSpec& row) {
  auto* button = new BasicBitmapButton(parent, row.id, SkinPicture(row.normal, parent),
                                       wxDefaultPosition, row.size);
  button->SetBitmapSelected(SkinPicture(row.selected, parent));
  if (row.saved) button->SetSavedBitmap(SkinPicture(row.saved, parent));
  button->SetToolTip(row.tooltip);
  return button;
}

// Two lookups: a command with no type, or a type with no gallery, gives nullopt, which callers
// take as "this label has no gallery".
std::optional<Gallery> GalleryOfCommand(int typeCommand) {
  const std::optional<int> type = LabelCatalogue::TypeOfCommand(typeCommand);
  return type ? LabelCatalogue::GalleryOfType(*type) : std::nullopt;
}

// Any gallery other than Disc maps to the case prefixes. The table's address stands for the
// gallery: SelectGallerySet compares it to decide whether to rebuild the theme names, and
// OnGalleryItemActivated derives the gallery from it.
const LabelCatalogue::PerTheme<const char*>* PrefixesOf(Gallery gallery) {
  return gallery == Gallery::Disc ? &LabelCatalogue::CdGalleryPrefixes
                                  : &LabelCatalogue::DvdCaseGalleryPrefixes;
}

// A thumbnail the resources lack is left out; one of another size is scaled
// to the list's size, which the image list would otherwise cut into pieces
// (a HiDPI twin has the list's size in units).
void AddThumbnail(wxImageList& list, const std::optional<wxString>& name, const wxWindow* shownOn) {
  if (!name) return;
  wxBitmap picture = SkinPicture(*name, shownOn);
  if (!picture.IsOk()) return;
  const wxSize size = list.GetSize();
  // For example, a 96x96 picture bound for a 48x32 list is scaled to 48x32 before it is added.
  if (picture.GetLogicalSize() != size)
    picture = wxBitmap(picture.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
  list.Add(picture, wxNullBitmap);
}

// The toolkit's progress dialog repaints itself twice a step, each time first
// waiting for the X server to have done all it was asked before: once on
// entering the step, showing the value the step before has already shown,
// and once with the new value. The first of them is left out; the second
// paints without the wait.
class GalleryProgress : public wxProgressDialog {
 public:
  using wxProgressDialog::wxProgressDialog;
  // The flag covers only the base Update call, so the parameterless Update it triggers first can
  // be recognised there.
  bool Update(int value, const wxString& message = wxEmptyString, bool* skip = nullptr) override {
    m_enteringStep = true;
    const bool going = wxProgressDialog::Update(value, message, skip);
    m_enteringStep = false;
    return going;
  }
  void Update() override {
    // Clearing the flag here lets the following repaint of the same step go through.
    if (m_enteringStep) {
      m_enteringStep = false;
      return;
    }
    PaintNowWithoutWaiting(*this);
  }

 private:
  bool m_enteringStep = false;
};

}  // namespace

LblEditorWindow::LblEditorWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : BasicWindow(parent, id, pos, size, style) {
  // Clamped at zero, so a window less than 20 pixels high does not give the panel a negative
  // height.
  const int panelHeight = std::max(GetClientRect().height - 20, 0);
  m_sidePanel = new wxPanel(this, wxID_ANY, wxPoint(5, 0), wxSize(kSidePanelWidth, panelHeight),
                            wxNO_BORDER, "panel");
  m_sidePanel->SetBackgroundColour(kSidePanelColour);
  m_sidePanel->SetMinSize(wxSize(kSidePanelWidth, -1));

  m_formatToolBar = new LblFormatToolBar(this, kWinFormatToolBar);
  m_formatToolBar->m_stretchBackground = true;

  m_labelCanvas = new LblEditWindow(nullptr, this, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
  m_labelCanvas->m_stretchBackground = true;

  m_galleryToolBar = new BasicToolBar(m_sidePanel, kWinGalleryToolBar);
  m_galleryToolBar->m_stretchBackground = true;
  m_galleryCaption = new BasicStaticBitmap(m_galleryToolBar, kWinGalleryCaption,
                                           SkinPicture("IDR_GALLERYBTN", m_galleryToolBar),
                                           wxDefaultPosition, wxDefaultSize, 0);
  m_fileButton = MakeButton(m_galleryToolBar, kFileButton);
  m_listViewButton = MakeButton(m_galleryToolBar, kListViewButton);
  m_mosaicViewButton = MakeButton(m_galleryToolBar, kMosaicViewButton);
  m_galleryToolBar->SetToolBitmapSize(wxSize(30, 30));
  // The tools are added before Realize so that the toolbar lays them out once.
  AddGalleryTools();
  m_galleryToolBar->Realize();
  // The page starts in mosaic view, matching the initial GalleryViewMode, so its button is the
  // latched one.
  m_latchedViewButton = m_mosaicViewButton;

  m_statusBar = new BasicStatusBar(this, kWinStatusBar, 0);
  m_statusBar->SetBackgroundColour(wxColour(133, 133, 133));
  m_statusBar->SetFieldsCount(1);
  m_statusBar->SetMinHeight(kStatusBarMinHeight);

  m_themeList = new wxListBox(m_sidePanel, kWinThemeList, wxDefaultPosition, wxSize(250, 100), 0,
                              nullptr, wxLB_SINGLE | wxLB_ALWAYS_SB, wxDefaultValidator, "listBox");
  m_themeList->SetForegroundColour(*wxBLACK);
  m_themeList->SetBackgroundColour(wxColour(230, 230, 230));
  m_themeList->SetToolTip("Select the gallery theme");
  m_galleryList = new wxListCtrl(m_sidePanel, kWinGalleryList, wxDefaultPosition, wxSize(280, 200),
                                 wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL, wxDefaultValidator,
                                 "wxListCtrl");
  m_galleryList->SetForegroundColour(*wxBLACK);
  m_galleryList->SetBackgroundColour(wxColour(215, 215, 215));
  m_galleryList->SetToolTip("Insert a background or image object from gallery");

  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(m_galleryToolBar, 0, wxEXPAND, 0);
  side->Add(m_themeList, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
  side->Add(m_galleryList, 1, wxEXPAND | wxALL, 5);
  m_sidePanel->SetSizer(side);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_labelCanvas, 1, wxEXPAND, 0);
  column->Add(m_formatToolBar, 0, wxEXPAND, 0);

  // The right margin is a spacer of no height, so that the page may become
  // lower than it was at construction without losing its status bar.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_sidePanel, 0, wxEXPAND | wxLEFT, 4);
  row->Add(column, 1, wxEXPAND, 0);
  row->Add(4, 0, 0, wxEXPAND, 0);

  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(row, 1, wxEXPAND, 0);
  // A two-pixel gap above the status bar and a ten-pixel one below it.
  page->Add(0, 2, 0, wxEXPAND, 0);
  page->Add(m_statusBar, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  page->Add(0, 10, 0, wxEXPAND, 0);
  SetSizer(page);
  SetAutoLayout(true);

  // Start-up builds the page hidden.
  WhenFirstShown(*this, [this] { PrepareFirstShow(); });

  // Runs during construction, so the image lists exist before any SelectGallerySet or ShowTheme
  // call.
  LoadGalleries();
}

// Registered in the constructor: the skin backgrounds and the transparency box are set up only
// when the page first becomes visible.
void LblEditorWindow::PrepareFirstShow() {
  m_formatToolBar->MakeTransparencyBox();
  SetBackgroundBitmap(SkinPicture("IDR_EDITDOWN", this));
  m_formatToolBar->SetBackgroundBitmap(SkinPicture("IDR_BOTTOMTB", this));
  m_labelCanvas->SetBackgroundBitmap(SkinPicture("IDR_LBLEDITWINDOW", this));
  m_galleryToolBar->SetBackgroundBitmap(SkinPicture("IDR_TOPTB", this));
  m_statusBar->SetBackgroundBitmap(SkinPicture("IDR_STATUSBAR", this));
}

// The thumbnail list shows image lists it does not own: it goes before them.
LblEditorWindow::~LblEditorWindow() {
  delete m_formatToolBar;
  // Deleting the side panel also deletes its children, the thumbnail list among them, before the
  // member image-list arrays are destroyed.
  delete m_sidePanel;
}

void LblEditorWindow::AddGalleryTools() {
  // Each null entry becomes a separator, spacing the caption, the file button and the two view
  // buttons apart.
  wxWindow* const tools[] = {nullptr,          m_galleryCaption, nullptr,           m_fileButton,
                             nullptr,          nullptr,          nullptr,           nullptr,
                             nullptr,          nullptr,          nullptr,           nullptr,
                             m_listViewButton, nullptr,          m_mosaicViewButton};
  for (wxWindow* tool : tools) {
    if (!tool) {
      m_galleryToolBar->AddSeparator();
      continue;
    }
    m_galleryToolBar->AddControl(tool);
    // Shown explicitly because a tool removed from the toolbar is left hidden.
    tool->Show();
  }
}

// Background and image share one tool set, so switching between them leaves it as it is. Tools are
// added again only when coming from another kind, text removes them all, and any other kind only
// records itself before Realize.
void LblEditorWindow::SetObjectKindTools(int kind) {
  if (kind == kCmdBackgroundKind || kind == kCmdImageKind) {
    if (GalleryToolsKind != kCmdBackgroundKind && GalleryToolsKind != kCmdImageKind)
      AddGalleryTools();
  } else if (kind == kCmdTextKind) {
    // Taking a tool off hides it and keeps it for the next time.
    while (m_galleryToolBar->GetToolsCount() > 0)
      m_galleryToolBar->DeleteToolByPos(m_galleryToolBar->GetToolsCount() - 1);
  }
  GalleryToolsKind = kind;
  m_galleryToolBar->Realize();
}

// The theme and thumbnail lists show only for the background kind and hide for text or image. Show
// is skipped when background was already the shown kind, other kinds are only recorded, and Layout
// reflows the panel after any change.
void LblEditorWindow::ShowGallery(int kind) {
  if (kind == kCmdBackgroundKind) {
    if (GalleryShowKind != kCmdBackgroundKind) {
      m_themeList->Show();
      m_galleryList->Show();
    }
  } else if (kind == kCmdTextKind || kind == kCmdImageKind) {
    m_themeList->Hide();
    m_galleryList->Hide();
  }
  GalleryShowKind = kind;
  m_sidePanel->Layout();
}

void LblEditorWindow::LoadGalleries() {
  {
    GalleryProgress progress("Loading Resources Galleries",
                             "Please wait while loading image galleries...", 5, nullptr,
                             wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    int step = 0;

    // Generic thumbnails use the disc size; their pictures are numbered from 1.
    auto* generic = new wxImageList(kDiscThumbnail.x, kDiscThumbnail.y, false,
                                    LabelCatalogue::kGenericGalleryImageCount);
    m_genericGallery.Add(generic);
    for (int k = 1; k <= LabelCatalogue::kGenericGalleryImageCount; ++k)
      AddThumbnail(*generic, LabelCatalogue::GenericGalleryPictureName(k), this);
    progress.Update(++step, wxEmptyString);

    const struct {
      Gallery gallery;
      LblImageListArray& lists;
      wxSize size;
    } sets[] = {{Gallery::Disc, m_discGallery, kDiscThumbnail},
                {Gallery::Case, m_caseGallery, kCaseThumbnail}};
    for (const auto& set : sets) {
      for (int theme = 0; theme < LabelCatalogue::kGalleryThemeCount; ++theme) {
        // A theme with no known count still gets an empty list, so each set holds one list per
        // theme and Item(theme) in ShowTheme matches theme numbers.
        const int count = LabelCatalogue::GalleryImageCount(set.gallery, theme).value_or(0);
        auto* list = new wxImageList(set.size.x, set.size.y, false, count);
        set.lists.Add(list);
        for (int k = 1; k <= count; ++k)
          AddThumbnail(*list, LabelCatalogue::GalleryThumbnailName(set.gallery, theme, k), this);
        progress.Update(++step, wxEmptyString);
      }
    }
  }
  // The progress dialog leaves its place on the splash screen unpainted.
  if (AppServices* app = App())
    if (wxWindow* splash = app->GetSplashScreen()) {
      splash->Refresh(true);
      splash->Update();
    }
}

// Rebuilds the theme names for the label type's gallery and resets m_themeSelection, so the next
// selection is never taken for a repeat. A type with no gallery leaves the list empty and
// m_themePrefixes null, which stops gallery activation.
void LblEditorWindow::SetGalleryThemes(int typeCommand) {
  m_themeList->Clear();
  m_themeSelection = -1;
  const std::optional<Gallery> gallery = GalleryOfCommand(typeCommand);
  if (!gallery) {
    m_themePrefixes = nullptr;
    return;
  }
  wxArrayString names;
  for (int theme = 0; theme < LabelCatalogue::kGalleryThemeCount; ++theme)
    names.Add(LabelCatalogue::GalleryThemeName(*gallery, theme).value_or(wxString()));
  m_themeList->InsertItems(names, 0);
  m_themePrefixes = PrefixesOf(*gallery);
  m_themeList->SetSelection(1);
}

// The names are rebuilt only when the gallery changes, detected through the prefix table's
// address; either way the thumbnails switch to that gallery's lists, starting at theme 1.
void LblEditorWindow::SelectGallerySet(int typeCommand) {
  const std::optional<Gallery> gallery = GalleryOfCommand(typeCommand);
  if (!gallery) return;
  if (m_themePrefixes != PrefixesOf(*gallery)) SetGalleryThemes(typeCommand);
  m_backgroundGallery = *gallery == Gallery::Disc ? &m_discGallery : &m_caseGallery;
  m_currentGallery = m_backgroundGallery;
  ShowTheme(1);
}

void LblEditorWindow::ShowTheme(int theme) {
  // A negative theme, such as wxNOT_FOUND from an empty selection, an index past the listed
  // themes, or no gallery chosen yet, leaves the thumbnails as they were.
  if (theme < 0 || !m_currentGallery || theme >= static_cast<int>(m_themeList->GetCount())) return;
  wxImageList* pictures = m_currentGallery->Item(theme);
  if (!pictures) return;
  const wxString name = m_themeList->GetString(theme);
  m_galleryList->ClearAll();
  // The list only borrows the image list: the gallery arrays keep ownership and reuse it each time
  // the theme is shown.
  m_galleryList->SetImageList(pictures, wxIMAGE_LIST_NORMAL);
  // The list view draws the small pictures: the same thumbnails, so that
  // both views show them.
  m_galleryList->SetImageList(pictures, wxIMAGE_LIST_SMALL);
  for (int k = 0; k < pictures->GetImageCount(); ++k)
    m_galleryList->InsertItem(k, wxString::Format("%s %d", name, k + 1), k);
  m_galleryList->Refresh(true);
}

// The tool panel's pressed kind button decides, its id being the kind command; without a panel or
// a pressed button the global CurrentObjectKind is used.
int LblEditorWindow::CurrentKind() {
  LblToolPanel* panel = ToolPanel();
  if (panel && panel->m_pressedKindButton) return panel->m_pressedKindButton->GetId();
  return CurrentObjectKind;
}

// Null when the canvas has no view or its document is not a LabelDoc; each handler that changes
// the label stops on null.
LabelDoc* LblEditorWindow::CurrentDocument() const {
  if (!m_labelCanvas->m_view) return nullptr;
  return wxDynamicCast(m_labelCanvas->m_view->GetDocument(), LabelDoc);
}

void LblEditorWindow::UnselectBeforeInsertion() {
  if (m_labelCanvas->m_activeObject) m_labelCanvas->UnselectActive();
}

// Builds a background object from a file path or a resource name, as sourceKind says. If no
// picture loads, the object's recorded error is shown when there is one, and false returns with
// the document untouched. On success the label's background is replaced, the canvas's label bitmap
// is dropped and flagged for rebuilding, and all views update; marking the document modified is
// left to the caller.
bool LblEditorWindow::TakeBackground(LabelDoc& doc, const wxString& source, int sourceKind) {
  const tqFondo background(source, m_labelCanvas, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           sourceKind);
  // A source without a picture keeps the label's background as it was.
  if (!background.GetBitmap().IsOk()) {
    if (!background.SourceFailure().empty()) ShowFileError(background.SourceFailure());
    return false;
  }
  doc.m_label.SetBackground(background);
  m_labelCanvas->ClearLabelBitmap();
  m_labelCanvas->m_backgroundChanged = true;
  doc.UpdateAllViews(nullptr, nullptr);
  return true;
}

// The image is placed at the canvas's insert point with a fixed 200x200 size. On failure it is
// deleted here; otherwise the label takes it, the id it gets marks it as pending on the canvas,
// and the insert point advances for the next insertion.
bool LblEditorWindow::InsertImage(LabelDoc& doc, const wxString& path) {
  auto* image = new tqImagen(path, m_labelCanvas, wxID_ANY, m_labelCanvas->m_insertPoint,
                             kNewImageSize, kSourceFile);
  if (!image->GetBitmap().IsOk()) {
    if (!image->SourceFailure().empty()) ShowFileError(image->SourceFailure());
    delete image;
    return false;
  }
  const int id = doc.m_label.AddObject(image);
  m_labelCanvas->SetPendingObject(id);
  m_labelCanvas->AdvanceInsertPoint();
  image->Refresh(true);
  return true;
}

void LblEditorWindow::OnSize(wxSizeEvent& event) {
  // Repaints the whole page before the sizers lay it out again; Skip lets the default handling run
  // as well.
  Refresh(true);
  Layout();
  event.Skip();
}

void LblEditorWindow::OnEditCommand(wxCommandEvent& event) {
  // A fresh button event, with this page as its source, carries the command id of the whole edit
  // range to the canvas.
  wxCommandEvent command(wxEVT_BUTTON, event.GetId());
  command.SetEventObject(this);
  // Locally: a command the canvas does not take must not come back up here.
  m_labelCanvas->ProcessWindowEventLocally(command);
}

void LblEditorWindow::OnFileButton(wxCommandEvent&) {
  const int kind = CurrentKind();
  // Nothing happens before a label type is set, for the text kind, or without a document.
  if (m_labelType == -1 || kind == kCmdTextKind) return;
  LabelDoc* doc = CurrentDocument();
  if (!doc) return;
  UnselectBeforeInsertion();

  FileDialog dialog(this, "Choose a file", wxEmptyString, wxEmptyString, PictureFileWildcard(),
                    wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxString path = dialog.GetPath();
  // The working directory follows the chosen file (the application
  // directory stays); the chooser itself would do so only when it was shown.
  wxSetWorkingDirectory(wxPathOnly(path));

  // On every window, the canvas under the pointer too, and on the screen at
  // once: the insertion keeps the event loop from sending it.
  wxBusyCursor wait;
  bool inserted = false;
  // Only the background and image kinds insert; any other kind passes the checks above but inserts
  // nothing.
  if (kind == kCmdBackgroundKind)
    inserted = TakeBackground(*doc, path, kSourceFile);
  else if (kind == kCmdImageKind)
    inserted = InsertImage(*doc, path);
  // The document is marked modified only when the insertion succeeded.
  if (inserted) doc->Modify(true);
}

void LblEditorWindow::OnViewMode(wxCommandEvent& event) {
  const int mode = event.GetId();
  const int kind = CurrentKind();
  // Ignored with no label type, for the text and image kinds, whose thumbnail lists ShowGallery
  // hides, or when the clicked mode is already in use.
  if (m_labelType == -1 || kind == kCmdTextKind || kind == kCmdImageKind || GalleryViewMode == mode)
    return;

  // The button that was latched gets its normal face back before the newly latched one is chosen.
  LblToolPanel::SwapNormalAndSaved(*m_latchedViewButton);
  m_latchedViewButton->Refresh(true);
  if (mode == kCmdListView) {
    m_galleryList->SetSingleStyle(wxLC_ICON, false);
    m_galleryList->SetSingleStyle(wxLC_LIST);
    m_latchedViewButton = m_listViewButton;
  } else {
    m_galleryList->SetSingleStyle(wxLC_LIST, false);
    m_galleryList->SetSingleStyle(wxLC_ICON);
    m_latchedViewButton = m_mosaicViewButton;
  }
  GalleryViewMode = mode;
  // The toolkit's generic list keeps its items where they stand until they
  // are inserted again: the theme is shown anew in the new arrangement.
  ShowTheme(m_themeList->GetSelection());
  // Counts on the pointer being over the clicked button: its latched face
  // becomes the normal one when the pointer leaves.
  LblToolPanel::SwapSelectedAndSaved(*m_latchedViewButton);
  m_latchedViewButton->Refresh(true);
}

void LblEditorWindow::OnThemeSelected(wxCommandEvent& event) {
  const int theme = event.GetInt();
  // Selecting the theme already shown does nothing.
  if (theme == m_themeSelection) return;
  m_themeSelection = theme;
  ShowTheme(theme);
  // After the theme is shown, a double-click event is sent through this page's own handler, so the
  // activation rule runs on a plain selection too: choosing the first theme in background kind
  // clears the background at once.
  wxCommandEvent activated(wxEVT_LISTBOX_DCLICK, kWinThemeList);
  activated.SetEventObject(m_themeList);
  activated.SetInt(theme);
  GetEventHandler()->ProcessEvent(activated);
}

void LblEditorWindow::OnThemeActivated(wxCommandEvent&) {
  // Only the first theme, with the background kind, acts: it removes the label's background, marks
  // the document modified and flags the canvas before all views update.
  if (m_themeList->GetSelection() != 0 || CurrentKind() != kCmdBackgroundKind) return;
  LabelDoc* doc = CurrentDocument();
  if (!doc) return;
  doc->m_label.DeleteBackground();
  doc->Modify(true);
  m_labelCanvas->m_backgroundChanged = true;
  doc->UpdateAllViews(nullptr, nullptr);
}

void LblEditorWindow::OnGalleryItemActivated(wxListEvent& event) {
  if (m_labelType == -1 || !m_themePrefixes) return;
  LabelDoc* doc = CurrentDocument();
  if (!doc) return;
  UnselectBeforeInsertion();

  // Disc or case is recovered from the prefix table in use. List indices start at 0 and picture
  // numbers at 1, so item 0 asks for picture 1 of the selected theme.
  const Gallery gallery =
      m_themePrefixes == &LabelCatalogue::CdGalleryPrefixes ? Gallery::Disc : Gallery::Case;
  const std::optional<wxString> name = LabelCatalogue::GalleryPictureName(
      gallery, m_themeList->GetSelection(), static_cast<int>(event.GetIndex()) + 1);
  // A missing picture name, or any kind other than background, stops here with nothing changed.
  if (!name || CurrentKind() != kCmdBackgroundKind) return;
  wxBusyCursor wait;
  if (TakeBackground(*doc, *name, kSourceResource)) doc->Modify(true);
}
