// The editor page, the work page of the editing mode: the label canvas with
// the format toolbar under it, the gallery side panel on the left (gallery
// toolbar, theme list, thumbnails) and a status bar at the bottom. The page
// follows the object kind chosen in the header tool panel, passes the format
// commands on to the canvas and inserts backgrounds and images from the
// galleries and from picture files.
#pragma once

#include "label/LabelCatalogue.h"
#include "widgets/BasicWindow.h"
#include "workspace/LblImageListArray.h"

class BasicBitmapButton;
class BasicStaticBitmap;
class BasicStatusBar;
class BasicToolBar;
class LabelDoc;
class LblEditWindow;
class LblFormatToolBar;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxPanel;

// The object kind last passed to SetObjectKindTools and to ShowGallery, and
// the thumbnail view (kCmdListView or kCmdMosaicView). They last for the whole run.
extern int GalleryToolsKind;
extern int GalleryShowKind;
extern int GalleryViewMode;

class LblEditorWindow : public BasicWindow {
 public:
  LblEditorWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                  long style);
  ~LblEditorWindow() override;

  LblEditWindow* GetCanvas() const { return m_labelCanvas; }

  // The gallery toolbar and the side panel's lists follow the object kind
  // (kCmdBackgroundKind, kCmdTextKind, kCmdImageKind).
  void SetObjectKindTools(int kind);
  void ShowGallery(int kind);

  // Loads every gallery's thumbnails behind a progress dialog (once, at
  // construction).
  void LoadGalleries();
  // Fills the theme list with the themes of the label type's gallery (type
  // command kCmdFirstLabelType..kCmdLastLabelType), "ARCHITECTURE" selected.
  void SetGalleryThemes(int typeCommand);
  // Makes the type's gallery the background and current set and shows its
  // theme 1; the theme list is brought to the type's themes first if needed.
  void SelectGallerySet(int typeCommand);
  // Fills the thumbnail list with the pictures of a theme of the current set;
  // nothing for a negative index.
  void ShowTheme(int theme);

  void OnSize(wxSizeEvent& event);
  void OnEditCommand(wxCommandEvent& event);
  void OnFileButton(wxCommandEvent& event);
  void OnViewMode(wxCommandEvent& event);
  void OnThemeSelected(wxCommandEvent& event);
  void OnThemeActivated(wxCommandEvent& event);
  void OnGalleryItemActivated(wxListEvent& event);

  wxPanel* m_sidePanel = nullptr;
  BasicToolBar* m_galleryToolBar = nullptr;
  LblFormatToolBar* m_formatToolBar = nullptr;
  BasicStatusBar* m_statusBar = nullptr;
  wxListBox* m_themeList = nullptr;
  wxListCtrl* m_galleryList = nullptr;
  LblEditWindow* m_labelCanvas = nullptr;
  BasicStaticBitmap* m_galleryCaption = nullptr;
  BasicBitmapButton* m_fileButton = nullptr;
  BasicBitmapButton* m_listViewButton = nullptr;
  BasicBitmapButton* m_mosaicViewButton = nullptr;
  BasicBitmapButton* m_latchedViewButton = nullptr;
  // Type command (kCmdFirstLabelType..kCmdLastLabelType) and template number of the current label;
  // -1 before the first label.
  int m_labelType = -1;
  int m_template = -1;
  // The theme last handled by the theme list's selection handler.
  int m_themeSelection = -1;
  // The picture prefixes of the themes in the theme list (a catalogue table).
  const LabelCatalogue::PerTheme<const char*>* m_themePrefixes = nullptr;
  LblImageListArray* m_currentGallery = nullptr;
  LblImageListArray* m_backgroundGallery = nullptr;
  LblImageListArray m_genericGallery;
  LblImageListArray m_discGallery;
  LblImageListArray m_caseGallery;

 private:
  void AddGalleryTools();
  // What the page needs only once it shows: the backgrounds of the page and
  // its bars, and the format toolbar's transparency box.
  void PrepareFirstShow();
  // The object kind of the tool panel's pressed kind button.
  static int CurrentKind();
  // The document whose label the canvas shows; null without one.
  LabelDoc* CurrentDocument() const;
  // Ends the canvas's selection before something is inserted.
  void UnselectBeforeInsertion();
  // Hands a background object to the label when it got a picture; the
  // canvas composes the label again. False when there was no picture.
  bool TakeBackground(LabelDoc& doc, const wxString& source, int sourceKind);
  // A new image object at the insertion point; false when the file gave no
  // picture (nothing is added then).
  bool InsertImage(LabelDoc& doc, const wxString& path);

  wxDECLARE_EVENT_TABLE();
};
