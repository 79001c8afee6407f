// Text metrics of a known face (Liberation Sans as "Arial") against FreeType's
// own numbers scaled to logical units, in MM_TEXT and MM_HIMETRIC.
#include <gtest/gtest.h>

#include <cmath>

#include "FontTestUtil.h"
#include "framework/Codepage.h"
#include "gdi/FontResources.h"
#include "gdi/Text.h"

namespace {

// Each FIXED is written as {fract, value}, so {0, 1} is 1.0 and the four entries make the matrix 1
// 0 / 0 1: glyphs are measured without any further transformation.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

struct MetricCase {
    int mapMode;
    int height;  // lfHeight
};

// The fixture sets text measured through a device context against the same face opened directly in
// FreeType. Expected values start in design units and pass through Design, which scales them by
// the em height of the current case.
class ArialMetrics : public ::testing::TestWithParam<MetricCase> {
protected:
    ArialMetrics() : canvas(64, 64), ref(SystemFontFile("Liberation Sans")) {}
    // The em height in logical units that lfHeight asks for.
    double Em() const
    {
        // A negative lfHeight is the em height itself; a positive one is the cell height, ascent
        // plus descent, and has to be reduced to the em. With 1000 units per em and a cell of 1250
        // units, a height of 100 gives an em of 80. The cast to double keeps the fraction.
        int h = GetParam().height;
        return h < 0 ? -h : double(h) * ref.UnitsPerEm() / (ref.WinAscent() + ref.WinDescent());
    }
    long Design(double v) const { return Scaled(v, Em(), ref.UnitsPerEm()); }
    Canvas canvas;
    ReferenceFace ref;
};

TEST_P(ArialMetrics, TextMetricsAreFreeTypesScaled)
{
    ASSERT_TRUE(ref.ok());
    canvas.dc.SetMapMode(GetParam().mapMode);
    SelectedFont f(canvas.dc, "Arial", GetParam().height);
    TEXTMETRIC tm;
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmAscent, Design(ref.WinAscent()));
    EXPECT_EQ(tm.tmDescent, Design(ref.WinDescent()));
    // The height is the sum of two values already rounded, not the rounded sum: 10.4 and 2.4 give
    // 10 + 2 = 12, where 12.8 alone would give 13.
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - std::lround(Em()));
    EXPECT_EQ(tm.tmAveCharWidth, Design(ref.AvgCharWidth()));
    EXPECT_EQ(tm.tmWeight, 400);
    EXPECT_EQ(tm.tmItalic, 0);
    EXPECT_EQ(tm.tmCharSet, RUSSIAN_CHARSET);
    EXPECT_EQ(tm.tmFirstChar, 0x20);
    EXPECT_EQ(tm.tmLastChar, 0xFF);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_SWISS);
    // TMPF_FIXED_PITCH has an inverted sense: the bit is set for a font of variable pitch such as
    // this one.
    EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_FIXED_PITCH), TMPF_TRUETYPE | TMPF_FIXED_PITCH);
    if (GetParam().height > 0) {  // a positive height is the cell height
        // Ascent and descent are rounded apart, and each can be off by up to half a unit, so the
        // cell may miss the requested height by one.
        EXPECT_NEAR(tm.tmHeight, GetParam().height, 1);
    }
}

TEST_P(ArialMetrics, ExtentsAndWidthsAreSumsOfScaledAdvances)
{
    canvas.dc.SetMapMode(GetParam().mapMode);
    SelectedFont f(canvas.dc, "Arial", GetParam().height);
    const char* text = "Hello, Мир!";
    // Every advance is rounded before it is added, so the extent is a sum of whole widths: two
    // advances of 5.6 make 12, not 11.
    long expected = 0;
    // The cast to BYTE matters where char is signed: the Cyrillic letters have codes above 0x7F
    // and would otherwise reach the conversion as negative numbers.
    for (const char* p = text; *p; ++p)
        expected += Design(ref.Advance(cp1251::ToUnicode(BYTE(*p))));
    CSize e = canvas.dc.GetTextExtent(text, int(std::strlen(text)));
    EXPECT_EQ(e.cx, expected);
    TEXTMETRIC tm;
    canvas.dc.GetTextMetrics(&tm);
    EXPECT_EQ(e.cy, tm.tmHeight);
    // The handle function and the output extent must give the same width as the class method
    // above, so text measured by either route lines up.
    SIZE s;
    ASSERT_TRUE(GetTextExtentPoint32(canvas.dc.m_hDC, text, int(std::strlen(text)), &s));
    EXPECT_EQ(s.cx, e.cx);
    EXPECT_EQ(canvas.dc.GetOutputTextExtent(text, int(std::strlen(text))).cx, e.cx);

    // The range is inclusive at both ends, so 'W' to 'Y' fills three entries. The one-code request
    // further down writes only the first.
    int widths[3];
    ASSERT_TRUE(canvas.dc.GetCharWidth('W', 'Y', widths));
    EXPECT_EQ(widths[0], Design(ref.Advance('W')));
    EXPECT_EQ(widths[2], Design(ref.Advance('Y')));
    ASSERT_TRUE(GetCharWidth32(canvas.dc.m_hDC, 0xC6, 0xC6, widths));  // cp1251 Ж
    EXPECT_EQ(widths[0], Design(ref.Advance(0x0416)));
}

TEST_P(ArialMetrics, AbcWidthsAndGlyphBoxes)
{
    canvas.dc.SetMapMode(GetParam().mapMode);
    SelectedFont f(canvas.dc, "Arial", GetParam().height);
    double s = Em() / ref.UnitsPerEm();
    FT_BBox box = ref.Box('W');
    ABC abc;
    ASSERT_TRUE(canvas.dc.GetCharABCWidths('W', 'W', &abc));
    EXPECT_EQ(abc.abcA, std::lround(box.xMin * s));
    // The black width is the distance between two rounded edges, not a rounded width. Edges at 0.4
    // and 10.6 give 11 - 0 = 11, although 10.2 would round to 10.
    EXPECT_EQ(long(abc.abcB), std::lround(box.xMax * s) - std::lround(box.xMin * s));
    // A, B and C must add up to the rounded advance, so C takes up whatever the rounding of the
    // edges left over. abcB is unsigned; without the cast a negative A or C would turn the sum
    // into a huge unsigned number.
    EXPECT_EQ(abc.abcA + int(abc.abcB) + abc.abcC, Design(ref.Advance('W')));
    ABCFLOAT abcf;
    ASSERT_TRUE(canvas.dc.GetCharABCWidths('W', 'W', &abcf));
    // The float variant is not rounded to whole units, so it is compared with the exact scaled
    // box, within a thousandth of the em.
    EXPECT_NEAR(abcf.abcfA, box.xMin * s, 1e-3 * Em());
    EXPECT_NEAR(abcf.abcfB, (box.xMax - box.xMin) * s, 1e-3 * Em());
    EXPECT_NEAR(abcf.abcfA + abcf.abcfB + abcf.abcfC, ref.Advance('W') * s, 1e-3 * Em());

    // The cp1251 capital Е: black box and origin (y up from the baseline).
    box = ref.Box(0x0415);
    GLYPHMETRICS gm;
    ASSERT_NE(canvas.dc.GetGlyphOutline(0xC5, GGO_METRICS, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
    // The box is rounded outward to whole units: floor for left and bottom, ceil for right and
    // top. The 1e-6 keeps floating-point noise from adding a unit: 70.0000001 stays 70 instead of
    // becoming 71.
    EXPECT_EQ(gm.gmptGlyphOrigin.x, std::floor(box.xMin * s + 1e-6));
    EXPECT_EQ(gm.gmptGlyphOrigin.y, std::ceil(box.yMax * s - 1e-6));
    EXPECT_EQ(long(gm.gmBlackBoxY), long(std::ceil(box.yMax * s - 1e-6) - std::floor(box.yMin * s + 1e-6)));
    EXPECT_EQ(gm.gmCellIncX, Design(ref.Advance(0x0415)));
    EXPECT_EQ(gm.gmCellIncY, 0);
}

// Both mapping modes get negative and positive heights, so both branches of Em are used in each.
INSTANTIATE_TEST_SUITE_P(Heights, ArialMetrics,
                         ::testing::Values(MetricCase{MM_TEXT, -12}, MetricCase{MM_TEXT, -100},
                                           MetricCase{MM_TEXT, 100}, MetricCase{MM_HIMETRIC, -1000},
                                           MetricCase{MM_HIMETRIC, 1000}, MetricCase{MM_HIMETRIC, -353}));

TEST(FontMetrics, FaceNameStylesAndPitch)
{
    Canvas c(16, 16);
    char face[LF_FACESIZE];
    {
        SelectedFont f(c.dc, "Arial", -20);
        // The count returned is the length of the name without its terminating zero: 5 for
        // "Arial".
        EXPECT_EQ(c.dc.GetTextFace(LF_FACESIZE, face), 5);
        EXPECT_STREQ(face, "Arial");
    }
    {
        SelectedFont f(c.dc, "Orvane", -20);  // not installed: the face found tells its own name
        c.dc.GetTextFace(LF_FACESIZE, face);
        EXPECT_STRNE(face, "Orvane");
    }
    {
        LOGFONT lf = MakeLogFont("Courier New", -20);
        lf.lfWeight = FW_BOLD;
        lf.lfItalic = 1;
        SelectedFont f(c.dc, lf);
        TEXTMETRIC tm;
        c.dc.GetTextMetrics(&tm);
        EXPECT_EQ(tm.tmWeight, 700);
        EXPECT_NE(tm.tmItalic, 0);
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_MODERN);
        EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // clear means fixed pitch
        // In a fixed-pitch face all advances are equal, so the average and the widest must
        // coincide.
        EXPECT_EQ(tm.tmAveCharWidth, tm.tmMaxCharWidth);
    }
}

TEST(FontMetrics, CharacterExtraAndWidthScaling)
{
    Canvas c(16, 16);
    SelectedFont f(c.dc, "Arial", -100);
    TEXTMETRIC normal;
    c.dc.GetTextMetrics(&normal);
    CSize plain = c.dc.GetTextExtent("abcd", 4);
    c.dc.SetTextCharacterExtra(3);
    // The extra is added after each character, the last one included: 4 x 3 = 12.
    EXPECT_EQ(c.dc.GetTextExtent("abcd", 4).cx, plain.cx + 12);
    c.dc.SetTextCharacterExtra(0);

    LOGFONT lf = MakeLogFont("Arial", -100);
    // A non-zero lfWidth asks for an average character width. Twice the natural average should
    // stretch the text to about double while the height is untouched.
    lf.lfWidth = 2 * normal.tmAveCharWidth;
    // This font is selected over f and is destroyed before it, so the context gets f back first
    // and then its original font.
    SelectedFont wide(c.dc, lf);
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmAveCharWidth, lf.lfWidth);
    EXPECT_EQ(tm.tmAscent, normal.tmAscent);  // heights stay
    CSize w = c.dc.GetTextExtent("abcd", 4);
    EXPECT_NEAR(double(w.cx) / plain.cx, 2.0, 0.05);
}

TEST(FontMetrics, CapitalHeightSizingInHimetric)
{
    // Size a font so that its capital Е is 500 units high, as formatted text does.
    Canvas c(16, 16);
    c.dc.SetMapMode(MM_HIMETRIC);
    GLYPHMETRICS gm;
    UINT b;
    {
        SelectedFont f(c.dc, "Arial", -1000);
        ASSERT_NE(c.dc.GetGlyphOutline(0xC5, GGO_METRICS, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
        b = gm.gmBlackBoxY;
    }
    // Glyph height grows in proportion to the em, so one trial at 1000 gives the factor. If b is
    // 700, the result is -714.28, cut to -714. The constant has to be a double, because an integer
    // -1000 divided by the unsigned b would wrap around.
    int height = int(-1000.0 / b * 500);
    SelectedFont f(c.dc, "Arial", height);
    c.dc.GetGlyphOutline(0xC5, GGO_METRICS, &gm, 0, nullptr, &kIdentity);
    // The height was cut to a whole number and the boxes are rounded outward, hence a tolerance of
    // two units.
    EXPECT_NEAR(int(gm.gmBlackBoxY), 500, 2);
}

TEST(FontMetrics, TurnedGlyphBoxes)
{
    Canvas c(16, 16);
    GLYPHMETRICS up, turned;
    {
        SelectedFont f(c.dc, "Arial", -100);
        c.dc.GetGlyphOutline('L', GGO_METRICS, &up, 0, nullptr, &kIdentity);
    }
    // Escapement is in tenths of a degree, so 900 is a quarter turn counter-clockwise. The width
    // and height of the box change places, and the pen advances along y instead of x.
    SelectedFont f(c.dc, "Arial", -100, 900);
    c.dc.GetGlyphOutline('L', GGO_METRICS, &turned, 0, nullptr, &kIdentity);
    EXPECT_NEAR(int(turned.gmBlackBoxX), int(up.gmBlackBoxY), 1);
    EXPECT_NEAR(int(turned.gmBlackBoxY), int(up.gmBlackBoxX), 1);
    EXPECT_EQ(turned.gmCellIncX, 0);
    EXPECT_EQ(turned.gmCellIncY, up.gmCellIncX);
}

TEST(FontMetrics, FontsWithOnlyASymbolCmap)
{
    // The return value is the number of fonts added. The font stays available to later tests until
    // it is removed, so the test removes it at the end, after the inner block has deselected it.
    ASSERT_EQ(AddFontResource(SymbolFontPath().c_str()), 1);
    Canvas c(16, 16);
    {
        SelectedFont f(c.dc, "NomraTestSymbol", -100);
        TEXTMETRIC tm;
        c.dc.GetTextMetrics(&tm);
        EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
        EXPECT_EQ(tm.tmAscent, 80);
        EXPECT_EQ(tm.tmDescent, 20);
        EXPECT_EQ(tm.tmFirstChar, 0x20);
        EXPECT_EQ(tm.tmLastChar, 0x42);
        int w[2];
        c.dc.GetCharWidth('A', 'B', w);
        EXPECT_EQ(w[0], 60);
        GLYPHMETRICS gm;
        c.dc.GetGlyphOutline('A', GGO_METRICS, &gm, 0, nullptr, &kIdentity);
        // With an em of 100 the box of 'A' runs from x = 10 to 50 and from the baseline up to 70;
        // the advance of 60 leaves 10 units on the right.
        EXPECT_EQ(gm.gmptGlyphOrigin.x, 10);
        EXPECT_EQ(gm.gmptGlyphOrigin.y, 70);
        EXPECT_EQ(gm.gmBlackBoxX, 40u);
        EXPECT_EQ(gm.gmBlackBoxY, 70u);
        SIZE s;
        const WCHAR wide[] = {0x41, 0xF042};  // a byte code and its symbol-area form
        GetTextExtentPoint32W(c.dc.m_hDC, wide, 2, &s);
        // Both codes must find a glyph 60 units wide, 2 x 60 = 120: 0x41 as a plain byte code, and
        // 0xF042, which is 0xF000 + 0x42.
        EXPECT_EQ(s.cx, 120);
    }
    EXPECT_TRUE(RemoveFontResource(SymbolFontPath().c_str()));
}

}  // namespace
