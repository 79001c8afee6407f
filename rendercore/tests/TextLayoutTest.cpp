// Layout numbers of formatted text on a device with fixed metrics (see
// FakeTextDevice.h): at size 20 in MM_TEXT every character advances 10, the
// line is 22 high, a superscript is 10 high, a subscript 12 high and 13 lower.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeTextDevice.h"
#include "rendercore/BasicText3.h"

namespace {

// The expected numbers below hang on this size. A character advances half its height, rounded
// down: 10 at size 20, 5 for a superscript of 10, 6 for a subscript of 12 and 2 for a nested
// script of 5.
const int kSize = 20;

// One drawn piece of text: where it starts and its character height. Lists of these are compared
// in drawing order, so a test also fixes which piece is painted first.
struct Placed {
    std::string text;
    int x, y, height;
    bool operator==(const Placed& o) const { return text == o.text && x == o.x && y == o.y && height == o.height; }
};

// Lets gtest print readable pieces when a comparison of placements fails.
std::ostream& operator<<(std::ostream& os, const Placed& p)
{
    return os << "{" << p.text << " " << p.x << "," << p.y << " h" << p.height << "}";
}

std::vector<Placed> Placements(const FakeTextDevice& dev)
{
    std::vector<Placed> out;
    // The fonts carry a negative lfHeight, meaning character height, so the sign is turned to give
    // plain sizes such as 20.
    for (const DrawnText& t : dev.texts)
        out.push_back(Placed{t.text, t.x, t.y, int(-t.font.lfHeight)});
    return out;
}

// A text sized 20 on a fresh device.
struct Sized {
    // down is 1 for a device whose y grows downward and -1 for one whose y grows upward. The size
    // is set through the device, so dev has to be built before text; the member order below sees
    // to that.
    explicit Sized(const char* markup, int down = 1, int mapMode = MM_TEXT) : dev(down, mapMode), text(markup)
    {
        text.SetSize(dev, kSize);
    }
    // The size is both input and output: cx goes in as the wrapping width, with 0 for no wrapping,
    // and comes back as the measured width.
    SIZE Extent(int wrap = 0, int tight = 0)
    {
        SIZE s{wrap, 0};
        text.GetExtent(dev, s, tight);
        return s;
    }
    FakeTextDevice dev;
    CBasicText3 text;
};

// Paints on a fresh device and returns the pieces. Tests that go through here also check that
// painting leaves the device as it found it.
std::vector<Placed> PaintAt(const char* markup, int x = 0, int y = 0, int degrees = 0, int tight = 0)
{
    Sized s(markup);
    s.text.PaintText(s.dev, x, y, degrees, tight);
    EXPECT_EQ(s.dev.Depth(), 0) << markup;   // every font selected out again
    EXPECT_EQ(s.dev.bkMode, 2) << markup;    // background mode restored
    return Placements(s.dev);
}

TEST(TextLayout, EmptyTextMeasuresZeroAndPaintsNothing)
{
    Sized s("");
    EXPECT_EQ(s.Extent().cx, 0);
    EXPECT_EQ(s.Extent().cy, 0);
    RECT rc{0, 0, 100, 50};
    // The rectangle form writes the measured size back, so the 100 by 50 passed in must shrink to
    // nothing.
    s.text.GetExtent(s.dev, &rc, 0);
    EXPECT_EQ(rc.right, 0);
    EXPECT_EQ(rc.bottom, 0);
    s.text.PaintText(s.dev, 3, 4, 0, 0);
    s.text.PaintText(s.dev, &rc, DT_CENTER | DT_VCENTER, 0, 0);
    EXPECT_TRUE(s.dev.texts.empty());
    EXPECT_TRUE(s.dev.lines.empty());
}

struct OffsetCase {
    const char* markup;
    std::vector<Placed> placed;
    // Measured width of the unwrapped text, which must agree with where the painted pieces end.
    int width;
};

// For H_2O, H takes 0 to 10, the subscript 10 to 16 and O 16 to 26, hence the width 26. A stacked
// pair takes the wider part: beside b (6 wide), aaa is 15 wide, so c starts at 25. In a fraction
// the lower part is drawn first and the narrower part is centred, so 4 under 123 starts at (15 -
// 6) / 2 = 4, rounded down.
TEST(TextLayout, ScriptsAndFractionsArePlacedOnTheLine)
{
    const OffsetCase cases[] = {
        // The superscript at half height with its top on the line's top.
        {"x^2", {{"x", 0, 0, 20}, {"2", 10, 0, 10}}, 15},
        // The subscript at 0.6 of the height, 0.65 of it lower; O back on the line.
        {"H_2O", {{"H", 0, 0, 20}, {"2", 10, 13, 12}, {"O", 16, 0, 20}}, 26},
        {"x^ 2", {{"x", 0, 0, 20}, {"2", 10, 0, 10}}, 15},
        // A pair stacks: b starts where a started, c follows the wider one.
        {"x^{a}_{b}c", {{"x", 0, 0, 20}, {"a", 10, 0, 10}, {"b", 10, 13, 12}, {"c", 16, 0, 20}}, 26},
        {"x_{b}^{aaa}c", {{"x", 0, 0, 20}, {"b", 10, 13, 12}, {"aaa", 10, 0, 10}, {"c", 25, 0, 20}}, 35},
        // Scripts apart do not stack, also across words.
        {"H_2O x^2", {{"H", 0, 0, 20}, {"2", 10, 13, 12}, {"O ", 16, 0, 20}, {"x", 36, 0, 20}, {"2", 46, 0, 10}}, 51},
        // Nested scripts halve again.
        {"x^{2^{3}}", {{"x", 0, 0, 20}, {"2", 10, 0, 10}, {"3", 15, 0, 5}}, 17},
        // 1 centred over 23: (12 - 5) / 2 = 3.
        {"\\frac{1}{23}", {{"23", 0, 13, 12}, {"1", 3, 0, 10}}, 12},
        {"a\\frac{1}{23}b", {{"a", 0, 0, 20}, {"23", 10, 13, 12}, {"1", 13, 0, 10}, {"b", 22, 0, 20}}, 32},
        {"\\frac{123}{4}", {{"4", 4, 13, 12}, {"123", 0, 0, 10}}, 15},
        // A fraction right after a superscript keeps its parts together.
        {"x^2\\frac{1}{23}", {{"x", 0, 0, 20}, {"2", 10, 0, 10}, {"23", 15, 13, 12}, {"1", 18, 0, 10}}, 27},
        {"a b", {{"a ", 0, 0, 20}, {"b", 20, 0, 20}}, 30},
        {"a\\\\b", {{"a\\b", 0, 0, 20}}, 30},
        {"a\r\nbc", {{"a", 0, 0, 20}, {"bc", 0, 22, 20}}, 20},
    };
    // Painting and measuring use separate objects, so neither can lean on numbers left behind by
    // the other.
    for (const OffsetCase& c : cases) {
        EXPECT_EQ(PaintAt(c.markup), c.placed) << c.markup;
        Sized s(c.markup);
        EXPECT_EQ(s.Extent().cx, c.width) << c.markup;
    }
}

// The a ends at 100 + 10 = 110 and the wider part, 23, is 12 wide, so the bar runs from 110 to
// 122. Its height is 50 + 22 / 2 = 61.
TEST(TextLayout, FractionBarAtHalfTheLineHeightUnderBothParts)
{
    Sized s("a\\frac{1}{23}");
    s.text.PaintText(s.dev, 100, 50, 0, 0);
    ASSERT_EQ(s.dev.lines.size(), 1u);
    const DrawnLine& bar = s.dev.lines[0];
    EXPECT_EQ(bar.style, PS_SOLID);
    EXPECT_EQ(bar.from.x, 110);
    EXPECT_EQ(bar.to.x, 122);
    EXPECT_EQ(bar.from.y, 61);
    EXPECT_EQ(bar.to.y, 61);
}

// Closing a group must bring back the style outside it, not plain text: b stays bold after the
// inner bold group ends, and d loses the bold of c but keeps its italics. A weight of 0 is what
// unstyled text carries here. The symbol face of g also changes the character set, while that of f
// does not.
TEST(TextLayout, GroupsKeepTheStyleAroundThem)
{
    Sized s("\\bf{\\bf{a}b}\\it{\\bf{c}d}e\\gr{f}\\sp{g}\\font[Times New Roman]{\\bf{h}i}");
    s.text.PaintText(s.dev, 0, 0, 0, 0);
    // Must stop the test on a mismatch, since the loop below indexes nine texts.
    ASSERT_EQ(s.dev.texts.size(), 9u);
    struct Want {
        const char* text;
        int weight, italic;
        const char* face;
        int charset;
    };
    const Want want[] = {
        {"a", 700, 0, "Arial Narrow", RUSSIAN_CHARSET},
        {"b", 700, 0, "Arial Narrow", RUSSIAN_CHARSET},
        {"c", 700, 1, "Arial Narrow", RUSSIAN_CHARSET},
        {"d", 0, 1, "Arial Narrow", RUSSIAN_CHARSET},
        {"e", 0, 0, "Arial Narrow", RUSSIAN_CHARSET},
        {"f", 0, 0, "Symbol", RUSSIAN_CHARSET},
        {"g", 0, 0, "Orvasym", ANSI_CHARSET},
        {"h", 700, 0, "Times New Roman", RUSSIAN_CHARSET},
        {"i", 0, 0, "Times New Roman", RUSSIAN_CHARSET},
    };
    for (size_t i = 0; i < 9; ++i) {
        const LOGFONT& f = s.dev.texts[i].font;
        EXPECT_EQ(s.dev.texts[i].text, want[i].text);
        EXPECT_EQ(f.lfWeight, want[i].weight) << want[i].text;
        EXPECT_EQ(f.lfItalic, want[i].italic) << want[i].text;
        EXPECT_STREQ(f.lfFaceName, want[i].face) << want[i].text;
        EXPECT_EQ(f.lfCharSet, want[i].charset) << want[i].text;
    }
}

struct WrapCase {
    const char* name;
    const char* markup;
    // Width at which lines break; 0 turns breaking off.
    int wrap;
    int width, height;
};

// A trailing space counts towards the line's width. At 85, "aaa " and "bbb " fill 80 and ccc would
// reach 110, so it moves down: 80 wide and two lines of 22 high. A text exactly as wide as the
// limit stays on its line. With x^{bbb ccc}, the first line is "aaaa " at 50 and the second 10 + 7
// * 5 = 45, so the width is 50.
TEST(TextLayout, LinesBreakOnlyBetweenWords)
{
    const WrapCase cases[] = {
        {"two lines", "aaa bbb ccc", 85, 80, 44},
        {"no width", "aaa bbb ccc", 0, 110, 22},
        {"a word wider than the width stays", "aaaaaaaaaa", 30, 100, 22},
        {"every word on its own line", "aaaa bbbb cccc", 30, 50, 66},
        {"spaces inside braces do not break", "\\it{aaa bbb} ccc", 50, 80, 44},
        {"the text just fits", "abc", 30, 30, 22},
        {"a word moves as a whole", "aaaa x^{bbb ccc}", 60, 50, 44},
        {"line break", "a\r\nbbb", 0, 30, 44},
    };
    for (const WrapCase& c : cases) {
        Sized s(c.markup);
        SIZE size = s.Extent(c.wrap);
        EXPECT_EQ(size.cx, c.width) << c.name;
        EXPECT_EQ(size.cy, c.height) << c.name;
    }
}

// Each line is centred by its own width, trailing space included: (85 - 80) / 2 = 2 for the first
// and (85 - 30) / 2 = 27 for the second, both rounded down.
TEST(TextLayout, CentredLinesAgainstTheirMeasuredWidths)
{
    Sized s("aaa bbb ccc");
    RECT rc{0, 0, 85, 100};
    s.text.PaintText(s.dev, &rc, DT_CENTER, 0, 0);
    const std::vector<Placed> want = {{"aaa ", 2, 0, 20}, {"bbb ", 42, 0, 20}, {"ccc", 27, 22, 20}};
    EXPECT_EQ(Placements(s.dev), want);
}

TEST(TextLayout, SingleLineNeverBreaks)
{
    Sized s("aaa bbb ccc");
    RECT rc{0, 0, 85, 100};
    s.text.PaintText(s.dev, &rc, DT_SINGLELINE, 0, 0);
    for (const DrawnText& t : s.dev.texts)
        EXPECT_EQ(t.y, 0) << t.text;
    // The last word starts after two pieces of 40 and runs to 110, past the right edge at 85,
    // without being moved.
    EXPECT_EQ(s.dev.texts.back().x, 80);
}

// The script alone is 11 * 5 = 55 wide, more than the 45 available, and still is neither split nor
// wrapped at its spaces.
TEST(TextLayout, ScriptsNeverBreak)
{
    Sized s("aaa x^{bbb ccc ddd}");
    RECT rc{0, 0, 45, 100};
    s.text.PaintText(s.dev, &rc, 0, 0, 0);
    // The word starting with x goes down as a whole; its script stays one piece.
    const std::vector<Placed> want = {{"aaa ", 0, 0, 20}, {"x", 0, 22, 20}, {"bbb ccc ddd", 10, 22, 10}};
    EXPECT_EQ(Placements(s.dev), want);
}

struct AlignCase {
    const char* name;
    UINT format;
    int x, y;
};

// The text is 20 wide and 22 high in a box of 100 by 100. Centring gives 10 + (100 - 20) / 2 = 50
// across and 20 + (100 - 22) / 2 = 59 down; the bottom case gives 120 - 22 = 98. The indent of 5
// shows only on the right, where it counts twice: 110 - 20 - 5 - 5 = 80.
TEST(TextLayout, AlignmentInARectangle)
{
    const AlignCase cases[] = {
        {"left top", DT_LEFT, 10, 20},
        {"centre", DT_CENTER, 50, 20},
        {"right, indent on the width and the line", DT_RIGHT, 80, 20},
        {"vertical centre", DT_VCENTER, 10, 59},
        {"bottom", DT_BOTTOM, 10, 98},
        {"the no-format bit with centre", 0x100000 | DT_CENTER, 50, 20},
    };
    for (const AlignCase& c : cases) {
        Sized s("ab");
        s.text.SetOtstup(5);
        RECT rc{10, 20, 110, 120};
        s.text.PaintText(s.dev, &rc, c.format, 0, 0);
        ASSERT_EQ(s.dev.texts.size(), 1u) << c.name;
        EXPECT_EQ(s.dev.texts[0].x, c.x) << c.name;
        EXPECT_EQ(s.dev.texts[0].y, c.y) << c.name;
    }
}

// The same object is painted twice. The centring of the first call must not carry over, so the
// second text starts exactly at the given point.
TEST(TextLayout, PaintingAtAPointIgnoresAnEarlierAlignment)
{
    Sized s("ab");
    RECT rc{0, 0, 100, 100};
    s.text.PaintText(s.dev, &rc, DT_CENTER, 0, 0);
    s.text.PaintText(s.dev, 7, 9, 0, 0);
    ASSERT_EQ(s.dev.texts.size(), 2u);
    EXPECT_EQ(s.dev.texts[1].x, 7);
    EXPECT_EQ(s.dev.texts[1].y, 9);
}

struct TurnCase {
    const char* name;
    // down is the direction of y as in Sized, and degrees is the turn passed to PaintText.
    int down, degrees;
    RECT rc;
    UINT format;
    int x, y;
};

// Horizontal alignment works along the reading direction and vertical alignment across it. At -90
// the text runs down the 200 side, so centring starts it at (200 - 20) / 2 = 90, and centring
// across moves it (100 - 22) / 2 = 39 in from the right edge, to 61. At 180 it reads leftward from
// x = 100, and right alignment moves it 80 along, to 20. With y up the bottom edge is -200, so 90
// degrees centred starts at -200 + 90 = -110.
TEST(TextLayout, TurnedTextInARectangleStartsInItsCorner)
{
    const TurnCase cases[] = {
        // y down: -90 degrees reads downward, from the right edge, lines to the left.
        {"down -90 centre", 1, -90, {0, 0, 100, 200}, DT_CENTER, 100, 90},
        {"down -90 centre middle", 1, -90, {0, 0, 100, 200}, DT_CENTER | DT_VCENTER, 61, 90},
        {"down -90 left", 1, -90, {0, 0, 100, 200}, 0, 100, 0},
        // y down: 90 degrees reads upward from the bottom left corner.
        {"down 90 centre", 1, 90, {0, 0, 100, 200}, DT_CENTER, 0, 110},
        {"down 180 right", 1, 180, {0, 0, 100, 200}, DT_RIGHT, 20, 200},
        // y up (HIMETRIC): 90 degrees reads upward too, from the bottom left corner.
        {"up 90 centre", -1, 90, {0, 0, 100, -200}, DT_CENTER, 0, -110},
        {"up 90 bottom", -1, 90, {0, 0, 100, -200}, DT_CENTER | DT_BOTTOM, 78, -110},
        {"up 0 bottom", -1, 0, {0, 0, 100, -200}, DT_BOTTOM, 0, -178},
    };
    for (const TurnCase& c : cases) {
        Sized s("ab", c.down);
        s.text.PaintText(s.dev, &c.rc, c.format, c.degrees, 0);
        ASSERT_EQ(s.dev.texts.size(), 1u) << c.name;
        EXPECT_EQ(s.dev.texts[0].x, c.x) << c.name;
        EXPECT_EQ(s.dev.texts[0].y, c.y) << c.name;
        // LOGFONT angles are in tenths of a degree.
        EXPECT_EQ(s.dev.texts[0].font.lfEscapement, c.degrees * 10) << c.name;
        EXPECT_EQ(s.dev.texts[0].font.lfOrientation, c.degrees * 10) << c.name;
    }
}

// The pen moves along the turned line: "ab " is 30 long and cd is 20. At 90 degrees with y down
// the pieces start at 50, 20 and 0; with y up the same turn gives 50, 80 and 100. The superscript
// keeps x = 50 because its top lies on the line's top.
TEST(TextLayout, TurnedPiecesFollowTheirGlyphs)
{
    struct Case {
        const char* name;
        int down, degrees;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        {"down, 90", 1, 90, {{"ab ", 50, 50, 20}, {"cd", 50, 20, 20}, {"2", 50, 0, 10}}},
        {"down, -90", 1, -90, {{"ab ", 50, 50, 20}, {"cd", 50, 80, 20}, {"2", 50, 100, 10}}},
        {"up, 90", -1, 90, {{"ab ", 50, 50, 20}, {"cd", 50, 80, 20}, {"2", 50, 100, 10}}},
    };
    for (const Case& c : cases) {
        Sized s("ab cd^2", c.down);
        s.text.PaintText(s.dev, 50, 50, c.degrees, 0);
        EXPECT_EQ(Placements(s.dev), c.placed) << c.name;
    }
    Sized sub("H_2", 1);
    sub.text.PaintText(sub.dev, 50, 50, 90, 0);
    ASSERT_EQ(sub.dev.texts.size(), 2u);
    EXPECT_EQ(sub.dev.texts[1].x, 63);   // 13 lower is 13 to the right when read upward
    EXPECT_EQ(sub.dev.texts[1].y, 40);
}

// The lines sit at the line height, 22, and the second line of e at 20. c has none, which leaves
// the gap from 20 to 30. f is 10 wide plus an overhang of 2, so its line ends at 62 and that of g
// starts there.
TEST(TextLayout, UnderlinesUnderEachPiece)
{
    Sized s("\\ul{ab}c\\up{d}\\ull{e}\\ul{f\\up{g}h}");
    s.text.PaintText(s.dev, 0, 0, 0, 0);
    struct Want {
        int x0, x1, y, style;
    };
    const Want want[] = {
        {0, 20, 22, PS_SOLID},   // ab
        {30, 40, 22, PS_DOT},    // d
        {40, 50, 22, PS_SOLID},  // e, first line
        {40, 50, 20, PS_SOLID},  // e, second line
        {50, 62, 22, PS_SOLID},  // f, its right overhang not underlined twice
        {62, 72, 22, PS_DOT},    // g
        {72, 82, 22, PS_SOLID},  // h
    };
    ASSERT_EQ(s.dev.lines.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(s.dev.lines[i].from.x, want[i].x0) << i;
        EXPECT_EQ(s.dev.lines[i].to.x, want[i].x1) << i;
        EXPECT_EQ(s.dev.lines[i].from.y, want[i].y) << i;
        EXPECT_EQ(s.dev.lines[i].to.y, want[i].y) << i;
        EXPECT_EQ(s.dev.lines[i].style, want[i].style) << i;
    }
}

TEST(TextLayout, OverhangsWidenThePiece)
{
    // J reaches 2 left of its pen and f 2 past its advance: a piece starting
    // with J is drawn 2 further right, and each overhang widens the piece.
    EXPECT_EQ(PaintAt("J b"), (std::vector<Placed>{{"J ", 2, 0, 20}, {"b", 22, 0, 20}}));
    Sized s("Jf");
    // Two advances of 10, plus 2 on the left for J and 2 on the right for f.
    EXPECT_EQ(s.Extent().cx, 24);
}

// Tight height is that of the tallest glyph, 10 for x and 14 for H, in place of the full line of
// 22. The raise is 16 - 10 = 6 for x and 16 - 14 = 2 for Hx, so y comes out negative.
TEST(TextLayout, TightModeUsesTheTallestGlyph)
{
    Sized s("x");
    EXPECT_EQ(s.Extent(0, 1).cy, 10);
    Sized t("Hx");
    EXPECT_EQ(t.Extent(0, 1).cy, 14);
    // The piece is raised by ascent 16 minus its highest glyph top.
    EXPECT_EQ(PaintAt("x", 0, 0, 0, 1), (std::vector<Placed>{{"x", 0, -6, 20}}));
    EXPECT_EQ(PaintAt("Hx", 0, 0, 0, 1), (std::vector<Placed>{{"Hx", 0, -2, 20}}));
}

// In HIMETRIC the size asks for the height of a capital, so the font is scaled up: 500 * 1000 /
// 700 = 714. In MM_TEXT, or with no visible first character, the size is used directly as the
// character height.
TEST(TextLayout, SizeFromTheCapitalLetterInHimetric)
{
    struct Case {
        const char* text;
        int mapMode, size;
        LONG height;
    };
    const Case cases[] = {
        {"Ex", MM_HIMETRIC, 500, -714},   // capital box 700 on a font 1000 high
        {"ex", MM_HIMETRIC, 500, -714},   // the first character is upper-cased
        {"", MM_HIMETRIC, 500, -500},     // nothing to measure: the character height
        {" ", MM_HIMETRIC, 500, -500},
        {"Ex", MM_TEXT, 500, -500},
    };
    for (const Case& c : cases) {
        FakeTextDevice dev(-1, c.mapMode);
        CBasicText3 text(c.text);
        text.SetSize(dev, c.size);
        EXPECT_EQ(text.GetBaseFont().lfHeight, c.height) << c.text;
        EXPECT_EQ(text.GetSize(), -c.height) << c.text;
        EXPECT_EQ(dev.Depth(), 0);
    }
}

// The positive height 30 is stored as -30, and the measures follow it without a call to SetSize:
// three characters of 15 make 45, and the line is 22 * 30 / 20 = 33 high.
TEST(TextLayout, LogfontConstructorTakesTheFontAndLineMetrics)
{
    FakeTextDevice dev;
    LOGFONT lf{};
    lf.lfHeight = 30;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    CBasicText3 text("a b", dev, &lf);
    EXPECT_EQ(text.GetBaseFont().lfHeight, -30);
    EXPECT_EQ(text.GetSize(), 30);
    SIZE size{0, 0};
    text.GetExtent(dev, size, 0);
    EXPECT_EQ(size.cx, 45);
    EXPECT_EQ(size.cy, 33);
    text.PaintText(dev, 0, 0, 0, 0);
    ASSERT_FALSE(dev.texts.empty());
    EXPECT_STREQ(dev.texts[0].font.lfFaceName, "Times New Roman");
    EXPECT_EQ(dev.texts[0].font.lfWeight, 700);
}

// Width at size 20. strlen counts bytes, not letters, so the sums below hold only while the device
// also advances per byte.
int Width(const char* message)
{
    return int(std::strlen(message)) * 10;
}

// Painted and measured messages are kept apart because they can differ in wording, as the missing
// font bracket shows.
struct ErrorCase {
    const char* name;
    const char* markup;
    const char* drawn;      // the message painted
    int drawnX;
    const char* measured;   // the message whose size measuring reports
    int measuredAt;         // where it stands on the line
};

// An error found while normalising replaces the whole text, so its message starts at 0 even after
// "ab ". A later one leaves what came before it: "ab " is drawn first and the fraction's message
// follows at 30. In the script case the message follows x at 10, at size 20 rather than the
// script's 10.
TEST(TextLayout, MarkupErrorsArePaintedAndMeasuredNeverThrown)
{
    const ErrorCase cases[] = {
        {"normalising", "ab \\", "Введен одиночный слеш", 0, "Введен одиночный слеш", 0},
        {"style", "\\itx", "ОШИБКА в одном из стилей: курсив, жирный и т.д.", 0,
         "ОШИБКА в одном из стилей: курсив, жирный и т.д.", 0},
        {"fraction", "ab \\frac{a}", " ОШИБКА: не хватает 2-ой '{' в конструкции 'дробь'.", 30,
         " ОШИБКА: не хватает 2-ой '{' в конструкции 'дробь'.", 30},
        {"font bracket", "\\font[Arial{x}", " ОШИБКА : не хватает ']'", 0, "ОШИБКА : не хватает ']'.", 0},
        // Inside a script the message takes the word's own font and line.
        {"in a script", "x^{\\it{a}", " ОШИБКА: не хватает '}'", 10, " ОШИБКА: не хватает '}'", 10},
    };
    for (const ErrorCase& c : cases) {
        Sized measured(c.markup);
        SIZE size = measured.Extent();
        EXPECT_TRUE(measured.dev.texts.empty()) << c.name << ": measuring draws nothing";
        EXPECT_EQ(size.cx, c.measuredAt + Width(c.measured)) << c.name;
        EXPECT_EQ(size.cy, 22) << c.name;

        Sized painted(c.markup);
        painted.text.PaintText(painted.dev, 0, 0, 0, 0);
        // back() on an empty list is undefined, so the test must stop here if nothing was painted.
        ASSERT_FALSE(painted.dev.texts.empty()) << c.name;
        const DrawnText& last = painted.dev.texts.back();
        EXPECT_EQ(last.text, c.drawn) << c.name;
        EXPECT_EQ(last.x, c.drawnX) << c.name;
        EXPECT_EQ(last.y, 0) << c.name;
        EXPECT_EQ(last.font.lfHeight, -kSize) << c.name;
        EXPECT_EQ(painted.dev.Depth(), 0) << c.name;
    }
}

// The message goes through the same alignment as ordinary text, half of the width left over in the
// 400 wide box.
TEST(TextLayout, ANormalisationErrorIsCentredLikeTheText)
{
    Sized s("\\");
    RECT rc{0, 0, 400, 100};
    s.text.PaintText(s.dev, &rc, DT_CENTER, 0, 0);
    ASSERT_EQ(s.dev.texts.size(), 1u);
    EXPECT_EQ(s.dev.texts[0].x, (400 - Width("Введен одиночный слеш")) / 2);
}

} // namespace
