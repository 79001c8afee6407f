#include "SegmentMitre.h"

#include "SegmentMath.h"

namespace RenderCore {

void JoinWithMitre(CLineSegment& current, CLineSegment& next, const POINT* p, int offset)
{
    // A segment of length 0 has no direction to meet the next one with.
    if (current.GetLen() == 0)
        return;
    const POINT& p0 = p[0];
    const POINT& p1 = p[1];
    const POINT& p2 = p[2];
    CPoint e = current.GetPoint(1u);
    int64_t nx = int64_t(p2.x) - p1.x, ny = int64_t(p2.y) - p1.y;
    int64_t delta = nx * (int64_t(p1.x) - e.x) + ny * (int64_t(p1.y) - e.y);
    int64_t t;
    if (delta == 0) {
        // The next line runs parallel to the current one. Straight on, the two
        // displaced segments already meet at the current end.
        int64_t dot = (int64_t(p1.x) - p0.x) * nx + (int64_t(p1.y) - p0.y) * ny;
        if (dot > 0) {
            next.SetPoint(0, e);
            return;
        }
        t = 2 * int64_t(offset);
    } else {
        t = MulDivWide(int64_t(offset) * offset, next.GetLen(), delta);
    }
    // The crossing of the undisplaced next line with the current displaced line,
    // then back along the current line by t: the crossing of the displaced lines.
    current.SetPoint(1, next.GetPoint(ClampToLong(-t), -offset));
    int64_t len = int64_t(current.GetLen()) + t;
    if (len < 0)
        len = 0; // the mitre lies before the start: the segment shrinks to a point
    if (len > INT32_MAX)
        len = INT32_MAX;
    current.SetLen(unsigned(len));
    next.SetPoint(0, current.GetPoint(1u));
}

int IsOuterSide(const POINT* p, int offset)
{
    int64_t ax = int64_t(p[1].x) - p[0].x, ay = int64_t(p[1].y) - p[0].y;
    int64_t bx = int64_t(p[2].x) - p[1].x, by = int64_t(p[2].y) - p[1].y;
    int64_t turn = ax * by - ay * bx; // > 0: a left turn
    return (turn < 0 && offset > 0) || (turn > 0 && offset < 0) ? 1 : 0;
}

} // namespace RenderCore
