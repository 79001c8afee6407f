// The mitred offset walkers over small polylines, in both modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "rendercore/LineSegmentStrict.h"
#include "rendercore/LineSegmentUnstrict.h"

namespace {

// The two ends of one displaced segment, after the joints at its ends have been applied.
struct WalkStep {
    POINT start, end;
};

// Takes one walker over the whole polyline, because each segment starts at the joint found for the
// segment before it. A fresh walker per segment would lose that joint.
template <class Walker>
std::vector<WalkStep> Walk(const std::vector<POINT>& pts, int offset, int precision)
{
    Walker w;
    w.SetOffset(offset);
    w.SetPrecision(precision);
    std::vector<WalkStep> steps;
    // Written as i + 1 < size so that an empty list gives no steps; size() - 1 would wrap round to
    // a huge unsigned number.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The second argument marks the last segment. Without it the joint depends on the point
        // after this segment's end, so three points must be there from pts[i] on.
        w.Set(&pts[i], i + 2 == pts.size());
        // The plain segment's GetPoint takes 0u or 1u for its start or end, while the walker's own
        // GetPoint takes a distance along the line.
        CLineSegment s = w.GetSegment();
        steps.push_back({s.GetPoint(0u), s.GetPoint(1u)});
    }
    return steps;
}

struct WalkCase {
    const char* name;
    std::vector<POINT> pts;
    int offset;
    std::vector<WalkStep> steps;
};

// The table holds for both walkers and both modes, and each segment ends exactly where the next
// begins. In the half turn the joint is 100 - 4.14, rounded to 96, and the last point is (200,
// 100) moved by (-7.07, 7.07), giving (193, 107). In the short case the displaced lines cross at
// (-15, 20), before the first segment's start, so its end stops at (0, 20) and the next segment
// begins there.
const std::vector<WalkCase>& WalkCases()
{
    static const std::vector<WalkCase> cases = {
        // Offset to the left of a left turn: the inside, shortened.
        {"left turn", {{0, 0}, {100, 0}, {100, 100}}, 10,
         {{{0, 10}, {90, 10}}, {{90, 10}, {90, 100}}}},
        // Offset to the left of a right turn: the outside, lengthened.
        {"right turn", {{0, 0}, {100, 0}, {100, -100}}, 10,
         {{{0, 10}, {110, 10}}, {{110, 10}, {110, -100}}}},
        {"right side of a left turn", {{0, 0}, {100, 0}, {100, 100}}, -10,
         {{{0, -10}, {110, -10}}, {{110, -10}, {110, 100}}}},
        // 45 degrees: the mitre lies 10 * tan(22.5) = 4.14 before the corner.
        {"half turn left", {{0, 0}, {100, 0}, {200, 100}}, 10,
         {{{0, 10}, {96, 10}}, {{96, 10}, {193, 107}}}},
        // Straight on, the displaced segments simply continue each other.
        {"straight", {{0, 0}, {100, 0}, {200, 0}}, 10,
         {{{0, 10}, {100, 10}}, {{100, 10}, {200, 10}}}},
        {"three turns", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10,
         {{{0, 10}, {90, 10}}, {{90, 10}, {90, 90}}, {{90, 90}, {0, 90}}}},
        // A segment shorter than the offset inside a sharp turn shrinks to a point.
        {"short inside", {{0, 0}, {5, 0}, {5, 100}}, 20,
         {{{0, 20}, {0, 20}}, {{0, 20}, {-15, 100}}}},
    };
    return cases;
}

template <class Walker>
void CheckWalks(int precision)
{
    for (const WalkCase& c : WalkCases()) {
        std::vector<WalkStep> got = Walk<Walker>(c.pts, c.offset, precision);
        // Both lists are indexed together below, so a difference in size ends the check here.
        ASSERT_EQ(got.size(), c.steps.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(CPoint(got[i].start), CPoint(c.steps[i].start)) << c.name << " segment " << i;
            EXPECT_EQ(CPoint(got[i].end), CPoint(c.steps[i].end)) << c.name << " segment " << i;
        }
    }
}

TEST(LineWalker, UnstrictInteger) { CheckWalks<CLineSegmentUnstrict>(0); }
TEST(LineWalker, UnstrictPrecision) { CheckWalks<CLineSegmentUnstrict>(1); }
TEST(LineWalker, StrictInteger) { CheckWalks<CLineSegmentStrict>(0); }
TEST(LineWalker, StrictPrecision) { CheckWalks<CLineSegmentStrict>(1); }

// This walker measures from the start of the shortened segment: position 0 on the second segment
// is the joint (90, 10). The strict walker counts from the nominal start instead.
TEST(LineWalker, UnstrictGivesPointsAlongTheCurrentSegment)
{
    const POINT pts[] = {{0, 0}, {100, 0}, {100, 100}};
    CLineSegmentUnstrict w;
    w.SetOffset(10);
    w.Set(pts, 0);
    EXPECT_EQ(w.GetLen(), 90u);
    EXPECT_EQ(w.GetPoint(45), CPoint(45, 10));
    w.Set(pts + 1, 1);
    EXPECT_EQ(w.GetLen(), 90u);
    EXPECT_EQ(w.GetPoint(0), CPoint(90, 10));
}

// The trims are signed changes in length at a segment's ends: negative where the offset shortens
// it, positive where it lengthens it.
struct TrimCase {
    const char* name;
    int offset;
    POINT turn; // the third point after (0,0), (100,0)
    int endTrim, startTrimOfNext, outer;
};

// A trim is the offset times the tangent of half the turn: 10 * tan(45) = 10 for a right angle, 10
// * tan(22.5) = 4.14, rounded to 4, for 45 degrees, and 10 * tan(67.5) = 24.14, rounded to 24, for
// 135 degrees. GetOuter is 1 when the offset lies on the outside of the turn, which is also when
// the trims are positive.
TEST(LineWalker, StrictTrimsAndOuterSide)
{
    const TrimCase cases[] = {
        {"left turn, left side", 10, {100, 100}, -10, -10, 0},
        {"right turn, left side", 10, {100, -100}, 10, 10, 1},
        {"left turn, right side", -10, {100, 100}, 10, 10, 1},
        {"right turn, right side", -10, {100, -100}, -10, -10, 0},
        {"obtuse right turn, left side", 10, {200, -100}, 4, 4, 1},
        {"sharp left turn, left side", 10, {0, 100}, -24, -24, 0},
    };
    for (const TrimCase& c : cases) {
        const POINT pts[] = {{0, 0}, {100, 0}, c.turn};
        for (int precision : {0, 1}) {
            CLineSegmentStrict w;
            w.SetOffset(c.offset);
            w.SetPrecision(precision);
            w.Set(pts, 0);
            // The first segment has no neighbour before it and the last none after it, so those
            // ends are never trimmed.
            EXPECT_EQ(w.GetStartTrim(), 0) << c.name;
            EXPECT_EQ(w.GetEndTrim(), c.endTrim) << c.name;
            EXPECT_EQ(w.GetOuter(), c.outer) << c.name;
            // The base length is that of the segment before displacement and trimming.
            EXPECT_EQ(w.GetBaseLen(), 100) << c.name;
            w.Set(pts + 1, 1);
            EXPECT_EQ(w.GetStartTrim(), c.startTrimOfNext) << c.name;
            EXPECT_EQ(w.GetEndTrim(), 0) << c.name;
            // A slanted segment such as (100, 100) is 141.42 long, so rounding may put the result
            // one unit off.
            EXPECT_NEAR(w.GetBaseLen(), int(CLineSegment::Length(pts[1], pts[2])), 1) << c.name;
        }
    }
}

TEST(LineWalker, StrictPositionsOnTheNominalSegment)
{
    // Second segment of a left turn: it starts 10 short of its nominal start.
    const POINT pts[] = {{0, 0}, {100, 0}, {100, 100}};
    CLineSegmentStrict w;
    w.SetOffset(10);
    w.Set(pts, 0);
    w.Set(pts + 1, 1);
    EXPECT_EQ(w.GetFirstPoint(), CPoint(90, 10));
    EXPECT_EQ(w.GetLastPoint(), CPoint(90, 100));
    EXPECT_EQ(w.GetSize(), CSize(0, 90));
    EXPECT_EQ(w.GetBaseLen(), 100);
    // Positions count from the nominal start. Here 0 to 9 fall in the part cut off by the joint:
    // OnLine gives 0 and GetPoint stops at the first point. Both limits, 10 and 100, belong to the
    // line, and positions beyond 100 stop at the last point.
    EXPECT_EQ(w.OnLine(5), 0);
    EXPECT_EQ(w.GetPoint(5), CPoint(90, 10));
    EXPECT_EQ(w.OnLine(10), 1);
    EXPECT_EQ(w.GetPoint(10), CPoint(90, 10));
    EXPECT_EQ(w.GetPoint(60), CPoint(90, 60));
    EXPECT_EQ(w.OnLine(100), 1);
    EXPECT_EQ(w.OnLine(101), 0);
    EXPECT_EQ(w.GetPoint(150), CPoint(90, 100));
    POINT stroke[2];
    // Off the line GetStroke returns 0, where GetPoint would still give the nearest end.
    EXPECT_EQ(w.GetStroke(stroke, 5, 0, 20), 0);
    EXPECT_EQ(w.GetStroke(stroke, -1, 0, 20), 0);
    EXPECT_EQ(w.GetStroke(stroke, 60, 0, 20), 1);
    EXPECT_EQ(CPoint(stroke[0]), CPoint(80, 60));
    EXPECT_EQ(CPoint(stroke[1]), CPoint(100, 60));

    // Drops the joint left by the segments before, so the next Set begins a new line at the plain
    // displaced start (0, 10).
    w.ResetFirst();
    w.Set(pts, 1);
    EXPECT_EQ(w.GetFirstPoint(), CPoint(0, 10));
    EXPECT_EQ(w.GetStartTrim(), 0);
}

TEST(LineWalker, ZeroLengthSegmentsAreSafe)
{
    const std::vector<POINT> pts = {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 100}};
    for (int precision : {0, 1}) {
        std::vector<WalkStep> a = Walk<CLineSegmentUnstrict>(pts, 10, precision);
        std::vector<WalkStep> b = Walk<CLineSegmentStrict>(pts, 10, precision);
        ASSERT_EQ(a.size(), 4u);
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(CPoint(a[i].start), CPoint(b[i].start)) << i;
            EXPECT_EQ(CPoint(a[i].end), CPoint(b[i].end)) << i;
        }
        // Repeated points break the mitre. The neighbour of this segment has no direction, so it
        // ends at (100, 10) instead of (90, 10), and the last segment starts at (90, 0), displaced
        // but not shortened.
        EXPECT_EQ(CPoint(a[1].start), CPoint(0, 10));
        EXPECT_EQ(CPoint(a[1].end), CPoint(100, 10));
        EXPECT_EQ(CPoint(a[3].start), CPoint(90, 0));
    }
}

} // namespace

namespace {

// For turns of many angles and both sides, the walker's joint is the crossing
// of the two displaced lines, as Intersect finds it on its own. The walk rounds
// three times (t, the point on the next line, the length), hence 2 units.
TEST(LineWalker, MitreIsTheCrossingOfTheDisplacedLines)
{
    const double kPi = 3.141592653589793;
    for (int precision : {0, 1}) {
        // At 150 degrees and offset 40 the joint moves by 40 * tan(75), about 149 units, well
        // within the 1000 of each segment, so no segment shrinks to a point as in the short case
        // above.
        for (int degrees = -150; degrees <= 150; degrees += 15) {
            // Straight on, the two displaced lines coincide; Intersect would return 0 and the
            // assertion below would fail.
            if (degrees == 0)
                continue;
            for (int offset : {-30, 12, 40}) {
                double a = degrees * kPi / 180;
                const POINT pts[] = {{0, 0}, {1000, 0},
                                     {LONG(1000 + std::lround(1000 * std::cos(a))), LONG(std::lround(1000 * std::sin(a)))}};
                CLineSegmentUnstrict w;
                w.SetOffset(offset);
                w.SetPrecision(precision);
                w.Set(pts, 0);
                CPoint joint = w.GetSegment().GetPoint(1u);

                CLineSegment first, second;
                first.SetPrecision(precision);
                second.SetPrecision(precision);
                // Each segment is displaced by itself, without knowing the other, which makes the
                // crossing an independent check of the walker's joint.
                first.Offset(pts, offset);
                second.Offset(pts + 1, offset);
                ASSERT_EQ(first.Intersect(second), 1);
                CPoint crossing = first.GetPoint(1u);
                EXPECT_LE(std::abs(joint.x - crossing.x), 2) << degrees << " by " << offset << " mode " << precision;
                EXPECT_LE(std::abs(joint.y - crossing.y), 2) << degrees << " by " << offset << " mode " << precision;
            }
        }
    }
}

} // namespace
