// The mitred offset walk of CLineSegmentUnstrict with bookkeeping of how far the
// current segment was lengthened (positive) or shortened (negative) at its start
// and at its end, so that positions can be given along the nominal segment.
#pragma once

#include "rendercore/LineSegment.h"

class RENDERCORE_API CLineSegmentStrict {
public:
    CLineSegmentStrict();

    void SetOffset(int offset) { m_nOffset = offset; }
    void SetPrecision(int precision);
    void Set(const POINT* p, int last);
    // The next Set starts a new polyline.
    void ResetFirst() { m_bFirst = 1; }

    // 1 when the displaced line lies on the outside of the last turn.
    int GetOuter() const { return m_nOuter; }
    CLineSegment GetSegment() const { return m_current; }
    CPoint GetFirstPoint() const { return m_current.GetPoint(0u); }
    CPoint GetLastPoint() const { return m_current.GetPoint(1u); }
    CSize GetSize() const;
    // The nominal length: the current length without the two trims.
    int GetBaseLen() const;
    int GetStartTrim() const { return m_nStartTrim; }
    int GetEndTrim() const { return m_nEndTrim; }

    // Positions `a` along the nominal segment.
    int OnLine(unsigned int a) const;
    CPoint GetPoint(unsigned int a) const;
    int GetStroke(POINT* out, int a, int w1, int w2) const;

private:
    CLineSegment m_current;
    CLineSegment m_next;
    int m_bFirst;
    int m_nOffset;
    int m_nStartTrim;
    int m_nEndTrim;
    int m_nOuter;
};
