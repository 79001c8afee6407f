/*
 * Walks a polyline one side at a time, offset by m_nOffset, and keeps how far each mitred corner
 * lengthened or shortened the side. Set must be called once per side with p advanced by one point,
 * because m_next of one call becomes m_current in the following one. Positions passed to OnLine,
 * GetPoint and GetStroke count from the side's start before the join, and m_nStartTrim translates
 * them.
 */
#include "rendercore/LineSegmentStrict.h"

#include "SegmentMath.h"
#include "SegmentMitre.h"

CLineSegmentStrict::CLineSegmentStrict()
    : m_bFirst(1), m_nOffset(0), m_nStartTrim(0), m_nEndTrim(0), m_nOuter(0)
{
}

void CLineSegmentStrict::SetPrecision(int precision)
{
    m_current.SetPrecision(precision);
    m_next.SetPrecision(precision);
}

void CLineSegmentStrict::Set(const POINT* p, int last)
{
    if (m_bFirst) {
        m_current.Offset(p, m_nOffset);
        m_bFirst = 0;
        m_nStartTrim = 0;
    } else {
        m_current = m_next;
        m_nStartTrim = m_nEndTrim;
    }
    m_nEndTrim = 0;
    if (last)
        return;
    m_next.Offset(p + 1, m_nOffset);
    // A next side of length 0 has no direction to join to, so the end trim stays 0.
    if (m_next.GetLen() == 0)
        return;
    int64_t before = m_current.GetLen();
    m_nOuter = RenderCore::IsOuterSide(p, m_nOffset);
    RenderCore::JoinWithMitre(m_current, m_next, p, m_nOffset);
    m_nEndTrim = RenderCore::ClampToLong(int64_t(m_current.GetLen()) - before);
}

CSize CLineSegmentStrict::GetSize() const
{
    CPoint a = m_current.GetPoint(0u), b = m_current.GetPoint(1u);
    return CSize(b.x - a.x, b.y - a.y);
}

int CLineSegmentStrict::GetBaseLen() const
{
    // A current length of 110 with trims 6 and 4 gives 100.
    return RenderCore::ClampToLong(int64_t(m_current.GetLen()) - m_nEndTrim - m_nStartTrim);
}

int CLineSegmentStrict::OnLine(unsigned int a) const
{
    // With a start trim of -5 and a length of 90, positions 5 to 95 are on the line.
    if (m_nStartTrim < 0 && int64_t(a) < -int64_t(m_nStartTrim))
        return 0;
    if (int64_t(a) + m_nStartTrim > int64_t(m_current.GetLen()))
        return 0;
    return 1;
}

CPoint CLineSegmentStrict::GetPoint(unsigned int a) const
{
    if (m_nStartTrim < 0 && int64_t(a) < -int64_t(m_nStartTrim))
        return m_current.GetPoint(0u);
    int64_t along = int64_t(a) + m_nStartTrim;
    if (along > int64_t(m_current.GetLen()))
        return m_current.GetPoint(1u);
    return m_current.GetPoint(RenderCore::ClampToLong(along), 0);
}

int CLineSegmentStrict::GetStroke(POINT* out, int a, int w1, int w2) const
{
    if (a < 0 || !OnLine(unsigned(a)))
        return 0;
    m_current.GetStroke(out, unsigned(int64_t(a) + m_nStartTrim), 0, w1, w2);
    return 1;
}
