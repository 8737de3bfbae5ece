#include "printing/LblPrintWindow.h"

#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(LblPrintWindow, BasicWindow)
  EVT_BUTTON(6055, LblPrintWindow::OnApplyLayout)
wxEND_EVENT_TABLE()

LblPrintWindow::LblPrintWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : BasicWindow(parent, id, pos, size, style) {
  SetBackgroundBitmap(wxXmlResource::Get()->LoadBitmap("IDR_PRINTDOWN"));
}

void LblPrintWindow::FillLayoutList(int, int) {}

void LblPrintWindow::SelectDispositionTable(int, int) {}

void LblPrintWindow::FreeSheet() {}

void LblPrintWindow::RenderLabelIntoPreview(LblEditWindow&) {}

void LblPrintWindow::OnApplyLayout(wxCommandEvent&) {}
