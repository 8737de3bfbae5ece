// The text object: a text drawn horizontally, turned by a multiple of 90
// degrees or as stacked letters, aligned left, right or centred, in a colour
// and a font of the user's choice.
//
// The text is typed into an in-place editor, a multi-line text control that
// is a real child window of the canvas, shown over the object (inside its
// 4-pixel border) only while the user edits. The rest of the time the canvas
// paints the object, which draws its text itself.
//
// The editor is made, and filled with the text, only when it is first used:
// a GTK text view lays out everything it holds, so a label's texts cost no
// editor until the user opens one. It gets the text's font and colour as its
// own, and the text as it holds it (very long paragraphs cut into pieces,
// objects/TextLayout.h), put straight into its buffer.
//
// The text is laid out (lines as the editor wraps them, measurements,
// growth, the place of every line or letter; objects/TextLayout.h) whenever
// the text, the font, the size, the direction, the alignment or the angle
// changes, and the layout is kept. Painting, drawing into a label picture and
// printing only replay it, so none of them changes the object and the printer
// shows the lines the screen did.
#pragma once

#include "label/LabelFileFormat.h"
#include "objects/TextLayout.h"
#include "objects/tqObjeto.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/weakref.h>

#include <memory>
#include <optional>

class PangoTextPainter;
class wxCommandEvent;
class wxTextCtrl;

class tqTexto : public tqObjeto {
 public:
  // The object's in-place editor, made on first use: ->, or the pointer,
  // gives the editor (made hidden when there was none yet); true when the
  // object has an editor or can have one (its host has a window).
  class EditorRef {
   public:
    explicit EditorRef(tqTexto& owner) : m_owner(owner) {}
    EditorRef(const EditorRef&) = delete;
    EditorRef& operator=(const EditorRef&) = delete;
    explicit operator bool() const;
    wxTextCtrl* operator->() const { return Get(); }
    wxTextCtrl* Get() const;

   private:
    tqTexto& m_owner;
  };

  // A window-less object: empty text, no colour, the normal font.
  tqTexto();
  // An object on the canvas that a label file fills in (Load); no editor
  // until then.
  explicit tqTexto(ObjectHost* host);
  // A new text object on the canvas: black, in the host's default font,
  // with a hidden editor that shows the control's own font.
  tqTexto(const wxString& text, ObjectHost* host, wxWindowID id, const wxPoint& pos,
          const wxSize& size);
  // A window-less copy for the clipboard: the text and all its looks, the
  // layout, m_pos and m_size.
  tqTexto(const tqTexto& other);
  // A pasted object on the canvas, made from a copy: its looks and size,
  // with a hidden editor in the copy's alignment, colour and font.
  tqTexto(ObjectHost* host, wxWindowID id, const wxPoint& pos, const wxSize& size,
          const tqTexto& source);
  tqTexto& operator=(const tqTexto&) = delete;
  ~tqTexto() override;

  // The object's text := the editor's; the editor is shown (and the object
  // is being edited) when show is true, hidden otherwise.
  void CommitText(bool show);
  // Takes what is typed into the editor without showing or hiding it.
  void TakeEditorText();

  void SetFont(const wxFont& font);
  void SetColour(const wxColour& colour);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  void SetPointSize(int size);
  // 0 horizontal (angle 0), 1 turned (angle 90), 2 stacked (angle kept).
  void SetDirection(int direction);
  // 0 left, 1 right, 2 centre; the editor is made again in that alignment.
  void SetAlignment(int alignment);
  // The font dialog, then the colour dialog for the text's colour.
  void ChooseFont();

  void Rotate(float degrees) override;
  void Deselect() override;
  bool Save(wxOutputStream& out) override;
  // Takes a text record read from a label file: the rectangle, the text, its
  // looks and the font codes (kept to be written back as they were read
  // unless the font changes).
  bool Load(const LblTextRecord& record);
  // The record Save writes.
  LblTextRecord MakeRecord() const;

  void Paint(wxDC& dc) override;
  void DrawOn(wxDC& dc) override;
  void Print(wxDC& dc, const wxRect& labelArea) override;
  // Replays the layout into dc with the text area at area; clipped to the
  // text area when clip is set. Changes nothing of the object.
  void DrawText(wxDC& dc, const wxRect& area, bool clip) const;
  // Line i of the text as it is drawn; empty beyond the last line.
  wxString GetLine(int i) const;
  const TextLayout& GetLayout() const { return m_layout; }

  void OnLeftDown(wxMouseEvent& event) override;
  void OnLeftDClick(wxMouseEvent& event) override;

  // Whether the editor has been made.
  bool HasEditor() const { return m_editorWindow != nullptr; }

  EditorRef m_editor{*this};
  wxColour m_textColour;
  wxFont m_font;
  int m_charWidth = 10;
  // Counter-clockwise turn of the lines in degrees: 0, ±90, ±180, ±270.
  int m_angle = 0;
  // Where the text is drawn, in object coordinates.
  wxRect m_textRect;
  wxString m_text;
  int m_reserved1 = 0;
  int m_reserved2 = 0;
  int m_direction = kTextHorizontal;
  int m_alignment = kAlignLeft;
  bool m_editing = false;
  int m_lineHeight = 0;

 protected:
  void OnRectChanged() override;

 private:
  // The font fields of a text record, as a label file held them.
  struct FileFont {
    std::int32_t pointSize;
    std::int32_t family;
    std::int32_t style;
    std::int32_t weight;
    bool underlined;
    wxString faceName;
    std::int32_t encoding;

    bool operator==(const FileFont& other) const;
  };
  // The font the codes of a file stand for; the host's normal font when
  // they stand for none.
  static wxFont FontFromFile(const FileFont& codes, const ObjectHost* host);

  void CopyLooks(const tqTexto& other);
  // Makes the editor (hidden) with the text, in the current alignment, the
  // object's colour and font.
  void BuildEditor();
  // Takes the editor's text and gives the editor up; the next use makes one
  // in the object's looks as they are then.
  void DropEditor();
  // The canvas takes the keyboard focus from an editor that goes.
  void GiveKeysToCanvas();
  void PlaceEditor();
  wxRect EditorRect() const;
  // The height the object may grow to.
  int MostHeight() const;
  // Shows or hides the editor; the canvas paints the object's place again.
  void ShowEditor(bool show);
  void OnTextChanged(wxCommandEvent& event);
  // Lays the text out again; the object grows when the text needs more
  // height than it has, and moves up where the canvas's bottom edge cut it
  // (unless the editor is shown).
  void Relayout();
  // The layout alone: the object grows, down to the canvas's edge.
  void LayOut();
  TextLayoutParams LayoutParams() const;
  // A text whose last lines the canvas's bottom edge cuts moves up until
  // they show, as far as the canvas allows.
  void KeepLinesInSight();
  // The font became font: the codes read from a file no longer stand for it.
  void ChangeFont(const wxFont& font);

  // The editor's text view got its size (a size-allocate handler, of a
  // GtkWidget*, a GdkRectangle* and the object): the caret goes to m_caretAt.
  static void PlacePendingCaret(void* view, void* allocation, void* self);

  wxWeakRef<wxTextCtrl> m_editorWindow;
  // Where a double click asked the caret to go, in the editor's coordinates,
  // until the editor shown has laid its text out.
  std::optional<wxPoint> m_caretAt;
  TextLayout m_layout;
  // Keeps the drawn lines laid out from one paint to the next; made at the
  // first paint.
  mutable std::unique_ptr<PangoTextPainter> m_painter;
  std::optional<FileFont> m_fileFont;
  // Set while the object itself changes its rectangle.
  bool m_layoutSuspended = false;

  wxDECLARE_DYNAMIC_CLASS(tqTexto);
};
