/*
 * Builds the print page's widgets and routes their commands. A click in the layout list selects a
 * record of the current disposition table and is re-sent as the apply command. That command
 * renders the label pictures through the host at the sheet preview's scale, then rebuilds the
 * preview's sheet and adapts the print settings. Preview and print each copy the preview's sheet
 * into a new job through NewJob, so both need an open label and an applied layout. Calibration pad
 * clicks are re-sent to the sheet preview, and the read-outs are then refreshed from its
 * calibration.
 */
#include "printing/LblPrintWindow.h"

#include "label/LabelCatalogue.h"
#include "platform/AppIcon.h"
#include "platform/PrinterPaper.h"
#include "printing/LblPrintPreview.h"
#include "printing/LblPrintViewWindow.h"
#include "printing/LblPrintout.h"
#include "printing/PrintHost.h"
#include "printing/PrintSettings.h"
#include "resources/SkinPictures.h"
#include "resources/WhenFirstShown.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicPanel.h"
#include "widgets/BasicStaticBitmap.h"
#include "widgets/BasicStaticText.h"
#include "widgets/BitmapHelpers.h"
#include "widgets/CommandIds.h"

#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>

// The test-page button and the print button both go to OnPrint, which tells them apart by the
// event id. Every calibration id must lie between kCmdCalibrateUp and kCmdCalibrateRestore,
// because one range entry catches them all.
wxBEGIN_EVENT_TABLE(LblPrintWindow, BasicWindow)
  EVT_PAINT(BasicWindow::OnPaint)
  EVT_SIZE(LblPrintWindow::OnSize)
  EVT_LISTBOX(kWinLayoutList, LblPrintWindow::OnLayoutList)
  EVT_BUTTON(kCmdApplyLayout, LblPrintWindow::OnApplyLayout)
  EVT_BUTTON(kCmdPrintTest, LblPrintWindow::OnPrint)
  EVT_BUTTON(kCmdPreview, LblPrintWindow::OnPreview)
  EVT_BUTTON(kCmdPrint, LblPrintWindow::OnPrint)
  EVT_COMMAND_RANGE(kCmdCalibrateUp, kCmdCalibrateRestore, wxEVT_BUTTON,
                    LblPrintWindow::OnCalibrationButton)
wxEND_EVENT_TABLE()

namespace {

constexpr const char* kPrintoutTitle = "Zandoria document";
const wxColour kSideColour(241, 241, 241);
// FitSideToItsTexts never makes the side panel narrower than this, even when the longest layout
// name needs less room.
constexpr int kSidePanelWidth = 220;  // the least
// Added to the widest layout name and the scroll bar width to give the list's minimum width.
constexpr int kListFrameAndPadding = 16;

// picture with the shape's coverage as its transparency: the sheet preview
// shows the label's edge smooth, as the canvas does, where a one-bit mask
// would show it stepped.
wxBitmap WithCoverage(wxImage picture, const wxImage& coverage) {
  // An invalid picture or coverage, or a coverage of another size, gives an invalid bitmap, which
  // RenderLabelPictures treats as a failed render.
  if (!picture.IsOk() || !coverage.IsOk() || coverage.GetSize() != picture.GetSize())
    return wxBitmap();
  // The one-bit mask is turned off so that only the alpha channel decides transparency.
  picture.SetMask(false);
  if (!picture.HasAlpha()) picture.InitAlpha();
  unsigned char* alpha = picture.GetAlpha();
  const unsigned char* share = coverage.GetData();
  const std::size_t n = std::size_t(picture.GetWidth()) * std::size_t(picture.GetHeight());
  // The coverage is RGB, three bytes per pixel, and its red byte becomes the alpha. For a 4x3
  // picture n is 12, and alpha[11] takes share[33].
  for (std::size_t i = 0; i < n; ++i) alpha[i] = share[3 * i];
  // Depth 32 keeps the alpha channel in the bitmap.
  return wxBitmap(picture, 32);
}

// One button of the calibration pad.
struct PadButton {
  int id;
  const char* normal;
  const char* hover;
  const char* tooltip;
};

}  // namespace

LblPrintWindow::LblPrintWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : BasicWindow(parent, id, pos, size, style) {
  // This is only a starting size; the sizers set up below and FitSideToItsTexts decide the real
  // width and height.
  m_sidePanel =
      new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(kSidePanelWidth, GetClientSize().y - 20),
                  wxBORDER_NONE, "panel");
  m_sidePanel->SetBackgroundColour(kSideColour);

  m_calibrationPanel = new BasicPanel(m_sidePanel, kWinCalibrationPanel, wxDefaultPosition,
                                      wxSize(1, 100), wxBORDER_NONE);
  m_pagePanel =
      new BasicPanel(m_sidePanel, kWinPagePanel, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_layoutButton = new BasicBitmapButton(m_pagePanel, kCmdApplyLayout, wxNullBitmap,
                                         wxDefaultPosition, wxSize(150, 150), 0);
  m_layoutButton->SetToolTip("Select the label layout");
  m_sheetPreview = new LblPrintViewWindow(this);
  m_sheetPreview->m_stretchBackground = true;
  // Start-up builds the page hidden: its backgrounds wait until it shows.
  WhenFirstShown(*this, [this] {
    FitSideToItsTexts();
    SetBackgroundBitmap(SkinPicture("IDR_PRINTDOWN", this));
    m_calibrationPanel->SetBackgroundBitmap(SkinPicture("IDR_CALPANEL", this));
    m_pagePanel->SetBackgroundBitmap(SkinPicture("IDR_PAGPANEL", this));
    m_sheetPreview->SetBackgroundBitmap(SkinPicture("IDR_PRNTVWWINDOW", this));
  });

  const wxFont readOutFont(wxFontInfo(10).Family(wxFONTFAMILY_DEFAULT).Bold());
  // wxST_NO_AUTORESIZE keeps each read-out from resizing itself when its text changes, so the
  // minimum sizes set in FitSideToItsTexts and ShowCalibration decide its width.
  const auto readOut = [&](int textId, const char* text) {
    auto* label = new BasicStaticText(m_calibrationPanel, textId, text, wxDefaultPosition,
                                      wxDefaultSize, wxST_NO_AUTORESIZE);
    label->SetForegroundColour(*wxBLACK);
    label->SetBackgroundColour(kSideColour);
    label->SetFont(readOutFont);
    return label;
  };
  m_xReadOut = readOut(kWinXReadOut, "X= 0.0 mm");
  m_yReadOut = readOut(kWinYReadOut, "Y= 0.0 mm");
  m_calibrationPicture = new BasicStaticBitmap(m_calibrationPanel, kWinCalibrationPicture,
                                               SkinPicture("IDR_CALBTN", m_calibrationPanel));

  // Each entry holds the command id, the skin picture for the button at rest, the picture used as
  // its selected look, and the tooltip.
  static const PadButton pad[] = {
      {kCmdCalibrateUp, "IDR_UCALBTNUP", "IDR_UCALBTNDOWN", "Move the label up by 0.5 mm offset"},
      {kCmdCalibrateLeft, "IDR_LCALBTNUP", "IDR_LCALBTNDOWN",
       "Move the label to the left by 0.5 mm offset"},
      {kCmdCalibrateRight, "IDR_RCALBTNUP", "IDR_RCALBTNDOWN",
       "Move the label to the right by 0.5 mm offset"},
      {kCmdCalibrateDown, "IDR_DCALBTNUP", "IDR_DCALBTNDOWN",
       "Move the label down by 0.5 mm offset"},
      {kCmdCalibrateRestore, "IDR_CCALBTNUP", "IDR_CCALBTNDOWN",
       "Restore the label to the original position"},
  };
  // This list is in the same order as pad, so the loop stores each new button in its matching
  // member; reordering one list without the other would put buttons in the wrong fields.
  BasicBitmapButton** fields[] = {&m_upButton, &m_leftButton, &m_rightButton, &m_downButton,
                                  &m_restoreButton};
  for (size_t i = 0; i < std::size(pad); ++i) {
    auto* button = new BasicBitmapButton(m_calibrationPanel, pad[i].id,
                                         SkinPicture(pad[i].normal, m_calibrationPanel),
                                         wxDefaultPosition, wxSize(25, 25), 0);
    button->SetBitmapSelected(SkinPicture(pad[i].hover, m_calibrationPanel));
    button->SetToolTip(pad[i].tooltip);
    *fields[i] = button;
  }

  // FitSideToItsTexts later sets the list's minimum width from the layout names.
  m_layoutList = new wxListBox(m_sidePanel, kWinLayoutList, wxDefaultPosition, wxSize(230, 100), 0,
                               nullptr, wxLB_SINGLE | wxLB_ALWAYS_SB | wxLB_HSCROLL);
  m_layoutList->SetToolTip("Select the label distribution and paper type");
  m_layoutList->SetForegroundColour(*wxBLACK);
  m_layoutList->SetBackgroundColour(wxColour(230, 230, 230));
  // Alignment flags that a box sizer ignores on its own axis are left out.
  auto* crossRow = new wxBoxSizer(wxHORIZONTAL);
  // Left, restore and right form the middle bar of the cross, between up and down, with 2 pixels
  // between the buttons.
  crossRow->Add(m_leftButton, 0, wxLEFT, 2);
  crossRow->Add(m_restoreButton, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, 2);
  crossRow->Add(m_rightButton, 0, wxRIGHT, 2);
  auto* crossColumn = new wxBoxSizer(wxVERTICAL);
  crossColumn->Add(m_upButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 2);
  crossColumn->Add(crossRow, 0, wxALIGN_CENTRE_HORIZONTAL, 0);
  crossColumn->Add(m_downButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 2);
  auto* readOutColumn = new wxBoxSizer(wxVERTICAL);
  readOutColumn->Add(m_calibrationPicture, 0, 0, 0);
  readOutColumn->Add(m_xReadOut, 0, wxEXPAND | wxTOP | wxLEFT, 5);
  readOutColumn->Add(m_yReadOut, 0, wxEXPAND | wxTOP | wxLEFT, 5);
  // The picture and the read-outs sit left of the cross.
  auto* calibrationRow = new wxBoxSizer(wxHORIZONTAL);
  calibrationRow->Add(readOutColumn, 0, wxLEFT, 5);
  calibrationRow->Add(crossColumn, 0, wxTOP | wxLEFT, 10);
  m_calibrationPanel->SetSizer(calibrationRow);

  auto* pageRow = new wxBoxSizer(wxHORIZONTAL);
  pageRow->Add(m_layoutButton, 1, wxEXPAND | wxALL, 5);
  m_pagePanel->SetSizer(pageRow);

  auto* sideColumn = new wxBoxSizer(wxVERTICAL);
  sideColumn->Add(m_calibrationPanel, 0, wxEXPAND, 0);
  // The spare height is split one part to the list and two parts to the page picture panel.
  sideColumn->Add(m_layoutList, 1, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);
  sideColumn->Add(m_pagePanel, 2, wxEXPAND | wxALL, 5);
  m_sidePanel->SetSizer(sideColumn);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The 4-pixel spacers frame the page; the sheet preview takes all the width the side panel
  // leaves.
  row->Add(4, 0, 0, wxEXPAND, 0);
  row->Add(m_sidePanel, 0, wxEXPAND | wxBOTTOM, 12);
  row->Add(m_sheetPreview, 1, wxEXPAND | wxBOTTOM, 12);
  row->Add(4, 0, 0, wxEXPAND, 0);
  SetSizer(row);
  SetAutoLayout(true);

  // Number and sizes stay -1 until SelectDisposition copies a real record.
  m_currentLayout.number = -1;
  m_currentLayout.sheetWidth = m_currentLayout.sheetHeight = -1;
  m_currentLayout.paperWidth = m_currentLayout.paperHeight = -1;
  m_currentLayout.labelWidth = m_currentLayout.labelHeight = -1;
  // The tables must exist before FillLayoutList or SelectDispositionTable looks them up, because
  // FindDispositionTable returns null while they are unbuilt.
  BuildDispositionTables();
}

LblPrintWindow::~LblPrintWindow() {
  // The sheet preview reads the page while its sheet goes.
  m_sheetPreview->FreeSheet();
  FreeDispositionTables();
}

void LblPrintWindow::FillLayoutList(int typeCommand, int templateIndex) {
  // The list is emptied first, so a type or template without a table leaves it empty, while the
  // page picture prefix is still updated below.
  m_layoutList->Clear();
  const LblTemplateLayouts* table = FindDispositionTable(typeCommand, templateIndex);
  const auto type = LabelCatalogue::TypeOfCommand(typeCommand);
  // Picture prefixes count templates from 1, hence templateIndex + 1. An unknown type command
  // gives an empty prefix.
  const auto prefix =
      type ? LabelCatalogue::LayoutPicturePrefix(*type, templateIndex + 1) : std::nullopt;
  m_pagePicturePrefix = prefix.value_or(wxString());
  if (!table || table->LayoutNames.empty()) return;
  wxArrayString names;
  for (const wxString& name : table->LayoutNames) names.Add(name);
  m_layoutList->InsertItems(names, 0);
  // The first entry is both selected and remembered, so clicking it again does not reapply through
  // OnLayoutList.
  m_layoutList->SetSelection(0);
  m_listSelection = 0;
}

void LblPrintWindow::SelectDispositionTable(int typeCommand, int templateIndex) {
  // An unknown type or template keeps the previous table, and record 0 of that table is then
  // selected.
  if (const LblTemplateLayouts* table = FindDispositionTable(typeCommand, templateIndex))
    m_currentTable = table;
  SelectDisposition(0);
  // With m_lastApplied at -1 the next apply goes through even if the list shows the entry applied
  // before. Until then, preview and print are refused.
  m_applied = false;
  m_lastApplied = -1;
}

void LblPrintWindow::SelectDisposition(int n) {
  // If n is out of range, or no table is current yet, the layout and the page picture stay as they
  // were.
  if (n < 0 || !m_currentTable || n >= int(m_currentTable->DispositionTable.size())) return;
  m_currentLayout = m_currentTable->DispositionTable[size_t(n)];
  // Picture names count from 1, so record n = 2 loads the prefix followed by "3".
  const wxBitmap picture = SkinPicture(m_pagePicturePrefix + wxString::Format("%d", n + 1), this);
  m_layoutButton->SetBitmapLabel(picture);
  m_layoutButton->SetBitmapSelected(picture);
  m_pagePanel->Refresh(true);
}

void LblPrintWindow::FreeSheet() { m_sheetPreview->FreeSheet(); }

void LblPrintWindow::OnLayoutList(wxCommandEvent& event) {
  const int selection = event.GetSelection();
  // A repeat of the remembered selection is ignored.
  if (selection == m_listSelection) return;
  m_listSelection = selection;
  SelectDisposition(selection);
  // The event is processed synchronously by this page's own handler, so OnApplyLayout runs at once
  // with the layout just selected. It still declines when no label is open or the entry equals
  // m_lastApplied.
  wxCommandEvent apply(wxEVT_BUTTON, kCmdApplyLayout);
  apply.SetEventObject(this);
  GetEventHandler()->ProcessEvent(apply);
}

bool LblPrintWindow::HasLabel() const { return m_host && m_host->HasLabel(); }

bool LblPrintWindow::RenderLabelPictures(bool withShape) {
  const LabelSheet& shown = m_sheetPreview->Sheet();
  // A new layout, the withShape case, is fitted by its own sheet size. A re-render uses the sheet
  // the preview already holds, so the picture matches the buttons already laid out.
  const LblDisposition& layout = withShape ? m_currentLayout : shown.layout;
  const float scale = FitScale(wxSize(layout.sheetWidth, layout.sheetHeight),
                               m_sheetPreview->GetClientSize(), 40, 30);
  // On a HiDPI screen the pictures have the screen's device pixels and cover
  // the label's place on the sheet.
  const double shownScale = m_sheetPreview->GetContentScaleFactor();
  // The size is truncated to whole logical pixels first and then multiplied by the content scale.
  // A label 500 wide at scale 0.25 gives 125 pixels, which becomes 250 device pixels at factor 2.
  const wxSize size(int(int(layout.labelWidth * scale) * shownScale),
                    int(int(layout.labelHeight * scale) * shownScale));
  if (!m_host) return false;
  const std::optional<LabelPictures> pictures = m_host->RenderLabel(size, withShape);
  if (!pictures) return false;
  // Any failure returns before the preview is touched, so the preview keeps its old pictures.
  wxBitmap label = WithCoverage(pictures->label, pictures->coverage);
  if (!label.IsOk()) return false;
  wxBitmap shape;
  if (withShape) {
    // At the label picture's size exactly, so that the label's coverage fits
    // it: outside the shape the switched-off look shows the paper.
    shape = WithCoverage(pictures->shape, pictures->coverage);
    if (!shape.IsOk()) return false;
    shape.SetScaleFactor(shownScale);
  }
  // The scale factor makes these device-pixel bitmaps draw at the logical size of the label's
  // place.
  label.SetScaleFactor(shownScale);
  m_sheetPreview->SetLabelImage(label);
  // Without withShape, the preview's shape picture stays as it was.
  if (shape.IsOk()) m_sheetPreview->SetShapeImage(shape);
  return true;
}

void LblPrintWindow::OnApplyLayout(wxCommandEvent&) {
  if (!HasLabel()) return;
  const int selection = m_layoutList->GetSelection();
  // Applying the same entry twice is skipped unless SelectDispositionTable has reset
  // m_lastApplied.
  if (selection == m_lastApplied) return;
  // A label that cannot be rendered leaves the page as it was.
  if (m_currentLayout.labelCount <= 0 || !RenderLabelPictures(true)) return;
  // The old sheet goes before the new one is built. SetDisposition needs the label picture that
  // RenderLabelPictures has just set.
  m_sheetPreview->FreeSheet();
  m_sheetPreview->SetDisposition(m_currentLayout);
  ApplyLayoutToPrintData(m_printData, m_currentLayout);
  // Preview and print become available only from this point.
  m_applied = true;
  m_lastApplied = selection;
}

void LblPrintWindow::RenderLabelIntoPreview() {
  // Without a sheet there is nothing to re-render. A failed render leaves the buttons showing the
  // old picture.
  if (!m_sheetPreview->HasSheet() || !RenderLabelPictures(false)) return;
  m_sheetPreview->UpdateLabelButtons();
}

PrintJob LblPrintWindow::NewJob(bool testPage) const {
  PrintJob job;
  // The job's sheet is a value assigned from the preview's sheet, so later calibration or
  // switching in the preview does not reach a running job.
  job.sheet = m_sheetPreview->Sheet();
  job.sheet.testPage = testPage;
  if (m_host) job.label = m_host->NewLabelPainter();
  return job;
}

void LblPrintWindow::OnPreview(wxCommandEvent&) {
  if (!HasLabel() || !m_applied) return;
  wxPrintDialogData dialogData(m_printData);
  // NewJob is called once per printout, so each printout gets its own job and its own label
  // painter.
  auto* preview = new LblPrintPreview(
      new LblPrintout(kPrintoutTitle, NewJob()), new LblPrintout(kPrintoutTitle, NewJob()),
      &dialogData, wxSize(m_currentLayout.sheetWidth, m_currentLayout.sheetHeight));
  // A preview that failed is deleted here, because no frame was created to take it over.
  if (!preview->IsOk()) {
    delete preview;
    wxMessageBox(
        "There was a problem previewing.\nPerhaps your current printer is not set "
        "correctly?",
        "Previewing", wxOK | wxICON_EXCLAMATION, nullptr);
    return;
  }
  preview->SetZoom(100);
  auto* frame =
      new wxPreviewFrame(preview, wxGetTopLevelParent(this), "Zandoria Print Preview",
                         wxPoint(100, 100), wxSize(600, 650), wxDEFAULT_FRAME_STYLE, "frame");
  frame->SetIcons(LoadAppIcons());
  frame->Centre(wxBOTH);
  // Initialize builds the frame's contents and must run before the frame is shown.
  frame->Initialize();
  frame->Maximize();
  frame->Show();
}

void LblPrintWindow::OnPrint(wxCommandEvent& event) {
  if (!HasLabel() || !m_applied) return;
  // GTK's own settings start from ours; the dialog changes only them.
  m_printData.ConvertToNative();
  wxPrintDialogData dialogData(m_printData);
  wxPrinter printer(&dialogData);
  // The test-page button shares this handler, and its id selects the test-page job.
  LblPrintout printout(kPrintoutTitle, NewJob(event.GetId() == kCmdPrintTest));
  // The sheet's paper is built before the dialog opens. After a successful print, whether its
  // Missing() size is non-empty is passed on, and TellMissingPaper reports it.
  const SheetPaper paper(wxSize(m_currentLayout.sheetWidth, m_currentLayout.sheetHeight));
  if (printer.Print(wxGetTopLevelParent(this), &printout, true)) {
    // The print dialog keeps the user's choices in GTK's own settings only.
    wxPrintData printed = printer.GetPrintDialogData().GetPrintData();
    printed.ConvertFromNative();
    // The settings the user chose in the dialog become the page's settings for the next print.
    m_printData = PrintDataAfterPrinting(printed, m_printData, paper.Missing() != wxSize());
    TellMissingPaper(paper);
  } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
    wxMessageBox(
        "There was a problem printing.\nPerhaps your current printer is not set "
        "correctly?",
        "Printing", wxOK, nullptr);
  } else {
    wxMessageBox("You canceled printing", "Printing", wxOK, nullptr);
  }
}

void LblPrintWindow::OnCalibrationButton(wxCommandEvent& event) {
  // Without an open label the pad does nothing.
  if (!HasLabel()) return;
  // A new event with the pad button's id is sent to the preview's handler. The preview's Calibrate
  // does nothing when there is no sheet.
  wxCommandEvent calibrate(wxEVT_BUTTON, event.GetId());
  calibrate.SetEventObject(this);
  m_sheetPreview->GetEventHandler()->ProcessEvent(calibrate);
  // The read-outs are refreshed even when the preview had no sheet and nothing moved.
  ShowCalibration();
}

void LblPrintWindow::FitSideToItsTexts() {
  // Room for offsets of two digits, so that the pad beside them stays where
  // it is as the offset grows.
  for (BasicStaticText* shown : {m_xReadOut, m_yReadOut})
    shown->SetMinSize(wxSize(shown->GetTextExtent("X= -99.5 mm").x, -1));
  // The side panel is as wide as the longest layout name of any label needs,
  // so that the list shows every name whole and keeps its width from one
  // label to the next.
  int widest = 0;
  // Every name of every type counts, not only those of the current label, and null entries are
  // skipped.
  for (const auto& names : LabelCatalogue::LayoutDisplayNames)
    for (const char* name : names)
      if (name) widest = std::max(widest, m_layoutList->GetTextExtent(name).x);
  // Beside the text: the list's frame, its cells' padding and its scroll bar.
  const int listWidth =
      widest + kListFrameAndPadding + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_layoutList);
  m_layoutList->SetMinSize(wxSize(listWidth, 100));
  m_sidePanel->SetMinSize(wxSize(std::max(kSidePanelWidth, listWidth + 10), -1));
  // The current height is kept and only the width is set to the new minimum, then the page is laid
  // out again.
  m_sidePanel->SetSize(wxSize(m_sidePanel->GetMinSize().x, m_sidePanel->GetSize().y));
  Layout();
}

void LblPrintWindow::ShowCalibration() {
  bool grown = false;
  const auto show = [&](BasicStaticText* readOut, const wxString& text) {
    readOut->SetLabel(text);
    readOut->Refresh(true);
    // An offset longer than the room made for it: the pad moves aside.
    if (readOut->GetTextExtent(text).x > readOut->GetSize().x) {
      // The minimum width grows to fit the new text, and the panel is laid out once after both
      // read-outs are set.
      readOut->SetMinSize(wxSize(readOut->GetTextExtent(text).x, -1));
      grown = true;
    }
  };
  const wxRealPoint offset = m_sheetPreview->Calibration();
  // The calibration is in millimetres and shown with one decimal, so an offset of -1.5 reads "X=
  // -1.5 mm".
  show(m_xReadOut, wxString::Format("X= %.1f mm", offset.x));
  show(m_yReadOut, wxString::Format("Y= %.1f mm", offset.y));
  if (grown) m_calibrationPanel->Layout();
}

void LblPrintWindow::OnSize(wxSizeEvent& event) {
  // The whole page is repainted before it is laid out again, and Skip lets other handlers see the
  // resize too.
  Refresh(true);
  Layout();
  event.Skip();
}
