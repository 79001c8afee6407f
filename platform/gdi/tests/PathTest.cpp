// Paths: strokes with joins, fills, read-back, clip paths and PolyDraw.
#include <gtest/gtest.h>

#include "GdiTestUtil.h"

namespace {

// Drawing calls between BeginPath and EndPath are recorded as points and types instead of being
// painted. The closed path can then be read any number of times, and is used up when it is filled.
// The tests cover this order of calls, the effect of a path on joins and clipping, and calls made
// out of order. PolyDraw is tested here too because it takes the same point types.
TEST(Path, StrokeJoinsTheSegmentsOfOneFigure)
{
    LOGBRUSH lb{BS_SOLID, kBlack, 0};
    CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 6, &lb);
    // Both runs use the same pen and lines. Around the corner (20,20) the two strokes end flat, so
    // only a join can reach (22,22).
    auto corner = [&](bool asPath) {
        Canvas cv(30, 30);
        cv.dc.SelectObject(&pen);
        if (asPath)
            cv.dc.BeginPath();
        cv.dc.MoveTo(5, 20);
        cv.dc.LineTo(20, 20);
        cv.dc.LineTo(20, 5);
        if (asPath) {
            cv.dc.EndPath();
            cv.dc.StrokePath();
        }
        cv.dc.SelectStockObject(BLACK_PEN);
        if (asPath)
            cv.Save("path_join", 4);
        return cv.Pixel(22, 22);
    };
    EXPECT_EQ(corner(true), kBlack);   // the mitred outer corner
    EXPECT_EQ(corner(false), kWhite);  // two flat-ended lines leave it open
}

TEST(Path, NothingIsDrawnWhileRecording)
{
    Canvas cv(10, 10);
    cv.dc.BeginPath();
    cv.dc.MoveTo(1, 1);
    cv.dc.LineTo(8, 1);
    cv.dc.LineTo(8, 8);
    cv.dc.CloseFigure();
    cv.dc.Rectangle(2, 2, 4, 4);
    cv.dc.EndPath();
    EXPECT_TRUE(cv.Points(kBlack).empty());
    POINT pts[16];
    BYTE types[16];
    int n = cv.dc.GetPath(pts, types, 16);
    // The triangle gives three points and the rectangle four, since closing a figure sets a flag
    // on its last point and adds none.
    ASSERT_EQ(n, 7);
    EXPECT_EQ(types[0], PT_MOVETO);
    EXPECT_EQ(types[2], PT_LINETO | PT_CLOSEFIGURE);
    EXPECT_EQ(CPoint(pts[2]), CPoint(8, 8));
    EXPECT_EQ(types[3], PT_MOVETO);
    // The rectangle's far corner is recorded as (3,3) and not (4,4), because its right and bottom
    // edges are excluded.
    EXPECT_EQ(CPoint(pts[5]), CPoint(3, 3));
    // A size of zero asks only for the number of points, and reading leaves the path in place for
    // FillPath below.
    EXPECT_EQ(cv.dc.GetPath(nullptr, nullptr, 0), 7);
    CBrush red(kRed);
    cv.dc.SelectObject(&red);
    EXPECT_TRUE(cv.dc.FillPath());
    EXPECT_EQ(cv.Pixel(7, 2), kRed);
    EXPECT_EQ(cv.Pixel(2, 7), kWhite);
    EXPECT_FALSE(cv.dc.FillPath());  // used up
    cv.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(Path, SelectClipPathLimitsLaterDrawing)
{
    Canvas cv(12, 12);
    cv.dc.BeginPath();
    cv.dc.Rectangle(2, 2, 10, 10);
    cv.dc.EndPath();
    EXPECT_TRUE(cv.dc.SelectClipPath(RGN_COPY));
    cv.dc.FillSolidRect(0, 0, 12, 12, kBlue);
    EXPECT_EQ(cv.Pixel(1, 1), kWhite);
    EXPECT_EQ(cv.Pixel(2, 2), kBlue);
    // The recorded corner is (9,9) and the region leaves out that edge too, so (8,8) is the last
    // pixel that can be painted.
    EXPECT_EQ(cv.Pixel(8, 8), kBlue);
    EXPECT_EQ(cv.Pixel(9, 9), kWhite);
}

TEST(Path, PolyDrawFollowsItsPointTypes)
{
    Canvas cv(12, 12);
    POINT pts[] = {{1, 1}, {10, 1}, {10, 10}, {5, 5}, {5, 8}};
    BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_LINETO};
    EXPECT_TRUE(cv.dc.PolyDraw(pts, types, 5));
    EXPECT_EQ(cv.Pixel(5, 1), kBlack);
    EXPECT_EQ(cv.Pixel(5, 5), kBlack);  // the closing diagonal and the last move
    EXPECT_EQ(cv.Pixel(5, 7), kBlack);
    EXPECT_EQ(cv.dc.GetCurrentPosition(), CPoint(5, 8));
    // A Bézier needs three points; a bad sequence draws nothing.
    Canvas none(12, 12);
    // The two curve points are one short of a full piece.
    BYTE bad[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO};
    EXPECT_FALSE(none.dc.PolyDraw(pts, bad, 3));
    EXPECT_TRUE(none.Points(kBlack).empty());
}

TEST(Path, AbortAndMisuse)
{
    Canvas cv(4, 4);
    EXPECT_FALSE(cv.dc.StrokePath());
    EXPECT_FALSE(cv.dc.EndPath());
    cv.dc.BeginPath();
    cv.dc.LineTo(3, 3);
    EXPECT_EQ(cv.dc.GetPath(nullptr, nullptr, 0), -1);  // still open
    cv.dc.AbortPath();
    EXPECT_FALSE(cv.dc.StrokePath());
    cv.dc.LineTo(0, 3);
    // The recorded LineTo moved the current position to (3,3) without painting. The line after the
    // abort starts there, so this pixel shows both that the position was kept and that painting
    // works again.
    EXPECT_EQ(cv.Pixel(3, 3), kBlack);
}

}  // namespace
