// One directed segment with its length and, in precision mode, its direction as
// floating-point cosines. Used to displace lines sideways, to place strokes and
// ticks along them and to join displaced segments with mitres.
//
// "Sideways" is toward the left normal (-dy, dx) of the direction (dx, dy).
#pragma once

#include "framework/Types.h"
#include "rendercore/RenderCoreApi.h"

class RENDERCORE_API CLineSegment {
public:
    CLineSegment();

    // 0: positions come from the end points with integer MulDiv; non-zero: from
    // the floating-point direction.
    void SetPrecision(int precision) { m_nPrecision = precision; }
    int GetPrecision() const { return m_nPrecision; }

    void Set(const POINT* twoPoints);
    void Set(const POINT& a, const POINT& b);

    unsigned int GetLen() const { return m_nLen; }
    void SetLen(unsigned int n);

    // The point `along` units along the segment from its start and `across`
    // units to its left.
    CPoint GetPoint(int along, int across) const;
    // The end (which != 0) or the start.
    CPoint GetPoint(unsigned int which) const;
    void SetPoint(unsigned int which, const POINT& pt);

    // A short stroke centred on GetPoint(along, across); w1 is its extent along
    // the segment, w2 across it. out receives two points.
    void GetStroke(POINT* out, unsigned int along, int across, int w1, int w2) const;

    // Moves the end to the crossing of the two infinite lines; 1 on success, 0
    // (nothing changed) when they are parallel or the crossing is out of range.
    int Intersect(const CLineSegment& other);

    // A point of the circular arc of `radius` over the segment whose top, at the
    // middle, lies height / 2 to the left.
    CPoint GetCirclePoint(unsigned int along, unsigned int radius, unsigned int height) const;

    // p[0], p[1], p[2]: the segment from p[1] along the bisector of the angle
    // p[0]-p[1]-p[2], on the side chosen by `side`.
    void SetBissectrice(const POINT* p, int side);
    // The segment p[0]->p[1] turned 90 degrees to the left about its start.
    void SetPerpendicular(const POINT* p, int unused);
    // The segment p[0]->p[1] moved sideways by d; length and direction kept.
    void Offset(const POINT* p, int d);

    static unsigned int Length(const POINT& a, const POINT& b);
    static CPoint Center(const POINT& a, const POINT& b);
    // The point n units from a toward b.
    static CPoint Offlen(const POINT& a, const POINT& b, unsigned int n);

    double GetCosine() const { return m_dCos; }
    double GetSine() const { return m_dSin; }
    double GetExact() const { return m_dExact; }

private:
    int m_nPrecision;
    POINT m_ptStart;
    POINT m_ptEnd;
    unsigned int m_nLen;
    double m_dCos;
    double m_dSin;
    double m_dExact;
};
