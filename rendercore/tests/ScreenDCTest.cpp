// The screen context's own rules: sized points, marker glyphs, the tiling
// copy, text along a path and the pixel size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MarkerPlacement.h"
#include "testsupport/TestImage.h"

namespace {

TEST(ScreenDC, PixelSizeAndDeviceFlags)
{
    TestImage image(10, 10);
    EXPECT_EQ(image.dc.GetPixelSize(), 1);
    EXPECT_EQ(image.dc.DeviceFlags(), 1);
    image.dc.SetMapMode(MM_HIMETRIC);
    EXPECT_EQ(image.dc.GetPixelSize(), 26);  // 2540 / 96 units per pixel
}

struct PointCase {
    int size;
    std::vector<std::string> art;  // 13 x 13 around the point at (6, 6)
};

// Sizes 0, 1 and negative ones give a single pixel. Size 2 is a block of four with the point at
// its lower right, and size 3 a cross of five pixels with the point in its middle.
TEST(ScreenDC, DrawPointPatterns)
{
    const std::string blank(13, '.');
    const PointCase cases[] = {
        {0, {blank, blank, blank, blank, blank, blank, "......#......", blank, blank, blank, blank, blank, blank}},
        {1, {blank, blank, blank, blank, blank, blank, "......#......", blank, blank, blank, blank, blank, blank}},
        {-4, {blank, blank, blank, blank, blank, blank, "......#......", blank, blank, blank, blank, blank, blank}},
        {2, {blank, blank, blank, blank, blank, ".....##......", ".....##......", blank, blank, blank, blank, blank, blank}},
        {3, {blank, blank, blank, blank, blank, "......#......", ".....###.....", "......#......", blank, blank, blank, blank,
             blank}},
    };
    for (const PointCase& c : cases) {
        TestImage image(13, 13);
        image.dc.DrawPoint(POINT{6, 6}, c.size, kRed);
        EXPECT_EQ(image.Art(kRed), c.art) << c.size;
    }
}

TEST(ScreenDC, DrawPointOfTenPixelsIsAFilledCircle)
{
    TestImage image(20, 20);
    image.dc.DrawPoint(POINT{10, 10}, 10, kBlue);
    image.Save("point_10", 8);
    // The ellipse fills the square (5, 5)-(15, 15) without its outline; how
    // many edge pixels that keeps is the device layer's rule.
    const RECT box = image.InkBox(kBlue);
    EXPECT_GE(box.left, 5);
    EXPECT_GE(box.top, 5);
    EXPECT_LE(box.right, 15);
    EXPECT_LE(box.bottom, 15);
    EXPECT_GE(box.right - box.left, 8);
    // Width and height have to agree, so whatever the device does at the edges it does equally in
    // both directions.
    EXPECT_EQ(box.right - box.left, box.bottom - box.top);
    EXPECT_EQ(image.Pixel(10, 10), kBlue);
    EXPECT_EQ(image.Pixel(box.left, box.top), kWhite);  // round, not square
    EXPECT_EQ(image.Pixel(box.right - 1, box.bottom - 1), kWhite);
    // Pen and brush are the caller's again.
    EXPECT_EQ(image.dc.GetCurrentPen()->m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(image.dc.GetCurrentBrush()->m_hObject, ::GetStockObject(WHITE_BRUSH));
}

TEST(ScreenDC, DrawPointInLogicalUnits)
{
    // In HIMETRIC at 96 dpi one pixel is 26 units: size 53 is two pixels, 80 three.
    TestImage two(13, 13), three(13, 13);
    for (TestImage* image : {&two, &three}) {
        image->dc.SetMapMode(MM_HIMETRIC);
        // One pixel is 26.46 units, so 6 pixels are 158 after truncation, which maps back to pixel
        // 6. The y is negative because MM_HIMETRIC grows upward.
        POINT pt{6 * 2540 / 96, -6 * 2540 / 96};
        image->dc.DrawPoint(pt, image == &two ? 53 : 80, kRed);
    }
    // Four and five pixels are the block and the cross of the pattern test above, so the size was
    // converted to pixels before the shape was chosen.
    EXPECT_EQ(two.CountInk(kRed), 4);
    EXPECT_EQ(three.CountInk(kRed), 5);
    EXPECT_EQ(three.Pixel(6, 6), kRed);
}

struct MarkerCase {
    int angle, dir;
    POINT origin;
};

// The origin lies half the width back along the baseline and half the ascent below the centre: 100
// - 10 = 90 and 200 + 15 = 215. With dir 1 y grows upward, so "below" is 200 - 15 = 185. Exact
// arithmetic would give 115 for x at 90 degrees and 185 for y at 180; the expected 114 and 186 fix
// the truncated results.
TEST(ScreenDC, MarkerOriginCentresTheGlyphBox)
{
    // A glyph 20 wide with ascent 30 centred on (100, 200).
    const MarkerCase cases[] = {
        {0, -1, {90, 215}},
        {0, 1, {90, 185}},
        // The degree constant is a little under pi / 180: cos 90 is just above 0
        // and cos 180 just above -1, so the truncations land one unit short.
        {90, -1, {114, 210}},
        {90, 1, {114, 190}},
        {180, -1, {110, 186}},
    };
    for (const MarkerCase& c : cases)
        EXPECT_EQ(CPoint(RenderCore::MarkerOrigin(100, 200, 20, 30, c.angle, c.dir)), CPoint(c.origin))
            << c.angle << " " << c.dir;
}

// A screen context that records where its text goes.
class CTextRecorder : public CScreenDC {
public:
    struct Call {
        int x, y;
        std::string text;
        UINT align;
    };
    std::vector<Call> calls;
    // MarkerOut and PathText set their text through this virtual call, so overriding it shows the
    // positions they work out. The alignment is noted at the time of the call, because MarkerOut
    // puts the caller's back before it returns. The count bounds the text, so no terminator is
    // needed.
    BOOL TextOut(int x, int y, LPCTSTR text, int count) override
    {
        calls.push_back({x, y, std::string(text, size_t(count)), GetTextAlign()});
        return CScreenDC::TextOut(x, y, text, count);
    }
};

// The metrics are looked at only after the call succeeded, so tm needs no initial value.
bool FontsAvailable(CDC& dc)
{
    TEXTMETRIC tm;
    return dc.GetTextMetrics(&tm) && tm.tmAscent > 0;
}

TEST(ScreenDC, MarkerOutWritesAtTheBaselineAndRestoresTheAlignment)
{
    TestImage image(100, 100);
    CTextRecorder dc;
    // The recorder draws on the picture's own memory context, so the metrics read from
    // image.memory below belong to the font the marker used.
    dc.AttachDC(&image.memory);
    dc.SetTextAlign(TA_TOP | TA_LEFT);
    dc.MarkerOut(50, 50, 'A', 0, -1);
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0].text, "A");
    // TA_LEFT is zero, so TA_BASELINE alone means left aligned on the baseline.
    EXPECT_EQ(dc.calls[0].align, UINT(TA_BASELINE));
    EXPECT_EQ(dc.GetTextAlign(), UINT(TA_TOP | TA_LEFT));
    ASSERT_TRUE(FontsAvailable(image.memory)) << "no font: the test needs the fonts of scripts/packages.txt";
    TEXTMETRIC tm;
    image.memory.GetTextMetrics(&tm);
    int w = 0;
    image.memory.GetCharWidth('A', 'A', &w);
    // Both halves are integer divisions: a width of 13 and an ascent of 15 would give (44, 57).
    EXPECT_EQ(CPoint(dc.calls[0].x, dc.calls[0].y), CPoint(50 - w / 2, 50 + tm.tmAscent / 2));
}

struct GlyphCase {
    const char* name;
    int angle;
    bool yUp;
};

TEST(ScreenDC, MarkerGlyphIsCentredInPixels)
{
    const GlyphCase cases[] = {{"angle0_ydown", 0, false}, {"angle90_ydown", 90, false}, {"angle0_yup", 0, true},
                               {"angle90_yup", 90, true}};
    for (const GlyphCase& c : cases) {
        TestImage image(80, 80);
        ASSERT_TRUE(FontsAvailable(image.memory)) << "no font: the test needs the fonts of scripts/packages.txt";
        CScreenDC& dc = image.dc;
        // The direction has to match the sense of the y axis: -1 when y grows downward, 1 when it
        // grows upward. With the right one the glyph lands on the same pixels in both mappings,
        // and so the checks below don't ask about yUp.
        int dir = -1;
        if (c.yUp) {
            // One unit per pixel with y growing upward; logical (0, 0) at the image centre.
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(100, -100);
            dc.SetViewportExt(100, 100);
            dc.SetViewportOrg(40, 40);
            dir = 1;
        } else {
            dc.SetViewportOrg(40, 40);
        }
        LOGFONT lf{};
        lf.lfHeight = -40;
        lf.lfEscapement = lf.lfOrientation = c.angle * 10;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        dc.SetTextColor(kBlack);
        dc.SetBkMode(TRANSPARENT);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        const int halfAscent = tm.tmAscent / 2;
        dc.MarkerOut(0, 0, 'O', c.angle, dir);
        // The font is a local of this loop pass and is destroyed before the picture's context, so
        // it must not stay selected.
        dc.SelectObject(old);
        image.Save(std::string("marker_") + c.name, 4);
        // The glyph box (advance by ascent) is centred on the point: "O" is
        // centred across its advance and sits on the baseline half the ascent
        // below the point (to the right of it when turned by 90 degrees).
        const RECT ink = image.InkBox(kBlack);
        // Without ink the box has no extent, and the position checks would mean nothing.
        ASSERT_LT(ink.left, ink.right) << c.name;
        if (c.angle == 0) {
            EXPECT_NEAR((ink.left + ink.right) / 2, 40, 2) << c.name;
            EXPECT_NEAR(ink.bottom, 40 + halfAscent, 2) << c.name;
            EXPECT_GT(ink.top, 40 - halfAscent) << c.name;
        } else {
            EXPECT_NEAR((ink.top + ink.bottom) / 2, 40, 2) << c.name;
            EXPECT_NEAR(ink.right, 40 + halfAscent, 2) << c.name;
            EXPECT_GT(ink.left, 40 - halfAscent) << c.name;
        }
    }
}

// The null pointer comes with a count of 2, so the pointer itself has to be checked and not just
// the count. A single point has no direction to set text along.
TEST(ScreenDC, PathTextRefusesEmptyInput)
{
    TestImage image(10, 10);
    const POINT pts[] = {{0, 0}, {100, 0}};
    EXPECT_EQ(image.dc.PathText(pts, 2, ""), 0);
    EXPECT_EQ(image.dc.PathText(nullptr, 2, "abc"), 0);
    EXPECT_EQ(image.dc.PathText(pts, 1, "abc"), 0);
}

TEST(ScreenDC, PathTextSetsOneCharacterAfterAnother)
{
    TestImage image(300, 60);
    CTextRecorder dc;
    dc.AttachDC(&image.memory);
    const POINT pts[] = {{10, 30}, {290, 30}};
    EXPECT_EQ(dc.PathText(pts, 2, "abc"), 1);
    ASSERT_EQ(dc.calls.size(), 3u);
    EXPECT_EQ(dc.calls[0].text, "a");
    EXPECT_EQ(dc.calls[2].text, "c");
    ASSERT_TRUE(FontsAvailable(image.memory)) << "no font: the test needs the fonts of scripts/packages.txt";
    const int a = image.memory.GetTextExtent("a", 1).cx;
    const int b = image.memory.GetTextExtent("b", 1).cx;
    const int c = image.memory.GetTextExtent("c", 1).cx;
    // A character is placed one advance of its own past the previous position, so even the first
    // one starts at 10 + a and not at 10.
    EXPECT_EQ(CPoint(dc.calls[0].x, dc.calls[0].y), CPoint(10 + a, 30));
    EXPECT_EQ(CPoint(dc.calls[1].x, dc.calls[1].y), CPoint(10 + a + b, 30));
    EXPECT_EQ(CPoint(dc.calls[2].x, dc.calls[2].y), CPoint(10 + a + b + c, 30));

    // What is left of a segment is not carried over: the next character starts
    // again one advance into the next segment.
    dc.calls.clear();
    // With advances of 7, 7 and 6 the first segment is 16 long. The a goes to x = 17 and the b to
    // 24; the 2 units left are too short for the c, which goes to (26, 36) on the second segment.
    const POINT bent[] = {{10, 30}, {10 + a + b + 2, 30}, {10 + a + b + 2, 200}};
    EXPECT_EQ(dc.PathText(bent, 3, "abc"), 1);
    ASSERT_EQ(dc.calls.size(), 3u);
    EXPECT_EQ(CPoint(dc.calls[1].x, dc.calls[1].y), CPoint(10 + a + b, 30));
    EXPECT_EQ(CPoint(dc.calls[2].x, dc.calls[2].y), CPoint(10 + a + b + 2, 30 + c));
}

// ---- Tiling copy ---------------------------------------------------------------

// An 8 x 8 colour memory context whose 2 x 2 tile has one pixel of `ink` at its
// top left on `ground`.
struct Tile {
    // The context is larger than its tile because Copy doubles the tile in place until it covers
    // the area: from 2 to 4 to 8 pixels here.
    explicit Tile(COLORREF ink, COLORREF ground) : image(8, 8, 32, ground)
    {
        image.memory.SetPixel(0, 0, ink);
    }
    TestImage image;
};

// A colour other than white, black or blue becomes a question mark, which none of the expected
// pictures contain.
std::vector<std::string> Letters(const TestImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const COLORREF c = image.Pixel(x, y);
            row += c == kWhite ? 'W' : c == kBlack ? 'K' : c == kBlue ? 'B' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The 8 x 8 picture that a 2 x 2 tile with its dot at the top left must give: dots where both x
// and y are even.
const std::vector<std::string> kDotsOn(char dot, char ground)
{
    std::vector<std::string> rows;
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x)
            row += (x % 2 == 0 && y % 2 == 0) ? dot : ground;
        rows.push_back(row);
    }
    return rows;
}

// Laid opaque, the tile's white replaces the target as well, so no blue is left.
TEST(TilingCopy, ColourTargetFlagZeroLaysTheTileOpaque)
{
    Tile tile(kBlack, kWhite);
    TestImage target(8, 8, 32, kBlue);
    RECT area{0, 0, 8, 8};
    tile.image.dc.Copy(&target.dc, CSize(2, 2), &area, 0);
    target.Save("copy_colour_flag0", 16);
    EXPECT_EQ(Letters(target), kDotsOn('K', 'W'));
    EXPECT_EQ(Letters(tile.image), kDotsOn('K', 'W'));  // the tile was doubled in place
}

// The colours of the tile are swapped here: its white dots are painted, and where it is black the
// blue of the target shows through.
TEST(TilingCopy, ColourTargetFlagOneLaysWhiteOverTheTarget)
{
    Tile tile(kWhite, kBlack);
    TestImage target(8, 8, 32, kBlue);
    RECT area{0, 0, 8, 8};
    tile.image.dc.Copy(&target.dc, CSize(2, 2), &area, 1);
    target.Save("copy_colour_flag1", 16);
    EXPECT_EQ(Letters(target), kDotsOn('W', 'B'));
}

TEST(TilingCopy, MonochromeTargetTakesTheTileAnded)
{
    for (int flag : {0, 1}) {
        Tile tile(kBlack, kWhite);
        TestImage target(8, 8, 1, kWhite);
        // Two black rows laid beforehand tell AND from a plain copy: white AND black stays black,
        // so rows 6 and 7 remain solid, where a copy would have put white between the dots of row
        // 6. The flag makes no difference on a monochrome target.
        target.memory.FillSolidRect(0, 6, 8, 2, kBlack);
        RECT area{0, 0, 8, 8};
        tile.image.dc.Copy(&target.dc, CSize(2, 2), &area, flag);
        target.Save("copy_mono_flag" + std::to_string(flag), 16);
        std::vector<std::string> expected = kDotsOn('K', 'W');
        expected[6] = expected[7] = "KKKKKKKK";
        EXPECT_EQ(Letters(target), expected) << flag;
    }
}

// The scale is two pixels per unit with the origin at (4, 4), so the corner at 4 units falls on 4
// + 4 * 2 = 12. The caller's mapping has to be found unchanged afterwards.
TEST(TilingCopy, AreaInLogicalUnitsAndRestoredMapping)
{
    Tile tile(kBlack, kWhite);
    TestImage target(16, 16, 32, kBlue);
    CDC& t = target.dc;
    t.SetMapMode(MM_ANISOTROPIC);
    t.SetWindowExt(10, 10);
    t.SetViewportExt(20, 20);
    t.SetViewportOrg(4, 4);
    // Logical (0, 0)-(4, 4) is device (4, 4)-(12, 12).
    RECT area{0, 0, 4, 4};
    tile.image.dc.Copy(&target.dc, CSize(2, 2), &area, 0);
    EXPECT_EQ(t.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(t.GetViewportOrg(), CPoint(4, 4));
    EXPECT_EQ(t.GetWindowExt(), CSize(10, 10));
    EXPECT_EQ(t.GetViewportExt(), CSize(20, 20));
    EXPECT_EQ(tile.image.dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(target.Pixel(3, 3), kBlue);
    EXPECT_EQ(target.Pixel(4, 4), kBlack);
    // White right beside the black pixel shows that the area is scaled by the mapping but the tile
    // is not: its dot stays one pixel wide. Pixels 3 and 12 lie just outside the area and keep
    // their blue.
    EXPECT_EQ(target.Pixel(5, 4), kWhite);
    EXPECT_EQ(target.Pixel(11, 11), kWhite);
    EXPECT_EQ(target.Pixel(12, 12), kBlue);
}

// Doubling a side of 0 leaves it 0, so such a tile could never grow to cover the area. Both
// pictures have to stay as they were: 64 blue pixels in the target, and a single black one in the
// tile, which shows that the doubling did not begin.
TEST(TilingCopy, TileWithoutSizeChangesNothing)
{
    for (CSize size : {CSize(0, 2), CSize(2, 0), CSize(-2, 2)}) {
        Tile tile(kBlack, kWhite);
        TestImage target(8, 8, 32, kBlue);
        RECT area{0, 0, 8, 8};
        tile.image.dc.Copy(&target.dc, size, &area, 0);
        EXPECT_EQ(target.CountInk(kBlue), 64);
        EXPECT_EQ(tile.image.CountInk(kBlack), 1);
    }
}

} // namespace
