// DrawText: line layout (word breaks, line ends, prefixes, tabs, ellipses)
// with a measure of 10 units per character, then placement and measuring on
// image contexts in MM_TEXT and MM_HIMETRIC.
#include <gtest/gtest.h>

#include "FontTestUtil.h"
#include "TextFormatter.h"
#include "gdi/FontResources.h"

using gdi::TextFormatter;
using gdi::TextLine;

namespace {

// The measure ignores the text and looks at its length alone, so expected widths are plain
// arithmetic and need no font. Tab stops are 80 units apart, eight characters.
TextFormatter TenPerChar() { return TextFormatter([](const char*, int n) { return 10 * n; }, 80); }

std::vector<std::string> Texts(const std::vector<TextLine>& lines)
{
    std::vector<std::string> out;
    for (const TextLine& l : lines)
        out.push_back(l.text);
    return out;
}

// The width is in the measure's units, 10 for each byte, and lines holds the texts expected from
// top to bottom.
struct LayoutCase {
    const char* text;
    UINT format;
    int width;
    std::vector<std::string> lines;
};

class DrawTextLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DrawTextLayout, Lines)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(Texts(TenPerChar().Format(c.text, int(std::strlen(c.text)), c.format, c.width)), c.lines);
}

// The limit is inclusive: "aaa bbb" is 70 wide and fits in 75 and 70 but not in 69. Spaces at a
// break are dropped, a word wider than the line stays whole, and "\r\n" counts as one line end.
// The ellipsis takes 30 of the 50 units, which leaves two letters: "ab...". In the Cyrillic case
// "Строка один" would need 110 of 100, so the break comes after the first word.
INSTANTIATE_TEST_SUITE_P(
    Formats, DrawTextLayout,
    ::testing::Values(
        LayoutCase{"aaa bbb ccc", DT_WORDBREAK, 75, {"aaa bbb", "ccc"}},
        LayoutCase{"aaa bbb ccc", DT_WORDBREAK, 70, {"aaa bbb", "ccc"}},
        LayoutCase{"aaa bbb ccc", DT_WORDBREAK, 69, {"aaa", "bbb", "ccc"}},
        LayoutCase{"aaa   bbb", DT_WORDBREAK, 40, {"aaa", "bbb"}},
        LayoutCase{"averylongword x", DT_WORDBREAK, 50, {"averylongword", "x"}},
        LayoutCase{"aaa bbb", 0, 20, {"aaa bbb"}},
        LayoutCase{"one\r\ntwo\nthree\rfour", 0, 1000, {"one", "two", "three", "four"}},
        LayoutCase{"one\ntwo", DT_SINGLELINE, 1000, {"one\ntwo"}},
        LayoutCase{"aaa bbb", DT_SINGLELINE | DT_WORDBREAK, 20, {"aaa bbb"}},
        LayoutCase{"&File && &Edit", 0, 1000, {"File & Edit"}},
        LayoutCase{"&File", DT_NOPREFIX, 1000, {"&File"}},
        LayoutCase{"abcdefgh", DT_END_ELLIPSIS, 50, {"ab..."}},
        LayoutCase{"abcd", DT_END_ELLIPSIS, 50, {"abcd"}},
        LayoutCase{"Строка один два", DT_WORDBREAK, 100, {"Строка", "один два"}}));

TEST(DrawTextLayout, PrefixTabsAndWidths)
{
    TextFormatter f = TenPerChar();
    std::vector<TextLine> l = f.Format("Sa&ve", 5, 0, 1000);
    ASSERT_EQ(l.size(), 1u);
    // The underline is an index into the text without its ampersand: "Save", where 2 is the 'v'.
    // The width leaves the ampersand out too, 4 * 10.
    EXPECT_EQ(l[0].underline, 2);
    EXPECT_EQ(l[0].width, 40);
    // Tabs go to the next multiple of the tab width when expanded.
    EXPECT_EQ(f.Width("a\tb", DT_EXPANDTABS), 90);
    // Nine letters end at 90, past the first stop, so the tab goes to 160 and 'b' ends at 170.
    // Without DT_EXPANDTABS a tab measures like any other character.
    EXPECT_EQ(f.Width("abcdefghi\tb", DT_EXPANDTABS), 170);
    EXPECT_EQ(f.Width("a\tb", 0), 30);
    // The tab itself belongs to no run: "a" stands at 0 and "bc" starts at the stop, 80.
    std::vector<TextFormatter::Run> runs = f.Runs("a\tbc", DT_EXPANDTABS);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].x, 80);
    EXPECT_EQ(runs[1].length, 2u);
}

class DrawTextOnContext : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AddFontResource(SymbolFontPath().c_str()), 1); }
    void TearDown() override { RemoveFontResource(SymbolFontPath().c_str()); }
};

TEST_F(DrawTextOnContext, CalcRectInBothDirections)
{
    Canvas c(200, 200);
    SelectedFont f(c.dc, "NomraTestSymbol", -20);  // bar advance 12, cell 20
    // The rectangle starts with no height. DT_CALCRECT reads its width as the limit, then sets the
    // bottom and shrinks the right edge to the widest line, 3 * 12 = 36.
    RECT rc{10, 10, 50, 10};
    // "AAA AAA": 3 bars fit in 40, the space would not: two lines.
    EXPECT_EQ(c.dc.DrawText("AAA AAA", 7, &rc, DT_WORDBREAK | DT_CALCRECT), 40);
    EXPECT_EQ(rc.right, 10 + 36);
    EXPECT_EQ(rc.bottom, 10 + 40);
    // In MM_HIMETRIC y goes up, so the bottom lies below the top.
    c.dc.SetMapMode(MM_HIMETRIC);
    // An advance is now 600, so three bars take 1800 of the 2000 and the break falls in the same
    // place. The returned height is positive although the bottom becomes negative.
    SelectedFont g(c.dc, "NomraTestSymbol", -1000);
    RECT hr{0, 0, 2000, 0};
    EXPECT_EQ(c.dc.DrawText("AAA AAA", 7, &hr, DT_WORDBREAK | DT_CALCRECT), 2000);
    EXPECT_EQ(hr.bottom, -2000);
    EXPECT_EQ(hr.right, 1800);
}

TEST_F(DrawTextOnContext, PlacementInTheRectangle)
{
    // At height -20 the bar covers 2..10 across, and its ink lies 2 to 16 below the cell's top.
    // The rectangle is 170 a side: centring starts the text at 20 + (170 - 12) / 2 = 99, so the
    // ink begins at 101. Centred vertically, the cell starts at 20 + (170 - 20) / 2 = 95 and the
    // ink at 97.
    struct Case {
        UINT format;
        RECT ink;
    } cases[] = {
        {DT_LEFT | DT_TOP | DT_SINGLELINE, {22, 22, 30, 36}},
        {DT_CENTER | DT_SINGLELINE, {101, 22, 109, 36}},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, {180, 172, 188, 186}},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, {101, 97, 109, 111}},
    };
    for (const Case& k : cases) {
        Canvas c(200, 200);
        SelectedFont f(c.dc, "NomraTestSymbol", -20);
        c.dc.SetBkMode(TRANSPARENT);
        RECT rc{20, 20, 190, 190};
        EXPECT_GT(c.dc.DrawText("A", 1, &rc, k.format), 0);
        RECT ink = InkBox(c);
        EXPECT_EQ(ink.left, k.ink.left) << k.format;
        EXPECT_EQ(ink.top, k.ink.top) << k.format;
        EXPECT_EQ(ink.right, k.ink.right) << k.format;
        EXPECT_EQ(ink.bottom, k.ink.bottom) << k.format;
    }
}

TEST_F(DrawTextOnContext, WordBreakDrawsLinesAndClips)
{
    Canvas c(200, 200);
    SelectedFont f(c.dc, "NomraTestSymbol", -20);
    c.dc.SetBkMode(TRANSPARENT);
    RECT rc{10, 10, 50, 45};  // room for one line and three quarters of the next
    // The height returned counts all three lines, 3 * 20, although the third lies wholly outside
    // the rectangle.
    EXPECT_EQ(c.dc.DrawText("AAA AAA AAA", 11, &rc, DT_WORDBREAK), 60);
    RECT ink = InkBox(c);
    EXPECT_EQ(ink.top, 12);
    EXPECT_EQ(ink.bottom, 45);  // the second line is cut at the rectangle
    // The third bar starts two advances in, at 24, and its ink ends 10 further.
    EXPECT_EQ(ink.right, 10 + 24 + 10);
    Canvas n(200, 200);
    SelectedFont g(n.dc, "NomraTestSymbol", -20);
    n.dc.SetBkMode(TRANSPARENT);
    n.dc.DrawText("AAA AAA AAA", 11, &rc, DT_WORDBREAK | DT_NOCLIP);
    // Unclipped, the third line starts 40 down and its bars end on the baseline, 16 below that.
    EXPECT_EQ(InkBox(n).bottom, 10 + 40 + 16);
}

TEST(DrawTextSample, Picture)
{
    Canvas c(300, 160);
    SelectedFont f(c.dc, "Arial", -14, 0, DEFAULT_QUALITY);
    c.dc.SetBkMode(TRANSPARENT);
    RECT rc{10, 10, 150, 150};
    c.dc.FrameRect(&rc, CBrush::FromHandle(GetStockObject(BLACK_BRUSH)));
    const char* text = "Условные знаки для геологических карт: разрывы, контакты и &залегания.";
    // A length of -1 takes the text up to its terminating NUL.
    c.dc.DrawText(text, -1, &rc, DT_WORDBREAK | DT_CENTER);
    RECT r2{160, 10, 290, 40};
    c.dc.FrameRect(&r2, CBrush::FromHandle(GetStockObject(BLACK_BRUSH)));
    c.dc.DrawText("Очень длинная подпись в одну строку", -1, &r2,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
    c.Save("font_drawtext", 2);
    EXPECT_GT(c.Points(kBlack).size(), 300u);
}

}  // namespace
