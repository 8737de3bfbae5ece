#include "printing/LblPrintViewWindow.h"

#include "resources/SkinPictures.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BasicPanel.h"
#include "widgets/BitmapHelpers.h"
#include "widgets/CommandIds.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>
#include <vector>

wxBEGIN_EVENT_TABLE(LblPrintViewWindow, BasicWindow)
  EVT_PAINT(BasicWindow::OnPaint)
  EVT_SIZE(LblPrintViewWindow::OnSize)
  EVT_BUTTON(wxID_ANY, LblPrintViewWindow::OnLabelToggle)
wxEND_EVENT_TABLE()

namespace {

// Every sheet of the run is fitted into the client size of the first one.
wxSize s_cachedClientSize;
bool s_clientSizeTaken = false;

}  // namespace

LblPrintViewWindow::LblPrintViewWindow(wxWindow* parent)
    : BasicWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0),
      m_checkMark(SkinPicture("IDR_CHECKEDBTN", parent)),
      m_emptyMark(SkinPicture("IDR_UNCHECKEDBTN", parent)) {
  SetAutoLayout(true);
}

LblPrintViewWindow::~LblPrintViewWindow() {
  FreeSheet();
  delete m_labelBitmap;
  delete m_shapeBitmap;
}

void LblPrintViewWindow::SetLabelImage(const wxBitmap& bitmap) {
  delete m_labelBitmap;
  m_labelBitmap = new wxBitmap(bitmap);
}

void LblPrintViewWindow::SetShapeImage(const wxBitmap& bitmap) {
  delete m_shapeBitmap;
  m_shapeBitmap = new wxBitmap(bitmap);
}

namespace {

// A pre-cut sheet shows where each label is cut out: a thin grey line along
// the shape's edge, so that even a label without background shows on it.
// The line is where the label's coverage falls off towards a neighbour, so
// that it is as smooth as the edge; a mask's edge gives a line of whole
// pixels.
wxBitmap WithCutLine(const wxBitmap& face, const wxBitmap& label) {
  const wxImage shape = label.ConvertToImage();
  const unsigned char* alpha = shape.GetAlpha();
  if (!alpha && !shape.HasMask()) return face;
  wxImage out = face.ConvertToImage();
  const int w = shape.GetWidth(), h = std::min(shape.GetHeight(), out.GetHeight());
  if (w != out.GetWidth()) return face;
  // Each pixel's share of the label, in a frame of empty ones (the
  // picture's edge is the shape's edge too), read once straight from the
  // pixels: each is looked at again as the neighbour of four others.
  const unsigned char mr = shape.GetMaskRed(), mg = shape.GetMaskGreen(), mb = shape.GetMaskBlue();
  const std::size_t row = std::size_t(w) + 2;
  std::vector<unsigned char> share(row * (std::size_t(h) + 2), 0);
  const unsigned char* p = shape.GetData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 3) {
      const std::size_t i = std::size_t(y) * w + x;
      share[(y + 1) * row + x + 1] =
          alpha ? alpha[i] : (p[0] == mr && p[1] == mg && p[2] == mb ? 0 : 255);
    }
  const unsigned char line[] = {176, 184, 196};
  unsigned char* o = out.GetData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, o += 3) {
      const std::size_t i = (y + 1) * row + x + 1;
      const int least = std::min({share[i - 1], share[i + 1], share[i - row], share[i + row]});
      const int k = std::max(0, int(share[i]) - least);
      if (k == 0) continue;
      for (int c = 0; c < 3; ++c)
        o[c] = static_cast<unsigned char>((o[c] * (255 - k) + line[c] * k + 127) / 255);
    }
  return wxBitmap(out);
}

}  // namespace

wxBitmap LblPrintViewWindow::WhiteFace(const wxBitmap& like) {
  // A picture for a HiDPI screen makes a face of its scale, in whose units a
  // mark drawn at its own size keeps its size on the screen.
  const double scale = like.GetScaleFactor();
  wxBitmap face;
  if (scale == 1)
    face.Create(like.GetWidth(), like.GetHeight());
  else
    face.CreateWithDIPSize(like.GetLogicalSize(), scale);
  FillBitmap(face, *wxWHITE);
  return face;
}

wxBitmap LblPrintViewWindow::Face(const wxBitmap& picture, const wxBitmap& mark, bool cutLine) {
  if (!picture.IsOk()) return wxBitmap();
  wxBitmap face = WhiteFace(picture);
  ComposeMasked(picture, mark, face, wxCOPY);
  if (cutLine) {
    face = WithCutLine(face, picture);
    face.SetScaleFactor(picture.GetScaleFactor());
  }
  return face;
}

wxBitmap LblPrintViewWindow::OnFace() const {
  if (!m_labelBitmap) return wxBitmap();
  return Face(*m_labelBitmap, m_checkMark, true);
}

wxPoint LblPrintViewWindow::ButtonPosition(const wxPoint& position) const {
  return wxPoint(int(position.x * m_scale), int(position.y * m_scale));
}

std::vector<wxPoint> LblPrintViewWindow::Positions() const {
  std::vector<wxPoint> positions;
  for (std::size_t i = 0; i < m_sheet.switches.size(); ++i) positions.push_back(m_sheet.Place(i));
  return positions;
}

void LblPrintViewWindow::SetDisposition(const LblDisposition& layout) {
  FreeSheet();
  if (!s_clientSizeTaken) {
    s_cachedClientSize = GetClientSize();
    s_clientSizeTaken = true;
  }
  // The calibration belongs to the printer, not to the layout: a new sheet
  // keeps the offset that the read-outs show.
  m_sheet.layout = layout;
  m_sheet.layout.positions.resize(std::size_t(std::max(0, layout.labelCount)));
  const int sheetWidth = layout.sheetWidth, sheetHeight = layout.sheetHeight;
  m_scale = FitScale(wxSize(sheetWidth, sheetHeight), s_cachedClientSize, 40, 30);

  const wxSize window = GetSize();
  const wxSize paper(int(sheetWidth * m_scale), int(sheetHeight * m_scale));
  const wxPoint at(int(std::floor(window.x * 0.5 - sheetWidth * m_scale * 0.5 + 0.5)),
                   int(std::floor(window.y * 0.5 - sheetHeight * m_scale * 0.5 + 0.5)));
  m_paperPanel = new BasicPanel(this, kWinPaperPanel, at, paper, wxBORDER_SIMPLE);
  m_paperPanel->SetBackgroundColour(*wxWHITE);
  m_paperPanel->Bind(wxEVT_PAINT, &LblPrintViewWindow::OnPaperPaint, this);

  const wxBitmap face = OnFace();
  const wxSize labelSize(int(layout.labelWidth * m_scale), int(layout.labelHeight * m_scale));
  m_sheet.switches.assign(m_sheet.layout.positions.size(), 1);
  for (size_t i = 0; i < m_sheet.switches.size(); ++i) {
    auto* button = new BasicBitmapButton(m_paperPanel, int(i) + 1, face,
                                         ButtonPosition(m_sheet.Place(i)), labelSize, 0);
    button->SetBitmapSelected(face);
    button->SetToolTip("Toggle the label on/off");
    m_buttons.push_back(button);
  }
  Refresh(true);
}

void LblPrintViewWindow::FreeSheet() {
  for (BasicBitmapButton* button : m_buttons) button->Destroy();
  m_buttons.clear();
  if (m_paperPanel) m_paperPanel->Destroy();
  m_paperPanel = nullptr;
  m_sheet.switches.clear();
}

void LblPrintViewWindow::OnLabelToggle(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id >= kCmdCalibrateUp && id <= kCmdCalibrateRestore) {
    Calibrate(event);
    return;
  }
  // Only the label buttons 1 to the label count are answered here.
  if (id < 1 || id > int(m_buttons.size()) || !m_labelBitmap || !m_labelBitmap->IsOk()) {
    event.Skip();
    return;
  }
  const size_t i = size_t(id) - 1;
  std::vector<int>& switches = m_sheet.switches;
  wxBitmap face;
  if (switches[i]) {
    face = m_shapeBitmap ? Face(*m_shapeBitmap, m_emptyMark, true) : WhiteFace(*m_labelBitmap);
    switches[i] = 0;
  } else {
    // The same look as when the sheet was built, cut line included.
    face = OnFace();
    switches[i] = 1;
  }
  m_buttons[i]->SetBitmapLabel(face);
  m_buttons[i]->SetBitmapSelected(face);
  m_buttons[i]->Refresh(true);
}

void LblPrintViewWindow::UpdateLabelButtons() {
  if (!HasSheet()) return;
  const wxBitmap face = OnFace();
  if (!face.IsOk()) return;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (!m_sheet.switches[i]) continue;
    m_buttons[i]->SetBitmapLabel(face);
    m_buttons[i]->SetBitmapSelected(face);
    m_buttons[i]->Refresh(true);
  }
}

void LblPrintViewWindow::Calibrate(wxCommandEvent& event) {
  if (!HasSheet()) return;
  wxRealPoint& offset = m_sheet.calibration;
  switch (event.GetId()) {
    case kCmdCalibrateUp:
      offset.y -= 0.5;
      break;
    case kCmdCalibrateDown:
      offset.y += 0.5;
      break;
    case kCmdCalibrateLeft:
      offset.x -= 0.5;
      break;
    case kCmdCalibrateRight:
      offset.x += 0.5;
      break;
    case kCmdCalibrateRestore:
      offset = wxRealPoint();
      break;
    default:
      return;
  }
  for (size_t i = 0; i < m_buttons.size(); ++i)
    m_buttons[i]->Move(ButtonPosition(m_sheet.Place(i)));
  m_paperPanel->Refresh(true);
}

void LblPrintViewWindow::DrawSheet(wxDC& dc) {
  // Each place is a grey fill inside a one-unit frame, both filled: a pen's
  // stroke sits centred on the edge, which on a HiDPI screen puts one device
  // pixel of it outside the place, along the label switch's top and left.
  // The places move with the calibration, as the labels over them do: a
  // place left behind would show as grey stripes beside its label.
  const wxBrush frame(wxColour(133, 133, 133)), fill(wxColour(200, 200, 200));
  dc.SetPen(*wxTRANSPARENT_PEN);
  const wxSize size(int(m_sheet.layout.labelWidth * m_scale),
                    int(m_sheet.layout.labelHeight * m_scale));
  for (const wxPoint& position : Positions()) {
    const wxRect place(ButtonPosition(position), size);
    dc.SetBrush(frame);
    dc.DrawRectangle(place);
    dc.SetBrush(fill);
    dc.DrawRectangle(wxRect(place).Deflate(1));
  }
}

void LblPrintViewWindow::OnPaperPaint(wxPaintEvent&) {
  wxPaintDC dc(m_paperPanel);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(m_paperPanel->GetBackgroundColour()));
  dc.DrawRectangle(wxRect(m_paperPanel->GetClientSize()));
  DrawSheet(dc);
}

void LblPrintViewWindow::OnSize(wxSizeEvent& event) {
  Refresh(true);
  event.Skip();
}
