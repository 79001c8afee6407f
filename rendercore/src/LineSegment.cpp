/*
 * Holds a directed segment and finds points from a distance along it and a distance across it.
 * With m_nPrecision set, the methods work from a stored unit direction in doubles; otherwise they
 * scale the integer end points by the rounded length m_nLen. Set measures length and direction.
 * SetLen and Offset move end points without measuring again, so in precise mode the direction
 * stays the one Set found.
 */
#include "rendercore/LineSegment.h"

#include <cmath>
#include <cstdlib>

#include "Rounding.h"
#include "SegmentMath.h"

using RenderCore::ClampToLong;
using RenderCore::MulDivWide;
using RenderCore::RoundHalfTowardZero;

CLineSegment::CLineSegment()
    : m_nPrecision(0), m_ptStart{0, 0}, m_ptEnd{0, 0}, m_nLen(1), m_dCos(0.0), m_dSin(0.0),
      m_dExact(1.0)
{
}

void CLineSegment::Set(const POINT* twoPoints)
{
    Set(twoPoints[0], twoPoints[1]);
}

void CLineSegment::Set(const POINT& a, const POINT& b)
{
    m_ptStart = a;
    m_ptEnd = b;
    double dx = double(b.x) - double(a.x);
    double dy = double(b.y) - double(a.y);
    m_dExact = std::sqrt(dx * dx + dy * dy);
    m_nLen = unsigned(RoundHalfTowardZero(m_dExact));
    // A non-zero rounded length also means m_dExact is not 0, so the divisions are defined. A
    // segment that rounds to 0 keeps its previous direction.
    if (m_nPrecision && m_nLen != 0) {
        m_dCos = dx / m_dExact;
        m_dSin = dy / m_dExact;
    }
}

void CLineSegment::SetLen(unsigned int n)
{
    // A segment of length 0 has no direction to stretch along and stays as it is. Otherwise (0,
    // 0)-(30, 40), length 50, set to 100 ends at (60, 80).
    if (m_nLen == 0)
        return;
    if (m_nPrecision) {
        m_ptEnd.x = ClampToLong(int64_t(m_ptStart.x) + RoundHalfTowardZero(m_dCos * n));
        m_ptEnd.y = ClampToLong(int64_t(m_ptStart.y) + RoundHalfTowardZero(m_dSin * n));
        m_dExact = n;
    } else {
        int64_t dx = int64_t(m_ptEnd.x) - m_ptStart.x;
        int64_t dy = int64_t(m_ptEnd.y) - m_ptStart.y;
        m_ptEnd.x = ClampToLong(m_ptStart.x + MulDivWide(dx, n, m_nLen));
        m_ptEnd.y = ClampToLong(m_ptStart.y + MulDivWide(dy, n, m_nLen));
    }
    m_nLen = n;
}

// A positive across lies a quarter turn from the direction, on the side of (-dy, dx). On (0,
// 0)-(30, 40), along 10 gives (6, 8) and across 5 adds (-4, 3), so the result is (2, 11). A
// negative along, or one above the length, falls on the extended line.
CPoint CLineSegment::GetPoint(int along, int across) const
{
    if (m_nPrecision) {
        double ox = double(along) * m_dCos - double(across) * m_dSin;
        double oy = double(along) * m_dSin + double(across) * m_dCos;
        return CPoint(ClampToLong(int64_t(m_ptStart.x) + RoundHalfTowardZero(ox)),
                      ClampToLong(int64_t(m_ptStart.y) + RoundHalfTowardZero(oy)));
    }
    if (m_nLen == 0)
        return CPoint(m_ptStart);
    int64_t dx = int64_t(m_ptEnd.x) - m_ptStart.x;
    int64_t dy = int64_t(m_ptEnd.y) - m_ptStart.y;
    int64_t ox = MulDivWide(along, dx, m_nLen) - MulDivWide(across, dy, m_nLen);
    int64_t oy = MulDivWide(along, dy, m_nLen) + MulDivWide(across, dx, m_nLen);
    return CPoint(ClampToLong(m_ptStart.x + ox), ClampToLong(m_ptStart.y + oy));
}

CPoint CLineSegment::GetPoint(unsigned int which) const
{
    return CPoint(which ? m_ptEnd : m_ptStart);
}

void CLineSegment::SetPoint(unsigned int which, const POINT& pt)
{
    if (which)
        Set(m_ptStart, pt);
    else
        Set(pt, m_ptEnd);
}

// Gives the two ends of a stroke centred on the point, w1 being its component along the segment
// and w2 the one across. On (0, 0)-(30, 40) with w1 0 and w2 10 the half vector is (-4, 3).
void CLineSegment::GetStroke(POINT* out, unsigned int along, int across, int w1, int w2) const
{
    CPoint p = GetPoint(ClampToLong(along), across);
    int64_t hx = 0;
    int64_t hy = 0;
    if (m_nPrecision) {
        hx = RoundHalfTowardZero((w1 * m_dCos - w2 * m_dSin) / 2);
        hy = RoundHalfTowardZero((w2 * m_dCos + w1 * m_dSin) / 2);
    } else if (m_nLen != 0) {
        int64_t dx = int64_t(m_ptEnd.x) - m_ptStart.x;
        int64_t dy = int64_t(m_ptEnd.y) - m_ptStart.y;
        int64_t twice = 2 * int64_t(m_nLen);
        hx = MulDivWide(dx, w1, twice) - MulDivWide(dy, w2, twice);
        hy = MulDivWide(dx, w2, twice) + MulDivWide(dy, w1, twice);
    }
    out[0] = CPoint(ClampToLong(p.x + hx), ClampToLong(p.y + hy));
    out[1] = CPoint(ClampToLong(p.x - hx), ClampToLong(p.y - hy));
}

namespace {

// Below this sine of the angle between two directions the lines count as
// parallel: their crossing would lie far outside any drawing.
constexpr double kParallelSine = 1e-12;

bool FitsLong(double v)
{
    return std::isfinite(v) && v > double(INT32_MIN) && v < double(INT32_MAX);
}

} // namespace

// Moves this segment's end to where the two endless lines cross, which may lie outside both
// segments. On a result of 0 the segment is unchanged.
int CLineSegment::Intersect(const CLineSegment& other)
{
    if (m_nLen == 0 || other.m_nLen == 0)
        return 0;
    int64_t dx1 = int64_t(m_ptEnd.x) - m_ptStart.x, dy1 = int64_t(m_ptEnd.y) - m_ptStart.y;
    int64_t dx2 = int64_t(other.m_ptEnd.x) - other.m_ptStart.x;
    int64_t dy2 = int64_t(other.m_ptEnd.y) - other.m_ptStart.y;
    POINT crossing;
    if (m_nPrecision) {
        // Parallel is decided on the two unit directions: their cross product is
        // the sine of the angle between them.
        double a = m_dCos, g = m_dSin, b = other.m_dCos, h = other.m_dSin;
        double den = b * g - a * h;
        if (std::fabs(den) <= kParallelSine)
            return 0;
        double x1 = m_ptStart.x, y1 = m_ptStart.y, x2 = other.m_ptStart.x, y2 = other.m_ptStart.y;
        double x = ((y2 - y1) * a * b + b * g * x1 - a * h * x2) / den;
        // A vertical first line would divide by a zero cosine, so y then comes from the other
        // line, whose cosine cannot also be near 0 once den has passed the parallel test.
        double y = std::fabs(a) < 1e-20 ? (x - x2) * h / b + y2 : (x - x1) * g / a + y1;
        if (!FitsLong(x) || !FitsLong(y))
            return 0;
        crossing = POINT{RoundHalfTowardZero(x), RoundHalfTowardZero(y)};
    } else {
        if (dx1 * dy2 == dx2 * dy1)
            return 0;
        // c1 and c2 are the constants of the two line equations. For (0, 0)-(10, 0) and (4, 5)-(4,
        // 10) they are 0 and -20, d is -50 and the crossing is (4, 0).
        int64_t c1 = dx1 * m_ptEnd.y - dy1 * m_ptEnd.x;
        int64_t c2 = dx2 * other.m_ptEnd.y - dy2 * other.m_ptEnd.x;
        int64_t d = dx2 * dy1 - dx1 * dy2;
        int64_t x = MulDivWide(c2, dx1, d) - MulDivWide(c1, dx2, d);
        int64_t y = MulDivWide(c2, dy1, d) - MulDivWide(c1, dy2, d);
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
            return 0;
        crossing = POINT{LONG(x), LONG(y)};
    }
    Set(m_ptStart, crossing);
    return 1;
}

CPoint CLineSegment::GetCirclePoint(unsigned int along, unsigned int radius, unsigned int height) const
{
    // Distance of `along` from the middle, signed; beyond the radius the arc has
    // no point, and the root is taken of 0 rather than of a negative number.
    double fromMiddle = double(m_nLen / 2) - double(along);
    double r = radius;
    double under = r * r - fromMiddle * fromMiddle;
    double root = under > 0 ? std::sqrt(under) : 0.0;
    // Length 100, radius 50 and height 40 put the arc 20 across at the middle, and 10 across at
    // along 20, where the root is 40.
    int across = RoundHalfTowardZero(root - r + double(height / 2));
    return GetPoint(ClampToLong(along), across);
}

void CLineSegment::SetBissectrice(const POINT* p, int side)
{
    const POINT& p0 = p[0];
    const POINT& p1 = p[1];
    const POINT& p2 = p[2];
    // Rhombus of two equal sides: its diagonal from P1 lies on the bisector.
    Set(p1, p2);
    SetLen(Length(p0, p1));
    m_ptEnd.x = ClampToLong(int64_t(m_ptEnd.x) + p0.x - p1.x);
    m_ptEnd.y = ClampToLong(int64_t(m_ptEnd.y) + p0.y - p1.y);
    int64_t dx = int64_t(m_ptEnd.x) - m_ptStart.x;
    int64_t dy = int64_t(m_ptEnd.y) - m_ptStart.y;
    // With p0 and p2 on opposite sides of p1 the diagonal shrinks to almost nothing and gives no
    // direction, so p2 becomes the end again for GetPoint to turn.
    if (std::llabs(dx) + std::llabs(dy) < 4) {
        // Nearly in line: a perpendicular at P1.
        m_ptEnd = p2;
        m_ptEnd = side ? GetPoint(0, -int(m_nLen)) : GetPoint(0, int(m_nLen));
    } else {
        int64_t vx = int64_t(p0.x) - p1.x, vy = int64_t(p0.y) - p1.y;
        int64_t wx = int64_t(m_ptEnd.x) - p1.x, wy = int64_t(m_ptEnd.y) - p1.y;
        // c tells on which side of p1-p0 the diagonal lies; the unwanted side is mirrored through
        // p1. With p0 (10, 0), p1 (0, 0) and p2 (0, 10) the diagonal ends at (10, 10) and c is 0:
        // side 1 keeps it, side 0 gives (-10, -10).
        int c = wx * vy > wy * vx ? 1 : 0;
        if ((side && c == 1) || (!side && c == 0)) {
            m_ptEnd.x = ClampToLong(2 * int64_t(p1.x) - m_ptEnd.x);
            m_ptEnd.y = ClampToLong(2 * int64_t(p1.y) - m_ptEnd.y);
        }
    }
    Set(m_ptStart, m_ptEnd);
}

void CLineSegment::SetPerpendicular(const POINT* p, int)
{
    Set(p);
    SetPoint(1, GetPoint(0, int(m_nLen)));
}

void CLineSegment::Offset(const POINT* p, int d)
{
    Set(p);
    // Both points are computed before either is stored, because GetPoint reads them. (0, 0)-(30,
    // 40) with d 5 becomes (-4, 3)-(26, 43).
    CPoint start = GetPoint(0, d);
    CPoint end = GetPoint(int(m_nLen), d);
    m_ptStart = start;
    m_ptEnd = end;
}

unsigned int CLineSegment::Length(const POINT& a, const POINT& b)
{
    double dx = double(a.x) - double(b.x);
    double dy = double(a.y) - double(b.y);
    return unsigned(RoundHalfTowardZero(std::sqrt(dx * dx + dy * dy)));
}

CPoint CLineSegment::Center(const POINT& a, const POINT& b)
{
    return CPoint(LONG((int64_t(a.x) + b.x) / 2), LONG((int64_t(a.y) + b.y) / 2));
}

// An n beyond the distance carries on past b; coinciding points give b unless n is 0.
CPoint CLineSegment::Offlen(const POINT& a, const POINT& b, unsigned int n)
{
    if (n == 0)
        return CPoint(a);
    unsigned int len = Length(a, b);
    if (len == 0)
        return CPoint(b);
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    return CPoint(ClampToLong(a.x + MulDivWide(dx, n, len)), ClampToLong(a.y + MulDivWide(dy, n, len)));
}
