/*
 * A fraction node of the index text: two owned subtrees, one above the other, with a bar between
 * them. Sizes go down to both parts first, PlaceOwn then measures and centres them and fixes the
 * bar's length, and drawing relies on those stored positions. Half of m_nSize * m_nFactor is the
 * distance from the bar to the node's own line, and placing, measuring and drawing must all use
 * the same value. Either part may be null.
 */
#include "rendercore/FractionText.h"

#include <algorithm>

#include "IndexText2Archive.h"
#include "IndexText2Geometry.h"
#include "rendercore/MapDC.h"

IMPLEMENT_SERIAL(CFractionText, CBasicText2, 1)

using RenderCore::ClampToLong;
using RenderCore::Offset;
using RenderCore::Sum;
using RenderCore::Width;

// Needed for loading: the archive creates an empty node and then fills it through Serialize.
CFractionText::CFractionText() : CFractionText(nullptr, CString(), false, false) {}

CFractionText::CFractionText(CBasicText2* parent, const CString& text, bool italic, bool bold)
    : CBasicText2(parent, text, italic, bold), m_pNumerator(nullptr), m_pDenominator(nullptr)
{
}

CFractionText::~CFractionText()
{
    delete m_pNumerator;
    delete m_pDenominator;
}

int CFractionText::Draw(CMapDC* dc, int x, int y, int nested) { return CBasicText2::Draw(dc, x, y, nested); }
void CFractionText::GetExtent(CMapDC* dc, RECT* rect, bool nested) { CBasicText2::GetExtent(dc, rect, nested); }
void CFractionText::_Position(CMapDC* dc, int x, int y) { CBasicText2::_Position(dc, x, y); }
void CFractionText::_SetSize(CMapDC* dc, int size) { CBasicText2::_SetSize(dc, size); }
void CFractionText::SetAngle(CAngleContext2* context) { CBasicText2::SetAngle(context); }

void CFractionText::SizeOwn(CMapDC* dc, int size)
{
    // Both parts get the full size of the fraction, not a reduced one.
    CBasicText2::SizeOwn(dc, size);
    if (m_pNumerator)
        m_pNumerator->_SetSize(dc, size);
    if (m_pDenominator)
        m_pDenominator->_SetSize(dc, size);
}

POINT CFractionText::PlaceOwn(CMapDC* dc, int x, int y)
{
    // Each part is placed at the origin only to be measured, then placed again for good. A missing
    // part keeps a zero rectangle and counts as having no width.
    RECT rn{0, 0, 0, 0}, rd{0, 0, 0, 0};
    if (m_pNumerator) {
        m_pNumerator->_Position(dc, 0, 0);
        m_pNumerator->GetExtent(dc, &rn, true);
    }
    if (m_pDenominator) {
        m_pDenominator->_Position(dc, 0, 0);
        m_pDenominator->GetExtent(dc, &rd, true);
    }
    const int wn = Width(rn), wd = Width(rd);
    // The narrower part is centred on the wider one; the denominator starts at
    // the bottom of the numerator.
    const LONG below = Sum(y, rn.bottom);
    if (m_pNumerator)
        m_pNumerator->_Position(dc, wd < wn ? x : Sum(x, (int64_t(wd) - wn) / 2), y);
    // With widths 40 and 25 and x = 100 the numerator stays at 100 and the denominator goes to 100
    // + 15 / 2 = 107.
    if (m_pDenominator)
        m_pDenominator->_Position(dc, wd < wn ? Sum(x, (int64_t(wn) - wd) / 2) : x, below);
    const int64_t half = int64_t(m_nSize) * m_nFactor / 2;
    // DrawNode uses this as the length of the bar, so placing has to come before drawing.
    m_nLength = std::max(wn, wd);
    // The bar lies half a size above the node's own line: at the numerator's bottom.
    return CBasicText2::PlaceOwn(dc, x, ClampToLong(int64_t(below) + half));
}

bool CFractionText::OwnExtent(CMapDC* dc, RECT* rect)
{
    *rect = RECT{0, 0, 0, 0};
    if (!m_pNumerator || !m_pDenominator)
        return false;
    const int64_t half = int64_t(m_nSize) * m_nFactor / 2;
    RECT rn, rd;
    m_pNumerator->GetExtent(dc, &rn, true);
    // Measured from the node's own line: a numerator from 0 to 18 with half = 8 moves by -26 and
    // spans -26 to -8, ending at the bar. A denominator of the same height moves by -8 and spans
    // -8 to 10.
    Offset(rn, 0, int64_t(rn.top) - half - rn.bottom);
    m_pDenominator->GetExtent(dc, &rd, false);
    Offset(rd, 0, -half);
    UnionRect(rect, &rn, &rd);
    UniteScripts(dc, rect, std::max(Width(rn), Width(rd)), true);
    return true;
}

void CFractionText::DrawNode(CMapDC* dc, int x0, int y0)
{
    if (m_pNumerator)
        m_pNumerator->Draw(dc, x0, y0, 1);
    if (m_pDenominator)
        m_pDenominator->Draw(dc, x0, y0, 1);
    if (m_nSize != 0) {
        const int64_t half = int64_t(m_nSize) * m_nFactor / 2;
        const LONG y = ClampToLong(int64_t(y0) + m_y - half);
        const LONG x = Sum(x0, m_x);
        // Both ends are turned, so the bar follows the angle of the text.
        const POINT from = TurnPoint(x, y);
        const POINT to = TurnPoint(Sum(x, m_nLength), y);
        dc->MoveTo(from);
        dc->LineTo(to);
    }
    DrawOwn(dc, x0, y0);
}

void CFractionText::TurnOwn(CAngleContext2* context)
{
    CBasicText2::TurnOwn(context);
    if (m_pNumerator)
        m_pNumerator->SetAngle(context);
    if (m_pDenominator)
        m_pDenominator->SetAngle(context);
}

void CFractionText::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CBasicText2::Serialize(ar);
        ar.WriteObject(m_pNumerator);
        ar.WriteObject(m_pDenominator);
        return;
    }
    // Counts this level before anything is deleted and lives until both children are read, so
    // nested fractions add up against the bound.
    RenderCore::IndexText2LoadDepth depth(ar);
    delete m_pNumerator;
    // Cleared at once: if reading throws below, the destructor must not delete the old parts
    // again.
    m_pNumerator = nullptr;
    delete m_pDenominator;
    m_pDenominator = nullptr;
    CBasicText2::Serialize(ar);
    // Read in the order in which the storing branch writes them: base, numerator, denominator.
    m_pNumerator = RenderCore::ReadIndexText2Child(ar);
    m_pDenominator = RenderCore::ReadIndexText2Child(ar);
}
