// The label canvas: the window of the editor page that shows the current
// label and in which its objects are selected, moved, resized and stacked.
//
// The label objects have no windows (objects/tqObjeto.h), so the canvas is
// the only window: one paint draws the canvas background, the composed label
// and every object from the end of the label's list to index 0 (index 0 in
// front), then the selection frame, its handles and the rubber band over
// them. What the paint draws is kept in a canvas-sized picture (the scene)
// that is rendered again only where something changed, so a repaint for the
// rubber band or an uncovered strip only copies pixels. The canvas hit-tests
// the list, holds the mouse capture during a press and hands the objects the
// mouse events their windows would have received.
#pragma once

#include "canvas/ShapeCoverage.h"
#include "objects/ObjectHost.h"
#include "widgets/BasicWindow.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/image.h>
#include <wx/region.h>

#include <memory>
#include <vector>

class Label;
class tqFondo;
class LabelView;
class tqImagen;
class tqObjeto;
class tqTexto;
class wxKeyEvent;
class wxMouseCaptureLostEvent;
class wxMouseEvent;

// A text object's part that the active object covers, in canvas coordinates.
struct LblOverlap {
  int m_id;
  wxRegion m_region;
};
using LblOverlapList = std::vector<LblOverlap>;

// What the labels of one print job share, made for the first label and
// kept while the device size stays: the shape's outline at that size, and the
// background stretched to cover the label (the same pictures at every
// position, so a PDF also holds them only once).
struct LblShapeClip {
  wxSize m_size;
  DeviceOutline m_outline;
  // The background picture, its stretched size and the part of it that
  // shows, stretched.
  wxBitmap m_background;
  wxSize m_stretched;
  wxRect m_part;
  wxBitmap m_piece;
  // Or, on a printer, the stretched picture in the printer's own form.
  std::shared_ptr<void> m_printerPicture;
};

class LblEditWindow : public BasicWindow, public ObjectHost {
 public:
  LblEditWindow(LabelView* view, wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER);
  ~LblEditWindow() override;

  // The label of the bound view's document; null without view or document.
  // (Not const: wxWindow::GetLabel() const is the window's title.)
  Label* GetLabel() { return CurrentLabel(); }
  using BasicWindow::GetLabel;
  // Marks the bound document modified (nothing without one).
  void MarkModified() override;

  // Fits the label's shape into the fit size (the client size at the first
  // call of the run) and scales its mask and region picture.
  void BuildLabelBitmap();
  // The label picture is composed again at the next paint (the background
  // changed); until then it is white.
  void ClearLabelBitmap();
  void SetPendingObject(const int& id) override;
  // Sets the active object (ending a press on the one active until now);
  // ending a selection is the unselect sequence.
  void SetActiveObject(tqObjeto* object);
  void ResetInsertPoint();
  void AdvanceInsertPoint();
  // Where the last paint placed the label picture.
  void GetLabelOrigin(int& x, int& y) const override;
  wxSize LabelPictureSize() const override;

  // Every refresh of the canvas renders the refreshed part of the scene
  // again at the next paint.
  void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
  // The objects show in the label's list order again: the active object is no
  // longer drawn in front of the objects above it. The stacking commands call
  // it after they reordered the list.
  void RestackObjects();

  // Selection, dragging and stacking.
  // The topmost object, among pressed and the objects above it, whose
  // rectangle holds point (canvas coordinates); null when none does.
  tqObjeto* HitTest(tqObjeto* pressed, const wxPoint& point) const;
  using BasicWindow::HitTest;
  // The unselect sequence: ends the selection of the active object.
  void UnselectActive();
  void CollectOverlaps();
  void RedrawOverlaps();
  void UpdateOverlapRegions();

  // The handlers of the press, motion, release and key-up rules. Mouse events
  // come from the canvas itself (event object: the canvas) or from an object
  // passing on the event it received (event object: the object, position in
  // the object's coordinates).
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnKeyUp(wxKeyEvent& event);

  // The object commands (LblEditWindowCommands.cpp).
  void OnPointer(wxCommandEvent& event);
  void OnDeleteObject(wxCommandEvent& event);
  void OnClipboard(wxCommandEvent& event);
  void OnZOrder(wxCommandEvent& event);
  void OnFlip(wxCommandEvent& event);
  void OnRotate(wxCommandEvent& event);
  void OnTextFormat(wxCommandEvent& event);
  void OnTextAlign(wxCommandEvent& event);
  void OnTextDirection(wxCommandEvent& event);
  void InsertText();

  // The whole label rendered for the sheet preview and the printer
  // (LblEditWindowRender.cpp).
  wxBitmap* RenderToBitmap(const wxRect& area);
  void RenderToDC(wxDC* dc, const wxRect& area);
  // The same with the shape's outline kept in clip between calls: it is
  // made again only for another device size, so the labels of one print job
  // share it.
  void RenderToDC(wxDC* dc, const wxRect& area, LblShapeClip& clip);

  // The label picture at canvas scale (background, region and mask composed);
  // its size is the shape's size times the fit scale.
  wxBitmap* m_labelBitmap = nullptr;
  wxBitmap* m_regionBitmap = nullptr;
  wxBitmap* m_maskBitmap = nullptr;
  wxPoint m_labelOrigin;
  int m_insertStep = 30;
  wxPoint m_insertPoint{30, 30};
  int m_pendingId = -1;
  // Set by the editor page when the label's background changed.
  bool m_backgroundChanged = false;
  bool m_pressed = false;
  bool m_dragging = false;
  tqObjeto* m_activeObject = nullptr;
  wxRect m_dragRect{-1, -1, 1, 1};
  LblOverlapList m_overlaps;
  tqImagen* m_clipImage = nullptr;
  tqTexto* m_clipText = nullptr;
  LabelView* m_view = nullptr;

 private:
  Label* CurrentLabel() const;

  // What the objects on this canvas ask of it (objects/ObjectHost.h).
  // Objects on this canvas register themselves, so that a canvas destroyed
  // before them leaves them window-less instead of dangling.
  void AttachObject(tqObjeto* object) override;
  void DetachObject(tqObjeto* object) override;
  void RepaintRect(const wxRect& rect) override { RefreshRect(rect, false); }
  // Repaints a part of the screen from the scene as it stands: for what the
  // paint draws over the scene (frame, handles, band).
  void RefreshScreen(const wxRect& rect) override;
  void PaintNow() override { Update(); }
  // An object's cursor changed: shown when the pointer is over the object or
  // the object holds the mouse.
  void ObjectCursorChanged(tqObjeto* object) override;
  wxSize HostClientSize() const override { return GetClientSize(); }
  // The press, release and motion go to their handlers below.
  void PassMouseEvent(wxMouseEvent& event) override;
  bool IsDraggingObject() const override { return m_dragging; }
  wxWindow* HostWindow() override { return this; }
  // The lines of the in-place editor (objects/EditorTextMeasurer.h).
  const TextMeasurer& TextMeasurerFor(const wxFont& font) override;
  wxFont DefaultFont() const override { return *wxNORMAL_FONT; }

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  // Ends the press in progress without applying it: the band goes, the
  // pressed object keeps its rectangle. releaseFollows: the button is still
  // down, and its release must not select the object.
  void CancelPress(bool releaseFollows);
  void OnIgnoredCommand(wxCommandEvent& event) {}

  // Composes the label picture (background scaled to cover, ANDed with the
  // region, cut by the mask) when its inputs changed since the last time; on
  // a HiDPI screen the shown one at device pixels.
  void ComposeBackground();
  // The label picture of size from the background, the region's and the
  // shape's pictures at that size (the shape's coverage when smooth, else its
  // mask; no shape: no cut).
  static wxImage ComposeLabel(const wxBitmap& background, const wxSize& size, const tqFondo* source,
                              const wxImage& region, const wxImage& shape, bool smooth);
  // Makes the shape's region and coverage at device pixels again when the
  // content scale changed since they were made (nothing at scale 1).
  void FitDevicePictures();
  // size (client units) in device pixels.
  wxSize DeviceSize(const wxSize& size) const;
  // White of size with the background smoothly scaled to cover it, centred;
  // an odd excess puts the extra pixel on the left or top side. The
  // background object that holds the picture, when given, scales it (and
  // keeps the result for the next time).
  static wxImage CoverBackground(const wxBitmap& background, const wxSize& size,
                                 const tqFondo* source = nullptr);
  // Draws the composed label at its centred place.
  void DrawLabel(wxDC& dc);
  // The scene: renders its invalid parts again.
  void UpdateScene();
  void RenderScene(wxDC& dc, const wxRect& rect);
  // The object windows' stacking: the object drawn last and hit first.
  tqObjeto* ObjectWindowAt(const wxPoint& point) const;
  // The kind buttons of the tool panel follow the object pressed.
  void PressKindButton(tqObjeto* object);
  void RefreshBand(const wxRect& band);
  void ShowCursor(wxStockCursor cursor);

  static wxSize s_fitSize;  // taken at the first fit of the run

  // How many rectangles a refresh region takes one by one before it becomes
  // their bounding box.
  static constexpr int kMostInvalidRects = 32;

  wxBitmap m_scene;
  wxSize m_sceneSize;  // in device pixels
  double m_sceneScale = 1;
  wxRegion m_sceneInvalid;
  int m_sceneRects = 0;
  // What the screen was asked to repaint since the last paint: the
  // rectangles one by one (m_screenBounds their bounding box), then a box.
  int m_screenRects = 0;
  wxRect m_screenBounds;
  wxRect m_screenBox;
  // While a paint brings the scene up to date, the part of the window that
  // it then draws: what is asked for inside it needs no paint of its own.
  wxRegion m_painting;
  // What the label picture was composed from: it is composed again when the
  // background picture, the shape or the label size changes.
  bool m_labelComposed = false;
  // How much of each screen pixel of the label picture lies inside the shape
  // (ShapeCoverage: a disc's from its circle, else the mask smoothly scaled).
  wxImage m_edgeCoverage;
  // The catalogue shape the scaled mask, region and coverage were made for.
  wxString m_fittedShape;
  wxBitmap m_composedBackground;
  // On a HiDPI screen the label is shown from a picture of the screen's
  // device pixels (the label picture's size times the content scale), with
  // the shape's region and coverage made at that size; geometry, hit tests,
  // the file and printing keep the label picture's units. At scale 1 the
  // label picture itself is shown. m_labelScale: the scale they were made
  // for (0: not yet).
  double m_labelScale = 0;
  wxBitmap m_deviceLabel;
  wxImage m_deviceRegion;
  wxImage m_deviceCoverage;
  // The object whose window the press brought in front of the others while it
  // is active; null when the objects show in list order.
  tqObjeto* m_frontObject = nullptr;
  // The object that received the left press and gets every mouse event until
  // the release (the canvas holds the capture for it).
  tqObjeto* m_mouseOwner = nullptr;
  // The object under the pointer at the last mouse event.
  tqObjeto* m_hoverObject = nullptr;
  std::vector<tqObjeto*> m_attached;
  wxStockCursor m_cursor = wxCURSOR_ARROW;  // the canvas's own cursor
  wxStockCursor m_shownCursor = wxCURSOR_ARROW;

  wxDECLARE_EVENT_TABLE();
};
