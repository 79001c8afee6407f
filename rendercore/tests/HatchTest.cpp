// Hatches: the grid of lines in device pixels and the lines in an image.
#include <gtest/gtest.h>

#include <vector>

#include "HatchGrid.h"
#include "testsupport/TestImage.h"

namespace {

using RenderCore::HatchGrid;

// One row of the grid table: the rectangle, type, period and pen width that go into a HatchGrid,
// and the ends of its first and last line. With the count known, those two lines also fix the
// spacing of the ones between.
struct GridCase {
    const char* name;
    RECT rc;
    int type, period, width;
    int64_t count;
    POINT firstFrom, firstTo, lastFrom, lastTo;
};

// A straight line that would fall on the far edge is left out: widths 95 and 100 both give 10
// columns at period 10. Diagonals count both extremes: for 40 by 20, x + y runs from 0 to 60, so
// 60 / 10 + 1 = 7 lines. Their ends pass the top and bottom by 1 pixel with pen width 1 and by 4
// with width 6.
TEST(Hatch, GridLinesForTheFourTypes)
{
    const GridCase cases[] = {
        {"horizontal, 100 high", {0, 0, 50, 100}, 3, 10, 1, 10, {0, 0}, {50, 0}, {0, 90}, {50, 90}},
        {"vertical, 95 wide", {0, 0, 95, 40}, 2, 10, 1, 10, {0, 0}, {0, 40}, {90, 0}, {90, 40}},
        {"vertical, 100 wide", {5, 7, 105, 40}, 2, 10, 1, 10, {5, 7}, {5, 40}, {95, 7}, {95, 40}},
        {"diagonal 4", {0, 0, 40, 20}, 4, 10, 1, 7, {1, -1}, {-21, 21}, {61, -1}, {39, 21}},
        {"diagonal 5", {0, 0, 40, 20}, 5, 10, 1, 7, {-21, -1}, {1, 21}, {39, -1}, {61, 21}},
        {"diagonal 4, wide pen", {10, 10, 50, 30}, 4, 10, 6, 7, {14, 6}, {-14, 34}, {74, 6}, {46, 34}},
    };
    for (const GridCase& c : cases) {
        HatchGrid grid(c.rc, c.type, c.period, c.width);
        // Stops the test on a wrong count, because the last line is fetched below by the index
        // count - 1.
        ASSERT_EQ(grid.Count(), c.count) << c.name;
        POINT a, b;
        grid.Line(0, a, b);
        EXPECT_EQ(CPoint(a), CPoint(c.firstFrom)) << c.name;
        EXPECT_EQ(CPoint(b), CPoint(c.firstTo)) << c.name;
        grid.Line(c.count - 1, a, b);
        EXPECT_EQ(CPoint(a), CPoint(c.lastFrom)) << c.name;
        EXPECT_EQ(CPoint(b), CPoint(c.lastTo)) << c.name;
    }
    // Types outside 2 to 5 yield an empty grid, not an error.
    EXPECT_EQ(HatchGrid(RECT{0, 0, 40, 20}, 6, 10, 1).Count(), 0);
    EXPECT_EQ(HatchGrid(RECT{0, 0, 40, 20}, 1, 10, 1).Count(), 0);
}

TEST(Hatch, OnlyLinesNearTheClipBoxAreWalked)
{
    // A huge rectangle with a one-pixel period stays cheap: only visible lines are drawn.
    HatchGrid grid(RECT{-2000000000, -2000000000, 2000000000, 2000000000}, 2, 1, 1);
    // The rectangle is 4,000,000,000 units wide, more than a 32-bit int can hold, so line indexes
    // are 64-bit.
    int64_t first, last;
    grid.VisibleRange(RECT{0, 0, 100, 100}, first, last);
    EXPECT_LE(last - first + 1, 120);
    POINT a, b;
    grid.Line(first, a, b);
    // The range may be slightly generous but must not fall short: its first line lies at or left
    // of column 0, its last at or right of column 99.
    EXPECT_LE(a.x, 0);
    grid.Line(last, a, b);
    EXPECT_GE(a.x, 99);
    for (int type : {4, 5}) {
        HatchGrid diagonal(RECT{-2000000000, -2000000000, 2000000000, 2000000000}, type, 3, 1);
        diagonal.VisibleRange(RECT{0, 0, 100, 100}, first, last);
        // Over the 100 by 100 box x + y takes about 199 values, so a period of 3 needs some 66
        // lines; the bounds leave room for a few extra at the ends.
        EXPECT_LE(last - first + 1, 80) << type;
        EXPECT_GE(last - first + 1, 60) << type;
    }
}

// Rows of the image that hold ink over the whole width of the area.
std::vector<int> FullRows(const TestImage& image, COLORREF ink, int x0, int x1)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height; ++y)
        if (Row(image, ink, y, x0, x1) == std::string(size_t(x1 - x0), '#'))
            rows.push_back(y);
    return rows;
}

TEST(Hatch, HorizontalLinesInPixels)
{
    TestImage image(60, 110);
    RECT rc{5, 0, 55, 100};
    image.dc.Hatch(&rc, 3, 10, 0);
    image.Save("hatch_horizontal", 3);
    EXPECT_EQ(FullRows(image, kBlack, 5, 55), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(image.Pixel(55, 10), kWhite);  // lines end before the right edge
}

TEST(Hatch, WorksInDevicePixelsAndRestoresTheMapping)
{
    TestImage image(110, 110);
    CDC& dc = image.dc;
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetViewportOrg(5, 5);
    // Width 0 means one device pixel in every mapping mode, so each hatch line marks a single
    // column.
    CPen pen(PS_SOLID, 0, kBlue);
    CPen* old = dc.SelectObject(&pen);
    // 2646 units are 100 pixels at 96 dpi, a period of 265 units is 10 pixels.
    RECT rc{0, 0, 2646, -2646};
    image.dc.Hatch(&rc, 2, 265, 0);
    EXPECT_EQ(dc.GetMapMode(), MM_HIMETRIC);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(5, 5));
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, pen.m_hObject);
    // The pen is destroyed before the image, so it must be out of the context by then.
    dc.SelectObject(old);
    std::vector<int> columns;
    for (int x = 0; x < 110; ++x)
        if (image.Pixel(x, 50) == kBlue)
            columns.push_back(x);
    EXPECT_EQ(columns, (std::vector<int>{5, 15, 25, 35, 45, 55, 65, 75, 85, 95}));
}

TEST(Hatch, DiagonalsOvershootTheRectangle)
{
    TestImage image(100, 100);
    CPen pen(PS_SOLID, 1, kRed);
    CPen* old = image.dc.SelectObject(&pen);
    RECT left{10, 10, 45, 45}, right{55, 10, 90, 45}, low{10, 55, 45, 90}, high{55, 55, 90, 90};
    image.dc.Hatch(&left, 4, 8, 0);
    image.dc.Hatch(&right, 5, 8, 0);
    image.dc.Hatch(&low, 2, 8, 0);
    image.dc.Hatch(&high, 3, 8, 0);
    image.dc.SelectObject(old);
    image.Save("hatch_four_types", 4);
    // Type 4: lines x + y = 20 + 8i from (11 + 8i, 9) down to the left.
    EXPECT_EQ(image.Pixel(20, 16), kRed);
    // 20 + 16 = 36 is on the line for i = 2; 21 + 16 = 37 falls between 36 and 44.
    EXPECT_EQ(image.Pixel(21, 16), kWhite);
    EXPECT_EQ(image.Pixel(11, 9), kRed);  // one pixel above and right of the corner
    // Also on x + y = 20, but above the line's starting point (11, 9).
    EXPECT_EQ(image.Pixel(12, 8), kWhite);
    // Type 5: lines x - y = 10 + 8i.
    EXPECT_EQ(image.Pixel(60, 18), kRed);
    EXPECT_EQ(image.Pixel(61, 18), kWhite);
    // Type 2 over 35 pixels: 5 columns from x = 10; type 3: 5 rows from y = 55.
    EXPECT_EQ(image.Pixel(42, 70), kRed);
    EXPECT_EQ(image.Pixel(43, 70), kWhite);
    // A sixth column would stand at 10 + 5 * 8 = 50, past the right edge at 45.
    EXPECT_EQ(image.Pixel(50, 70), kWhite);
    EXPECT_EQ(image.Pixel(70, 87), kRed);
    EXPECT_EQ(image.Pixel(70, 88), kWhite);
}

TEST(Hatch, NothingWithADashedPenOrAnUnknownType)
{
    TestImage image(50, 50);
    image.dc.SetMapMode(MM_LOMETRIC);
    CPen dashed(PS_DASH, 1, kBlack);
    CPen* old = image.dc.SelectObject(&dashed);
    RECT rc{0, 0, 500, -500};
    image.dc.Hatch(&rc, 3, 50, 1);
    // The caller's mapping has to survive the calls that draw nothing, too.
    EXPECT_EQ(image.dc.GetMapMode(), MM_LOMETRIC);
    image.dc.SelectObject(old);
    image.dc.Hatch(&rc, 6, 50, 1);
    // A period of 0 draws nothing either. The single ink count below covers all three calls.
    image.dc.Hatch(&rc, 3, 0, 1);
    EXPECT_EQ(image.CountInk(kBlack), 0);
    EXPECT_EQ(image.dc.GetMapMode(), MM_LOMETRIC);
}

} // namespace
