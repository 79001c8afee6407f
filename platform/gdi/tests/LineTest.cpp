// Lines and figures land on the pixels the Windows graphics interface draws.
#include <gtest/gtest.h>

#include "GdiTestUtil.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Each test draws on a small canvas through its device context and compares the pixels read back
// with a hand-written picture or list. The pictures fix the edge rules exactly: thin lines leave
// out their end pixel, and filled shapes leave out their right and bottom edges. A new canvas is
// made per test or per case, so cases don't see each other's pixels or selected objects. Pens and
// brushes made in a test are selected out before they go out of scope.
struct LineCase {
    const char* name;
    POINT from, to;
    Points pixels;  // the end pixel is never drawn
};

// Going left from (6,2) to (1,2) keeps column 6 and drops column 1, so the missing pixel follows
// the direction of drawing and not the smaller coordinate.
TEST(CosmeticLine, HitsBresenhamPixelsWithoutTheEndPixel)
{
    const LineCase cases[] = {
        {"right", {1, 2}, {6, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"left", {6, 2}, {1, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {"down", {3, 0}, {3, 4}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {"up", {3, 4}, {3, 0}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"anti-diagonal", {5, 1}, {1, 5}, {{2, 4}, {3, 3}, {4, 2}, {5, 1}}},
        {"diagonal up", {1, 5}, {5, 1}, {{1, 5}, {2, 4}, {3, 3}, {4, 2}}},
        {"single point", {4, 4}, {4, 4}, {}},
    };
    for (const LineCase& c : cases) {
        Canvas cv(8, 8);
        cv.dc.MoveTo(c.from);
        cv.dc.LineTo(c.to);
        Points got = cv.Points(kBlack);
        // Both lists are sorted by row and then by column, so the comparison doesn't depend on the
        // order in which pixels are collected or listed.
        std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        Points want = c.pixels;
        std::sort(want.begin(), want.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(got, want) << c.name;
        // The position moves to the end point although that pixel stays unpainted, which is what
        // lets the next LineTo begin there. The single point case draws nothing and still sets it.
        EXPECT_EQ(cv.dc.GetCurrentPosition(), CPoint(c.to)) << c.name;
    }
}

TEST(CosmeticLine, PolylineDrawsEveryVertexOnceAndNotTheLast)
{
    Canvas cv(8, 6);
    cv.dc.SetROP2(R2_NOTXORPEN);  // a pixel drawn twice would come back white
    POINT pts[] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}};
    cv.dc.Polyline(pts, 4);
    // The corners (6,1) and (6,4) are left out by the segment that ends there and painted by the
    // one that starts there, so each is inverted once. The last vertex (1,4) has no following
    // segment and stays white.
    std::vector<std::string> want = {
        "........",
        ".######.",
        "......#.",
        "......#.",
        "..#####.",
        "........",
    };
    EXPECT_EQ(cv.Art(kBlack), want);
}

// The dot pattern is 3 pixels on and 3 off. Dash is 18 on and 6 off, and dash-dot is 9 on, 6 off,
// 3 on, 6 off. The last two repeat after 24 pixels, so column 24 is black again.
TEST(CosmeticLine, StylesRepeatAlongTheLineAndFillGapsWhenOpaque)
{
    struct Case {
        int style;
        int bkMode;
        const char* row;
    } cases[] = {
        {PS_DOT, TRANSPARENT, "###...###...###...###...#"},
        {PS_DOT, OPAQUE, "###RRR###RRR###RRR###RRR#"},
        {PS_DASH, TRANSPARENT, "##################......#"},
        {PS_DASHDOT, TRANSPARENT, "#########......###......#"},
    };
    for (const Case& c : cases) {
        Canvas cv(25, 1);
        CPen pen(c.style, 0, kBlack);
        CPen* old = cv.dc.SelectObject(&pen);
        cv.dc.SetBkMode(c.bkMode);
        cv.dc.SetBkColor(kRed);
        cv.dc.MoveTo(0, 0);
        // The end lies past the canvas, so the left-out end pixel can't be mistaken for a gap in
        // column 24.
        cv.dc.LineTo(26, 0);
        std::string row;
        std::string colors = cv.Colors()[0];
        // Red keeps its own letter, which tells a gap filled with the background colour from one
        // left untouched.
        for (char ch : colors)
            row += ch == 'K' ? '#' : ch == 'W' ? '.' : ch;
        EXPECT_EQ(row, c.row) << c.style << " " << c.bkMode;
        cv.dc.SelectObject(old);
    }
}

// The two-pixel width lies on the centre line and on the side of smaller coordinates: y = 2 covers
// rows 1 and 2, and x = 5 covers columns 4 and 5. Flat ends add no length, so 2 to 9 gives columns
// 2 to 8.
TEST(GeometricLine, TwoPixelsWideWithFlatEnds)
{
    Canvas cv(12, 10);
    LOGBRUSH lb{BS_SOLID, kBlack, 0};
    CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 2, &lb);
    CPen* old = cv.dc.SelectObject(&pen);
    cv.dc.MoveTo(2, 2);
    cv.dc.LineTo(9, 2);
    cv.dc.MoveTo(5, 4);
    cv.dc.LineTo(5, 9);
    cv.dc.SelectObject(old);
    std::vector<std::string> want = {
        "............",
        "..#######...",
        "..#######...",
        "............",
        "....##......",
        "....##......",
        "....##......",
        "....##......",
        "....##......",
        "............",
    };
    EXPECT_EQ(cv.Art(kBlack), want);
    cv.Save("geometric_line", 8);
}

TEST(Figures, RectangleExcludesRightAndBottomEdges)
{
    Canvas cv(8, 7);
    CBrush red(kRed);
    CBrush* oldBrush = cv.dc.SelectObject(&red);
    cv.dc.Rectangle(1, 1, 7, 6);
    std::vector<std::string> withPen = {
        "WWWWWWWW",
        "WKKKKKKW",
        "WKRRRRKW",
        "WKRRRRKW",
        "WKRRRRKW",
        "WKKKKKKW",
        "WWWWWWWW",
    };
    EXPECT_EQ(cv.Colors(), withPen);

    // With the null pen the filled area is one pixel smaller each way.
    cv.dc.FillSolidRect(0, 0, 8, 7, kWhite);
    cv.dc.SelectStockObject(NULL_PEN);
    cv.dc.Rectangle(1, 1, 7, 6);
    std::vector<std::string> nullPen = {
        "WWWWWWWW",
        "WRRRRRWW",
        "WRRRRRWW",
        "WRRRRRWW",
        "WRRRRRWW",
        "WWWWWWWW",
        "WWWWWWWW",
    };
    EXPECT_EQ(cv.Colors(), nullPen);
    cv.dc.SelectStockObject(BLACK_PEN);
    cv.dc.SelectObject(oldBrush);
}

TEST(Figures, FillRectCoversLeftTopToRightBottomExclusive)
{
    Canvas cv(6, 5);
    CBrush blue(kBlue);
    RECT rc{1, 1, 4, 3};
    cv.dc.FillRect(&rc, &blue);
    std::vector<std::string> want = {"......", ".###..", ".###..", "......", "......"};
    EXPECT_EQ(cv.Art(kBlue), want);
    RECT frame{0, 0, 6, 5};
    CBrush black(kBlack);
    cv.dc.FrameRect(&frame, &black);
    // The frame is one pixel wide and lies inside the rectangle. The blue block drawn before shows
    // as dots here because only black is marked.
    EXPECT_EQ(cv.Art(kBlack), (std::vector<std::string>{"######", "#....#", "#....#", "#....#", "######"}));
}

TEST(Figures, PolygonFillModes)
{
    // Two squares of the same orientation overlapping in the middle.
    POINT pts[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {3, 3}, {9, 3}, {9, 9}, {3, 9}};
    // The first four points form one square and the next four the other. They share columns and
    // rows 3 to 5, where the winding count is 2: even, so ALTERNATE leaves it empty, but not zero,
    // so WINDING fills it.
    INT counts[] = {4, 4};
    struct Case {
        int mode;
        bool middleFilled;
    } cases[] = {{ALTERNATE, false}, {WINDING, true}};
    for (const Case& c : cases) {
        Canvas cv(10, 10);
        // With a pen the outline would also paint edge pixels such as (9,9), and the checks would
        // no longer show the fill alone.
        cv.dc.SelectStockObject(NULL_PEN);
        cv.dc.SelectStockObject(BLACK_BRUSH);
        cv.dc.SetPolyFillMode(c.mode);
        cv.dc.PolyPolygon(pts, counts, 2);
        EXPECT_EQ(cv.dc.GetPixel(4, 4) == kBlack, c.middleFilled) << c.mode;
        EXPECT_EQ(cv.dc.GetPixel(1, 1), kBlack);
        EXPECT_EQ(cv.dc.GetPixel(7, 7), kBlack);
        EXPECT_EQ(cv.dc.GetPixel(5, 5) == kBlack, c.middleFilled);
        // Pixel (6,6) is already outside the first square, whose right and bottom edges are
        // excluded, so it is filled in both modes.
        EXPECT_EQ(cv.dc.GetPixel(6, 6), kBlack);
        EXPECT_EQ(cv.dc.GetPixel(7, 1), kWhite);
        EXPECT_EQ(cv.dc.GetPixel(1, 7), kWhite);
        EXPECT_EQ(cv.dc.GetPixel(9, 9), kWhite);  // right and bottom edges are outside
        cv.dc.SelectStockObject(BLACK_PEN);
        cv.dc.SelectStockObject(WHITE_BRUSH);
    }
}

TEST(Figures, EllipseStaysInsideItsBoxAndIsSymmetric)
{
    Canvas cv(16, 16);
    cv.dc.SelectStockObject(BLACK_BRUSH);
    cv.dc.Ellipse(2, 3, 14, 13);
    cv.dc.SelectStockObject(WHITE_BRUSH);
    std::vector<std::string> art = cv.Art(kBlack);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inBox = x >= 2 && x < 14 && y >= 3 && y < 13;
            if (!inBox) {
                EXPECT_EQ(art[y][x], '.') << x << "," << y;
            }
        }
    // Mirror symmetry about the centre of the box's edge pixels (x 2..13, y 3..12).
    for (int y = 3; y < 13; ++y)
        for (int x = 2; x < 14; ++x)
            EXPECT_EQ(art[y][x], art[15 - y][15 - x]) << x << "," << y;
    // A blank canvas would pass both loops above. These two pixels prove that the ellipse is drawn
    // and reaches the first and last columns of its box.
    EXPECT_EQ(art[8][2], '#');
    EXPECT_EQ(art[8][13], '#');
    cv.Save("ellipse", 8);
}

TEST(Figures, BezierPassesThroughItsEndPoints)
{
    Canvas cv(20, 20);
    POINT pts[] = {{1, 18}, {1, 1}, {18, 1}, {18, 18}};
    EXPECT_TRUE(cv.dc.PolyBezier(pts, 4));
    EXPECT_EQ(cv.dc.GetPixel(1, 18), kBlack);
    // The last control point is straight above the end point, so the curve arrives vertically. The
    // check is made one pixel before the end, at row 17.
    EXPECT_EQ(cv.dc.GetPixel(18, 17), kBlack);
    // A curve takes a start point and three more for each piece, so three points in all are
    // refused.
    EXPECT_FALSE(cv.dc.PolyBezier(pts, 3));
}

}  // namespace
