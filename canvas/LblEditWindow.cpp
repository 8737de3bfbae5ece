#include "canvas/LblEditWindow.h"

#include "app/AppAccess.h"
#include "canvas/ShapeCoverage.h"
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "label/LabelView.h"
#include "label/LblForm.h"
#include "objects/EditorTextMeasurer.h"
#include "objects/tqFondo.h"
#include "objects/tqImagen.h"
#include "objects/tqTexto.h"
#include "widgets/BasicBitmapButton.h"
#include "widgets/BitmapHelpers.h"
#include "widgets/CommandIds.h"
#include "workspace/LblToolPanel.h"

#include <wx/ctrlsub.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/textentry.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cmath>

wxBEGIN_EVENT_TABLE(LblEditWindow, BasicWindow)
  EVT_PAINT(LblEditWindow::OnPaint)
  EVT_SIZE(LblEditWindow::OnSize)
  EVT_MOUSE_EVENTS(LblEditWindow::OnMouse)
  EVT_MOUSE_CAPTURE_LOST(LblEditWindow::OnCaptureLost)
  EVT_KEY_UP(LblEditWindow::OnKeyUp)
  EVT_BUTTON(kCmdPointer, LblEditWindow::OnPointer)
  EVT_BUTTON(kCmdDelete, LblEditWindow::OnDeleteObject)
  EVT_COMMAND_RANGE(kCmdCopy, kCmdPaste, wxEVT_BUTTON, LblEditWindow::OnClipboard)
  EVT_COMMAND_RANGE(kCmdToTop, kCmdBackward, wxEVT_BUTTON, LblEditWindow::OnZOrder)
  EVT_COMMAND_RANGE(kCmdFlipVertically, kCmdFlipHorizontally, wxEVT_BUTTON, LblEditWindow::OnFlip)
  EVT_COMMAND_RANGE(kCmdTurnLeft, kCmdTurnRight, wxEVT_BUTTON, LblEditWindow::OnRotate)
  EVT_BUTTON(kCmdTransparency, LblEditWindow::OnIgnoredCommand)
  EVT_BUTTON(kCmdTextFormat, LblEditWindow::OnTextFormat)
  EVT_COMMAND_RANGE(kCmdAlignLeft, kCmdAlignRight, wxEVT_BUTTON, LblEditWindow::OnTextAlign)
  EVT_COMMAND_RANGE(kCmdTextHorizontal, kCmdTextStacked, wxEVT_BUTTON,
                    LblEditWindow::OnTextDirection)
wxEND_EVENT_TABLE()

wxSize LblEditWindow::s_fitSize;

namespace {

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

bool s_fitSizeTaken = false;

// The rubber band: a 4-pixel ring centred on the rectangle's outline, black
// with a white line on its inner edge, so that it shows on any picture.
void DrawBand(wxDC& dc, const wxRect& r) {
  const wxRect outer = wxRect(r).Inflate(2);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawRectangle(outer.x, outer.y, outer.width, 4);
  dc.DrawRectangle(outer.x, outer.GetBottom() - 3, outer.width, 4);
  dc.DrawRectangle(outer.x, outer.y, 4, outer.height);
  dc.DrawRectangle(outer.GetRight() - 3, outer.y, 4, outer.height);
  const wxRect inner = wxRect(r).Deflate(1);
  if (inner.width <= 0 || inner.height <= 0) return;
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(inner.x, inner.y, inner.width, 1);
  dc.DrawRectangle(inner.x, inner.GetBottom(), inner.width, 1);
  dc.DrawRectangle(inner.x, inner.y, 1, inner.height);
  dc.DrawRectangle(inner.GetRight(), inner.y, 1, inner.height);
}

// Copies source onto target with source's top-left corner at `at`, only
// where source is shown (outside its mask colour, alpha at least half).
void CopyShown(wxImage& target, const wxImage& source, const wxPoint& at) {
  if (!target.IsOk() || !source.IsOk()) return;
  const wxRect area = wxRect(target.GetSize()).Intersect(wxRect(at, source.GetSize()));
  const unsigned char* alpha = source.HasAlpha() ? source.GetAlpha() : nullptr;
  const bool masked = source.HasMask();
  const unsigned char mr = source.GetMaskRed(), mg = source.GetMaskGreen(),
                      mb = source.GetMaskBlue();
  const int sw = source.GetWidth(), tw = target.GetWidth();
  const unsigned char* src = source.GetData();
  unsigned char* dst = target.GetData();
  for (int y = area.y; y < area.GetBottom() + 1; ++y) {
    for (int x = area.x; x < area.GetRight() + 1; ++x) {
      const int si = (y - at.y) * sw + (x - at.x);
      const unsigned char* p = src + 3 * si;
      if (alpha && alpha[si] < 128) continue;
      if (masked && p[0] == mr && p[1] == mg && p[2] == mb) continue;
      unsigned char* d = dst + 3 * (y * tw + x);
      d[0] = p[0];
      d[1] = p[1];
      d[2] = p[2];
    }
  }
}

// The region's guides (folds, spine, safe area) dim the background under
// them: each channel is multiplied by the region's. That is the bitwise AND
// for black and white; for a grey it is a true dim, where AND would clear
// single bits of each channel and mottle the picture in pastel noise.
void DimByRegion(wxImage& target, const wxImage& region) {
  if (!target.IsOk() || !region.IsOk() || region.GetSize() != target.GetSize()) return;
  const bool masked = region.HasMask();
  const unsigned char mr = region.GetMaskRed(), mg = region.GetMaskGreen(),
                      mb = region.GetMaskBlue();
  const unsigned char* src = region.GetData();
  unsigned char* dst = target.GetData();
  const int n = target.GetWidth() * target.GetHeight();
  for (int i = 0; i < n; ++i, src += 3, dst += 3) {
    if (masked && src[0] == mr && src[1] == mg && src[2] == mb) continue;
    for (int c = 0; c < 3; ++c) dst[c] = static_cast<unsigned char>((dst[c] * src[c] + 127) / 255);
  }
}

// The four strips that DrawBand paints.
void BandStrips(const wxRect& r, wxRect strips[4]) {
  const wxRect outer = wxRect(r).Inflate(2);
  strips[0] = wxRect(outer.x, outer.y, outer.width, 4);
  strips[1] = wxRect(outer.x, outer.GetBottom() - 3, outer.width, 4);
  strips[2] = wxRect(outer.x, outer.y, 4, outer.height);
  strips[3] = wxRect(outer.GetRight() - 3, outer.y, 4, outer.height);
}

// A key-up that a list, a combo box or a text field let through (the
// application passes unhandled Delete and Escape keys on to the canvas) is
// that control's own: Delete there edits the control, not the label.
bool FromKeyboardControl(wxObject* source, const wxWindow* canvas) {
  for (wxWindow* w = dynamic_cast<wxWindow*>(source); w && w != canvas && !w->IsTopLevel();
       w = w->GetParent()) {
    if (dynamic_cast<wxTextEntry*>(w) || dynamic_cast<wxItemContainerImmutable*>(w) ||
        dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxTreeCtrl*>(w))
      return true;
  }
  return false;
}

}  // namespace

// Kind tests use IsKindOf and dynamic_cast: wxDynamicCast static_casts its
// argument to the asked type before it checks, which is undefined for an
// object of another kind.

LblEditWindow::LblEditWindow(LabelView* view, wxWindow* parent, const wxPoint& pos,
                             const wxSize& size, long style)
    : BasicWindow(parent, wxID_ANY, pos, size, style), m_view(view) {
  SetAutoLayout(true);
}

LblEditWindow::~LblEditWindow() {
  if (HasCapture()) ReleaseMouse();
  // Objects that outlive the canvas (the label is deleted with its document,
  // after the windows) become window-less.
  for (tqObjeto* object : m_attached) object->ForgetHost();
  m_attached.clear();
  delete m_labelBitmap;
  delete m_regionBitmap;
  delete m_maskBitmap;
  delete m_clipImage;
  delete m_clipText;
}

Label* LblEditWindow::CurrentLabel() const {
  if (!m_view) return nullptr;
  auto* doc = dynamic_cast<LabelDoc*>(m_view->GetDocument());
  return doc ? &doc->m_label : nullptr;
}

void LblEditWindow::MarkModified() {
  if (m_view && m_view->GetDocument()) m_view->GetDocument()->Modify(true);
}

// --- The label picture ---

void LblEditWindow::BuildLabelBitmap() {
  if (!s_fitSizeTaken) {
    s_fitSize = GetClientSize();
    s_fitSizeTaken = true;
  }
  // The fit size is the run's: a catalogue shape fitted last time keeps its
  // scaled pictures, and only the label picture is composed again.
  Label* shown = GetLabel();
  if (shown && shown->m_form && shown->m_form->m_fromCatalogue && m_labelBitmap && m_maskBitmap &&
      !m_fittedShape.empty() && shown->m_form->m_name == m_fittedShape) {
    m_labelComposed = false;
    m_composedBackground = wxBitmap();
    Refresh(false);
    return;
  }
  m_fittedShape.clear();
  delete m_labelBitmap;
  delete m_regionBitmap;
  delete m_maskBitmap;
  m_labelBitmap = m_regionBitmap = m_maskBitmap = nullptr;
  m_edgeCoverage = wxImage();
  m_labelComposed = false;
  m_composedBackground = wxBitmap();
  m_labelScale = 0;
  Refresh(false);

  Label* label = GetLabel();
  if (!label || !label->m_form) return;
  const LblForm& form = *label->m_form;
  if (form.m_width <= 0 || form.m_height <= 0) return;
  const float s = FitScale(wxSize(form.m_width, form.m_height), s_fitSize, 20, 10);
  const wxSize size(Round(form.m_width * s), Round(form.m_height * s));
  // A fit size too small for any pixel leaves the canvas without a label.
  if (size.x <= 0 || size.y <= 0) return;
  m_labelBitmap = new wxBitmap(size);
  if (!form.m_mask || !form.m_mask->IsOk()) return;
  m_maskBitmap = ScaleBitmap(*form.m_mask, s, s).release();
  // The screen shows the shape's outline smoothed, every edge pixel with its
  // share of coverage (a disc's from its circle).
  m_edgeCoverage = ShapeCoverage(form.m_mask->ConvertToImage(), size);
  if (form.m_region && form.m_region->IsOk())
    m_regionBitmap = ScaleBitmap(*form.m_region, s, s).release();
  if (form.m_fromCatalogue) m_fittedShape = form.m_name;
}

void LblEditWindow::ClearLabelBitmap() {
  if (!m_labelBitmap) return;
  FillBitmap(*m_labelBitmap, *wxWHITE);
  m_labelComposed = false;
  Refresh(false);
}

void LblEditWindow::FitDevicePictures() {
  const double scale = GetContentScaleFactor();
  if (scale == m_labelScale) return;
  m_labelScale = scale;
  m_labelComposed = false;
  m_deviceLabel = wxBitmap();
  m_deviceRegion = m_deviceCoverage = wxImage();
  Label* label = GetLabel();
  if (scale == 1 || !label || !label->m_form || !m_labelBitmap) return;
  const LblForm& form = *label->m_form;
  const wxSize size = DeviceSize(m_labelBitmap->GetSize());
  if (form.m_mask && form.m_mask->IsOk())
    m_deviceCoverage = ShapeCoverage(form.m_mask->ConvertToImage(), size);
  if (form.m_region && form.m_region->IsOk())
    if (const auto region = ScaleBitmapTo(*form.m_region, size))
      m_deviceRegion = region->ConvertToImage();
}

wxSize LblEditWindow::DeviceSize(const wxSize& size) const {
  const double scale = GetContentScaleFactor();
  return wxSize(Round(size.x * scale), Round(size.y * scale));
}

void LblEditWindow::ComposeBackground() {
  Label* label = GetLabel();
  if (!label || !m_labelBitmap) return;
  const wxBitmap background = label->m_background ? label->m_background->GetBitmap() : wxBitmap();
  FitDevicePictures();
  if (m_labelComposed && background.IsSameAs(m_composedBackground)) return;

  const wxSize size = m_labelBitmap->GetSize();
  if (m_labelScale == 1) {
    const bool smooth = m_edgeCoverage.IsOk() && m_edgeCoverage.GetSize() == size;
    wxImage shape;
    if (m_maskBitmap) shape = smooth ? m_edgeCoverage : m_maskBitmap->ConvertToImage();
    const wxImage region = m_regionBitmap ? m_regionBitmap->ConvertToImage() : wxImage();
    *m_labelBitmap =
        wxBitmap(ComposeLabel(background, size, label->m_background, region, shape, smooth));
  } else {
    m_deviceLabel = wxBitmap(ComposeLabel(background, DeviceSize(size), label->m_background,
                                          m_deviceRegion, m_deviceCoverage, true));
  }
  m_labelComposed = true;
  m_composedBackground = background;
  RefreshRect(wxRect(m_labelOrigin, size), false);
}

wxImage LblEditWindow::ComposeLabel(const wxBitmap& background, const wxSize& size,
                                    const tqFondo* source, const wxImage& region,
                                    const wxImage& shape, bool smooth) {
  wxImage target = CoverBackground(background, size, source);
  // The region is black outside the shape, and its smooth scaling bleeds that
  // black into the edge, as a pixel's share left outside the shape shows it:
  // there the label keeps its undimmed colour, or the smooth outline draws a
  // dark, stepped rim over a light canvas (no guide is darker than 0xBF).
  const wxImage cover = smooth ? target.Copy() : wxImage();
  const unsigned char* bled =
      smooth && region.IsOk() && region.GetSize() == size ? region.GetData() : nullptr;
  if (background.IsOk())
    DimByRegion(target, region);
  else
    CopyShown(target, region, wxPoint(0, 0));
  // Only the shape shows: white pixels of the mask.
  if (shape.IsOk()) {
    target.SetAlpha();
    unsigned char* alpha = target.GetAlpha();
    const unsigned char* m = shape.GetData();
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const bool inside = x < shape.GetWidth() && y < shape.GetHeight();
        const unsigned char value = inside ? m[3 * (y * shape.GetWidth() + x)] : 0;
        const int i = y * size.x + x;
        alpha[i] = smooth ? value : (value == 255 ? 255 : 0);
        if (smooth && value > 0 && (value < 255 || (bled && bled[3 * i + 1] < 0xB0)))
          std::copy_n(cover.GetData() + 3 * i, 3, target.GetData() + 3 * i);
      }
  }
  return target;
}

wxImage LblEditWindow::CoverBackground(const wxBitmap& background, const wxSize& size,
                                       const tqFondo* source) {
  wxImage target(size);
  target.SetRGB(wxRect(size), 255, 255, 255);
  if (!background.IsOk()) return target;
  // The copy starts at a whole source pixel.
  const wxSize picture = background.GetSize();
  const float s = CoverScale(picture, size, 0, 0);
  const wxSize scaled(Round(picture.x * s), Round(picture.y * s));
  if (s > 0 && scaled.x > 0 && scaled.y > 0) {
    const int ox = std::max(0, int(std::floor((scaled.x - size.x + 1) * 0.5)));
    const int oy = std::max(0, int(std::floor((scaled.y - size.y + 1) * 0.5)));
    const int fromX = Round(int(ox / s) * double(s));
    const int fromY = Round(int(oy / s) * double(s));
    // Only the part that lands on the label is scaled.
    const wxRect part = wxRect(fromX, fromY, size.x, size.y).Intersect(wxRect(scaled));
    const wxImage cover = source && source->m_picture.IsSameAs(background)
                              ? source->ScaledPicture(scaled, part)
                              : StretchedPart(background.ConvertToImage(), scaled, part);
    CopyShown(target, cover, part.GetTopLeft() - wxPoint(fromX, fromY));
  }
  return target;
}

void LblEditWindow::DrawLabel(wxDC& dc) {
  if (!GetLabel() || !m_labelBitmap || !m_labelBitmap->IsOk()) return;
  if (m_labelScale == 1 || !m_deviceLabel.IsOk()) {
    dc.DrawBitmap(*m_labelBitmap, m_labelOrigin, true);
    return;
  }
  // The scene's user scale would stretch the picture: it goes in at the
  // scene's own pixels.
  double usx = 1, usy = 1;
  dc.GetUserScale(&usx, &usy);
  dc.SetUserScale(1, 1);
  dc.DrawBitmap(m_deviceLabel, Round(m_labelOrigin.x * usx), Round(m_labelOrigin.y * usy), true);
  dc.SetUserScale(usx, usy);
}

void LblEditWindow::SetPendingObject(const int& id) {
  m_pendingId = id;
  if (Label* label = GetLabel())
    if (tqObjeto* object = label->FindObject(id)) object->Refresh();
}

void LblEditWindow::SetActiveObject(tqObjeto* object) {
  // A selection that ends during a press ends the press with it.
  if (m_pressed && object != m_activeObject) CancelPress(true);
  m_activeObject = object;
}

void LblEditWindow::ResetInsertPoint() { m_insertPoint = wxPoint(30, 30); }

void LblEditWindow::AdvanceInsertPoint() {
  const wxSize size = GetSize();
  m_insertPoint.x += m_insertStep;
  if (m_insertPoint.x >= size.x) m_insertPoint.x = 0;
  m_insertPoint.y += m_insertStep;
  if (m_insertPoint.y >= size.y) m_insertPoint.y = 0;
}

void LblEditWindow::GetLabelOrigin(int& x, int& y) const {
  x = m_labelOrigin.x;
  y = m_labelOrigin.y;
}

wxSize LblEditWindow::LabelPictureSize() const {
  return m_labelBitmap && m_labelBitmap->IsOk() ? m_labelBitmap->GetSize() : wxSize();
}

const TextMeasurer& LblEditWindow::TextMeasurerFor(const wxFont& font) {
  // Kept for the next layout, as a keystroke lays out in the font of the
  // last; never destroyed, as it holds toolkit objects that must not outlive
  // the display.
  static EditorTextMeasurer* measurer = nullptr;
  if (!measurer || !measurer->IsFor(font)) {
    delete measurer;
    measurer = new EditorTextMeasurer(font);
  }
  return *measurer;
}

// --- Painting ---

void LblEditWindow::Refresh(bool eraseBackground, const wxRect* rect) {
  const wxRect client(GetClientSize());
  const wxRect part = rect ? rect->Intersect(client) : client;
  // Only the part inside the window: a rectangle without area (an object of
  // negative size read from a file) would reach pixman as an invalid one.
  if (part.IsEmpty()) return;
  // Every rectangle added to a region costs in proportion to the rectangles
  // it holds: past a few the scene is rendered in their bounding box anyway
  // (UpdateScene), so the region becomes that box.
  if (m_sceneRects < kMostInvalidRects) {
    ++m_sceneRects;
    m_sceneInvalid.Union(part);
  } else if (m_sceneRects == kMostInvalidRects || !m_sceneInvalid.GetBox().Contains(part)) {
    m_sceneRects = kMostInvalidRects + 1;  // the region is one box now
    m_sceneInvalid = wxRegion(m_sceneInvalid.GetBox().Union(part));
  }
  RefreshScreen(rect ? part : client);
}

void LblEditWindow::RefreshScreen(const wxRect& rect) {
  if (rect.IsEmpty()) return;
  if (!m_painting.IsEmpty() && m_painting.Contains(rect) == wxInRegion) return;
  // The window system's region grows the same way; what lies inside the box
  // already asked for is not asked again.
  if (m_screenBox.Contains(rect)) return;
  if (m_screenRects < kMostInvalidRects) {
    ++m_screenRects;
    m_screenBounds.Union(rect);
    BasicWindow::Refresh(false, &rect);
  } else {
    m_screenBox = m_screenBounds.Union(rect).Union(m_screenBox);
    BasicWindow::Refresh(false, &m_screenBox);
  }
}

void LblEditWindow::RestackObjects() {
  m_frontObject = nullptr;
  if (Label* label = GetLabel())
    for (tqObjeto* object : label->m_objects) object->Refresh();
}

void LblEditWindow::UpdateScene() {
  const wxSize client = GetClientSize();
  if (client.x <= 0 || client.y <= 0) return;
  // The scene has the screen's device pixels: on a HiDPI screen it is drawn
  // at the content scale and shown at the client size.
  const double scale = GetContentScaleFactor();
  const wxSize device = DeviceSize(client);
  if (!m_scene.IsOk() || m_sceneSize != device || m_sceneScale != scale) {
    m_scene.Create(device);
    m_sceneSize = device;
    m_sceneScale = scale;
    m_sceneInvalid = wxRegion(wxRect(client));
  }
  if (m_labelBitmap) {
    const wxSize label = m_labelBitmap->GetSize();
    const wxPoint origin(Round(client.x * 0.5 - label.x * 0.5),
                         Round(client.y * 0.5 - label.y * 0.5));
    if (origin != m_labelOrigin) m_sceneInvalid = wxRegion(wxRect(client));
    m_labelOrigin = origin;
  }
  ComposeBackground();
  if (m_sceneInvalid.IsEmpty()) return;
  // Drawn into at its own pixels through the user scale, so that pictures
  // are stretched and texts laid out at device resolution.
  if (scale != 1) m_scene.SetScaleFactor(1);
  wxMemoryDC dc(m_scene);
  if (scale != 1) dc.SetUserScale(scale, scale);
  // A scattered region is rendered rectangle by rectangle; past a few of
  // them its bounding box is cheaper.
  std::vector<wxRect> rects;
  for (wxRegionIterator it(m_sceneInvalid); it; ++it) rects.push_back(it.GetRect());
  if (rects.size() > 8) rects.assign(1, m_sceneInvalid.GetBox());
  m_sceneInvalid.Clear();
  m_sceneRects = 0;
  for (const wxRect& rect : rects) RenderScene(dc, rect);
  dc.SelectObject(wxNullBitmap);
  if (scale != 1) m_scene.SetScaleFactor(scale);
}

void LblEditWindow::RenderScene(wxDC& dc, const wxRect& rect) {
  dc.SetClippingRegion(rect);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  dc.DrawRectangle(rect);
  DrawBackground(dc, rect);
  if (Label* label = GetLabel()) {
    if (m_labelBitmap && wxRect(m_labelOrigin, m_labelBitmap->GetSize()).Intersects(rect))
      DrawLabel(dc);
    const auto drawn = [&](tqObjeto* object) {
      return object->GetHost() == this && object->IsShown() && object->GetRect().Intersects(rect);
    };
    // From the bottom-most object to the topmost; an object brought in front
    // by a press comes last.
    for (auto it = label->m_objects.rbegin(); it != label->m_objects.rend(); ++it)
      if (*it != m_frontObject && drawn(*it)) (*it)->Paint(dc);
    if (m_frontObject && label->IndexOf(m_frontObject) >= 0 && drawn(m_frontObject))
      m_frontObject->Paint(dc);
  }
  dc.DestroyClippingRegion();
}

void LblEditWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // The window system asks for what was invalid until now; whatever is
  // refreshed from here on asks anew.
  m_screenRects = 0;
  m_screenBounds = m_screenBox = wxRect();
  m_painting = GetUpdateRegion();
  if (Label* label = GetLabel()) {
    // The object just inserted or read; a text object that changed its own
    // look; a new background once no object is active.
    if (m_pendingId != -1) {
      if (tqObjeto* object = label->FindObject(m_pendingId)) object->Refresh();
      m_pendingId = -1;
    } else if (m_activeObject) {
      if (m_activeObject->m_refreshPending && m_activeObject->IsKindOf(wxCLASSINFO(tqTexto))) {
        m_activeObject->m_refreshPending = false;
        m_activeObject->Refresh();
      }
    } else if (m_backgroundChanged) {
      m_backgroundChanged = false;
      m_labelComposed = false;
    }
  }
  UpdateScene();
  m_painting.Clear();
  if (!m_scene.IsOk()) return;
  dc.DrawBitmap(m_scene, 0, 0);
  if (Label* label = GetLabel()) {
    for (tqObjeto* object : label->m_objects)
      if (object->m_selected && object->IsShown() && object->GetHost() == this)
        object->PaintFrame(dc);
  }
  if (m_dragging) DrawBand(dc, m_dragRect);
}

void LblEditWindow::OnSize(wxSizeEvent& event) {
  Refresh();
  event.Skip();
}

// --- Objects on the canvas ---

void LblEditWindow::AttachObject(tqObjeto* object) {
  object->SetHostSlot(m_attached.size());
  m_attached.push_back(object);
  RefreshRect(object->GetRect(), false);
}

void LblEditWindow::DetachObject(tqObjeto* object) {
  // The last one takes the leaving object's slot: a label's million objects
  // leave in as many steps.
  const std::size_t slot = object->HostSlot();
  if (slot < m_attached.size() && m_attached[slot] == object) {
    m_attached[slot] = m_attached.back();
    m_attached[slot]->SetHostSlot(slot);
    m_attached.pop_back();
  }
  if (object == m_mouseOwner) {
    m_mouseOwner = nullptr;
    if (HasCapture()) ReleaseMouse();
  }
  if (object == m_activeObject) {
    // Deleted while pressed or dragged (the Delete key): the drag ends here.
    if (m_dragging) RefreshBand(m_dragRect);
    m_pressed = m_dragging = false;
    m_activeObject = nullptr;
  }
  if (object == m_frontObject) m_frontObject = nullptr;
  if (object == m_hoverObject) m_hoverObject = nullptr;
  if (object->IsShown()) RefreshRect(object->GetRect(), false);
}

void LblEditWindow::ObjectCursorChanged(tqObjeto* object) {
  if (object == m_mouseOwner || (!m_mouseOwner && object == m_hoverObject))
    ShowCursor(object->GetCursorKind());
}

void LblEditWindow::ShowCursor(wxStockCursor cursor) {
  if (cursor == m_shownCursor) return;
  m_shownCursor = cursor;
  SetCursor(wxCursor(cursor));
}

tqObjeto* LblEditWindow::ObjectWindowAt(const wxPoint& point) const {
  Label* label = CurrentLabel();
  if (!label) return nullptr;
  const auto hit = [&](tqObjeto* object) {
    return object->GetHost() == this && object->IsShown() && object->GetRect().Contains(point);
  };
  if (m_frontObject && label->IndexOf(m_frontObject) >= 0 && hit(m_frontObject))
    return m_frontObject;
  for (tqObjeto* object : label->m_objects)
    if (hit(object)) return object;
  return nullptr;
}

// --- Mouse and keys ---

void LblEditWindow::OnMouse(wxMouseEvent& event) {
  event.Skip();
  if (!m_view) return;
  const wxPoint point = event.GetPosition();
  // The second press of two quick ones comes as a double click alone; it is
  // a press all the same, wherever it lands.
  const bool press = event.LeftDown() || event.LeftDClick();
  if (press) SetFocus();

  // The window under the pointer receives the event, or the object holding
  // the mouse since its press.
  tqObjeto* target = m_mouseOwner ? m_mouseOwner : ObjectWindowAt(point);
  if (!m_mouseOwner && target != m_hoverObject) {
    if (m_hoverObject) {
      wxMouseEvent leave(event);
      leave.SetEventType(wxEVT_LEAVE_WINDOW);
      leave.SetEventObject(m_hoverObject);
      leave.SetPosition(point - m_hoverObject->GetPosition());
      m_hoverObject->ProcessMouseEvent(leave);
    }
    m_hoverObject = target;
  }
  if (event.Leaving() && !m_mouseOwner) target = m_hoverObject = nullptr;
  // Only the object that the first of the two presses made active gets the
  // double click itself (a text object opens its editor).
  const bool doubleClick = event.LeftDClick() && target && target == m_activeObject;
  if (press && target) {
    m_mouseOwner = target;
    if (!HasCapture()) CaptureMouse();
  }

  if (target) {
    wxMouseEvent forwarded(event);
    forwarded.SetEventObject(target);
    forwarded.SetId(target->GetId());
    forwarded.SetPosition(point - target->GetPosition());
    if (press) forwarded.SetEventType(wxEVT_LEFT_DOWN);
    target->ProcessMouseEvent(forwarded);
    if (doubleClick && m_mouseOwner == target) {
      forwarded.SetEventType(wxEVT_LEFT_DCLICK);
      target->ProcessMouseEvent(forwarded);
    }
  } else {
    event.SetEventObject(this);
    if (press)
      OnLeftDown(event);
    else if (event.LeftUp())
      OnLeftUp(event);
    else if (event.GetEventType() == wxEVT_MOTION)
      OnMotion(event);
  }
  event.Skip();

  // The handlers may have deleted the target: nothing below uses it.
  if (event.LeftUp() && m_mouseOwner) {
    m_mouseOwner = nullptr;
    if (HasCapture()) ReleaseMouse();
  }
  if (!m_mouseOwner && !event.Leaving()) m_hoverObject = ObjectWindowAt(point);
  // The object a release selected learns its zone under the pointer now, as
  // a hover would tell it: the cursor shows what the next press does.
  if (event.LeftUp() && !m_mouseOwner && m_hoverObject && m_hoverObject->m_selected) {
    wxMouseEvent hover(event);
    hover.SetEventType(wxEVT_MOTION);
    hover.SetEventObject(m_hoverObject);
    hover.SetId(m_hoverObject->GetId());
    hover.SetPosition(point - m_hoverObject->GetPosition());
    m_hoverObject->ProcessMouseEvent(hover);
  }
  tqObjeto* shown = m_mouseOwner ? m_mouseOwner : m_hoverObject;
  ShowCursor(shown ? shown->GetCursorKind() : m_cursor);
}

void LblEditWindow::PassMouseEvent(wxMouseEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN)
    OnLeftDown(event);
  else if (type == wxEVT_LEFT_UP)
    OnLeftUp(event);
  else if (type == wxEVT_MOTION)
    OnMotion(event);
}

void LblEditWindow::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The press ends without a release.
  CancelPress(false);
  m_mouseOwner = nullptr;
}

void LblEditWindow::CancelPress(bool releaseFollows) {
  if (m_dragging) RefreshBand(m_dragRect);
  m_pressed = m_dragging = false;
  m_dragRect = wxRect(-1, -1, 1, 1);
  if (!m_mouseOwner) return;
  // The pending rectangle is dropped: the object stays where it was.
  m_mouseOwner->m_dragging = false;
  m_mouseOwner->m_pos = m_mouseOwner->GetPosition();
  m_mouseOwner->m_size = m_mouseOwner->GetSize();
  // A release still to come must not select the object again (it would show
  // a frame without being active).
  m_mouseOwner->m_pressRedirected = releaseFollows;
}

tqObjeto* LblEditWindow::HitTest(tqObjeto* pressed, const wxPoint& point) const {
  Label* label = CurrentLabel();
  if (!label) return nullptr;
  const int n = label->IndexOf(pressed);
  if (n < 0) return nullptr;
  std::vector<wxRect> above;
  for (const tqObjeto* object : label->m_objects) above.push_back(object->GetRect());
  for (int i = n; i >= 0; --i) {
    tqObjeto* candidate = label->m_objects[i];
    const wxRegion visible =
        RegionMinusWindows(wxRegion(wxRect(candidate->GetPosition(), candidate->m_size)), above, i);
    if (visible.Contains(point) == wxInRegion) return candidate;
  }
  return nullptr;
}

void LblEditWindow::PressKindButton(tqObjeto* object) {
  LblToolPanel* panel = ToolPanel();
  int kind = kCmdBackgroundKind;
  BasicBitmapButton* button = panel ? panel->m_backgroundKindButton : nullptr;
  const bool text = object->IsKindOf(wxCLASSINFO(tqTexto));
  if (object->IsKindOf(wxCLASSINFO(tqImagen))) {
    kind = kCmdImageKind;
    button = panel ? panel->m_imageKindButton : nullptr;
  } else if (text) {
    kind = kCmdTextKind;
    button = panel ? panel->m_textKindButton : nullptr;
  }
  if (!panel || !button) {
    // Without the tool panel what its kind command does to the canvas still
    // happens: the object active until now is unselected.
    UnselectActive();
    return;
  }
  if (text) panel->m_textKindInsertsText = false;
  // The button is clicked without the pointer over it: its faces are put as
  // the pointer would have left them, and back afterwards.
  LblToolPanel::SwapNormalAndSelected(*button);
  wxCommandEvent click(wxEVT_BUTTON, kind);
  click.SetEventObject(button);
  panel->GetEventHandler()->ProcessEvent(click);
  if (text) panel->m_textKindInsertsText = !panel->m_textKindInsertsText;
  LblToolPanel::SwapNormalAndSelected(*button);
}

void LblEditWindow::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!m_view) return;
  wxObject* source = event.GetEventObject();
  if (source == this) {
    if (m_activeObject) UnselectActive();
    return;
  }
  auto* pressed = dynamic_cast<tqObjeto*>(source);
  if (!pressed) return;
  if (pressed != m_activeObject) {
    const wxPoint point = pressed->ClientToCanvas(event.GetPosition());
    tqObjeto* hit = HitTest(pressed, point);
    // Where the hit test finds nothing (a rectangle that no longer holds the
    // pointer) the press stays with the object that received it.
    if (!hit) hit = pressed;
    PressKindButton(hit);
    m_activeObject = hit;
    // While active the object shows in front of every other one.
    m_frontObject = hit;
    hit->Refresh();
  }
  m_pressed = true;
  m_dragging = false;
  m_dragRect = wxRect(-1, -1, 1, 1);
  CollectOverlaps();
}

void LblEditWindow::RefreshBand(const wxRect& band) {
  wxRect strips[4];
  BandStrips(band, strips);
  for (const wxRect& strip : strips) RefreshScreen(strip);
}

void LblEditWindow::OnMotion(wxMouseEvent& event) {
  event.Skip();
  if (!m_view || !m_activeObject || !m_pressed) return;
  // Only the band's old and new strips are repainted, from the scene.
  m_dragging = true;
  RefreshBand(m_dragRect);
  m_dragRect = wxRect(m_activeObject->m_pos, m_activeObject->m_size);
  RefreshBand(m_dragRect);
}

void LblEditWindow::OnLeftUp(wxMouseEvent& event) {
  if (!m_view || !m_activeObject) {
    event.Skip();
    return;
  }
  if (event.GetEventObject() != m_activeObject) {
    // A release from elsewhere ends the active object's press through the
    // object itself, which passes it back here.
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(m_activeObject);
    m_activeObject->ProcessMouseEvent(release);
    return;
  }
  m_pressed = false;
  if (m_dragging) {
    m_dragging = false;
    RefreshBand(m_dragRect);
    tqObjeto* active = m_activeObject;
    // The pending rectangle, before the commit can move the text.
    const wxRect pending(active->m_pos, active->m_size);
    auto* text = dynamic_cast<tqTexto*>(active);
    const bool editing = text && text->m_editing;
    if (editing) text->CommitText(false);
    active->SetRect(pending);
    active->Refresh();
    RedrawOverlaps();
    if (editing) text->CommitText(true);
  }
  event.Skip();
}

void LblEditWindow::OnKeyUp(wxKeyEvent& event) {
  if (!GetLabel()) return;
  // Keys act only while the editor page is the work page (in a program
  // without the main frame the canvas is all there is).
  if (MainFrame() && CurrentPage() != GetParent()) return;
  if (!m_activeObject) return;
  if (event.GetKeyCode() == WXK_ESCAPE) {
    UnselectActive();
  } else if (event.GetKeyCode() == WXK_DELETE &&
             !FromKeyboardControl(event.GetEventObject(), this)) {
    wxCommandEvent command(wxEVT_BUTTON, kCmdDelete);
    command.SetEventObject(this);
    OnDeleteObject(command);
  }
}

// --- Selection and overlaps ---

void LblEditWindow::UnselectActive() {
  if (!m_view || !m_activeObject) return;
  // Ended during a drag (Escape with the button held): the pending rectangle
  // goes first, so that the overlaps are those of the object's own place.
  if (m_pressed) CancelPress(true);
  const wxStockCursor cursor = m_cursor;
  m_cursor = wxCURSOR_WAIT;
  ShowCursor(m_cursor);
  CollectOverlaps();
  RedrawOverlaps();
  m_activeObject->Deselect();
  UpdateOverlapRegions();
  SetActiveObject(nullptr);
  m_cursor = cursor;
  tqObjeto* shown = m_mouseOwner ? m_mouseOwner : m_hoverObject;
  ShowCursor(shown ? shown->GetCursorKind() : m_cursor);
}

void LblEditWindow::CollectOverlaps() {
  Label* label = GetLabel();
  if (!m_view || !m_activeObject || !label) return;
  m_overlaps.clear();
  const wxRect active(m_activeObject->GetPosition(), m_activeObject->m_size);
  for (auto it = label->m_objects.rbegin(); it != label->m_objects.rend(); ++it) {
    tqObjeto* object = *it;
    if (object == m_activeObject || !object->IsKindOf(wxCLASSINFO(tqTexto))) continue;
    const wxRect covered = wxRect(object->GetPosition(), object->m_size).Intersect(active);
    if (!covered.IsEmpty()) m_overlaps.push_back({object->GetId(), wxRegion(covered)});
  }
}

void LblEditWindow::RedrawOverlaps() {
  Label* label = GetLabel();
  if (!m_view || !label) return;
  for (auto it = m_overlaps.rbegin(); it != m_overlaps.rend(); ++it)
    if (tqObjeto* object = label->FindObject(it->m_id)) object->RedrawRect(it->m_region.GetBox());
}

void LblEditWindow::UpdateOverlapRegions() {
  if (!m_activeObject) return;
  // The objects above the active one take their place over it again.
  if (m_frontObject == m_activeObject) {
    m_frontObject = nullptr;
    m_activeObject->Refresh();
  }
}
