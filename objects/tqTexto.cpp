#include "objects/tqTexto.h"

#include "label/FontCodes.h"
#include "objects/ObjectHost.h"
#include "objects/PangoTextPainter.h"
#include "widgets/CommandIds.h"

#include <gtk/gtk.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/fontdlg.h>
#include <wx/graphics.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(tqTexto, tqObjeto);

namespace {

// The text area lies inside the object's 4-pixel border.
constexpr int kInset = 4;

class DcTextSink : public TextSink {
 public:
  // The toolkit's DC measures every text it draws, as a second layout of it,
  // only to grow its bounding box, which nothing here reads, and shapes every
  // line anew at every paint: on a DC drawn through a graphics context (the
  // screen's, the sheet preview's, the printer's) an upright line on a
  // transparent background goes to its cairo context, drawn as the graphics
  // context draws it from the layout the text keeps of that line
  // (objects/PangoTextPainter.h).
  DcTextSink(wxDC& dc, const wxFont& font, const wxColour& colour, PangoTextPainter& painter,
             std::size_t count)
      : m_dc(dc), m_font(font), m_colour(colour), m_painter(painter) {
    wxGraphicsContext* gc =
        dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT ? dc.GetGraphicsContext() : nullptr;
    m_cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (m_cr) m_painter.Begin(m_cr, font, colour, count);
  }
  void DrawText(size_t index, const wxString& text, int x, int y) override {
    if (!m_cr) {
      UseDc();
      m_dc.DrawText(text, x, y);
      return;
    }
    m_painter.Draw(index, text, x, y);
  }
  void DrawRotatedText(const wxString& text, int x, int y, double angle) override {
    UseDc();
    m_dc.DrawRotatedText(text, x, y, angle);
  }

 private:
  // The DC draws with the text's font and colour; setting them makes the
  // graphics context's font anew, so only a text the DC draws sets them.
  void UseDc() {
    if (m_dcReady) return;
    m_dcReady = true;
    if (!m_dc.GetFont().IsSameAs(m_font)) m_dc.SetFont(m_font);
    m_dc.SetTextForeground(m_colour);
  }

  wxDC& m_dc;
  const wxFont& m_font;
  const wxColour m_colour;
  PangoTextPainter& m_painter;
  cairo_t* m_cr;
  bool m_dcReady = false;
};

// Clips drawing to a rectangle on top of whatever clipping the caller set,
// and gives the caller's clipping back afterwards. The canvas renders only the
// parts of its scene that changed, so the text must never draw outside them.
class TextClip {
 public:
  TextClip(wxDC& dc, const wxRect& rect) : m_gc(dc.GetGraphicsContext()) {
    if (m_gc) {
      m_gc->PushState();
      m_gc->Clip(rect.x, rect.y, rect.width, rect.height);
    } else {
      m_clipper.emplace(dc, rect);
    }
  }
  ~TextClip() {
    if (m_gc) m_gc->PopState();
  }
  TextClip(const TextClip&) = delete;
  TextClip& operator=(const TextClip&) = delete;

 private:
  wxGraphicsContext* m_gc;
  std::optional<wxDCClipper> m_clipper;
};

long AlignmentStyle(int alignment) {
  switch (alignment) {
    case kAlignRight:
      return wxTE_RIGHT;
    case kAlignCentre:
      return wxTE_CENTRE;
    default:
      return wxTE_LEFT;
  }
}

// The relative luminance of a colour, as contrast ratios count it.
double Luminance(const wxColour& c) {
  const auto channel = [](unsigned char v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue());
}

// What the editor shows the text on: white, or black for a light text, so
// that the text stands out from it at least 4.5 : 1 whatever the theme's own
// background (a dark theme's is nearly black).
wxColour EditorBackground(const wxColour& text) {
  const double l = Luminance(text);
  const double onWhite = 1.05 / (l + 0.05);
  const double onBlack = (l + 0.05) / 0.05;
  return onWhite >= onBlack ? *wxWHITE : *wxBLACK;
}

wxRect DefaultTextRect(const wxSize& size) {
  return wxRect(kInset, kInset, size.x - 2 * kInset, size.y - 2 * kInset);
}

// The font of a new text: the host's. The toolkit's normal font needs a
// display, so a text without host takes it only when it has no other.
wxFont NormalFont(const ObjectHost* host) { return host ? host->DefaultFont() : *wxNORMAL_FONT; }

}  // namespace

tqTexto::tqTexto() : m_font(*wxNORMAL_FONT), m_textRect(DefaultTextRect(m_size)) {}

// The file's record gives the font (Load).
tqTexto::tqTexto(ObjectHost* host)
    : tqObjeto(host, wxID_ANY, wxDefaultPosition, wxDefaultSize),
      m_textRect(DefaultTextRect(GetSize())) {}

tqTexto::tqTexto(const wxString& text, ObjectHost* host, wxWindowID id, const wxPoint& pos,
                 const wxSize& size)
    : tqObjeto(host, id, pos, size),
      m_textColour(0, 0, 0),
      m_font(NormalFont(host)),
      m_textRect(DefaultTextRect(GetSize())),
      m_text(text) {
  Relayout();
}

tqTexto::tqTexto(const tqTexto& other) : tqObjeto(other) {
  CopyLooks(other);
  m_editing = other.m_editing;
  m_layout = other.m_layout;
}

tqTexto::tqTexto(ObjectHost* host, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 const tqTexto& source)
    : tqObjeto(host, id, pos, size) {
  CopyLooks(source);
  Relayout();
}

tqTexto::~tqTexto() {
  if (m_editorWindow) m_editorWindow->Destroy();
}

void tqTexto::CopyLooks(const tqTexto& other) {
  m_text = other.m_text;
  m_textColour = other.m_textColour;
  m_font = other.m_font;
  m_fileFont = other.m_fileFont;
  m_charWidth = other.m_charWidth;
  m_reserved1 = other.m_reserved1;
  m_reserved2 = other.m_reserved2;
  m_direction = other.m_direction;
  m_alignment = other.m_alignment;
  m_angle = other.m_angle;
  m_textRect = other.m_textRect;
  m_lineHeight = other.m_lineHeight;
}

// ---------------------------------------------------------------------------
// The in-place editor

tqTexto::EditorRef::operator bool() const {
  return m_owner.m_editorWindow || (m_owner.GetHost() && m_owner.GetHost()->HostWindow());
}

wxTextCtrl* tqTexto::EditorRef::Get() const {
  if (!m_owner.m_editorWindow) m_owner.BuildEditor();
  return m_owner.m_editorWindow;
}

namespace {

// Whenever the editor has room for all its lines it shows them from the
// first: a text view scrolled while the object was still growing for a new
// line would otherwise keep its first line hidden.
void ShowFromTheFirstLine(GtkAdjustment* adjustment, gpointer) {
  const double lower = gtk_adjustment_get_lower(adjustment);
  if (gtk_adjustment_get_value(adjustment) != lower &&
      gtk_adjustment_get_upper(adjustment) - lower <= gtk_adjustment_get_page_size(adjustment))
    gtk_adjustment_set_value(adjustment, lower);
}

// A text view that grows while it takes a change of its text keeps its old
// height as the page of its adjustment: the page is its height again after
// every allocation, and a view with room for all its lines shows them from
// the first.
void FitPageToView(GtkWidget* widget, GdkRectangle*, gpointer) {
  auto* view = GTK_TEXT_VIEW(widget);
  GtkAdjustment* vertical = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view));
  GdkWindow* text = gtk_text_view_get_window(view, GTK_TEXT_WINDOW_TEXT);
  const double height =
      text ? gdk_window_get_height(text) : gtk_widget_get_allocated_height(widget);
  if (gtk_adjustment_get_page_size(vertical) != height) {
    gtk_adjustment_set_page_size(vertical, height);
    gtk_adjustment_set_page_increment(vertical, height * 0.9);
  }
  ShowFromTheFirstLine(vertical, nullptr);
}

// Whether the editor's text view has laid its text out at the editor's
// size: it was shown before, and not resized since.
bool IsLaidOut(wxTextCtrl& editor) {
  GtkWidget* widget = editor.GetHandle();
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  return gtk_widget_get_realized(editor.GetConnectWidget()) &&
         wxSize(allocation.width, allocation.height) == editor.GetSize();
}

// The caret goes to the point of the editor's window (in its coordinates)
// that the user double-clicked: to the character boundary nearest to it.
void PlaceCaretAt(wxTextCtrl& editor, const wxPoint& at) {
  GtkWidget* widget = editor.GetConnectWidget();
  auto* view = GTK_TEXT_VIEW(widget);
  int x = at.x;
  int y = at.y;
  gtk_widget_translate_coordinates(editor.GetHandle(), widget, at.x, at.y, &x, &y);
  gtk_text_view_window_to_buffer_coords(view, GTK_TEXT_WINDOW_WIDGET, x, y, &x, &y);
  GtkTextIter iter;
  int trailing = 0;
  gtk_text_view_get_iter_at_position(view, &iter, &trailing, x, y);
  gtk_text_iter_forward_chars(&iter, trailing);
  gtk_text_buffer_place_cursor(gtk_text_view_get_buffer(view), &iter);
}

}  // namespace

// A text view lays its text out when it is given its size: the caret that a
// double click asked for is placed once the editor shown has it.
void tqTexto::PlacePendingCaret(void*, void*, void* self) {
  auto* text = static_cast<tqTexto*>(self);
  if (!text->m_caretAt || !text->m_editorWindow) return;
  const wxPoint at = *text->m_caretAt;
  text->m_caretAt.reset();
  PlaceCaretAt(*text->m_editorWindow, at);
}

void tqTexto::BuildEditor() {
  wxWindow* parent = GetHost() ? GetHost()->HostWindow() : nullptr;
  if (!parent) return;
  const wxRect rect = EditorRect();
  wxTextCtrl* editor =
      new wxTextCtrl(parent, kWinTextEditor, wxEmptyString, rect.GetPosition(), rect.GetSize(),
                     wxTE_MULTILINE | wxTE_RICH | wxBORDER_NONE | AlignmentStyle(m_alignment),
                     wxDefaultValidator, "text");
  editor->Hide();
  // The font and colour become the control's own while it is empty: the
  // toolkit's control styles a text it already holds again character by
  // character, and every text typed later gets the default style.
  const wxColour colour = m_textColour.IsOk() ? m_textColour : *wxBLACK;
  editor->SetFont(m_font);
  editor->SetForegroundColour(colour);
  editor->SetBackgroundColour(EditorBackground(colour));
  auto* view = GTK_TEXT_VIEW(editor->GetConnectWidget());
  const wxString content = EditorText(m_text);
  const wxScopedCharBuffer utf8 = content.utf8_str();
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
  gtk_text_buffer_set_text(buffer, utf8.data(), static_cast<int>(utf8.length()));
  GtkTextIter start;
  gtk_text_buffer_get_start_iter(buffer, &start);
  gtk_text_buffer_place_cursor(buffer, &start);
  editor->SetDefaultStyle(wxTextAttr(colour, wxNullColour, m_font));
  GtkAdjustment* vertical = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view));
  g_signal_connect(vertical, "changed", G_CALLBACK(ShowFromTheFirstLine), nullptr);
  g_signal_connect(vertical, "value-changed", G_CALLBACK(ShowFromTheFirstLine), nullptr);
  g_signal_connect_after(view, "size-allocate", G_CALLBACK(FitPageToView), nullptr);
  g_signal_connect_after(view, "size-allocate", G_CALLBACK(PlacePendingCaret), this);
  // Connected only now, so that making the editor marks nothing modified.
  editor->Bind(wxEVT_TEXT, &tqTexto::OnTextChanged, this);
  m_editorWindow = editor;
}

void tqTexto::GiveKeysToCanvas() {
  // The keys the editor had go back to the canvas, where Delete and Escape
  // act on the object again.
  if (m_editorWindow && wxWindow::FindFocus() == m_editorWindow)
    if (wxWindow* canvas = GetHost() ? GetHost()->HostWindow() : nullptr) canvas->SetFocus();
}

void tqTexto::DropEditor() {
  if (!m_editorWindow) return;
  TakeEditorText();
  GiveKeysToCanvas();
  m_editorWindow->Unbind(wxEVT_TEXT, &tqTexto::OnTextChanged, this);
  m_editorWindow->Destroy();
}

void tqTexto::PlaceEditor() {
  if (!m_editorWindow) return;
  m_editorWindow->SetSize(EditorRect());
}

wxRect tqTexto::EditorRect() const {
  const wxRect rect = GetRect();
  // Over the part of the text area that the canvas shows: the editor keeps
  // its caret in its own window, so all of the window must be in sight (and
  // a window as large as the largest object is more than the X server makes).
  const wxRect area(rect.x + kInset, rect.y + kInset, rect.width - 2 * kInset,
                    rect.height - 2 * kInset);
  const wxRect shown = area.Intersect(wxRect(GetHost()->HostClientSize()));
  if (!shown.IsEmpty()) return shown;
  return wxRect(area.GetPosition(), wxSize(1, 1));
}

int tqTexto::MostHeight() const {
  // Typing near the canvas's bottom edge grows the object only down to it,
  // so that the line being typed and the bottom handles stay in sight (the
  // lowest bottom edge a drag leaves). An object already reaching past it
  // keeps its height.
  const ObjectHost* host = GetHost();
  const int canvasHeight = host ? host->HostClientSize().y : 0;
  if (canvasHeight <= 0) return kMaxObjectExtent;
  return std::max(GetSize().y, canvasHeight - 1 - GetPosition().y);
}

void tqTexto::OnTextChanged(wxCommandEvent& event) {
  // What is typed stays where it was typed.
  m_caretAt.reset();
  // The object follows every keystroke, so that saving, copying or drawing
  // the label always has what the user typed.
  if (m_editorWindow) m_text = TextFromEditor(m_editorWindow->GetValue());
  Relayout();
  MarkModified();
  event.Skip();
}

void tqTexto::CommitText(bool show) {
  TakeEditorText();
  const bool wasShown = m_editorWindow && m_editorWindow->IsShown();
  m_editing = show;
  ShowEditor(show);
  // What the user typed is in: the text shows all its lines.
  if (wasShown && !show) KeepLinesInSight();
}

void tqTexto::ShowEditor(bool show) {
  // Only an editor that is to be shown is made.
  if (show ? !m_editor : (!m_editorWindow || !m_editorWindow->IsShown())) return;
  if (m_editor->IsShown() == show) return;
  m_caretAt.reset();
  if (!show) GiveKeysToCanvas();
  m_editor->Show(show);
  // The editor shown is typed into: the keys (Delete, Escape and the arrows
  // too) go to it, not to the canvas, where Delete would take the object.
  if (show) m_editorWindow->SetFocus();
  // The canvas paints the text only while the editor is hidden, and keeps
  // what it painted: the object's place is rendered again either way.
  Refresh();
}

void tqTexto::TakeEditorText() {
  if (!m_editorWindow) return;
  const wxString value = TextFromEditor(m_editorWindow->GetValue());
  if (value == m_text) return;
  m_text = value;
  Relayout();
}

void tqTexto::OnLeftDown(wxMouseEvent& event) {
  tqObjeto::OnLeftDown(event);
  if (m_editorWindow && m_editorWindow->IsShown()) {
    ShowEditor(false);
    m_editing = false;
  }
}

void tqTexto::OnLeftDClick(wxMouseEvent& event) {
  if (m_editor && !m_editor->IsShown()) {
    ShowEditor(true);
    m_editing = true;
    // The caret goes where the double click was: at once when the editor
    // shown has its text laid out at its size already, else once it has.
    const wxPoint at = ClientToCanvas(event.GetPosition()) - m_editorWindow->GetPosition();
    if (IsLaidOut(*m_editorWindow))
      PlaceCaretAt(*m_editorWindow, at);
    else
      m_caretAt = at;
  }
  tqObjeto::OnLeftDClick(event);
}

void tqTexto::OnRectChanged() {
  m_textRect.width = GetSize().x - 2 * kInset;
  m_textRect.height = GetSize().y - 2 * kInset;
  PlaceEditor();
  // A move changes nothing of the layout.
  if (!m_layoutSuspended &&
      (m_textRect.width != m_layout.areaWidth || m_textRect.height != m_layout.areaHeight))
    Relayout();
}

// ---------------------------------------------------------------------------
// Layout

TextLayoutParams tqTexto::LayoutParams() const {
  TextLayoutParams params;
  // The text as the editor holds it: with the cuts it was given, and what
  // the user typed as it stands, so that the lines are the editor's.
  params.text = m_editorWindow ? m_editorWindow->GetValue() : EditorText(m_text);
  params.direction = m_direction;
  params.alignment = m_alignment;
  params.angle = m_angle;
  params.areaWidth = m_textRect.width;
  params.areaHeight = m_textRect.height;
  params.objectHeight = GetSize().y;
  params.mostObjectHeight = MostHeight();
  return params;
}

void tqTexto::Relayout() {
  LayOut();
  // A text being typed keeps its place (the editor scrolls); any other
  // shows its lines whole wherever the canvas has room for them.
  if (!m_editorWindow || !m_editorWindow->IsShown()) KeepLinesInSight();
}

void tqTexto::LayOut() {
  // A window-less copy keeps the layout it was copied with.
  ObjectHost* host = GetHost();
  if (!host) return;
  // A growth whose text area differs from the one laid out (a text area read
  // from a file) needs one more pass; a few always settle.
  for (int pass = 0; pass < 3; ++pass) {
    m_layout = LayOutText(LayoutParams(), host->TextMeasurerFor(m_font));
    m_lineHeight = m_layout.lineHeight;
    m_charWidth = m_layout.charWidth;
    if (m_layout.objectHeight <= GetSize().y) break;
    m_refreshPending = true;
    m_layoutSuspended = true;
    SetSize(-1, -1, -1, m_layout.objectHeight);
    m_layoutSuspended = false;
    if (m_textRect.width == m_layout.areaWidth && m_textRect.height == m_layout.areaHeight) break;
  }
  Refresh();
}

void tqTexto::KeepLinesInSight() {
  // The growth stops at the canvas's bottom edge (MostHeight), which cuts the
  // last lines of a text typed near it: the text moves up until they show,
  // as far as the highest top edge a drag leaves, and so its handles stay
  // within reach.
  ObjectHost* host = GetHost();
  if (!host) return;
  const int canvasHeight = host->HostClientSize().y;
  const wxRect rect = GetRect();
  // Only an object that reaches the edge can have been stopped by it.
  if (canvasHeight <= 0 || rect.y + rect.height < canvasHeight - 1) return;
  TextLayoutParams params = LayoutParams();
  params.mostObjectHeight = std::max(rect.height, canvasHeight);
  const int wanted = LayOutText(params, host->TextMeasurerFor(m_font)).objectHeight;
  if (wanted <= rect.height) return;
  constexpr int kHighestTop = 3;
  const int top = std::max(std::min(rect.y, kHighestTop), canvasHeight - 1 - wanted);
  if (top >= rect.y) return;
  Move(wxPoint(rect.x, top));
  LayOut();
  MarkModified();
}

// ---------------------------------------------------------------------------
// Looks

void tqTexto::ChangeFont(const wxFont& font) {
  if (font.IsOk() && font == m_font) return;
  m_font = font;
  m_fileFont.reset();
  // The editor's font is its own and wraps its lines: the next editor has
  // the new one, shown again when the user was typing.
  const bool shown = m_editorWindow && m_editorWindow->IsShown();
  DropEditor();
  if (shown) ShowEditor(true);
  Relayout();
}

void tqTexto::SetFont(const wxFont& font) { ChangeFont(font); }

void tqTexto::SetColour(const wxColour& colour) { m_textColour = colour; }

void tqTexto::SetBold(bool bold) {
  wxFont font = m_font;
  font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  ChangeFont(font);
}

void tqTexto::SetItalic(bool italic) {
  wxFont font = m_font;
  font.SetStyle(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  ChangeFont(font);
}

void tqTexto::SetPointSize(int size) {
  // The toolkit asserts on sizes below 1; such a size changes nothing.
  if (size < 1) return;
  wxFont font = m_font;
  font.SetPointSize(size);
  ChangeFont(font);
}

void tqTexto::SetDirection(int direction) {
  m_direction = direction;
  if (direction == kTextHorizontal)
    m_angle = 0;
  else if (direction == kTextTurned)
    m_angle = 90;
  CommitText(false);
  Relayout();
}

void tqTexto::SetAlignment(int alignment) {
  m_alignment = alignment;
  m_editing = false;
  // The control's alignment is fixed when it is made: the next one has it.
  DropEditor();
  CommitText(false);
  Relayout();
}

void tqTexto::Rotate(float degrees) {
  if (std::fabs(degrees) >= 360.0f) return;
  // The remainder keeps the sign of the sum: -90 stays -90, 270 + 180 is 90.
  m_angle = (m_angle + static_cast<int>(degrees)) % 360;
  CommitText(false);
  Relayout();
}

void tqTexto::Deselect() {
  if (m_editorWindow && m_editorWindow->IsShown())
    CommitText(false);
  else  // a press on the object's border may have hidden the editor
    KeepLinesInSight();
  tqObjeto::Deselect();
}

void tqTexto::ChooseFont() {
  wxWindow* parent = GetHost() ? GetHost()->HostWindow() : nullptr;
  wxFontData data;
  data.SetInitialFont(m_font);
  data.SetColour(m_textColour);
  wxFontDialog fontDialog(parent, data);
  if (fontDialog.ShowModal() != wxID_OK) return;
  const wxFont chosen = fontDialog.GetFontData().GetChosenFont();

  // The toolkit's font chooser has no colour: the colour dialog follows,
  // starting from the text's colour; cancelling it keeps that colour.
  wxColourData colourData;
  colourData.SetColour(m_textColour.IsOk() ? m_textColour : *wxBLACK);
  wxColourDialog colourDialog(parent, &colourData);
  wxColour colour = m_textColour;
  if (colourDialog.ShowModal() == wxID_OK) colour = colourDialog.GetColourData().GetColour();

  if (chosen.IsOk()) {
    SetFont(chosen);
    // Weights are numbers now (700 for bold): anything from semi-bold up is
    // bold, anything lighter normal.
    SetBold(chosen.GetNumericWeight() >= wxFONTWEIGHT_SEMIBOLD);
    SetItalic(chosen.GetStyle() == wxFONTSTYLE_ITALIC);
    SetPointSize(chosen.GetPointSize());
  }
  SetColour(colour);
  // The editor's font and colour are its own: the next one has the new ones.
  DropEditor();
  CommitText(false);
  m_refreshPending = true;
  Refresh();
}

// ---------------------------------------------------------------------------
// The label file

LblTextRecord tqTexto::MakeRecord() const {
  LblTextRecord r;
  r.base = {m_pos.x, m_pos.y, m_size.x, m_size.y};
  r.text = m_text;
  r.charWidth = m_charWidth;
  r.reserved1 = m_reserved1;
  r.reserved2 = m_reserved2;
  r.direction = m_direction;
  r.alignment = m_alignment;
  r.angle = m_angle;
  r.lineHeight = m_lineHeight;
  r.textRect = {m_textRect.x, m_textRect.y, m_textRect.width, m_textRect.height};
  const wxColour colour = m_textColour.IsOk() ? m_textColour : *wxBLACK;
  r.red = colour.Red();
  r.green = colour.Green();
  r.blue = colour.Blue();
  if (m_fileFont) {
    r.pointSize = m_fileFont->pointSize;
    r.family = m_fileFont->family;
    r.style = m_fileFont->style;
    r.weight = m_fileFont->weight;
    r.underlined = m_fileFont->underlined;
    r.faceName = m_fileFont->faceName;
    r.encoding = m_fileFont->encoding;
  } else {
    r.pointSize = m_font.GetPointSize();
    r.family = FontFamilyToFile(m_font.GetFamily());
    r.style = FontStyleToFile(m_font.GetStyle());
    r.weight = FontWeightToFile(m_font.GetNumericWeight());
    r.underlined = m_font.GetUnderlined();
    r.faceName = m_font.GetFaceName();
    r.encoding = FontEncodingToFile(m_font.GetEncoding());
  }
  return r;
}

bool tqTexto::Save(wxOutputStream& out) {
  // The writer reports a record it could not write whole.
  LblFileWriter writer(out);
  return writer.WriteTextRecord(MakeRecord());
}

bool tqTexto::FileFont::operator==(const FileFont& o) const {
  return pointSize == o.pointSize && family == o.family && style == o.style && weight == o.weight &&
         underlined == o.underlined && faceName == o.faceName && encoding == o.encoding;
}

wxFont tqTexto::FontFromFile(const FileFont& codes, const ObjectHost* host) {
  // The texts of a label mostly share their font: the font made last serves
  // the next text with the same codes, so that they share it (and drawing
  // them one after another sets it once). Never destroyed, as fonts must not
  // outlive the toolkit. The normal font needs a display: it is asked for
  // only where the codes give no font.
  struct Made {
    FileFont codes;
    int normalSize;
    wxFont font;
  };
  static Made* last = nullptr;
  const std::optional<int> pointSize = FontPointSizeFromFile(codes.pointSize);
  const int normalSize = pointSize ? 0 : NormalFont(host).GetPointSize();
  if (last && last->codes == codes && last->normalSize == normalSize) return last->font;
  const wxFont font(wxFontInfo(pointSize ? *pointSize : normalSize)
                        .Family(FontFamilyFromFile(codes.family))
                        .Style(FontStyleFromFile(codes.style))
                        .Weight(FontWeightFromFile(codes.weight))
                        .Underlined(codes.underlined)
                        .FaceName(codes.faceName)
                        .Encoding(FontEncodingFromFile(codes.encoding)));
  if (!font.IsOk()) return NormalFont(host);
  if (!last) last = new Made{codes, normalSize, font};
  *last = Made{codes, normalSize, font};
  return font;
}

bool tqTexto::Load(const LblTextRecord& record) {
  tqObjeto::Load(record.base);
  const wxPoint pos = m_pos;
  const wxSize size = m_size;
  // Laid out once everything is read.
  m_layoutSuspended = true;
  Move(pos);
  SetSize(-1, -1, size.x, size.y);
  m_layoutSuspended = false;

  m_text = record.text;
  m_charWidth = record.charWidth;
  m_reserved1 = record.reserved1;
  m_reserved2 = record.reserved2;
  m_direction = record.direction;
  m_alignment = record.alignment;
  m_angle = record.angle;
  m_lineHeight = record.lineHeight;
  m_textRect =
      wxRect(record.textRect.x, record.textRect.y, record.textRect.width, record.textRect.height);
  m_textColour = wxColour(record.red, record.green, record.blue);
  m_fileFont = FileFont{record.pointSize,  record.family,   record.style,   record.weight,
                        record.underlined, record.faceName, record.encoding};
  m_font = FontFromFile(*m_fileFont, GetHost());
  m_editing = false;
  // The editor is made when the user opens it.
  if (m_editorWindow) m_editorWindow->Destroy();
  // The text stands where the file put it.
  LayOut();
  return true;
}

// ---------------------------------------------------------------------------
// Drawing

void tqTexto::DrawText(wxDC& dc, const wxRect& area, bool clip) const {
  std::optional<TextClip> clipper;
  // The text is drawn one pixel right of the text area, which is the clip.
  // Lines wholly below or above it are not drawn, on the screen or on paper:
  // a text that could not grow further (at the canvas's edge) shows, and
  // prints, the lines that it has room for.
  const wxRect shown(-1, 0, area.width, area.height);
  if (clip) clipper.emplace(dc, wxRect(area.x - 1, area.y, area.width, area.height));
  if (!m_painter) m_painter = std::make_unique<PangoTextPainter>();
  DcTextSink sink(dc, m_font, m_textColour.IsOk() ? m_textColour : *wxBLACK, *m_painter,
                  m_layout.ops.size());
  ReplayTextLayout(m_layout, area.x, area.y, sink, &shown);
}

wxString tqTexto::GetLine(int i) const {
  if (i < 0 || i >= static_cast<int>(m_layout.lines.size())) return wxString();
  return m_layout.lines[i];
}

void tqTexto::Paint(wxDC& dc) {
  // While the editor is shown it covers the text area and shows the text.
  if (!IsShown() || (m_editorWindow && m_editorWindow->IsShown())) return;
  const wxRect rect = GetRect();
  DrawText(
      dc,
      wxRect(rect.x + m_textRect.x + 1, rect.y + m_textRect.y, m_textRect.width, m_textRect.height),
      true);
}

void tqTexto::DrawOn(wxDC& dc) {
  int ox = 0;
  int oy = 0;
  if (GetHost()) GetHost()->GetLabelOrigin(ox, oy);
  DrawText(dc,
           wxRect(m_pos.x + m_textRect.x - ox + 1, m_pos.y + m_textRect.y - oy, m_textRect.width,
                  m_textRect.height),
           true);
}

void tqTexto::Print(wxDC& dc, const wxRect& labelArea) {
  ObjectHost* host = GetHost();
  // One unit of the printout is one pixel of the canvas's label picture;
  // without one there is no scale to print at.
  if (!host) return;
  const wxSize label = host->LabelPictureSize();
  if (label.x <= 0 || label.y <= 0) return;
  double sx = 1.0;
  double sy = 1.0;
  dc.GetUserScale(&sx, &sy);
  int ox = 0;
  int oy = 0;
  host->GetLabelOrigin(ox, oy);
  const int x0 = m_pos.x + m_textRect.x - ox + 1;
  const int y0 = m_pos.y + m_textRect.y - oy;
  const float fx = static_cast<float>(labelArea.width * sx / label.x);
  const float fy = static_cast<float>(labelArea.height * sy / label.y);
  if (fx <= 0.0f || fy <= 0.0f) return;
  dc.SetUserScale(fx, fy);
  const wxRect area(static_cast<int>(labelArea.x * sx / fx + x0),
                    static_cast<int>(labelArea.y * sy / fy + y0), m_textRect.width,
                    m_textRect.height);
  // The layout measured on the screen is replayed at the printer's scale:
  // printing neither measures again nor changes the object.
  DrawText(dc, area, false);
  dc.SetUserScale(sx, sy);
}
