// Walks a polyline and turns it into a chain of segments displaced sideways by
// an offset and joined with mitres. Set is called once per segment i with p
// pointing at point i; `last` is non-zero for the final segment.
#pragma once

#include "rendercore/LineSegment.h"

class RENDERCORE_API CLineSegmentUnstrict {
public:
    CLineSegmentUnstrict();

    void SetOffset(int offset) { m_nOffset = offset; }
    void SetPrecision(int precision);
    void Set(const POINT* p, int last);

    unsigned int GetLen() const { return m_current.GetLen(); }
    CPoint GetPoint(unsigned int along) const;
    const CLineSegment& GetSegment() const { return m_current; }

private:
    CLineSegment m_current;
    CLineSegment m_next;
    int m_bFirst;
    int m_nOffset;
};
