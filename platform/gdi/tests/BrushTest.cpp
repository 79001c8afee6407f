// Brushes: hatches in device space from the brush origin, patterns, clipping.
#include <gtest/gtest.h>

#include "GdiTestUtil.h"

namespace {

// Fills small canvases through hatch brushes, a pattern brush and clip regions, then compares the
// pixels with drawn pictures or with region membership. The hatch table holds one 8x8 tile per
// style, and its test repeats the tile arithmetically from several brush origins to predict a
// pixel. Clipping tests that fill set the clip first, as a clip only affects later drawing. Where
// a region serves both as clip and as reference answer, fixed points or a minimum pixel count keep
// an empty region from passing.
struct HatchCase {
    int style;
    const char* name;
    std::vector<std::string> tile;  // the 8x8 tile with the brush origin at (0, 0)
};

const HatchCase kHatches[] = {
    {HS_HORIZONTAL, "horizontal",
     {"........", "........", "........", "########", "........", "........", "........", "........"}},
    {HS_VERTICAL, "vertical",
     {"....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#..."}},
    {HS_FDIAGONAL, "fdiagonal",
     {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"}},
    {HS_BDIAGONAL, "bdiagonal",
     {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."}},
    {HS_CROSS, "cross",
     {"....#...", "....#...", "....#...", "########", "....#...", "....#...", "....#...", "....#..."}},
    {HS_DIAGCROSS, "diagcross",
     {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"}},
};

TEST(HatchBrush, EightByEightTilesLaidFromTheBrushOrigin)
{
    // The shifts differ in x and y, so swapped axes show up. -2 and 9 also leave the range of one
    // tile on either side: they act as 6 and 1.
    const POINT origins[] = {{0, 0}, {3, 5}, {-2, 9}};
    for (const HatchCase& h : kHatches)
        for (POINT org : origins) {
            Canvas cv(24, 20);
            CBrush brush(h.style, kBlack);
            cv.dc.SetBrushOrg(org);
            // One pixel in from the canvas edge, so a tile laid from the rectangle's corner
            // instead of the brush origin would be out of step, and pixel (0, 0) stays unfilled.
            RECT rc{1, 1, 23, 19};
            cv.dc.FillRect(&rc, &brush);
            std::vector<std::string> art = cv.Art(kBlack);
            for (int y = 1; y < 19; ++y)
                for (int x = 1; x < 23; ++x) {
                    // % keeps the sign of its left operand, so 8 is added before the second %.
                    // With x = 1 and org.x = 3: -2 % 8 is -2, plus 8 is 6, and column 6 of the
                    // tile applies.
                    int tx = ((x - org.x) % 8 + 8) % 8, ty = ((y - org.y) % 8 + 8) % 8;
                    ASSERT_EQ(art[y][x], h.tile[ty][tx]) << h.name << " origin " << org.x << "," << org.y << " at "
                                                         << x << "," << y;
                }
            // The gaps take the background colour (white here); nothing outside the rectangle.
            EXPECT_EQ(cv.dc.GetPixel(0, 0), kWhite);
            // The file name carries no origin, so saving the other origins would overwrite this
            // picture.
            if (org.x == 0 && org.y == 0)
                cv.Save(std::string("hatch_") + h.name, 8);
        }
}

TEST(HatchBrush, GapsFollowTheBackgroundMode)
{
    Canvas cv(8, 8, 32, kBlue);
    CBrush brush(HS_HORIZONTAL, kRed);
    RECT rc{0, 0, 8, 8};
    // The transparent fill has to come first: the opaque one paints the gaps, and blue could no
    // longer show through afterwards.
    cv.dc.SetBkMode(TRANSPARENT);
    cv.dc.FillRect(&rc, &brush);
    EXPECT_EQ(cv.dc.GetPixel(0, 3), kRed);
    EXPECT_EQ(cv.dc.GetPixel(0, 2), kBlue);
    cv.dc.SetBkMode(OPAQUE);
    cv.dc.SetBkColor(kGreen);
    cv.dc.FillRect(&rc, &brush);
    EXPECT_EQ(cv.dc.GetPixel(0, 3), kRed);
    EXPECT_EQ(cv.dc.GetPixel(0, 2), kGreen);
}

TEST(PatternBrush, MonoBitmapTakesTextAndBackgroundColours)
{
    // 1 bits on the diagonal of a 2x2 tile.
    const BYTE bits[] = {0x80, 0, 0x40, 0};
    CBitmap mono;
    // Bitmap rows are padded to 16 bits, hence two bytes per row: 0x80 sets the left pixel of row
    // 0, 0x40 the right pixel of row 1.
    mono.CreateBitmap(2, 2, 1, 1, bits);
    CBrush brush(&mono);
    Canvas cv(4, 4);
    cv.dc.SetTextColor(kRed);
    cv.dc.SetBkColor(kGreen);
    RECT rc{0, 0, 4, 4};
    cv.dc.FillRect(&rc, &brush);
    // A 1 bit takes the background colour and a 0 bit the text colour, so (0, 0) is green and (1,
    // 0) red.
    std::vector<std::string> want = {"GRGR", "RGRG", "GRGR", "RGRG"};
    EXPECT_EQ(cv.Colors(), want);
}

TEST(Clipping, RegionCutsAFill)
{
    Canvas cv(12, 12);
    CRgn tri;
    POINT pts[] = {{0, 0}, {12, 0}, {0, 12}};
    tri.CreatePolygonRgn(pts, 3, ALTERNATE);
    EXPECT_EQ(cv.dc.SelectClipRgn(&tri), COMPLEXREGION);
    cv.dc.FillSolidRect(0, 0, 12, 12, kRed);
    // The clip is still selected here. GetPixel gives CLR_INVALID outside it, which is not kRed,
    // so such pixels count as unfilled.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(cv.dc.GetPixel(x, y) == kRed, bool(tri.PtInRegion(x, y))) << x << "," << y;
    EXPECT_TRUE(tri.PtInRegion(0, 0));
    // The slanted edge is x + y = 12: (10, 0) adds up to 10 and is inside, (11, 1) lies at 12 and
    // is out.
    EXPECT_TRUE(tri.PtInRegion(10, 0));
    EXPECT_FALSE(tri.PtInRegion(11, 1));
    // Clipped pixels read as CLR_INVALID; without a clip they read again.
    cv.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(cv.dc.GetPixel(11, 11), kWhite);
    cv.Save("clip_triangle", 8);
}

TEST(Clipping, FillsAndRegionsAgreeOnSlantedEdges)
{
    // Fills through a polygon clip hit the pixels the region holds; Cairo's scan
    // converter may decide exact ties on the outline the other way, never more.
    const std::vector<std::vector<POINT>> shapes = {
        {{1, 2}, {37, 7}, {29, 31}, {4, 23}},
        {{20, 0}, {39, 13}, {2, 38}, {30, 30}, {0, 9}},  // self-crossing
    };
    for (int mode : {ALTERNATE, WINDING})
        for (const auto& shape : shapes) {
            Canvas cv(40, 40);
            CRgn rgn, box, both;
            rgn.CreatePolygonRgn(shape.data(), int(shape.size()), mode);
            box.CreateRectRgn(3, 3, 35, 36);
            both.CreateRectRgn(0, 0, 0, 0);
            both.CombineRgn(&rgn, &box, RGN_AND);
            cv.dc.SelectClipRgn(&both);
            CBrush hatch(HS_DIAGCROSS, kRed);
            RECT all{0, 0, 40, 40};
            cv.dc.FillSolidRect(&all, kBlue);
            std::vector<COLORREF> px = cv.Pixels();
            int inside = 0, ties = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    bool in = both.PtInRegion(x, y);
                    inside += in;
                    if ((px[size_t(y) * 40 + x] == kBlue) == in)
                        continue;
                    // A mismatch is excused only where one of the four neighbours is on the other
                    // side of the outline. The neighbours are asked of the region, not of px,
                    // because x - 1 or y + 1 may leave the canvas.
                    bool edge = both.PtInRegion(x - 1, y) != in || both.PtInRegion(x + 1, y) != in ||
                                both.PtInRegion(x, y - 1) != in || both.PtInRegion(x, y + 1) != in;
                    EXPECT_TRUE(edge) << mode << " " << shape.size() << " at " << x << "," << y;
                    ++ties;
                }
            EXPECT_GT(inside, 200);
            EXPECT_LE(ties, 4);
        }
}

TEST(Clipping, RectanglesCombineWithTheClip)
{
    Canvas cv(10, 10);
    cv.dc.IntersectClipRect(2, 2, 8, 8);
    cv.dc.ExcludeClipRect(4, 4, 6, 6);
    RECT box;
    // The 2x2 hole leaves the bounding box at (2, 2) - (8, 8) and shows only in the region type.
    EXPECT_EQ(cv.dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(CRect(box), CRect(2, 2, 8, 8));
    cv.dc.FillSolidRect(0, 0, 10, 10, kBlack);
    std::vector<std::string> want = {
        "..........", "..........", "..######..", "..######..", "..##..##..",
        "..##..##..", "..######..", "..######..", "..........", "..........",
    };
    EXPECT_EQ(cv.Art(kBlack), want);
    RECT inHole{4, 4, 6, 6}, touching{5, 5, 7, 7};
    EXPECT_FALSE(cv.dc.RectVisible(&inHole));
    EXPECT_TRUE(cv.dc.RectVisible(&touching));
    EXPECT_FALSE(cv.dc.PtVisible(4, 5));
    EXPECT_TRUE(cv.dc.PtVisible(2, 2));
}

TEST(Clipping, RegionCombinations)
{
    CRgn a, b, r;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    r.CreateRectRgn(0, 0, 0, 0);
    // in and out are picked where the modes part: for RGN_OR, (14, 0) is within the bounding box
    // but in neither square; for RGN_COPY, (10, 10) belongs to b alone.
    struct Case {
        int mode;
        int result;
        RECT box;
        POINT in, out;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {5, 5}, {4, 4}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {14, 14}, {14, 0}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {0, 0}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {9, 4}, {9, 9}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.CombineRgn(&a, &b, c.mode), c.result) << c.mode;
        RECT box;
        r.GetRgnBox(&box);
        EXPECT_EQ(CRect(box), CRect(c.box)) << c.mode;
        EXPECT_TRUE(r.PtInRegion(c.in)) << c.mode;
        EXPECT_FALSE(r.PtInRegion(c.out)) << c.mode;
    }
    CRgn empty;
    empty.CreateRectRgn(3, 3, 3, 8);
    EXPECT_EQ(r.CombineRgn(&a, &empty, RGN_AND), NULLREGION);
}

}  // namespace
