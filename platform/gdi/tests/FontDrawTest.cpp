// Text output on image contexts: alignment, escapement, symbol cmaps, wide
// codes, background, clipping, the current position and antialiasing. The
// test symbol font has a bar (x 100..500, y 0..700 of a 1000 em) at U+F041
// and a square (x 100..500, y -200..200) at U+F042; at lfHeight -100 its
// ascent is 80 and its advance 60 pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "FontTestUtil.h"
#include "gdi/FontResources.h"
#include "gdi/Text.h"

namespace {

// FIXED holds the fraction before the whole part, so {0, 1} is 1.0 and the matrix leaves the
// outline unchanged.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// Registers the test font before each test and removes it afterwards by the same path, so no test
// depends on a font left by another. If the font does not load as exactly one face, the ASSERT in
// SetUp keeps the test body from running.
class SymbolFontDraw : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AddFontResource(SymbolFontPath().c_str()), 1); }
    void TearDown() override { RemoveFontResource(SymbolFontPath().c_str()); }
};

// Compares with EXPECT so that one run reports every wrong edge. Boxes follow the RECT rule: right
// and bottom are one past the last inked pixel.
void ExpectBox(const RECT& got, const RECT& want, const char* what)
{
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

// One placement: the text is drawn at the point "at", and its ink must fill exactly the box "ink",
// in device pixels. The escapement is in tenths of a degree. The name also becomes the gtest case
// name and part of the picture's file name, so it must be unique and use letters, digits and
// underscores.
struct PlaceCase {
    const char* name;
    UINT align;
    int escapement;
    POINT at;
    const char* text;
    RECT ink;
};

class GlyphPlacement : public SymbolFontDraw, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(GlyphPlacement, InkLandsWhereTheAlignmentPutsIt)
{
    const PlaceCase& c = GetParam();
    Canvas canvas(200, 200);
    SelectedFont f(canvas.dc, "NomraTestSymbol", -100, c.escapement);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextAlign(c.align);
    ASSERT_TRUE(canvas.dc.TextOut(c.at.x, c.at.y, c.text, 1));
    canvas.Save(std::string("font_place_") + c.name, 2);
    ExpectBox(InkBox(canvas), c.ink, c.name);
    // The box edges are exact whole pixels because the glyph is drawn without antialiasing; a grey
    // fringe would blur them.
    EXPECT_EQ(GreyPixels(canvas), 0);
}

// At height -100 a font unit is 0.1 pixel, so the bar covers 10..50 across and 70 up from the
// baseline. For left_top at (50, 50) the baseline is 50 + 80 = 130, and the ink is 60..100 by
// 60..130. Centring moves the start back by half the advance, 30. In esc900_center_top those 30 go
// down the page and the ascent goes right, so the origin is (180, 130) and the ink 110..180 by
// 80..120.
INSTANTIATE_TEST_SUITE_P(
    Alignments, GlyphPlacement,
    ::testing::Values(PlaceCase{"left_top", TA_LEFT | TA_TOP, 0, {50, 50}, "A", {60, 60, 100, 130}},
                      PlaceCase{"center_top", TA_CENTER | TA_TOP, 0, {50, 50}, "A", {30, 60, 70, 130}},
                      PlaceCase{"right_top", TA_RIGHT | TA_TOP, 0, {100, 50}, "A", {50, 60, 90, 130}},
                      PlaceCase{"left_baseline", TA_LEFT | TA_BASELINE, 0, {50, 100}, "A", {60, 30, 100, 100}},
                      PlaceCase{"left_bottom", TA_LEFT | TA_BOTTOM, 0, {50, 150}, "A", {60, 60, 100, 130}},
                      PlaceCase{"square_baseline", TA_BASELINE, 0, {50, 100}, "B", {60, 80, 100, 120}},
                      // Escapement turns counter-clockwise on the device (y down).
                      PlaceCase{"esc900", TA_BASELINE, 900, {100, 100}, "A", {30, 50, 100, 90}},
                      PlaceCase{"esc1800", TA_BASELINE, 1800, {100, 100}, "A", {50, 100, 90, 170}},
                      PlaceCase{"esc2700", TA_BASELINE, -900, {100, 100}, "A", {100, 110, 170, 150}},
                      PlaceCase{"esc900_center_top", TA_CENTER | TA_TOP, 900, {100, 100}, "A",
                                {110, 80, 180, 120}}),
    [](const ::testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.name); });

// The symbol font keeps its glyphs at 0xF000 plus the code, so 0x41 and 0xF041 must both reach the
// bar at U+F041 and give the same box.
TEST_F(SymbolFontDraw, WideUnitsDrawTheGlyphOfTheirCode)
{
    // A marker glyph code drawn as one UTF-16 unit, plain or in the symbol area.
    for (WCHAR code : {WCHAR(0x41), WCHAR(0xF041)}) {
        Canvas canvas(200, 200);
        SelectedFont f(canvas.dc, "NomraTestSymbol", -100);
        canvas.dc.SetBkMode(TRANSPARENT);
        ASSERT_TRUE(TextOutW(canvas.dc.m_hDC, 50, 50, &code, 1));
        ExpectBox(InkBox(canvas), RECT{60, 60, 100, 130}, "wide");
    }
}

TEST_F(SymbolFontDraw, OneFontFollowsEachContextsMapping)
{
    // The same font object drawn in turn in a plain context and in one whose
    // mapping halves it, then again after the plain one takes that mapping:
    // each output is sized by its own context's mapping at that moment.
    Canvas plain(200, 200), half(200, 200);
    // The mode has to be set before the extents, which GDI ignores in fixed modes such as MM_TEXT.
    // Two window units to one viewport unit then halve everything drawn.
    half.dc.SetMapMode(MM_ANISOTROPIC);
    half.dc.SetWindowExt(2, 2);
    half.dc.SetViewportExt(1, 1);
    CFont font;
    LOGFONT lf = MakeLogFont("NomraTestSymbol", -100);
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* oldPlain = plain.dc.SelectObject(&font);
    CFont* oldHalf = half.dc.SelectObject(&font);
    // In the halved context (100, 100) lands on device (50, 50) and the em is 50 pixels: the bar
    // covers 5..25 across, the baseline is at 50 + 40 = 90 and the top at 90 - 35 = 55.
    const RECT kFull{60, 60, 100, 130}, kHalf{55, 55, 75, 90};
    // The second round draws in the plain context straight after the halved one, so a size kept
    // from the other mapping would show.
    for (int round = 0; round < 2; ++round) {
        for (Canvas* c : {&plain, &half}) {
            // The rectangle is in logical units: in the halved context it clears device pixels
            // 0..100, which still covers the ink that ends at 75 and 90.
            c->dc.FillSolidRect(0, 0, 200, 200, RGB(255, 255, 255));
            c->dc.SetBkMode(TRANSPARENT);
        }
        ASSERT_TRUE(plain.dc.TextOut(50, 50, "A", 1));
        ASSERT_TRUE(half.dc.TextOut(100, 100, "A", 1));
        ExpectBox(InkBox(plain), kFull, "plain");
        ExpectBox(InkBox(half), kHalf, "half");
    }
    // Cleared before the mapping changes, while 200 units still span the whole canvas.
    plain.dc.FillSolidRect(0, 0, 200, 200, RGB(255, 255, 255));
    plain.dc.SetMapMode(MM_ANISOTROPIC);
    plain.dc.SetWindowExt(2, 2);
    plain.dc.SetViewportExt(1, 1);
    ASSERT_TRUE(plain.dc.TextOut(100, 100, "A", 1));
    ExpectBox(InkBox(plain), kHalf, "plain, halved");
    // The font is declared after the canvases and so is destroyed before them; it must be out of
    // both contexts by then.
    plain.dc.SelectObject(oldPlain);
    half.dc.SelectObject(oldHalf);
}

TEST_F(SymbolFontDraw, OpaqueBackgroundColoursAndUnderline)
{
    Canvas canvas(200, 200);
    LOGFONT lf = MakeLogFont("NomraTestSymbol", -100);
    lf.lfUnderline = 1;
    SelectedFont f(canvas.dc, lf);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(kRed);
    canvas.dc.SetTextColor(kBlue);
    ASSERT_TRUE(canvas.dc.TextOut(50, 50, "A", 1));
    canvas.Save("font_opaque", 2);
    // The cell: one advance wide, ascent plus descent high.
    ExpectBox(InkBox(canvas), RECT{50, 50, 110, 150}, "cell");
    // Inside the cell but left of the bar, which starts at x = 60, so the background colour shows
    // here. The next point lies within the bar.
    EXPECT_EQ(canvas.Pixel(52, 52), kRed);
    EXPECT_EQ(canvas.Pixel(80, 100), kBlue);
    // The underline runs the whole advance below the baseline (at 130).
    int under = 0;
    // Column 52 is left of the bar, so blue found here can come from the underline alone. The scan
    // covers the descent, 130..149, and leaves the exact position and thickness open.
    for (int y = 130; y < 150; ++y)
        if (canvas.Pixel(52, y) == kBlue)
            ++under;
    EXPECT_GE(under, 1);
}

TEST_F(SymbolFontDraw, ClippedAndOpaqueRectangles)
{
    Canvas canvas(200, 200);
    SelectedFont f(canvas.dc, "NomraTestSymbol", -100);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetBkColor(kGreen);
    // The right edge at 80 cuts the bar, which would reach 100. Without ETO_OPAQUE the green
    // background must not appear, or the ink box would grow.
    RECT rc{0, 0, 80, 200};
    ASSERT_TRUE(canvas.dc.ExtTextOut(50, 50, ETO_CLIPPED, &rc, "A", 1, nullptr));
    ExpectBox(InkBox(canvas), RECT{60, 60, 80, 130}, "clipped");
    RECT op{150, 150, 160, 160};
    // With no characters, ETO_OPAQUE still fills the rectangle with the background colour, even in
    // TRANSPARENT mode. This comes after the ink box is measured, so the fill does not widen it.
    ASSERT_TRUE(canvas.dc.ExtTextOut(150, 150, ETO_OPAQUE, &op, "", 0, nullptr));
    EXPECT_EQ(canvas.Pixel(155, 155), kGreen);
}

TEST_F(SymbolFontDraw, CurrentPositionMovesByTheAdvance)
{
    Canvas canvas(300, 200);
    SelectedFont f(canvas.dc, "NomraTestSymbol", -100);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextAlign(TA_UPDATECP);
    canvas.dc.MoveTo(20, 50);
    // TA_UPDATECP makes the call ignore its own (0, 0) and start at the current position. Two
    // advances of 60 move x from 20 to 140, the next call moves it to 200, and y stays.
    ASSERT_TRUE(canvas.dc.TextOut(0, 0, "AA", 2));
    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(140, 50));
    canvas.dc.TextOut(0, 0, "A", 1);
    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(200, 50));
    // The text starts at 20, 80 and 140, so the bars run from 30 to the end of the third at 140 +
    // 50 = 190.
    ExpectBox(InkBox(canvas), RECT{30, 60, 190, 130}, "three bars");
}

TEST_F(SymbolFontDraw, HimetricTextIsSizedInLogicalUnits)
{
    // 2540 logical units are one inch, 96 pixels; the bar starts 0.1 em in.
    Canvas canvas(200, 200);
    canvas.dc.SetMapMode(MM_HIMETRIC);
    SelectedFont f(canvas.dc, "NomraTestSymbol", -2540);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextAlign(TA_BASELINE);
    // y points up in MM_HIMETRIC, so a negative y goes down the page: 3810 / 2540 * 96 = 144.
    ASSERT_TRUE(canvas.dc.TextOut(1270, -3810, "A", 1));  // device (48, 144)
    RECT ink = InkBox(canvas);
    // One em is 96 pixels: the bar runs from 0.1 to 0.5 em, 9.6 to 48, and is 0.7 em or 67.2 high.
    // The tolerance of 1 allows for rounding; the bottom sits on the baseline and must be exact.
    EXPECT_NEAR(ink.left, 48 + 9.6, 1);
    EXPECT_NEAR(ink.right, 48 + 48, 1);
    EXPECT_NEAR(ink.top, 144 - 67.2, 1);
    EXPECT_EQ(ink.bottom, 144);
    CSize e = canvas.dc.GetTextExtent("A", 1);
    EXPECT_EQ(e.cx, 1524);  // 0.6 em
    EXPECT_EQ(e.cy, 2540);
}

TEST(FontDraw, UrwSymbolDrawsGreekForLatinBytes)
{
    // GDI's Symbol face maps 'a' to alpha; so does the substitute.
    Canvas canvas(16, 16);
    SelectedFont f(canvas.dc, "Symbol", -100);
    ReferenceFace ref(SystemFontFile("Symbol"));
    ASSERT_TRUE(ref.ok());
    // FreeType finds the glyph by its name, independently of the character mapping under test. It
    // returns 0 when the face has no such name.
    UINT alpha = FT_Get_Name_Index(ref.face(), "alpha");
    ASSERT_NE(alpha, 0u);
    GLYPHMETRICS byByte, byIndex;
    ASSERT_NE(canvas.dc.GetGlyphOutline('a', GGO_METRICS, &byByte, 0, nullptr, &kIdentity), GDI_ERROR);
    // GGO_GLYPH_INDEX makes the call take alpha as a glyph index, not a character code. Equal
    // metrics then show that the byte 'a' was mapped to that glyph.
    ASSERT_NE(GetGlyphOutline(canvas.dc.m_hDC, alpha, GGO_METRICS | GGO_GLYPH_INDEX, &byIndex, 0, nullptr,
                              &kIdentity),
              GDI_ERROR);
    EXPECT_EQ(byByte.gmBlackBoxX, byIndex.gmBlackBoxX);
    EXPECT_EQ(byByte.gmBlackBoxY, byIndex.gmBlackBoxY);
    EXPECT_EQ(byByte.gmptGlyphOrigin.x, byIndex.gmptGlyphOrigin.x);
    EXPECT_EQ(byByte.gmCellIncX, byIndex.gmCellIncX);
    TEXTMETRIC tm;
    canvas.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
}

TEST(FontDraw, QualityDecidesAntialiasing)
{
    for (int quality : {DEFAULT_QUALITY, NONANTIALIASED_QUALITY}) {
        Canvas canvas(200, 40);
        SelectedFont f(canvas.dc, "Arial", -20, 0, quality);
        canvas.dc.SetBkMode(TRANSPARENT);
        // The count 11 is the number of characters, so the Cyrillic literals here are taken as one
        // byte a letter.
        canvas.dc.TextOut(2, 2, "Привет, мир", 11);
        if (quality == DEFAULT_QUALITY)
            EXPECT_GT(GreyPixels(canvas), 20);
        else
            EXPECT_EQ(GreyPixels(canvas), 0);
        // Blank output would also have no grey pixels, so a minimum of black ones is asked for.
        EXPECT_GT(canvas.Points(kBlack).size(), 50u);
    }
    // A one-bit bitmap takes only black and white, whatever the quality.
    Canvas mono(200, 40, 1);
    SelectedFont f(mono.dc, "Arial", -20, 0, DEFAULT_QUALITY);
    mono.dc.SetBkMode(TRANSPARENT);
    mono.dc.TextOut(2, 2, "Привет", 6);
    EXPECT_EQ(GreyPixels(mono), 0);
    EXPECT_GT(mono.Points(kBlack).size(), 30u);
}

TEST(FontDraw, SampleSheet)
{
    // A picture for a person to look at: faces, styles, turns and alignment.
    Canvas c(420, 300);
    c.dc.SetBkMode(TRANSPARENT);
    struct Line {
        const char* face;
        int weight;
        bool italic;
        const char* text;
    } lines[] = {{"Arial", 400, false, "Arial: Съешь же ещё этих мягких булок"},
                 {"Times New Roman", 700, false, "Times New Roman полужирный"},
                 {"Courier New", 400, true, "Courier New курсив 0123"},
                 {"Symbol", 400, false, "abgdpqw"}};
    int y = 4;
    for (const Line& l : lines) {
        LOGFONT lf = MakeLogFont(l.face, -20, 0, DEFAULT_QUALITY);
        lf.lfWeight = l.weight;
        lf.lfItalic = l.italic;
        SelectedFont f(c.dc, lf);
        c.dc.TextOut(4, y, l.text, int(std::strlen(l.text)));
        y += 28;
    }
    // The crossing lines mark (300, 220), the point about which the texts below are turned.
    c.dc.SelectStockObject(BLACK_PEN);
    c.dc.MoveTo(300, 150);
    c.dc.LineTo(300, 290);
    c.dc.MoveTo(230, 220);
    c.dc.LineTo(370, 220);
    // Eight turns of 45 degrees, from 0 to 3150. The blue part esc / 15 tells them apart and stays
    // within a byte, 210 at most.
    for (int esc = 0; esc < 3600; esc += 450) {
        SelectedFont f(c.dc, "Arial", -14, esc, DEFAULT_QUALITY);
        c.dc.SetTextAlign(TA_BASELINE);
        c.dc.SetTextColor(RGB(0, 0, esc / 15));
        // Three leading spaces push the word away from the shared origin, so the eight copies do
        // not pile up there.
        c.dc.TextOut(300, 220, "   угол", 7);
    }
    c.dc.SetTextColor(kBlack);
    SelectedFont f(c.dc, "Arial", -16, 0, DEFAULT_QUALITY);
    c.dc.SetTextAlign(TA_RIGHT | TA_TOP);
    c.dc.TextOut(200, 150, "справа", 6);
    c.dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    c.dc.TextOut(100, 220, "центр", 5);
    c.dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
    c.dc.TextOut(10, 290, "снизу", 5);
    c.Save("font_sample_sheet", 2);
    EXPECT_GT(c.Points(kBlack).size(), 500u);
}

}  // namespace

namespace {

TEST(FontDraw, SelectedFontReadsBack)
{
    Canvas c(16, 16);
    // The values chosen here must come back unchanged from the font selected in the context.
    LOGFONT lf = MakeLogFont("Times New Roman", -37, 450, DEFAULT_QUALITY);
    lf.lfWidth = 11;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    lf.lfCharSet = RUSSIAN_CHARSET;
    SelectedFont f(c.dc, lf);
    LOGFONT back{};
    ASSERT_EQ(c.dc.GetCurrentFont()->GetLogFont(&back), int(sizeof(LOGFONT)));
    EXPECT_EQ(back.lfHeight, -37);
    EXPECT_EQ(back.lfWidth, 11);
    EXPECT_EQ(back.lfEscapement, 450);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfUnderline, 1);
    EXPECT_EQ(back.lfStrikeOut, 1);
    EXPECT_EQ(back.lfCharSet, RUSSIAN_CHARSET);
    EXPECT_STREQ(back.lfFaceName, "Times New Roman");
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    // The metrics come from the font as the context realises it, so charset, underline and
    // strikeout must survive that step as well as the read-back.
    EXPECT_EQ(tm.tmCharSet, RUSSIAN_CHARSET);
    EXPECT_NE(tm.tmUnderlined, 0);
    EXPECT_NE(tm.tmStruckOut, 0);
}

TEST(FontDraw, PrinterPagesEmbedTheFace)
{
    std::string path = OutputPath("font_printer.pdf");
    std::remove(path.c_str());
    {
        CDC dc;
        // 2480 x 3508 pixels at 300 dpi are an A4 page, 210 x 297 mm.
        ASSERT_TRUE(dc.CreatePrinterDC(path.c_str(), PRINTER_PDF, 2480, 3508, 300));
        DOCINFO info{sizeof(DOCINFO), "text", nullptr, nullptr, 0};
        ASSERT_GT(dc.StartDoc(&info), 0);
        dc.StartPage();
        dc.SetMapMode(MM_HIMETRIC);
        SelectedFont f(dc, "Arial", -500, 0, DEFAULT_QUALITY);
        dc.SetBkMode(TRANSPARENT);
        // In units of 0.01 mm the text starts 20 mm from the left and 20 mm below the origin, with
        // an em of 5 mm.
        EXPECT_TRUE(dc.TextOut(2000, -2000, "Печать текста", 13));
        dc.EndPage();
        dc.EndDoc();
    }
    // The context was destroyed at the end of the block above, so the file is read after the
    // printer output is finished.
    std::ifstream in(path, std::ios::binary);
    std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Arial is drawn with a substitute, and the PDF must name that face. FontFile2 holds an
    // embedded TrueType program and FontFile3 a compact one; either will do.
    EXPECT_NE(pdf.find("LiberationSans"), std::string::npos);
    EXPECT_TRUE(pdf.find("/FontFile2") != std::string::npos || pdf.find("/FontFile3") != std::string::npos);
}

}  // namespace
