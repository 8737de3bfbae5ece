// The text object on a real canvas: turning and directions, the label file
// record and its font codes, the clipboard's copies, the in-place editor
// driven by real keys, the font and colour dialogs, and renderings that never
// change the object.
#include "label/Label.h"
#include "label/LabelDoc.h"
#include "label/LabelFileFormat.h"
#include "objects/tqTexto.h"
#include "tests/canvas/CanvasFixture.h"
#include "tests/support/WxTest.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/fontdlg.h>
#include <wx/fontutil.h>
#include <wx/mstream.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using zdtest::CanvasFixture;
using zdtest::Pump;
using zdtest::PumpUntil;

// The font dialog answered with OK and a chosen font.
class ChooseFont : public wxExpectModalBase<wxFontDialog, ChooseFont> {
 public:
  explicit ChooseFont(const wxFont& font) : m_font(font) {}

 protected:
  int OnInvoked(wxFontDialog* dialog) const override {
    dialog->GetFontData().SetChosenFont(m_font);
    return wxID_OK;
  }

 private:
  wxFont m_font;
};

// The colour dialog answered with OK and a chosen colour. The toolkit's
// dialog reads its answer back from its own widget, so the colour is put
// there.
class ChooseColour : public wxExpectModalBase<wxColourDialog, ChooseColour> {
 public:
  explicit ChooseColour(const wxColour& colour) : m_colour(colour) {}

 protected:
  int OnInvoked(wxColourDialog* dialog) const override {
    const GdkRGBA rgba = {m_colour.Red() / 255.0, m_colour.Green() / 255.0, m_colour.Blue() / 255.0,
                          1.0};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* selection = gtk_color_selection_dialog_get_color_selection(
        GTK_COLOR_SELECTION_DIALOG(dialog->GetHandle()));
    gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(selection), &rgba);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return wxID_OK;
  }

 private:
  wxColour m_colour;
};

// Where the dark pixels of a picture lie.
wxRect InkBox(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  int x0 = image.GetWidth(), y0 = image.GetHeight(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 128) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

class TextObjectTest : public CanvasFixture {
 protected:
  // A text record as a label file could hold it.
  static LblTextRecord FileRecord() {
    LblTextRecord r;
    r.base = {40, 50, 300, 120};
    r.text = "From a file";
    r.charWidth = 7;
    r.reserved1 = 11;
    r.reserved2 = -12;
    r.direction = kTextHorizontal;
    r.alignment = kAlignCentre;
    r.angle = 0;
    r.lineHeight = 15;
    r.textRect = {4, 4, 292, 112};
    r.red = 10;
    r.green = 120;
    r.blue = 230;
    r.pointSize = 12;
    r.family = 74;  // swiss
    r.style = 93;   // italic
    r.weight = 92;  // bold, as the old numbering had it
    r.underlined = true;
    r.faceName = "DejaVu Sans";
    r.encoding = 32;  // code page 1252, as the old numbering had it
    return r;
  }

  static long EditorAlignment(const tqTexto& text) {
    return text.m_editor->GetWindowStyleFlag() & (wxTE_RIGHT | wxTE_CENTRE);
  }
};

struct TurnCase {
  int start;
  float degrees;
  int angle;
};

class TextTurnTest : public TextObjectTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(TextTurnTest, TurnsByWholeDegreesKeepingTheSign) {
  tqTexto* text = AddText("ab", wxRect(20, 20, 200, 80));
  text->Rotate(static_cast<float>(GetParam().start));
  text->Rotate(GetParam().degrees);
  EXPECT_EQ(text->m_angle, GetParam().angle);
  ASSERT_FALSE(text->GetLayout().ops.empty());
  EXPECT_EQ(text->GetLayout().ops.front().angle, GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextTurnTest,
                         testing::Values(TurnCase{0, 360.0f, 0}, TurnCase{0, -360.0f, 0},
                                         TurnCase{90, 400.0f, 90}, TurnCase{0, -90.0f, -90},
                                         TurnCase{270, 180.0f, 90}, TurnCase{-270, -180.0f, -90},
                                         TurnCase{90, 90.0f, 180}, TurnCase{0, 45.9f, 45},
                                         TurnCase{180, 180.0f, 0}));

TEST_F(TextObjectTest, DirectionPresetsTheAngleExceptForStackedLetters) {
  tqTexto* text = AddText("ab", wxRect(20, 20, 200, 80));
  text->Rotate(180.0f);
  text->SetDirection(kTextStacked);
  EXPECT_EQ(text->m_angle, 180);
  ASSERT_EQ(text->GetLayout().ops.size(), 2u);  // one op per letter, upright
  EXPECT_EQ(text->GetLayout().ops[0].angle, 0);
  text->SetDirection(kTextHorizontal);
  EXPECT_EQ(text->m_angle, 0);
  ASSERT_EQ(text->GetLayout().ops.size(), 1u);
  EXPECT_EQ(text->GetLayout().ops[0].text, "ab");
  text->SetDirection(kTextTurned);
  EXPECT_EQ(text->m_angle, 90);
}

TEST_F(TextObjectTest, ReadAndWrittenBackTheFontCodesStayAsTheFileHadThem) {
  auto text = std::make_unique<tqTexto>(m_canvas);
  const LblTextRecord read = FileRecord();
  text->Load(read);
  // The editor is made when it is first used, not by reading the file.
  EXPECT_FALSE(text->HasEditor());

  EXPECT_EQ(text->GetRect(), wxRect(40, 50, 300, 120));
  EXPECT_EQ(text->m_textColour, wxColour(10, 120, 230));
  EXPECT_TRUE(text->m_font.GetUnderlined());
  EXPECT_EQ(text->m_font.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(text->m_font.GetNumericWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(text->m_font.GetPointSize(), 12);
  EXPECT_FALSE(text->m_editing);
  ASSERT_TRUE(text->m_editor);
  EXPECT_FALSE(text->m_editor->IsShown());
  EXPECT_EQ(text->m_editor->GetValue(), "From a file");
  EXPECT_EQ(EditorAlignment(*text), wxTE_CENTRE);

  LblTextRecord written = text->MakeRecord();
  // The measurements are the screen's, taken when the text was laid out.
  EXPECT_EQ(written.lineHeight, text->GetLayout().lineHeight);
  EXPECT_EQ(written.charWidth, text->GetLayout().charWidth);
  written.lineHeight = read.lineHeight;
  written.charWidth = read.charWidth;
  EXPECT_EQ(written, read);

  // A font the user changed is written with today's codes of that font.
  text->SetBold(false);
  written = text->MakeRecord();
  EXPECT_EQ(written.weight, 90);
  EXPECT_EQ(written.style, 93);
  EXPECT_EQ(written.pointSize, 12);
  EXPECT_TRUE(written.underlined);
}

TEST_F(TextObjectTest, AnAlignmentOutsideTheTableReadsAsLeft) {
  auto text = std::make_unique<tqTexto>(m_canvas);
  LblTextRecord record = FileRecord();
  record.alignment = 7;
  text->Load(record);
  EXPECT_EQ(EditorAlignment(*text), 0);
  ASSERT_FALSE(text->GetLayout().ops.empty());
  EXPECT_EQ(text->GetLayout().ops.front().x, 0);
  EXPECT_EQ(text->MakeRecord().alignment, 7);
}

TEST_F(TextObjectTest, TheClipboardCopyHasNoEditorAndThePastedObjectAHiddenOne) {
  tqTexto* source = AddText("Copied", wxRect(20, 20, 200, 80));
  source->SetAlignment(kAlignRight);
  source->SetColour(*wxRED);
  source->SetBold(true);
  source->CommitText(true);

  const tqTexto copy(*source);
  EXPECT_FALSE(copy.m_editor);
  EXPECT_EQ(copy.GetHost(), nullptr);
  EXPECT_TRUE(copy.m_editing);
  EXPECT_EQ(copy.m_text, "Copied");
  EXPECT_EQ(copy.m_size, source->m_size);
  EXPECT_EQ(copy.GetLayout().ops, source->GetLayout().ops);

  tqTexto pasted(m_canvas, wxID_ANY, wxPoint(300, 200), copy.m_size, copy);
  ASSERT_TRUE(pasted.m_editor);
  EXPECT_FALSE(pasted.m_editor->IsShown());
  EXPECT_FALSE(pasted.m_editing);
  EXPECT_EQ(EditorAlignment(pasted), wxTE_RIGHT);
  EXPECT_EQ(pasted.m_editor->GetValue(), "Copied");
  const wxTextAttr style = pasted.m_editor->GetDefaultStyle();
  EXPECT_EQ(style.GetTextColour(), *wxRED);
  EXPECT_GE(style.GetFont().GetNumericWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(pasted.GetRect(), wxRect(wxPoint(300, 200), copy.m_size));
}

TEST_F(TextObjectTest, DoubleClickShowsTheEditorAndAPressOnTheBorderHidesIt) {
  tqTexto* text = AddText("ab", wxRect(20, 20, 200, 80));
  wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
  dclick.SetPosition(wxPoint(100, 40));
  dclick.SetEventObject(text);
  text->ProcessMouseEvent(dclick);
  EXPECT_TRUE(text->m_editing);
  EXPECT_TRUE(text->m_editor->IsShown());
  EXPECT_EQ(text->m_editor->GetRect(), wxRect(24, 24, 192, 72));

  text->ProcessMouseEvent(dclick);
  EXPECT_TRUE(text->m_editing);
  EXPECT_TRUE(text->m_editor->IsShown());

  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetPosition(wxPoint(1, 1));
  press.SetEventObject(text);
  text->ProcessMouseEvent(press);
  EXPECT_FALSE(text->m_editing);
  EXPECT_FALSE(text->m_editor->IsShown());
}

TEST_F(TextObjectTest, TypedKeysAreSavedWhileTheEditorIsStillOpen) {
  m_canvas->InsertText();
  ASSERT_EQ(TheLabel().m_objects.size(), 1u);
  auto* text = dynamic_cast<tqTexto*>(TheLabel().m_objects.front());
  ASSERT_TRUE(text);
  Show();
  const int heightBefore = text->GetSize().y;

  wxUIActionSimulator sim;
  const wxPoint inside = ToScreen(text->GetRect().GetPosition() + wxPoint(60, 25));
  sim.MouseMove(inside);
  Pump(50);
  sim.MouseDblClick();
  ASSERT_TRUE(PumpUntil([&] { return text->m_editor->IsShown(); }));
  // A click into the shown editor gives it the keyboard, as for the user.
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return text->m_editor->HasFocus(); }));
  text->m_editor->SetInsertionPointEnd();
  m_doc->Modify(false);

  sim.Text(" Typed 42.");
  sim.Char(WXK_RETURN);
  sim.Text("Second line");
  const wxString expected = "Write text here... Typed 42.\nSecond line";
  ASSERT_TRUE(PumpUntil([&] { return text->m_editor->GetValue() == expected; }))
      << text->m_editor->GetValue();
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_TRUE(text->m_editor->IsShown());

  wxMemoryOutputStream out;
  ASSERT_TRUE(TheLabel().Save(out, "typed"));
  std::vector<unsigned char> bytes(out.GetLength());
  out.CopyTo(bytes.data(), bytes.size());
  const LblReadResult read = ReadLabelFile(bytes.data(), bytes.size());
  ASSERT_TRUE(read.IsOk());
  ASSERT_EQ(read.content.objects.size(), 1u);
  EXPECT_EQ(std::get<LblTextBox>(read.content.objects[0])->text, expected);

  // Three lines or more no longer fit into the 50 pixels it was made with.
  const int lineHeight = text->GetLayout().lineHeight;
  EXPECT_GE(text->GetLayout().lines.size(), 2u);
  EXPECT_GT(text->GetSize().y, heightBefore);
  EXPECT_GE(text->GetSize().y, static_cast<int>(text->GetLayout().lines.size()) * lineHeight + 8);
  EXPECT_EQ(text->m_editor->GetSize().y, text->GetSize().y - 8);
}

TEST_F(TextObjectTest, GrowsForItsLinesAndNeverShrinks) {
  tqTexto* text = AddText("one", wxRect(20, 20, 200, 30));
  const int h = text->GetLayout().lineHeight;
  EXPECT_EQ(text->GetSize().y, std::max(30, h + 8));
  text->m_editor->ChangeValue("1\n2\n3\n4\n5");
  text->CommitText(false);
  EXPECT_EQ(text->GetSize().y, 5 * h + 8);
  EXPECT_TRUE(text->m_refreshPending);
  EXPECT_EQ(text->m_textRect.height, 5 * h);
  text->m_editor->ChangeValue("");
  text->CommitText(false);
  EXPECT_EQ(text->GetSize().y, 5 * h + 8);
}

// The canvas's bottom edge stops a text's growth; a text it cut that is
// deselected moves up until all its lines show, and no higher than the top
// edge a drag leaves. Read from a file it stands where the file put it.
TEST_F(TextObjectTest, ADeselectedTextMovesUpUntilItsLinesShow) {
  const int ch = m_canvas->GetClientSize().y;
  struct Case {
    int y;
    int lines;
    bool moves;
  };
  for (const Case c : {Case{ch - 40, 3, true}, Case{ch - 40, 60, true}, Case{100, 3, false}}) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines from " << c.y);
    LblTextRecord record = FileRecord();
    record.base = {100, c.y, 200, 30};
    record.textRect = {4, 4, 192, 22};
    record.text = "Line";
    for (int i = 1; i < c.lines; ++i) record.text += "\nLine";
    auto text = std::make_unique<tqTexto>(m_canvas);
    text->Load(record);
    EXPECT_EQ(text->GetPosition(), wxPoint(100, c.y));
    const int wanted = c.lines * text->m_lineHeight + 8;

    text->Deselect();
    const wxRect rect = text->GetRect();
    EXPECT_EQ(rect.x, 100);
    if (!c.moves) {
      EXPECT_EQ(rect, wxRect(100, c.y, 200, wanted));
    } else if (wanted <= ch - 4) {
      EXPECT_EQ(rect, wxRect(100, ch - 1 - wanted, 200, wanted));
    } else {
      EXPECT_EQ(rect, wxRect(100, 3, 200, ch - 4)) << "as much as the canvas holds";
    }
  }
}

TEST_F(TextObjectTest, TheFontAndColourDialogsGiveFontWeightStyleSizeAndColour) {
  tqTexto* text = AddText("ab", wxRect(20, 20, 200, 80));
  const wxFont boldItalic(wxFontInfo(14).FaceName("DejaVu Serif").Bold().Italic());
  wxTEST_DIALOG(text->ChooseFont(), ChooseFont(boldItalic), ChooseColour(wxColour(200, 0, 0)));
  EXPECT_EQ(text->m_font.GetNumericWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(text->m_font.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(text->m_font.GetPointSize(), 14);
  EXPECT_EQ(text->m_font.GetFaceName(), "DejaVu Serif");
  EXPECT_EQ(text->m_textColour, wxColour(200, 0, 0));
  EXPECT_TRUE(text->m_refreshPending);
  EXPECT_EQ(text->m_editor->GetDefaultStyle().GetTextColour(), wxColour(200, 0, 0));

  // A regular font; the colour dialog cancelled keeps the colour.
  text->m_refreshPending = false;
  const wxFont regular(wxFontInfo(9).FaceName("DejaVu Sans"));
  wxTEST_DIALOG(text->ChooseFont(), ChooseFont(regular),
                wxExpectDismissableModal<wxColourDialog>(wxID_CANCEL));
  EXPECT_EQ(text->m_font.GetNumericWeight(), wxFONTWEIGHT_NORMAL);
  EXPECT_EQ(text->m_font.GetStyle(), wxFONTSTYLE_NORMAL);
  EXPECT_EQ(text->m_font.GetPointSize(), 9);
  EXPECT_EQ(text->m_textColour, wxColour(200, 0, 0));
  EXPECT_TRUE(text->m_refreshPending);
}

TEST_F(TextObjectTest, ACancelledFontDialogChangesNothingAndAsksNoColour) {
  tqTexto* text = AddText("ab", wxRect(20, 20, 200, 80));
  const LblTextRecord before = text->MakeRecord();
  wxTEST_DIALOG(text->ChooseFont(), wxExpectDismissableModal<wxFontDialog>(wxID_CANCEL));
  EXPECT_EQ(text->MakeRecord(), before);
  EXPECT_FALSE(text->m_refreshPending);
}

TEST_F(TextObjectTest, PrintedAtFourTimesTheScaleTheInkIsFourTimesAndTheObjectUnchanged) {
  tqTexto* text = AddText("Zandoria\nlabel", wxRect(100, 100, 200, 60));
  text->Rotate(90.0f);
  Show();
  const LblTextRecord before = text->MakeRecord();
  const std::vector<TextDrawOp> opsBefore = text->GetLayout().ops;
  ASSERT_TRUE(m_canvas->m_labelBitmap);
  const wxSize label = m_canvas->m_labelBitmap->GetSize();

  wxRect ink[2];
  for (int i = 0; i < 2; ++i) {
    const int scale = i == 0 ? 1 : 4;
    wxBitmap page(label.x * scale, label.y * scale);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    text->Print(dc, wxRect(0, 0, label.x * scale, label.y * scale));
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 1.0);
    dc.SelectObject(wxNullBitmap);
    ink[i] = InkBox(page);
  }
  ASSERT_FALSE(ink[0].IsEmpty());
  // The places are scaled exactly; the glyphs of a font four times the size
  // round their advances differently, by a few per cent.
  const auto tolerance = [](int v) { return std::max(4, 4 * v / 16); };
  EXPECT_NEAR(ink[1].x, 4 * ink[0].x, tolerance(ink[0].x));
  EXPECT_NEAR(ink[1].y, 4 * ink[0].y, tolerance(ink[0].y));
  EXPECT_NEAR(ink[1].width, 4 * ink[0].width, tolerance(ink[0].width));
  EXPECT_NEAR(ink[1].height, 4 * ink[0].height, tolerance(ink[0].height));

  wxBitmap picture(label);
  {
    wxMemoryDC dc(picture);
    text->DrawOn(dc);
  }
  EXPECT_EQ(text->MakeRecord(), before);
  EXPECT_EQ(text->GetLayout().ops, opsBefore);
  EXPECT_FALSE(text->m_editor->IsShown());
}

struct LooksCase {
  const char* name;
  const char* face;
  int pointSize;
  bool bold, italic, underlined, struckThrough;
  wxColour colour;
  double scale;  // the picture's user scale, as a HiDPI scene has it
};

class TextLooksTest : public TextObjectTest, public ::testing::WithParamInterface<LooksCase> {};

// The label draws its lines into a picture pixel for pixel as the toolkit's
// own DC draws the same lines at the same places.
TEST_P(TextLooksTest, AreTheToolkitsOwn) {
  const LooksCase& c = GetParam();
  wxFontInfo info(c.pointSize);
  info.FaceName(c.face).Bold(c.bold).Italic(c.italic).Underlined(c.underlined);
  info.Strikethrough(c.struckThrough);
  const wxFont font(info);
  // Lines of one font and of several (the Japanese comes from another),
  // ligatures, kerned pairs, combining accents, right to left, two lines.
  const wchar_t* const texts[] = {
      L"Sharp Hamburgefonts 0123", L"fi fl ffi AV To Wa \u00e9\u0301 e\u0308\u0323 12",
      L"Label \u65e5\u672c\u8a9e text", L"\u05e9\u05dc\u05d5\u05dd and ltr",
      L"Sharp Hamburgefonts 0123\nfi fl AV To \u00e9\u0301 \u05e9\u05dc\u05d5\u05dd"};
  for (const wchar_t* typed : texts) {
    SCOPED_TRACE(wxString(typed).utf8_string());
    tqTexto* text = AddText(typed, wxRect(10, 10, 420, 80));
    text->SetFont(font);
    text->SetColour(c.colour);
    const wxRect area(7, 5, 400, 70);
    wxBitmap pictures[2];
    for (int i = 0; i < 2; ++i) {
      pictures[i] = wxBitmap(wxSize(440, 110) * c.scale);
      wxMemoryDC dc(pictures[i]);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetUserScale(c.scale, c.scale);
      if (i == 0) {
        text->DrawText(dc, area, false);
      } else {
        dc.SetFont(font);
        dc.SetTextForeground(c.colour);
        for (const TextDrawOp& op : text->GetLayout().ops)
          dc.DrawText(op.text, area.x + op.x, area.y + op.y);
      }
    }
    const wxImage drawn = pictures[0].ConvertToImage();
    const wxImage expected = pictures[1].ConvertToImage();
    const size_t bytes = size_t(drawn.GetWidth()) * drawn.GetHeight() * 3;
    ASSERT_NE(std::count(drawn.GetData(), drawn.GetData() + bytes, 255), std::ptrdiff_t(bytes))
        << "something is drawn";
    EXPECT_EQ(0, memcmp(drawn.GetData(), expected.GetData(), bytes));
    TheLabel().RemoveObject(text->GetId());
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, TextLooksTest,
                         testing::Values(LooksCase{"Normal", "DejaVu Sans", 11, false, false, false,
                                                   false, *wxBLACK, 1},
                                         LooksCase{"BoldItalicSerif", "DejaVu Serif", 16, true,
                                                   true, false, false, wxColour(20, 30, 160), 1},
                                         LooksCase{"Underlined", "DejaVu Sans", 12, false, false,
                                                   true, false, wxColour(200, 0, 0), 1},
                                         LooksCase{"StruckThrough", "DejaVu Sans", 12, false, false,
                                                   false, true, *wxBLACK, 1},
                                         LooksCase{"Translucent", "DejaVu Sans", 14, false, false,
                                                   false, false, wxColour(0, 128, 0, 100), 1},
                                         LooksCase{"TwiceTheScale", "DejaVu Sans Mono", 10, false,
                                                   false, false, false, *wxBLACK, 2}),
                         [](const testing::TestParamInfo<LooksCase>& p) { return p.param.name; });

// A line drawn again on the same picture in another font or colour shows
// the new font, drawn as the toolkit's DC draws it, however recently the
// same line was drawn in the old one.
TEST_F(TextObjectTest, ALineDrawnAgainInAnotherFontShowsThatFont) {
  tqTexto* text = AddText("Track 12", wxRect(10, 10, 300, 60));
  text->SetColour(*wxBLACK);
  const wxFont first(wxFontInfo(11).FaceName("DejaVu Sans"));
  const wxFont second(wxFontInfo(16).FaceName("DejaVu Serif").Bold());
  const wxRect area(7, 5, 280, 50);
  const wxSize size(300, 70);
  wxBitmap drawn(size);
  {
    wxMemoryDC dc(drawn);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    text->SetFont(first);
    text->DrawText(dc, area, false);
    dc.Clear();
    text->SetFont(second);
    text->DrawText(dc, area, false);
  }
  wxBitmap expected(size);
  {
    wxMemoryDC dc(expected);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(second);
    dc.SetTextForeground(*wxBLACK);
    for (const TextDrawOp& op : text->GetLayout().ops)
      dc.DrawText(op.text, area.x + op.x, area.y + op.y);
  }
  const wxImage got = drawn.ConvertToImage();
  const wxImage want = expected.ConvertToImage();
  EXPECT_EQ(0, memcmp(got.GetData(), want.GetData(), size_t(size.x) * size.y * 3));
}

// What was typed while the editor covered the text is painted once the
// editor closes, however it closes.
class EditorClosing : public TextObjectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EditorClosing, ShowsTheTypedTextOnTheCanvas) {
  const bool byPress = GetParam();
  tqTexto* text = AddText("", wxRect(100, 100, 240, 60));
  text->SetColour(*wxBLACK);
  // Selected, as a double click on it leaves it.
  text->m_selected = true;
  text->DrawFrame();
  m_canvas->SetActiveObject(text);
  Show();
  wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
  dclick.SetPosition(wxPoint(100, 30));
  dclick.SetEventObject(text);
  text->ProcessMouseEvent(dclick);
  ASSERT_TRUE(text->m_editor->IsShown());
  text->m_editor->SetValue("WWWWWWWWWW");
  // Only what the program itself refreshes is painted again from here on.
  Pump(100);

  if (byPress) {
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(1, 1));
    press.SetEventObject(text);
    text->ProcessMouseEvent(press);
  } else {
    text->Deselect();
  }
  ASSERT_FALSE(text->m_editor->IsShown());
  Pump(100);
  const wxImage shot = CanvasShot();
  int ink = 0;
  for (int y = 104; y < 156; ++y)
    for (int x = 104; x < 336; ++x)
      if (ScreenAt(shot, wxPoint(x, y)).Red() < 100) ++ink;
  EXPECT_GT(ink, 50) << "the text area shows no text";
}

INSTANTIATE_TEST_SUITE_P(DeselectOrPress, EditorClosing, ::testing::Bool());

TEST_F(TextObjectTest, PaintDrawsTheTextInsideTheTextAreaOnly) {
  // Stacked letters of many lines run far to the right of a narrow object.
  tqTexto* text = AddText("a\nb\nc\nd\ne\nf\ng\nh\ni\nj", wxRect(100, 100, 40, 200));
  text->SetColour(*wxBLACK);
  text->SetDirection(kTextStacked);
  Show();
  const wxImage shot = CanvasShot();
  ASSERT_TRUE(shot.IsOk());
  bool inkInside = false;
  for (int x = 104; x < 136 && !inkInside; ++x)
    for (int y = 104; y < 130; ++y)
      if (ScreenAt(shot, wxPoint(x, y)).Red() < 100) inkInside = true;
  EXPECT_TRUE(inkInside);
  for (int x = 140; x < 400; ++x)
    for (int y = 100; y < 140; ++y)
      ASSERT_GT(ScreenAt(shot, wxPoint(x, y)).Red(), 100) << "ink outside at " << x << "," << y;
}

// The lines the in-place editor shows: the text of each display line of its
// text view, without the spaces it keeps at a wrap.
std::vector<wxString> EditorLines(wxTextCtrl* editor) {
  auto* view = GTK_TEXT_VIEW(editor->GetConnectWidget());
  GtkTextIter at;
  gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &at);
  std::vector<wxString> lines;
  for (;;) {
    GtkTextIter start = at;
    const bool more = gtk_text_view_forward_display_line(view, &at);
    gchar* chars = gtk_text_iter_get_text(&start, &at);
    wxString line = wxString::FromUTF8(chars);
    g_free(chars);
    while (!line.empty() && wxString(" \t\n\r").Find(line.Last()) != wxNOT_FOUND) line.RemoveLast();
    lines.push_back(line);
    if (!more || gtk_text_iter_is_end(&at)) break;
  }
  return lines;
}

// The object's lines as the editor's buffer holds them: without the hyphen
// that the toolkit draws (and the object with it) where a word is broken.
std::vector<wxString> WithoutDrawnHyphens(const std::vector<wxString>& lines,
                                          const wxString& text) {
  std::vector<wxString> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    wxString line = lines[i];
    if (i + 1 < lines.size() && line.EndsWith("-") && !text.Contains(line + lines[i + 1].Left(1)))
      line.RemoveLast();
    out.push_back(line);
  }
  return out;
}

// Lines as "[one] [two]", to compare and show.
std::string Shown(const std::vector<wxString>& lines) {
  std::string out;
  for (const wxString& line : lines) out += "[" + line.utf8_string() + "] ";
  return out;
}

// Opens the editor of a text shown on the canvas and compares the lines the
// label draws with the editor's.
class EditorLinesFixture : public TextObjectTest {
 protected:
  void ExpectTheEditorsLines(tqTexto* text, const wxString& typed, int width) {
    Show();
    text->CommitText(true);
    auto* view = GTK_WIDGET(text->m_editor->GetConnectWidget());
    ASSERT_TRUE(PumpUntil([&] {
      return gtk_widget_get_allocated_width(view) == width - 8 &&
             gtk_widget_get_allocated_height(view) == text->GetSize().y - 8;
    }));
    const std::vector<wxString> drawn = text->GetLayout().lines;
    // Spaces at a line's end draw nothing: the editor's lines come without.
    std::vector<wxString> shown = WithoutDrawnHyphens(drawn, typed);
    for (wxString& line : shown)
      while (!line.empty() && (line.Last() == ' ' || line.Last() == '\t')) line.RemoveLast();
    EXPECT_EQ(Shown(shown), Shown(EditorLines(text->m_editor.Get()))) << "drawn: " << Shown(drawn);
    // The object has room for every line the editor has.
    EXPECT_GE(text->GetSize().y, static_cast<int>(drawn.size()) * text->GetLayout().lineHeight + 8);
  }
};

struct EditorLinesCase {
  const char* name;
  const wchar_t* text;
  int width;  // of the object
  bool bigFont;
};

class EditorLinesTest : public EditorLinesFixture,
                        public ::testing::WithParamInterface<EditorLinesCase> {};

// The label draws the lines the user typed into: those of the real editor,
// opened on the object, at every width and in every script.
TEST_P(EditorLinesTest, AreTheLinesTheLabelDraws) {
  const EditorLinesCase& c = GetParam();
  tqTexto* text = AddText(c.text, wxRect(20, 20, c.width, 40));
  if (c.bigFont) text->SetFont(wxFont(wxFontInfo(14).FaceName("DejaVu Serif").Bold()));
  ExpectTheEditorsLines(text, c.text, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditorLinesTest,
    testing::Values(
        EditorLinesCase{"Hyphens", L"range 10-20 and 30-40 ok", 150, false},
        EditorLinesCase{"HyphenatedWords", L"a well-known state-of-the-art label", 110, false},
        EditorLinesCase{"Punctuation", L"what?yes!no:maybe;sure", 110, false},
        EditorLinesCase{"Url", L"see http://www.example.com/path/to/file.html now", 150, false},
        EditorLinesCase{"LongWord", L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 150, false},
        EditorLinesCase{"LongWordAfterAShortOne", L"a Donaudampfschifffahrtsgesellschaft", 120,
                        false},
        EditorLinesCase{"Accented", L"Crème brûlée à la carte, façade naïve, Ærøskøbing", 130,
                        false},
        EditorLinesCase{"GreekAndCyrillic", L"Ελληνικά κείμενα και русский текст здесь", 130,
                        false},
        EditorLinesCase{"Japanese", L"日本語のテキストは単語の間に空白がありません。", 150, false},
        EditorLinesCase{"TabsAndSpaces", L"track\t01   side  A\tand B of the disc", 110, false},
        EditorLinesCase{"Paragraphs", L"first line\n\nthird line is longer than the others", 120,
                        false},
        EditorLinesCase{"BigFont", L"range 10-20 and 30-40 ok, what?yes!no", 200, true},
        EditorLinesCase{"BigFontLongWord", L"WWWWWWWWWWWWWWWWWWWWWWWWW", 150, true}),
    [](const testing::TestParamInfo<EditorLinesCase>& p) { return p.param.name; });

struct FitCase {
  const char* name;
  const wchar_t* text;
};

class TextFitTest : public EditorLinesFixture, public ::testing::WithParamInterface<FitCase> {};

// A line exactly as wide as the editor's room stays one line, and one pixel
// less room wraps it, in the editor as on the label: the label takes a text
// that fits for one line without wrapping it.
TEST_P(TextFitTest, ALineThatJustFitsOrJustDoesNotIsTheEditors) {
  const FitCase& c = GetParam();
  const wxFont font(wxFontInfo(11).FaceName("DejaVu Sans"));
  // The line's width as the editor's library lays it out, in whole pixels.
  PangoLayout* layout = pango_layout_new(gdk_pango_context_get());
  pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
  pango_layout_set_text(layout, wxString(c.text).utf8_str(), -1);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  const int natural = PANGO_PIXELS_CEIL(logical.width);
  // The editor keeps a pixel for its cursor inside the object's 4-pixel
  // border.
  for (const int less : {0, 1}) {
    SCOPED_TRACE(less ? "one pixel short" : "just wide enough");
    const int width = natural + 1 + 8 - less;
    tqTexto* text = AddText(c.text, wxRect(20, 20, width, 40));
    text->SetFont(font);
    ExpectTheEditorsLines(text, c.text, width);
    if (!less) {
      EXPECT_EQ(text->GetLayout().lines.size(), 1u);
    }
    TheLabel().RemoveObject(text->GetId());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextFitTest,
    testing::Values(FitCase{"Words", L"Track 12: Hamburgefonts"},
                    FitCase{"KernedPairs", L"AVATAR To Wa Yo LT"},
                    FitCase{"TrailingSpaces", L"side A   "}, FitCase{"Tab", L"01\tOverture"},
                    FitCase{"Accents", L"Crème brûlée à la carte"},
                    FitCase{"OneLongWord", L"Donaudampfschifffahrtsgesellschaft"},
                    FitCase{"Hebrew", L"שלום עולם"}),
    [](const testing::TestParamInfo<FitCase>& p) { return p.param.name; });

// A paragraph of thousands of characters pasted into the open editor, as the
// user pastes one: the label draws the editor's lines, the line the editor
// shows whole included.
TEST_F(TextObjectTest, ALongPastedParagraphDrawsTheEditorsLines) {
  tqTexto* text = AddText("", wxRect(20, 20, 300, 40));
  Show();
  text->CommitText(true);
  wxTextCtrl* editor = text->m_editor.Get();
  ASSERT_TRUE(PumpUntil([&] { return editor->IsShownOnScreen(); }));
  wxString paragraph;
  for (int i = 0; paragraph.length() < 6000; ++i)
    paragraph += wxString::Format("word%d and more ", i * 37 % 1000);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(paragraph));
  wxTheClipboard->Close();
  editor->SetFocus();
  Pump(50);
  wxUIActionSimulator sim;
  sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return text->m_text == paragraph; }));
  auto* view = GTK_WIDGET(editor->GetConnectWidget());
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_allocated_width(view) == 292; }));
  Pump(100);
  // The object has grown to the canvas's edge: the lines it shows are the
  // editor's first ones.
  const std::vector<wxString> drawn = text->GetLayout().lines;
  std::vector<wxString> shown = EditorLines(editor);
  ASSERT_GE(shown.size(), drawn.size());
  shown.resize(drawn.size());
  EXPECT_EQ(Shown(WithoutDrawnHyphens(drawn, paragraph)), Shown(shown));
}

// A font chosen while the editor is open: the editor shows the new font's
// lines, which are the label's.
TEST_F(TextObjectTest, AFontChangedWhileTypingWrapsTheEditorAsTheLabel) {
  tqTexto* text = AddText("range 10-20 and 30-40 ok", wxRect(20, 20, 150, 40));
  Show();
  text->CommitText(true);
  ASSERT_TRUE(PumpUntil([&] { return text->m_editor->IsShown(); }));
  const std::string before = Shown(text->GetLayout().lines);
  text->SetFont(wxFont(wxFontInfo(14).FaceName("DejaVu Serif").Bold()));
  ASSERT_TRUE(text->m_editor->IsShown());
  auto* view = GTK_WIDGET(text->m_editor->GetConnectWidget());
  ASSERT_TRUE(
      PumpUntil([&] { return gtk_widget_get_allocated_height(view) == text->GetSize().y - 8; }));
  EXPECT_EQ(Shown(text->GetLayout().lines), Shown(EditorLines(text->m_editor.Get())));
  EXPECT_NE(Shown(text->GetLayout().lines), before);
}

// A label file's text of a million letters without a space: reading it
// makes no editor and lays out no more lines than the largest object shows;
// the editor opened on it shows the lines the label draws, past the first
// windows of the wrap; the text read back from it is the text.
TEST_F(TextObjectTest, AMillionLettersWithoutASpaceOpenAsAnyText) {
  auto text = std::make_unique<tqTexto>(m_canvas);
  LblTextRecord record = FileRecord();
  record.base = {20, 20, 150, 40};
  record.textRect = {4, 4, 142, 32};
  record.alignment = kAlignLeft;
  record.text = wxString(wxUniChar('W'), 1 << 20);
  text->Load(record);
  EXPECT_FALSE(text->HasEditor());
  const TextLayout& layout = text->GetLayout();
  // It grows down to the canvas's edge.
  EXPECT_EQ(text->GetRect().GetBottom(), m_canvas->GetClientSize().y - 2);
  EXPECT_LE(static_cast<int>(layout.lines.size()) * layout.lineHeight,
            kMaxObjectExtent + layout.lineHeight);

  text->CommitText(true);
  auto* view = GTK_TEXT_VIEW(text->m_editor->GetConnectWidget());
  // One dispatch at a time, as the main loop runs: the view lays the rest
  // of its text out in the background, long after it has shown its first.
  for (int i = 0; i < 1000 && gtk_widget_get_allocated_width(GTK_WIDGET(view)) != 142; ++i)
    g_main_context_iteration(nullptr, FALSE);
  ASSERT_EQ(gtk_widget_get_allocated_width(GTK_WIDGET(view)), 142);
  // The first lines, over the first windows of the wrap.
  GtkTextIter at;
  gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &at);
  const size_t checked = 3 * kWrapWindowChars / 5;
  for (size_t i = 0; i < checked && i < layout.lines.size(); ++i) {
    GtkTextIter start = at;
    gtk_text_view_forward_display_line(view, &at);
    gchar* chars = gtk_text_iter_get_text(&start, &at);
    wxString shown = wxString::FromUTF8(chars).Trim();
    g_free(chars);
    if (!shown.empty() && shown.Last() == kPieceSeparator) shown.RemoveLast();
    wxString drawn = layout.lines[i];
    if (drawn.EndsWith("-")) drawn.RemoveLast();
    ASSERT_EQ(drawn, shown) << "line " << i;
  }
  text->CommitText(false);
  EXPECT_EQ(text->m_text, record.text);
}

// Typing lines into a text until it grows, as the user does: the editor keeps
// showing the text from its first line, also after it is opened again.
TEST_F(TextObjectTest, AGrownEditorShowsItsFirstLine) {
  tqTexto* text = AddText("", wxRect(100, 100, 200, 30));
  Show();
  wxUIActionSimulator sim;
  sim.MouseMove(ToScreen(text->GetRect().GetPosition() + wxPoint(60, 15)));
  Pump(50);
  sim.MouseDblClick();
  ASSERT_TRUE(PumpUntil([&] { return text->m_editor->IsShown(); }));
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return text->m_editor->HasFocus(); }));
  const int heightBefore = text->GetSize().y;
  const wxString typed[] = {"one", "two", "three", "four"};
  wxString expected;
  for (const wxString& line : typed) {
    if (!expected.empty()) {
      sim.Char(WXK_RETURN);
      expected += "\n";
    }
    sim.Text(line.utf8_str());
    expected += line;
    ASSERT_TRUE(PumpUntil([&] { return text->m_editor->GetValue() == expected; }));
    Pump(50);
  }
  ASSERT_GT(text->GetSize().y, heightBefore);
  auto* view = GTK_TEXT_VIEW(text->m_editor->GetConnectWidget());
  GtkAdjustment* vertical = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view));
  auto firstLineShown = [&] {
    GdkRectangle visible;
    gtk_text_view_get_visible_rect(view, &visible);
    return gtk_adjustment_get_value(vertical) == 0 && visible.y == 0;
  };
  EXPECT_TRUE(PumpUntil(firstLineShown))
      << "scrolled to " << gtk_adjustment_get_value(vertical) << " of "
      << gtk_adjustment_get_upper(vertical) << ", page " << gtk_adjustment_get_page_size(vertical);

  // The top line's ink is on the screen, below the editor's top edge.
  const int h = text->GetLayout().lineHeight;
  auto inkIn = [&](const wxImage& shot, int top, int bottom) {
    int ink = 0;
    const wxRect r = text->GetRect();
    for (int y = r.y + 4 + top; y < r.y + 4 + bottom; ++y)
      for (int x = r.x + 4; x < r.x + r.width - 4; ++x)
        if (ScreenAt(shot, wxPoint(x, y)).Red() < 100) ++ink;
    return ink;
  };
  const wxImage shot = CanvasShot();
  EXPECT_GT(inkIn(shot, 0, h), 10) << "the first line is hidden";

  // Closed and opened again: from the first line, and no black below the last.
  text->CommitText(false);
  Pump(100);
  text->CommitText(true);
  EXPECT_TRUE(PumpUntil(firstLineShown))
      << gtk_adjustment_get_value(vertical) << " of " << gtk_adjustment_get_upper(vertical)
      << ", page " << gtk_adjustment_get_page_size(vertical);
  Pump(100);
  const wxImage again = CanvasShot();
  EXPECT_GT(inkIn(again, 0, h), 10) << "the first line is hidden";
  EXPECT_EQ(inkIn(again, 4 * h + 1, text->GetSize().y - 8), 0) << "dark strip below the text";
}

}  // namespace
