// The text layout against a measurer of fixed-width characters that wraps at
// spaces: paragraphs, long ones wrapped a window at a time, the cutting of
// very long ones and the editor's text, and
// where every line or letter lands for each direction, alignment and turn,
// with the growth the object needs. How a real paragraph wraps is the
// editor's library's, tested against the editor (TextObjectTest).
#include "objects/TextLayout.h"
#include "tests/support/FixedMeasurer.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

using zdtest::FixedMeasurer;

// Collects what a replay draws.
class RecordingSink : public TextSink {
 public:
  // Each plain draw also records the line's index in the layout's list. The shown-area check
  // depends on this. Rotated draws record no index.
  void DrawText(size_t index, const wxString& text, int x, int y) override {
    indices.push_back(index);
    ops.push_back({text, x, y, 0});
  }
  // The angle is cut to an int so it can be compared with the whole-degree angles in the expected
  // TextDrawOps. Turned lines reach the sink here instead of through DrawText.
  void DrawRotatedText(const wxString& text, int x, int y, double angle) override {
    ops.push_back({text, x, y, static_cast<int>(angle)});
  }
  // Every draw in call order, plain and rotated mixed together.
  std::vector<TextDrawOp> ops;
  // Gets one entry per DrawText call only, so it is shorter than ops whenever rotated lines were
  // drawn.
  std::vector<size_t> indices;
};

}  // namespace

// Lets gtest print a TextDrawOp in a failure message as {"text", x, y, angle} instead of raw
// bytes.
void PrintTo(const TextDrawOp& op, std::ostream* os) {
  *os << "{\"" << op.text.utf8_string() << "\", " << op.x << ", " << op.y << ", " << op.angle
      << "}";
}

namespace {

// One measurer shared by every test. The checks expect a line height of 10 and a character width
// of 6, with "ab" measuring 12 and "cde" 18. Since "W" centres to a smaller x than "i", this
// measurer makes "W" wider than "i".
const FixedMeasurer kMeasurer;

// One row of the line-breaking table: the input text, the wrap width in pixels and the lines
// expected back.
struct BreakCase {
  const char* name;
  const wchar_t* text;
  int width;
  std::vector<wxString> lines;
};

class BreakTextLinesTest : public testing::TestWithParam<BreakCase> {};

// The last argument caps the number of lines at 100, far above any case here, so no case is cut
// short by it.
TEST_P(BreakTextLinesTest, GivesTheEditorsLines) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(BreakTextLines(c.text, c.width, kMeasurer, 100), c.lines);
}

// Each case's name becomes the test name. "\r\n" counts as a single break, while a lone "\r", "\n"
// or U+2029 each break too. A trailing break gives a trailing empty line, and "\r\n\n" is two
// breaks. At width 12, "aa bb" wraps to "aa" and "bb" because "aa" plus a space would need 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakTextLinesTest,
    testing::Values(
        BreakCase{"Empty", L"", 100, {""}}, BreakCase{"OneLine", L"abc", 100, {"abc"}},
        BreakCase{"LineFeed", L"a\nb", 100, {"a", "b"}},
        BreakCase{"CarriageReturnLineFeed", L"a\r\nb", 100, {"a", "b"}},
        BreakCase{"CarriageReturn", L"a\rb", 100, {"a", "b"}},
        BreakCase{"TrailingBreak", L"a\n", 100, {"a", ""}},
        BreakCase{"OnlyBreaks", L"\n\n", 100, {"", "", ""}},
        BreakCase{"TwoBreaksInARowAreTwoLines", L"\r\n\r\n", 100, {"", "", ""}},
        BreakCase{"ParagraphSeparator", L"a\u2029b", 100, {"a", "b"}},
        BreakCase{"LineFeedAfterCarriageReturnLineFeed", L"a\r\n\nb", 100, {"a", "", "b"}},
        BreakCase{"WrapInsideEachParagraph", L"aa bb\ncc dd", 12, {"aa", "bb", "cc", "dd"}},
        BreakCase{"EmptyParagraphBetweenWrappedOnes", L"aa bb\n\ncc", 12, {"aa", "bb", "", "cc"}}),
    [](const testing::TestParamInfo<BreakCase>& p) { return p.param.name; });

// One row of the layout table. As the cases use it, direction 0 is horizontal, 1 is turned and 2
// stacks letters in columns. Alignment 0 is left, 1 right and 2 centre, and the angle is in
// degrees.
struct PlaceCase {
  const char* name;
  const wchar_t* text;
  int direction;
  int alignment;
  int angle;
  int areaWidth;
  int areaHeight;
  std::vector<TextDrawOp> ops;
  int objectHeight;  // after growth
};

class LayOutTextTest : public testing::TestWithParam<PlaceCase> {};

// Every suite below runs through this one check, so a change to the shared checks applies to
// horizontal, turned and stacked cases alike.
TEST_P(LayOutTextTest, PlacesEveryLine) {
  const PlaceCase& c = GetParam();
  TextLayoutParams p;
  p.text = c.text;
  p.direction = c.direction;
  p.alignment = c.alignment;
  p.angle = c.angle;
  p.areaWidth = c.areaWidth;
  p.areaHeight = c.areaHeight;
  // The object gets an 8-pixel border over the area. The checks below expect the returned area
  // height to stay at object height minus 8 after any growth, and the area width never to change.
  p.objectHeight = c.areaHeight + 8;
  const TextLayout layout = LayOutText(p, kMeasurer);
  // Lines "ab" and "cde" are used in the horizontal cases. Right alignment puts a line at area
  // width minus line width minus one: 100 − 12 − 1 = 87. Centre uses (width − 1 − line width) / 2
  // truncated toward zero, so (99 − 12) / 2 = 43, and a "W" wider than a 4-wide area gets x = −3.
  // Lines step down by 10.
  EXPECT_EQ(layout.ops, c.ops);
  // The object grows to hold every line at 10 pixels plus the border, but never shrinks. Five
  // lines in a 12-high area give 50 + 8 = 58, and empty text still counts one line and gives 18. A
  // 192-high area keeps 200, and "hello world" wrapped at 30 gives two lines and 28.
  EXPECT_EQ(layout.objectHeight, c.objectHeight);
  EXPECT_EQ(layout.areaHeight, c.objectHeight - 8);
  EXPECT_EQ(layout.areaWidth, c.areaWidth);
  EXPECT_EQ(layout.lineHeight, 10);
  EXPECT_EQ(layout.charWidth, 6);
}

// Lines "ab" (12 wide) and "cde" (18 wide) in a 100 x 50 area unless told.
INSTANTIATE_TEST_SUITE_P(
    Horizontal, LayOutTextTest,
    testing::Values(
        PlaceCase{"Left", L"ab\ncde", 0, 0, 0, 100, 50, {{"ab", 0, 0, 0}, {"cde", 0, 10, 0}}, 58},
        PlaceCase{"RightLeavesOnePixel",
                  L"ab\ncde",
                  0,
                  1,
                  0,
                  100,
                  50,
                  {{"ab", 87, 0, 0}, {"cde", 81, 10, 0}},
                  58},
        PlaceCase{
            "Centre", L"ab\ncde", 0, 2, 0, 100, 50, {{"ab", 43, 0, 0}, {"cde", 40, 10, 0}}, 58},
        PlaceCase{"UnknownAlignmentIsLeft", L"ab", 0, 7, 0, 100, 50, {{"ab", 0, 0, 0}}, 58},
        PlaceCase{"CentreTruncatesTowardZero", L"W", 0, 2, 0, 4, 50, {{"W", -3, 0, 0}}, 58},
        PlaceCase{"TurnedDirectionAtAngleZeroIsHorizontal",
                  L"ab",
                  1,
                  0,
                  0,
                  100,
                  50,
                  {{"ab", 0, 0, 0}},
                  58},
        PlaceCase{"EmptyTextGrowsToOneLine", L"", 0, 0, 0, 100, 2, {}, 18},
        PlaceCase{"EmptyLineKeepsItsPlace",
                  L"a\n\nb",
                  0,
                  0,
                  0,
                  100,
                  50,
                  {{"a", 0, 0, 0}, {"b", 0, 20, 0}},
                  58},
        PlaceCase{
            "GrowsToHoldEveryLine",
            L"a\nb\nc\nd\ne",
            0,
            0,
            0,
            100,
            12,
            {{"a", 0, 0, 0}, {"b", 0, 10, 0}, {"c", 0, 20, 0}, {"d", 0, 30, 0}, {"e", 0, 40, 0}},
            58},
        PlaceCase{"NeverShrinks", L"ab", 0, 0, 0, 100, 192, {{"ab", 0, 0, 0}}, 200},
        PlaceCase{"WrapsAtTheAreaWidth",
                  L"hello world",
                  0,
                  0,
                  0,
                  30,
                  2,
                  {{"hello", 0, 0, 0}, {"world", 0, 10, 0}},
                  28}),
    [](const testing::TestParamInfo<PlaceCase>& p) { return p.param.name; });

// At 90 degrees, lines start at the bottom edge (y = area height) and step right by 10. Right
// alignment puts a line's start at its width plus one, so 12 + 1 = 13 for "ab". A 60-wide line in
// a 10-high area grows the area to 60. The "ccccc" case has three 10-high lines and a 30-wide
// longest line, so it grows to 30 and reaches 38.
INSTANTIATE_TEST_SUITE_P(
    Turned, LayOutTextTest,
    testing::Values(PlaceCase{"Angle90ReadsUpFromTheBottomLeft",
                              L"ab\ncde\nf",
                              1,
                              0,
                              90,
                              100,
                              50,
                              {{"ab", 0, 50, 90}, {"cde", 10, 50, 90}, {"f", 20, 50, 90}},
                              58},
                    PlaceCase{"Angle90RightAlignsAlongTheHeight",
                              L"ab\ncde",
                              1,
                              1,
                              90,
                              100,
                              50,
                              {{"ab", 0, 13, 90}, {"cde", 10, 19, 90}},
                              58},
                    PlaceCase{"AngleMinus270IsAngle90",
                              L"ab\ncde",
                              1,
                              0,
                              -270,
                              100,
                              50,
                              {{"ab", 0, 50, -270}, {"cde", 10, 50, -270}},
                              58},
                    PlaceCase{"Angle90GrowsToTheWidestLine",
                              L"abcdefghjk",
                              1,
                              0,
                              90,
                              100,
                              10,
                              {{"abcdefghjk", 0, 60, 90}},
                              68},
                    PlaceCase{"Angle90AlignsInTheGrownHeight",
                              L"abcdefghjk",
                              1,
                              1,
                              90,
                              100,
                              10,
                              {{"abcdefghjk", 0, 61, 90}},
                              68},
                    PlaceCase{"Angle90GrowsForThreeLinesAndTheWidest",
                              L"a\nb\nccccc",
                              1,
                              0,
                              90,
                              100,
                              4,
                              {{"a", 0, 30, 90}, {"b", 10, 30, 90}, {"ccccc", 20, 30, 90}},
                              38},
                    PlaceCase{"Angle180LastLineOnTop",
                              L"ab\ncd",
                              0,
                              0,
                              180,
                              100,
                              50,
                              {{"ab", 100, 50, 180}, {"cd", 100, 40, 180}},
                              58},
                    PlaceCase{"Angle180Right",
                              L"ab\ncd",
                              0,
                              1,
                              180,
                              100,
                              50,
                              {{"ab", 13, 50, 180}, {"cd", 13, 40, 180}},
                              58},
                    PlaceCase{
                        "AngleMinus180", L"ab", 0, 0, -180, 100, 50, {{"ab", 100, 50, -180}}, 58},
                    PlaceCase{"Angle180DoesNotGrowToTheWidestLine",
                              L"abcdefghjk",
                              0,
                              0,
                              180,
                              100,
                              10,
                              {{"abcdefghjk", 100, 10, 180}},
                              18},
                    PlaceCase{"Angle270ReadsDownFromTheTopRight",
                              L"ab\ncd",
                              0,
                              0,
                              270,
                              100,
                              50,
                              {{"ab", 100, 0, 270}, {"cd", 90, 0, 270}},
                              58},
                    PlaceCase{"AngleMinus90IsAngle270",
                              L"ab\ncd",
                              0,
                              2,
                              -90,
                              100,
                              50,
                              {{"ab", 100, 18, -90}, {"cd", 90, 18, -90}},
                              58},
                    PlaceCase{"OtherAngleKeepsHorizontalPlaces",
                              L"ab\ncd",
                              0,
                              0,
                              45,
                              100,
                              50,
                              {{"ab", 0, 0, 45}, {"cd", 0, 10, 45}},
                              58}),
    [](const testing::TestParamInfo<PlaceCase>& p) { return p.param.name; });

// In stacked cases, each letter sits 10 below the previous one. Each line is a column 12, two
// character widths, right of the previous, empty lines included, so "b" after an empty line lands
// at 24. A letter is centred on the widest letter of its line, so "i" under "W" sits at 4. Growth
// follows the longest line's letter count: 4 × 10 + 8 = 48.
INSTANTIATE_TEST_SUITE_P(
    Stacked, LayOutTextTest,
    testing::Values(PlaceCase{"ColumnsTwoCharWidthsApart",
                              L"ab\nc",
                              2,
                              0,
                              0,
                              100,
                              50,
                              {{"a", 0, 0, 0}, {"b", 0, 10, 0}, {"c", 12, 0, 0}},
                              58},
                    PlaceCase{"LettersCentredOnTheWidestOfTheirLine",
                              L"Wi\nai",
                              2,
                              0,
                              0,
                              100,
                              50,
                              {{"W", 0, 0, 0}, {"i", 4, 10, 0}, {"a", 12, 0, 0}, {"i", 14, 10, 0}},
                              58},
                    PlaceCase{"EmptyLineLeavesItsColumnEmpty",
                              L"a\n\nb",
                              2,
                              0,
                              0,
                              100,
                              50,
                              {{"a", 0, 0, 0}, {"b", 24, 0, 0}},
                              58},
                    PlaceCase{"IgnoresAlignmentAndAngle",
                              L"ab",
                              2,
                              1,
                              90,
                              100,
                              50,
                              {{"a", 0, 0, 0}, {"b", 0, 10, 0}},
                              58},
                    PlaceCase{"GrowsToTheLongestLine",
                              L"abcd\nab",
                              2,
                              0,
                              0,
                              100,
                              2,
                              {{"a", 0, 0, 0},
                               {"b", 0, 10, 0},
                               {"c", 0, 20, 0},
                               {"d", 0, 30, 0},
                               {"a", 12, 0, 0},
                               {"b", 12, 10, 0}},
                              48},
                    PlaceCase{"EmptyTextNeedsOnlyTheBorder", L"", 2, 0, 0, 100, 2, {}, 10}),
    [](const testing::TestParamInfo<PlaceCase>& p) { return p.param.name; });

// The same "ab"/"cd" layout is replayed three ways: flat, limited to a shown area, and turned.
// Every operation is shifted by the origin passed to the replay.
TEST(ReplayTextLayoutTest, MovesEveryOperationToTheOriginAndTurnsOnlyTurnedOnes) {
  TextLayoutParams p;
  p.text = L"ab\ncd";
  p.areaWidth = 100;
  p.areaHeight = 50;
  p.objectHeight = 58;
  RecordingSink flat;
  // The origin (5, 4) is added to each op, so "cd" at layout (0, 10) is drawn at (5, 14).
  ReplayTextLayout(LayOutText(p, kMeasurer), 5, 4, flat);
  EXPECT_EQ(flat.ops, (std::vector<TextDrawOp>{{"ab", 5, 4, 0}, {"cd", 5, 14, 0}}));

  // Lines outside what shows are left out; the others keep their places in
  // the layout's list.
  RecordingSink below;
  // "ab" lies at y 0, above this rectangle's top at 10, so only "cd" is drawn, and it keeps its
  // index 1 rather than being renumbered 0.
  const wxRect shown(0, 10, 100, 40);
  ReplayTextLayout(LayOutText(p, kMeasurer), 5, 4, below, &shown);
  EXPECT_EQ(below.ops, (std::vector<TextDrawOp>{{"cd", 5, 14, 0}}));
  EXPECT_EQ(below.indices, (std::vector<size_t>{1}));

  // At 270 degrees the same shift applies through DrawRotatedText: layout (100, 0) becomes (105,
  // 4) and (90, 0) becomes (95, 4).
  p.angle = 270;
  RecordingSink turned;
  ReplayTextLayout(LayOutText(p, kMeasurer), 5, 4, turned);
  EXPECT_EQ(turned.ops, (std::vector<TextDrawOp>{{"ab", 105, 4, 270}, {"cd", 95, 4, 270}}));
}

// A paragraph many windows long wraps into the lines that one wrap of the
// whole paragraph gives, wherever its windows end: in a word, in a run
// without a space, on a space, for narrow and wide lines.
TEST(TextWindowsTest, ALongParagraphWrapsAsAWhole) {
  // The computed numbers give words of varying length. Words are added until the paragraph passes
  // five windows, so window ends fall inside words and on spaces.
  wxString words;
  for (int i = 0; words.length() < 5 * kWrapWindowChars; ++i)
    words += wxString::Format("w%d ", i * 7919 % 100003);
  // A spaceless run three windows plus 17 long, so it ends partway into a window.
  const wxString run(wxUniChar('x'), 3 * kWrapWindowChars + 17);
  // The run starts two characters before the first window end and is followed by a space and all
  // the words. Window ends therefore fall inside the run and later among words.
  const wxString mixed = words.Left(kWrapWindowChars - 2) + run + " " + words;
  for (const wxString& paragraph : {words, run, mixed}) {
    // The widths are 30, which holds five characters; 200; and a width holding more than a whole
    // window of characters, 6 per character plus 60.
    for (int width : {30, 200, 6 * int(kWrapWindowChars) + 60}) {
      std::vector<wxString> whole;
      std::vector<size_t> ends;
      // The expected lines come from one WrapPiece over the whole paragraph with no line cap, with
      // no windows involved.
      kMeasurer.WrapPiece(paragraph, width, SIZE_MAX, whole, ends);
      EXPECT_EQ(BreakTextLines(paragraph, width, kMeasurer, SIZE_MAX), whole)
          << paragraph.length() << " characters at " << width;
      // The final line must be exactly "end", so the paragraph's last window spills nothing into
      // the next paragraph.
      EXPECT_EQ(BreakTextLines(paragraph + "\nend", width, kMeasurer, SIZE_MAX).back(), "end");
    }
  }
}

// A paragraph longer than a piece is cut after its last space near the end
// of the piece, or within an unbroken run at the piece's length; the editor
// gets a separator there, and the text read back from it is the text.
TEST(TextPiecesTest, LongParagraphsAreCutTheSameForTheEditorAndTheLines) {
  // With no space at all, the run can only be cut at exactly kPieceChars characters.
  const wxString run(wxUniChar('x'), kPieceChars + 952);
  wxString words;
  while (words.length() < kPieceChars + 500) words += "abcd ";
  // Exactly one piece long, so it needs no cut and gets no separator.
  const wxString exact(wxUniChar('y'), kPieceChars);
  // Paragraphs are joined by "\r\n" and "\n", which the editor text keeps unchanged around the
  // separators.
  const wxString text = run + "\r\n" + words + "\n" + exact;

  // EditorText inserts kPieceSeparator at each cut, and TextFromEditor removes those separators
  // again. The pair must round-trip any text exactly.
  const wxString editor = EditorText(text);
  const wxString sep(kPieceSeparator);
  const size_t wordsCut = kPieceChars - 3;  // after the space of "abcd " at 2044
  EXPECT_EQ(editor, run.Left(kPieceChars) + sep + run.Mid(kPieceChars) + "\r\n" +
                        words.Left(wordsCut) + sep + words.Mid(wordsCut) + "\n" + exact);
  EXPECT_EQ(TextFromEditor(editor), text);
  // Text with no paragraph longer than a piece passes through with no separator added.
  EXPECT_EQ(EditorText("short\ntext"), "short\ntext");

  // At a width of 1 << 30 nothing wraps, so the five lines come only from the breaks and the
  // separators. Each separator acts as a line break, and the "\r\n" counts once.
  const std::vector<wxString> lines = BreakTextLines(editor, 1 << 30, kMeasurer, 100);
  EXPECT_EQ(lines, (std::vector<wxString>{run.Left(kPieceChars), run.Mid(kPieceChars),
                                          words.Left(wordsCut), words.Mid(wordsCut), exact}));
}

// However long the text, no more lines are laid out than the largest object
// shows, and the object grows to the largest size and no further.
TEST(TextPiecesTest, ATextLongerThanTheLargestObjectFillsIt) {
  wxString text;
  for (int i = 0; i < 5000; ++i) text += "line\n";
  // The cap of 7 cuts 5000 lines down to exactly 7, rather than breaking them all first.
  EXPECT_EQ(BreakTextLines(text, 100, kMeasurer, 7).size(), 7u);

  TextLayoutParams p;
  p.text = text;
  p.areaWidth = 100;
  p.areaHeight = 50;
  p.objectHeight = 58;
  const TextLayout layout = LayOutText(p, kMeasurer);
  // Growth stops at kMaxObjectExtent, with the area 8 less, even though the text needs far more.
  EXPECT_EQ(layout.objectHeight, kMaxObjectExtent);
  EXPECT_EQ(layout.areaHeight, kMaxObjectExtent - 8);
  // The lines kept are the extent divided by the 10-pixel line height, plus one, which is well
  // below the 5000 in the text.
  EXPECT_EQ(layout.lines.size(), static_cast<size_t>(kMaxObjectExtent / 10 + 1));
}

}  // namespace
