/*
 * Walks an offset polyline like the strict class but keeps no trims, so distances count from the
 * joined start of the current side.
 */
#include "rendercore/LineSegmentUnstrict.h"

#include "SegmentMitre.h"

CLineSegmentUnstrict::CLineSegmentUnstrict() : m_bFirst(1), m_nOffset(0) {}

void CLineSegmentUnstrict::SetPrecision(int precision)
{
    m_current.SetPrecision(precision);
    m_next.SetPrecision(precision);
}

void CLineSegmentUnstrict::Set(const POINT* p, int last)
{
    if (m_bFirst) {
        m_current.Offset(p, m_nOffset);
        m_bFirst = 0;
    } else {
        m_current = m_next;
    }
    // The last side has no following point to join to, so its end stays unmitred.
    if (last)
        return;
    m_next.Offset(p + 1, m_nOffset);
    if (m_next.GetLen() == 0)
        return;
    RenderCore::JoinWithMitre(m_current, m_next, p, m_nOffset);
}

CPoint CLineSegmentUnstrict::GetPoint(unsigned int along) const
{
    return m_current.GetPoint(int(along), 0);
}
