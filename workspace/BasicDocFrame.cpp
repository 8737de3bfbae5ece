/*
 * Builds the main window: a full-client panel holding a header tool panel above whichever of three
 * pages (label type, editor, print) is current, with menus built from a table. Menu commands reach
 * the tool panel, the pages or the canvas through events; update handlers enable edit commands
 * only on the editor page and print commands only on the print page. The global CurrentWorkMode
 * and m_currentPage change together in OnChangeMode, which swaps the page in the sizer's third
 * slot. Opening a label runs OnOpenLabel, then OpenLabelFile, whose document reports back through
 * LabelOpened; OnOpenLabel then reads and clears those flags.
 */
#include "workspace/BasicDocFrame.h"

#include "app/AppAccess.h"
#include "canvas/LblEditWindow.h"
#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "objects/tqObjeto.h"
#include "platform/ShellOpen.h"
#include "printing/LblPrintWindow.h"
#include "resources/SkinPictures.h"
#include "resources/WhenFirstShown.h"
#include "widgets/BasicPanel.h"
#include "widgets/CommandIds.h"
#include "widgets/FileDialog.h"
#include "workspace/FramePrintHost.h"
#include "workspace/LblEditorWindow.h"
#include "workspace/LblToolPanel.h"
#include "workspace/LblTypeWindow.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

// Starts in label-type mode, matching the type page shown first; OnChangeMode ignores a request
// for the mode already current.
int CurrentWorkMode = kCmdLabelTypeMode;

wxIMPLEMENT_CLASS(BasicDocFrame, wxDocParentFrame);

// By CommandIds' numbering, the forward range covers the object, format, gallery and print
// commands; kCmdHelp, kCmdAbout, kCmdOpenLabel and kCmdLabelTypeMode lie outside every update
// range, so this frame never disables them.
wxBEGIN_EVENT_TABLE(BasicDocFrame, wxDocParentFrame)
  EVT_MENU(kCmdLabelTypeMode, BasicDocFrame::OnChangeMode)
  EVT_MENU(kCmdOpenLabel, BasicDocFrame::OnOpenLabel)
  EVT_MENU(kCmdHelp, BasicDocFrame::OnHelp)
  EVT_MENU(kCmdAbout, BasicDocFrame::OnAbout)
  EVT_MENU_RANGE(kCmdBackgroundKind, kCmdImageKind, BasicDocFrame::OnObjectKindMenu)
  EVT_MENU_RANGE(kCmdBackgroundFromFile, kCmdImageFromFile, BasicDocFrame::OnFromFileMenu)
  EVT_MENU_RANGE(kCmdPointer, kCmdPrint, BasicDocFrame::OnForwardCommand)
  EVT_UPDATE_UI_RANGE(kCmdBackgroundFromFile, kCmdImageFromFile, BasicDocFrame::OnUpdateEditCommand)
  EVT_UPDATE_UI_RANGE(kCmdBackgroundKind, kCmdMosaicView, BasicDocFrame::OnUpdateEditCommand)
  EVT_UPDATE_UI_RANGE(kCmdPrintTest, kCmdApplyLayout, BasicDocFrame::OnUpdatePrintCommand)
  EVT_PAINT(BasicDocFrame::OnPaint)
  EVT_SIZE(BasicDocFrame::OnSize)
  EVT_ERASE_BACKGROUND(BasicDocFrame::OnEraseBackground)
  EVT_BUTTON(kCmdLabelTypeMode, BasicDocFrame::OnChangeMode)
  EVT_BUTTON(kCmdEditMode, BasicDocFrame::OnChangeMode)
  EVT_BUTTON(kCmdPrintMode, BasicDocFrame::OnChangeMode)
wxEND_EVENT_TABLE()

namespace {

struct MenuItem {
  int id;  // 0: separator
  const char* label;
  const char* help;
};

struct Menu {
  const char* title;
  std::vector<MenuItem> items;
};

const std::vector<Menu>& MenuTable() {
  // Built once on first use; an item with id 0 becomes a separator and its null texts are never
  // read.
  static const std::vector<Menu> menus = {
      {"&File",
       {{kCmdLabelTypeMode, "Choose a &New Label", "Select a new label type"},
        {0, nullptr, nullptr},
        {kCmdOpenLabel, "&Open Label", "Open a label file"},
        {wxID_SAVE, "&Save Label", "Save a label file"},
        {wxID_SAVEAS, "Save Label &As...", "Save a label file with a different name"},
        {0, nullptr, nullptr},
        {wxID_EXIT, "E&xit", "Exit from Zandoria"}}},
      {"&Edit",
       {{kCmdCopy, "&Copy", "Copy an element into the clipboard"},
        {kCmdCut, "C&ut", "Cut an element into the clipboard"},
        {kCmdPaste, "&Paste", "Paste an element from the clipboard"}}},
      {"&Objects",
       {{kCmdBackgroundKind, "&Background gallery", "Choose a label background from the gallery"},
        {kCmdBackgroundFromFile, "&Select background from file...",
         "Select a label background from file"},
        {0, nullptr, nullptr},
        {kCmdImageFromFile, "&Insert image from file...",
         "Insert an image from file into the label"},
        {0, nullptr, nullptr},
        {kCmdTextKind, "&Insert text", "Insert a text into the label"}}},
      {"&Tools",
       {{kCmdToTop, "&Top", "Bring an object to the top"},
        {kCmdToBottom, "&Bottom", "Send an object to the bottom"},
        {kCmdForward, "&Forward", "Bring an object one step forward"},
        {kCmdBackward, "Bac&kward", "Send an object one step backward"},
        {0, nullptr, nullptr},
        {kCmdFlipVertically, "&Vertical flip", "Flip an object vertically"},
        {kCmdFlipHorizontally, "&Horizontal flip", "Flip an object horizontally"},
        {0, nullptr, nullptr},
        {kCmdTurnLeft, "&Left turn", "Rotate an object counter-clockwise"},
        {kCmdTurnRight, "&Right turn", "Rotate an object clockwise"}}},
      {"&Print",
       {{kCmdPrintTest, "Print &Test...", "Print a test page"},
        {kCmdPreview, "Print Pre&view", "Preview the label before printing"},
        {kCmdPrint, "&Print Label...", "Print the current label"}}},
      {"&Help",
       {{kCmdHelp, "&Help\tF1", "Help"},
        {0, nullptr, nullptr},
        {kCmdAbout, "&About Zandoria...", "About Zandoria"}}},
  };
  return menus;
}

// The mode's header picture and page.
const char* HeaderPicture(int mode) {
  // Every mode but edit and print, the label-type mode included, gets the labels picture.
  switch (mode) {
    case kCmdEditMode:
      return "IDR_EDITUP";
    case kCmdPrintMode:
      return "IDR_PRINTUP";
    default:
      return "IDR_LABELSUP";
  }
}

// Label files by their extension, in any case (the dialog shows *.TQL too).
bool IsLabelFileName(wxDocTemplate& docTemplate, const wxString& path) {
  // Either the template's own match or an extension equal to the default one ignoring case: with a
  // default extension x, both a.x and a.X pass.
  return docTemplate.FileMatchesTemplate(path) ||
         wxFileName(path).GetExt().IsSameAs(docTemplate.GetDefaultExtension(), false);
}

wxDocTemplate* LabelTemplate(wxDocManager* manager) {
  wxList& templates = manager->GetTemplates();
  // The first registered template is taken as the label template; none gives null.
  return templates.IsEmpty() ? nullptr
                             : static_cast<wxDocTemplate*>(templates.GetFirst()->GetData());
}

}  // namespace

BasicDocFrame::BasicDocFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id,
                             const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxDocParentFrame(manager, parent, id, title, pos, size, style, "frame") {
  // The document parent frame binds its own plain close to Exit; ours asks first.
  Bind(wxEVT_MENU, &BasicDocFrame::OnExitMenu, this, wxID_EXIT);

  const wxPoint origin = GetClientAreaOrigin();
  const wxSize client = GetClientSize();
  const int x = origin.x, y = origin.y, w = client.x, h = client.y;
  // The main panel covers the client area; OnSize keeps it so.
  m_mainPanel = new BasicPanel(this, wxID_ANY, wxPoint(x, y), wxSize(w, h), wxNO_BORDER);

  // Pages start 50 pixels below the top; the sizer set up below positions them afterwards.
  const wxPoint pagePos(x, y + 50);
  const wxSize pageSize(w, h - 50);
  m_typePage = new LblTypeWindow(m_mainPanel, wxID_ANY, pagePos, pageSize, 0);
  m_typePage->m_stretchBackground = true;
  m_editorPage = new LblEditorWindow(m_mainPanel, wxID_ANY, pagePos, pageSize, 0);
  m_editorPage->m_stretchBackground = true;
  m_printPage = new LblPrintWindow(m_mainPanel, wxID_ANY, pagePos, pageSize, 0);
  m_printPage->m_stretchBackground = true;
  // The frame owns the print host and lends the page a raw pointer, which the destructor
  // withdraws.
  m_printHost = std::make_unique<FramePrintHost>(*this);
  m_printPage->SetHost(m_printHost.get());
  SetCanvas(m_editorPage->GetCanvas());

  m_currentPage = m_typePage;
  m_editorPage->Hide();
  m_printPage->Hide();

  m_toolPanel =
      new LblToolPanel(m_mainPanel, wxID_ANY, wxPoint(x, y), wxSize(w, y + 120), wxNO_BORDER);
  m_toolPanel->SetBackgroundBitmap(SkinPicture("IDR_LABELSUP", m_toolPanel));

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Slot 0 is a 24-pixel spacer, slot 1 the tool panel, slot 2 the current page: OnChangeMode
  // relies on index 2.
  sizer->Add(w, 24, 0, wxEXPAND, 0);
  sizer->Add(m_toolPanel, 0, wxEXPAND, 0);
  sizer->Add(m_currentPage, 1, wxEXPAND, 0);
  sizer->SetMinSize(800, 600);
  sizer->SetSizeHints(this);
  m_mainPanel->SetSizer(sizer);

  CreateMenuBar();
  SetAutoLayout(true);
  SetDocumentHost(this);

  // The first paint of the type page marks the frame as on screen, which lets the idle warm-up
  // start.
  m_typePage->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    m_painted = true;
    event.Skip();
  });
  Bind(wxEVT_IDLE, &BasicDocFrame::OnIdlePrepare, this);
}

void BasicDocFrame::OnIdlePrepare(wxIdleEvent& event) {
  event.Skip();
  // Nothing before the first paint, nothing after the warm-up is over.
  if (!m_painted || m_prepared) return;
  if (!m_fileDialogPrepared) {
    // One step per idle event: first the file dialog, then one first-show task per event until
    // none is left, each asking for another idle event.
    m_fileDialogPrepared = true;
    FileDialog::Prepare(this);
  } else if (!RunNextFirstShowAhead()) {
    m_prepared = true;
    return;
  }
  event.RequestMore();
}

BasicDocFrame::~BasicDocFrame() {
  // Cleared only if this frame is still the registered host, so another host is left alone.
  if (DocumentHost() == this) SetDocumentHost(nullptr);
  // The pages go after the frame's own parts.
  if (m_printPage) m_printPage->SetHost(nullptr);
}

ObjectHost* BasicDocFrame::LabelObjectHost() {
  // A label's texts grow as far as the canvas's height lets them: an editor
  // page not shown yet (before the first label of the run, or since the
  // frame changed its size) is laid out first, in the place it will take, so
  // that every open lays the texts out alike.
  if (m_editorPage && m_currentPage && m_currentPage != m_editorPage) {
    m_editorPage->SetSize(m_currentPage->GetRect());
    m_editorPage->Layout();
  }
  // m_canvas, possibly null, serves as the object host.
  return m_canvas;
}

wxView* BasicDocFrame::CanvasView() { return m_canvas ? m_canvas->m_view : nullptr; }

void BasicDocFrame::SetCanvasView(wxView* view) {
  // A view that is not a LabelView leaves the canvas with no view.
  if (m_canvas) m_canvas->m_view = dynamic_cast<LabelView*>(view);
}

void BasicDocFrame::RepaintLabel() {
  if (m_canvas) m_canvas->Refresh(true);
}

void BasicDocFrame::LabelOpened(bool succeeded) {
  if (succeeded)
    m_openSucceeded = true;
  else
    m_openFailed = true;
}

bool BasicDocFrame::SetBackgroundColour(const wxColour& colour) {
  // The main panel covers the whole client area, so it takes the colour too; the call always
  // reports success.
  wxWindowBase::SetBackgroundColour(colour);
  if (m_mainPanel) m_mainPanel->SetBackgroundColour(colour);
  return true;
}

void BasicDocFrame::CreateMenuBar() {
  auto* bar = new wxMenuBar;
  for (const Menu& menu : MenuTable()) {
    auto* m = new wxMenu;
    for (const MenuItem& item : menu.items) {
      if (item.id == 0)
        m->AppendSeparator();
      else
        m->Append(item.id, item.label, item.help);
    }
    bar->Append(m, menu.title);
  }
  SetMenuBar(bar);
}

void BasicDocFrame::UnselectActiveObject() {
  if (!m_canvas || !m_canvas->m_activeObject) return;
  // Overlapping objects are collected and redrawn while the object is still active, and the
  // overlap regions updated after it is deselected; the wait cursor is shown only for this work.
  const wxCursor previous = GetCursor();
  SetCursor(wxCursor(wxCURSOR_WAIT));
  m_canvas->CollectOverlaps();
  m_canvas->RedrawOverlaps();
  m_canvas->m_activeObject->Deselect();
  m_canvas->UpdateOverlapRegions();
  m_canvas->SetActiveObject(nullptr);
  SetCursor(previous);
}

void BasicDocFrame::OnChangeMode(wxCommandEvent& event) {
  const int mode = event.GetId();
  // Selecting the current mode again does nothing, not even a repaint.
  if (mode == CurrentWorkMode) return;

  const wxColour frameColour = GetBackgroundColour();
  // The tool panel gets the frame's colour before the switch and again at the end.
  m_toolPanel->SetBackgroundColour(frameColour);
  UnselectActiveObject();

  wxWindow* page = m_typePage;
  m_toolPanel->ShowToolGroup(mode);
  if (mode == kCmdEditMode) {
    page = m_editorPage;
  } else if (mode == kCmdPrintMode) {
    page = m_printPage;
    // The preview is rendered only with a current document, an applied layout and a canvas.
    if (GetDocumentManager()->GetCurrentDocument() && m_printPage->IsLayoutApplied() && m_canvas)
      m_printPage->RenderLabelIntoPreview();
  }
  m_currentPage->Hide();
  CurrentWorkMode = mode;
  m_currentPage = page;

  m_toolPanel->SetBackgroundBitmap(SkinPicture(HeaderPicture(mode), m_toolPanel));
  m_toolPanel->Refresh(true);
  m_toolPanel->Update();

  // A sizer leaves hidden windows out, so the page is shown before the layout.
  wxSizer* sizer = m_mainPanel->GetSizer();
  // Index 2 is the page slot; the old page was hidden above.
  sizer->Detach(2);
  sizer->Add(page, 1, wxEXPAND, 0);
  page->Show();
  sizer->Layout();
  page->Layout();

  // ShowLabel raises m_layoutPending; the layout is applied once, on the next entry into print
  // mode, as if its button were pressed.
  if (mode == kCmdPrintMode && m_layoutPending) {
    wxCommandEvent apply(wxEVT_BUTTON, kCmdApplyLayout);
    m_printPage->GetEventHandler()->ProcessEvent(apply);
    m_layoutPending = false;
  }
  m_toolPanel->SetBackgroundColour(frameColour);
}

void BasicDocFrame::ShowLabel(int typeCommand, int templateNumber) {
  if (m_editorPage && m_currentPage != m_editorPage) {
    // Switching through an event runs OnChangeMode, with its unselect and page swap, before the
    // label is set up.
    wxCommandEvent mode(wxEVT_BUTTON, kCmdEditMode);
    GetEventHandler()->ProcessEvent(mode);
    m_editorPage->Refresh(true);
    m_editorPage->Update();
  }
  m_layoutPending = true;
  if (m_canvas) {
    m_canvas->BuildLabelBitmap();
    m_canvas->ResetInsertPoint();
    m_canvas->SetActiveObject(nullptr);
  }
  if (m_editorPage) {
    // Gallery themes change only with the label type.
    if (m_editorPage->m_labelType != typeCommand) {
      m_editorPage->SetGalleryThemes(typeCommand);
      m_editorPage->SelectGallerySet(typeCommand);
    }
    // The print page keeps its layout list while type and template stay.
    if (m_editorPage->m_labelType != typeCommand || m_editorPage->m_template != templateNumber) {
      m_editorPage->m_labelType = typeCommand;
      m_editorPage->m_template = templateNumber;
      if (m_printPage) {
        // The print page takes a zero-based template index: template 1 is index 0.
        m_printPage->FillLayoutList(typeCommand, templateNumber - 1);
        m_printPage->SelectDispositionTable(typeCommand, templateNumber - 1);
        m_printPage->FreeSheet();
      }
    }
  }
  if (m_toolPanel) m_toolPanel->SelectBackgroundKind();
}

void BasicDocFrame::OnOpenLabel(wxCommandEvent&) {
  wxDocManager* manager = GetDocumentManager();
  wxDocument* current = manager->GetCurrentDocument();
  // Kept so a refused file can restore the label's modified state below.
  const bool wasModified = current && current->IsModified();
  // A cancelled save prompt stops the open.
  if (current && !current->OnSaveModified()) return;

  // GTK's filters are case-sensitive, so the dialog offers the upper-case
  // form of the template's filter too.
  if (wxDocTemplate* docTemplate = LabelTemplate(manager)) {
    // For a filter *.x the dialog pattern becomes *.x;*.X.
    const wxString filter = docTemplate->GetDescription() + " (" + docTemplate->GetFileFilter() +
                            ")|" + docTemplate->GetFileFilter() + ";" +
                            docTemplate->GetFileFilter().Upper();
    FileDialog dialog(this, "Open File", docTemplate->GetDirectory(), wxEmptyString, filter,
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK) {
      const wxString path = dialog.GetPath();
      // A file that is no label by its name is refused before anything
      // changes: the label shown stays as it was, modified or not.
      if (!IsLabelFileName(*docTemplate, path)) {
        wxMessageBox(wxString::Format("The format of file '%s' couldn't be determined.", path),
                     "File error", wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr);
        if (current) current->Modify(wasModified);
        return;
      }
      OpenLabelFile(*docTemplate, path);
    }
  }

  // The flag is cleared so the next open starts clean.
  if (m_openSucceeded) {
    m_openSucceeded = false;
    return;
  }
  if (!manager->GetCurrentDocument()) return;
  // The failed document is the newest in the manager's list: it is closed, its first view deleted,
  // and it is removed and deleted if still listed.
  if (m_openFailed) {
    wxList& docs = manager->GetDocuments();
    auto* newest = static_cast<wxDocument*>(docs.GetLast()->GetData());
    if (newest->Close()) {
      if (wxView* view = newest->GetFirstView()) delete view;
      if (manager->GetDocuments().Member(newest)) {
        manager->RemoveDocument(newest);
        delete newest;
      }
    }
    // The oldest remaining document's first view is reactivated and made the canvas's view again,
    // its host pointed back at this frame; with none left the canvas has no view.
    if (!manager->GetDocuments().IsEmpty()) {
      auto* oldest = static_cast<wxDocument*>(manager->GetDocuments().GetFirst()->GetData());
      if (wxView* view = oldest->GetFirstView()) {
        manager->ActivateView(view, true);
        view->SetDocument(oldest);
        SetCanvasView(manager->GetCurrentView());
        if (auto* labelView = dynamic_cast<LabelView*>(view)) labelView->m_host = this;
      }
      if (wxDocument* doc = manager->GetCurrentDocument()) doc->UpdateAllViews(nullptr, nullptr);
    } else {
      SetCanvasView(nullptr);
      manager->ActivateView(nullptr, true);
    }
    m_openFailed = false;
    return;
  }
  // The file dialog was cancelled.
  manager->GetCurrentDocument()->Modify(true);
}

// The document manager's open, without its search for an open document of
// the same path: a user who opens the label shown, having declined to keep
// its changes, wants it read again from the disk.
void BasicDocFrame::OpenLabelFile(wxDocTemplate& docTemplate, const wxString& path) {
  wxDocManager* manager = GetDocumentManager();
  wxList& docs = manager->GetDocuments();
  // At the manager's limit the oldest document is closed first; if it refuses, nothing opens.
  if (static_cast<int>(docs.GetCount()) >= manager->GetMaxDocsOpen() &&
      !manager->CloseDocument(static_cast<wxDocument*>(docs.GetFirst()->GetData())))
    return;
  // The new document's view takes over the canvas; the document reads the
  // file and raises the frame's open flags.
  wxDocument* doc = docTemplate.CreateDocument(path, wxDOC_SILENT);
  if (!doc) return;
  doc->SetDocumentName(docTemplate.GetDocumentName());
  doc->SetDocumentTemplate(&docTemplate);
  // A document that fails to read loses its views and is not added to the history.
  if (!doc->OnOpenDocument(path)) {
    doc->DeleteAllViews();
    return;
  }
  // Only an open the document reported as successful enters the file history.
  if (m_openSucceeded) manager->AddFileToHistory(path);
}

void BasicDocFrame::OnExitMenu(wxCommandEvent&) {
  // Close(false) lets a close handler veto the exit.
  if (wxMessageBox("Do you really want to quit the program?", "Exit confirmation",
                   wxYES_NO | wxCENTRE, nullptr) == wxYES)
    Close(false);
}

void BasicDocFrame::OnHelp(wxCommandEvent&) {
  // Without an application object the directory is empty.
  const wxString dir = App() ? App()->GetAppDirectory() : wxString();
  switch (ShellOpenDocument(dir, "Help.htm")) {
    case ShellOpenResult::FileNotFound:
      wxMessageBox("Help file [Help.htm] not found in the application directory",
                   "Error: File not found", wxOK | wxICON_HAND | wxCENTRE, nullptr);
      break;
    case ShellOpenResult::PathNotFound:
      wxMessageBox("The application working directory is not correct", "Error: Path not found",
                   wxOK | wxICON_HAND | wxCENTRE, nullptr);
      break;
    case ShellOpenResult::NoAssociation:
      wxMessageBox(
          "There is not an application currently associated\nto the help file extension (.htm)",
          "Error: File extension not associated", wxOK | wxICON_HAND | wxCENTRE, nullptr);
      break;
    // Other results show nothing.
    default:
      break;
  }
}

void BasicDocFrame::OnAbout(wxCommandEvent&) {
  wxMessageBox("Zandoria V2.0 Release 1", "About Zandoria", wxICON_INFORMATION | wxCENTRE, nullptr);
}

void BasicDocFrame::OnObjectKindMenu(wxCommandEvent& event) {
  // The menu acts as a click on the tool panel's kind button for the same id.
  m_toolPanel->ClickKindButton(event.GetId());
}

void BasicDocFrame::OnFromFileMenu(wxCommandEvent& event) {
  // Background-from-file maps to the background kind, image-from-file to the image kind: the kind
  // is chosen first, then the editor page's from-file button is pressed.
  wxCommandEvent kind(wxEVT_MENU,
                      event.GetId() == kCmdBackgroundFromFile ? kCmdBackgroundKind : kCmdImageKind);
  GetEventHandler()->ProcessEvent(kind);
  wxCommandEvent fromFile(wxEVT_BUTTON, kCmdFromFile);
  m_editorPage->GetEventHandler()->ProcessEvent(fromFile);
}

void BasicDocFrame::OnForwardCommand(wxCommandEvent& event) {
  // Menu commands reach the tool panel as button events of the same id.
  wxCommandEvent command(wxEVT_BUTTON, event.GetId());
  m_toolPanel->GetEventHandler()->ProcessEvent(command);
}

void BasicDocFrame::OnUpdateEditCommand(wxUpdateUIEvent& event) {
  // Enabled only while the editor page is shown.
  event.Enable(m_currentPage == m_editorPage);
}

void BasicDocFrame::OnUpdatePrintCommand(wxUpdateUIEvent& event) {
  event.Enable(m_currentPage == m_printPage);
}

void BasicDocFrame::OnPaint(wxPaintEvent& event) {
  // A paint handler must create a wxPaintDC even when drawing nothing; Skip passes the event on.
  wxPaintDC dc(this);
  event.Skip();
}

void BasicDocFrame::OnSize(wxSizeEvent& event) {
  // Keeps the main panel on the client area; Skip lets the default size handling run too.
  if (m_mainPanel)
    m_mainPanel->SetSize(wxRect(GetClientAreaOrigin(), GetClientSize()), wxSIZE_AUTO);
  event.Skip();
}

// Handled without Skip, so the default background erase does not run.
void BasicDocFrame::OnEraseBackground(wxEraseEvent&) {}
