// CLineSegment in integer and precision mode.
#include <gtest/gtest.h>

#include "rendercore/LineSegment.h"

namespace {

// Sets the mode before the points, so that the length and direction are already computed in that
// mode.
CLineSegment Segment(int precision, POINT a, POINT b)
{
    CLineSegment s;
    s.SetPrecision(precision);
    s.Set(a, b);
    return s;
}

// Each TEST_P on this fixture runs twice, with 0 for integer and 1 for precision mode, and must
// give the same whole-number points in both.
class BothModes : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Mode, BothModes, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param ? "Precision" : "Integer");
                         });

// Before the first Set the length is 1, not 0, while cosine and sine are both 0. The length alone
// therefore does not tell whether a segment has been set.
TEST(LineSegment, NewSegmentDefaults)
{
    CLineSegment s;
    EXPECT_EQ(s.GetPrecision(), 0);
    EXPECT_EQ(s.GetLen(), 1u);
    EXPECT_EQ(s.GetCosine(), 0.0);
    EXPECT_EQ(s.GetSine(), 0.0);
    EXPECT_EQ(s.GetExact(), 1.0);
}

TEST_P(BothModes, SetRoundsTheLength)
{
    CLineSegment s = Segment(GetParam(), {0, 0}, {3, 4});
    EXPECT_EQ(s.GetLen(), 5u);
    s.Set({0, 0}, {1, 1}); // 1.414
    EXPECT_EQ(s.GetLen(), 1u);
    // The direction must come from the unrounded length: 1 / 1.414 = 0.7071, whereas the rounded
    // length 1 would give a cosine of 1.
    if (GetParam()) {
        EXPECT_NEAR(s.GetCosine(), 0.70710678, 1e-8);
        EXPECT_NEAR(s.GetSine(), 0.70710678, 1e-8);
    }
}

struct OffsetCase {
    POINT a, b;
    int d;
    POINT start, end;
};

// A positive distance moves the segment to the left of its direction, with y counted upward, and a
// negative one to the right. The shift is d * (-dy, dx) / length: for (30, 40) and d = 5 that is
// (-200, 150) / 50 = (-4, 3), added to both ends.
TEST_P(BothModes, OffsetMovesSideways)
{
    const OffsetCase cases[] = {
        {{0, 0}, {100, 0}, 10, {0, 10}, {100, 10}},
        {{0, 0}, {100, 0}, -10, {0, -10}, {100, -10}},
        {{0, 0}, {0, 100}, 10, {-10, 0}, {-10, 100}},
        {{100, 0}, {0, 0}, 10, {100, -10}, {0, -10}},
        {{0, 0}, {30, 40}, 5, {-4, 3}, {26, 43}},
    };
    for (const OffsetCase& c : cases) {
        CLineSegment s;
        s.SetPrecision(GetParam());
        POINT p[2] = {c.a, c.b};
        s.Offset(p, c.d);
        EXPECT_EQ(s.GetPoint(0u), CPoint(c.start)) << c.b.x << "," << c.b.y << " by " << c.d;
        EXPECT_EQ(s.GetPoint(1u), CPoint(c.end)) << c.b.x << "," << c.b.y << " by " << c.d;
        // Both ends get the same shift, so the length stays that of the original points.
        EXPECT_EQ(s.GetLen(), CLineSegment::Length(c.a, c.b));
    }
}

// Two equal points have no direction, and nothing may divide by their length. The segment stays at
// its point with length 0, even when SetLen asks for 50.
TEST_P(BothModes, ZeroLengthSegmentIsSafe)
{
    CLineSegment s = Segment(GetParam(), {7, 7}, {7, 7});
    EXPECT_EQ(s.GetLen(), 0u);
    s.SetLen(50);
    EXPECT_EQ(s.GetLen(), 0u);
    EXPECT_EQ(s.GetPoint(1u), CPoint(7, 7));
    // Positions and strokes on a segment without direction are pinned down for integer mode only.
    if (!GetParam()) {
        EXPECT_EQ(s.GetPoint(20, 30), CPoint(7, 7));
        POINT stroke[2];
        s.GetStroke(stroke, 0, 0, 10, 10);
        EXPECT_EQ(CPoint(stroke[0]), CPoint(7, 7));
        EXPECT_EQ(CPoint(stroke[1]), CPoint(7, 7));
    }
    POINT p[2] = {{7, 7}, {7, 7}};
    // Only has to return; the resulting points are not checked.
    s.Offset(p, 10);
    CLineSegment other = Segment(GetParam(), {0, 0}, {10, 10});
    // A segment without direction crosses nothing, whichever of the two operands it is.
    EXPECT_EQ(s.Intersect(other), 0);
    EXPECT_EQ(other.Intersect(s), 0);
}

TEST_P(BothModes, SetLenAndGetPoint)
{
    CLineSegment s = Segment(GetParam(), {10, 20}, {40, 60}); // length 50
    // The arguments are the distance along the segment and the distance to its left. With cosine
    // 0.6 and sine 0.8, 25 along gives (10 + 15, 20 + 20), and 10 to the left gives (10 - 8, 20 +
    // 6).
    EXPECT_EQ(s.GetPoint(25, 0), CPoint(25, 40));
    EXPECT_EQ(s.GetPoint(0, 10), CPoint(2, 26));
    // SetLen keeps the start and the direction and moves the end: (10 + 100 * 0.6, 20 + 100 * 0.8)
    // = (70, 100).
    s.SetLen(100);
    EXPECT_EQ(s.GetPoint(1u), CPoint(70, 100));
    EXPECT_EQ(s.GetLen(), 100u);
}

TEST_P(BothModes, StrokeIsCentredOnThePoint)
{
    CLineSegment s = Segment(GetParam(), {0, 0}, {100, 0});
    POINT out[2];
    // The first two numbers place the centre, the last two give the stroke's full extent along and
    // across the segment. Half of it goes to each side, the forward or left end first: 20 across
    // gives y = 10 and y = -10.
    s.GetStroke(out, 50, 0, 0, 20); // across the segment
    EXPECT_EQ(CPoint(out[0]), CPoint(50, 10));
    EXPECT_EQ(CPoint(out[1]), CPoint(50, -10));
    s.GetStroke(out, 50, 5, 20, 0); // along it, 5 to the left
    EXPECT_EQ(CPoint(out[0]), CPoint(60, 5));
    EXPECT_EQ(CPoint(out[1]), CPoint(40, 5));
}

struct IntersectCase {
    const char* name;
    POINT a1, b1, a2, b2;
    int result;
    POINT end; // this segment's end afterwards
};

// Intersect treats both segments as endless lines and moves this segment's end to the crossing,
// even past the old end, as (2, 2) becoming (10, 10) shows. For parallel or coinciding lines it
// returns 0 and changes nothing. In the last case the directions differ by only 5e-10, too little
// to show in a cosine held as a double, yet the lines do cross.
TEST_P(BothModes, Intersect)
{
    const IntersectCase cases[] = {
        // Crossing lines whose cosines are equal: the directions decide.
        {"diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, {5, 5}},
        {"beyond the end", {0, 0}, {2, 2}, {0, 20}, {20, 0}, 1, {10, 10}},
        {"right angle", {0, 0}, {10, 0}, {5, -5}, {5, 5}, 1, {5, 0}},
        {"vertical first", {5, -5}, {5, 5}, {0, 0}, {10, 0}, 1, {5, 0}},
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 0, {10, 0}},
        {"opposite", {0, 0}, {10, 0}, {10, 5}, {0, 5}, 0, {10, 0}},
        {"same line", {0, 0}, {10, 10}, {20, 20}, {30, 30}, 0, {10, 10}},
        {"nearly parallel, far away", {0, 0}, {2000000000, 0}, {0, 1}, {2000000000, 0}, 1,
         {2000000000, 0}},
    };
    for (const IntersectCase& c : cases) {
        CLineSegment s = Segment(GetParam(), c.a1, c.b1);
        CLineSegment o = Segment(GetParam(), c.a2, c.b2);
        EXPECT_EQ(s.Intersect(o), c.result) << c.name;
        EXPECT_EQ(s.GetPoint(1u), CPoint(c.end)) << c.name;
        EXPECT_EQ(s.GetPoint(0u), CPoint(c.a1)) << c.name;
    }
}

// A crossing at x = 4e9 does not fit a 32-bit coordinate. The result is then 0, as for parallel
// lines, and the end keeps its old value.
TEST(LineSegment, IntersectOutOfRangeLeavesTheSegment)
{
    for (int mode : {0, 1}) {
        // The lines cross some 4e9 units away: no such point exists.
        CLineSegment s = Segment(mode, {0, 0}, {2000000000, 1});
        CLineSegment o = Segment(mode, {0, 2}, {2000000000, 2});
        EXPECT_EQ(s.Intersect(o), 0) << mode;
        EXPECT_EQ(s.GetPoint(1u), CPoint(2000000000, 1)) << mode;
    }
}

TEST_P(BothModes, CirclePoint)
{
    CLineSegment s = Segment(GetParam(), {0, 0}, {100, 0});
    // At the middle the arc's top lies height/2 to the left.
    EXPECT_EQ(s.GetCirclePoint(50, 80, 20), CPoint(50, 10));
    EXPECT_EQ(s.GetCirclePoint(50, 80, 21), CPoint(50, 10));
    // 30 from the middle: sqrt(50^2 - 30^2) - 50 + 10 = 0.
    EXPECT_EQ(s.GetCirclePoint(20, 50, 20), CPoint(20, 0));
    EXPECT_EQ(s.GetCirclePoint(80, 50, 20), CPoint(80, 0));
    // Beyond the radius the root of a negative number is not taken.
    EXPECT_EQ(s.GetCirclePoint(0, 10, 20), CPoint(0, 0));
    // The root counts as 0 here, which leaves -radius + height / 2 = -10 + 20 = 10. In the line
    // before it was -10 + 10 = 0.
    EXPECT_EQ(s.GetCirclePoint(100, 10, 40), CPoint(100, 10));
}

TEST_P(BothModes, PerpendicularTurnsLeft)
{
    CLineSegment s;
    s.SetPrecision(GetParam());
    // The vector (30, 40) turned a quarter to the left is (-40, 30); added to the start (10, 10)
    // it ends at (-30, 40), with the length 50 kept.
    POINT p[2] = {{10, 10}, {40, 50}};
    s.SetPerpendicular(p, 0);
    EXPECT_EQ(s.GetPoint(0u), CPoint(10, 10));
    EXPECT_EQ(s.GetPoint(1u), CPoint(-30, 40));
    EXPECT_EQ(s.GetLen(), 50u);
}

struct BisectorCase {
    POINT p0, p1, p2;
    int side;
    POINT end;
};

// Walking from p0 over p1 to p2, side 0 lies to the left and side 1 to the right in each case. For
// the right angle the end is the sum of the two arms, (100, 0) + (0, 100), or its opposite. For
// points in line that sum is zero and gives no direction, hence the perpendicular.
TEST_P(BothModes, Bisector)
{
    const BisectorCase cases[] = {
        // Right angle at the origin: the diagonal of the square, one way or the other.
        {{100, 0}, {0, 0}, {0, 100}, 1, {100, 100}},
        {{100, 0}, {0, 0}, {0, 100}, 0, {-100, -100}},
        // Points in line: a perpendicular at the middle point.
        {{-100, 0}, {0, 0}, {100, 0}, 0, {0, 100}},
        {{-100, 0}, {0, 0}, {100, 0}, 1, {0, -100}},
    };
    for (const BisectorCase& c : cases) {
        CLineSegment s;
        s.SetPrecision(GetParam());
        POINT p[3] = {c.p0, c.p1, c.p2};
        s.SetBissectrice(p, c.side);
        EXPECT_EQ(s.GetPoint(0u), CPoint(c.p1)) << c.p0.x << " side " << c.side;
        EXPECT_EQ(s.GetPoint(1u), CPoint(c.end)) << c.p0.x << " side " << c.side;
    }
}

struct CenterCase {
    POINT a, b, center;
};

// 1.5 becomes 1 and -1.5 becomes -1, where an arithmetic shift would give -2. In the last case the
// sum of the two x values exceeds 32 bits, so it must not be formed in that width.
TEST(LineSegment, CenterTruncatesTowardZero)
{
    const CenterCase cases[] = {
        {{1, 1}, {2, 2}, {1, 1}},
        {{-1, -1}, {-2, -2}, {-1, -1}},
        {{0, 0}, {10, -10}, {5, -5}},
        {{2147483647, 0}, {2147483647, 0}, {2147483647, 0}},
    };
    for (const CenterCase& c : cases)
        EXPECT_EQ(CLineSegment::Center(c.a, c.b), CPoint(c.center)) << c.a.x << "," << c.b.x;
}

struct OfflenCase {
    POINT a, b;
    unsigned n;
    POINT result;
};

// The result lies n units from a in the direction of b, and may lie beyond b: (30, 40) is 50 long,
// so n = 100 doubles it to (60, 80). A distance of 0 or two equal points give a itself, without a
// division by the length.
TEST(LineSegment, Offlen)
{
    const OfflenCase cases[] = {
        {{3, 4}, {30, 40}, 0, {3, 4}},
        {{5, 5}, {5, 5}, 7, {5, 5}},
        {{0, 0}, {30, 40}, 10, {6, 8}},
        {{0, 0}, {30, 40}, 100, {60, 80}},
        {{10, 0}, {0, 0}, 5, {5, 0}},
    };
    for (const OfflenCase& c : cases)
        EXPECT_EQ(CLineSegment::Offlen(c.a, c.b, c.n), CPoint(c.result)) << c.n;
    EXPECT_EQ(CLineSegment::Length({0, 0}, {3, 4}), 5u);
    EXPECT_EQ(CLineSegment::Length({0, 0}, {1, 1}), 1u);
}

} // namespace
