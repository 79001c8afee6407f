/*
 * Puts one line of a description on the page: it measures the text wrapped to the given width,
 * paints it only on a visible replay pass, and moves the rectangle's top below it for the next
 * item.
 */
#include "catalogview/RptFormattedTextItem.h"

#include "rendercore/MapDC.h"

IMPLEMENT_DYNAMIC(CRptFormattedTextItem, CRptItem)

namespace {
// Space below a description line.
const int kLineGap = 6;
}

CRptFormattedTextItem::CRptFormattedTextItem(int nLevel, CFont* pFont, const CString& text)
    : CRptItem(nLevel), m_strText(text), m_pFont(pFont)
{
}

int CRptFormattedTextItem::Draw(CDC* pDC, RECT* pRect, int nMode, BOOL, BOOL bVisible)
{
    CRect rc(*pRect);
    rc.NormalizeRect();
    *pRect = rc;
    if (m_pFont)
        pDC->SelectObject(m_pFont);
    // An empty line (two line feeds in a row) is a line of no height.
    CRect measured(rc.left, rc.top, rc.right, rc.top);
    if (!m_strText.IsEmpty())
        pDC->DrawText(m_strText, &measured, DT_FORMATTEDTEXT | DT_CALCRECT | DT_WORDBREAK);
    int nResult = RPT_NOFIT;
    if (measured.bottom < rc.bottom) {
        if (nMode == RPT_MODE_REPLAY && bVisible && !m_strText.IsEmpty()) {
            CRect draw(rc.left, rc.top, rc.right, measured.bottom);
            pDC->DrawText(m_strText, &draw, DT_FORMATTEDTEXT | DT_WORDBREAK);
        }
        nResult = nMode == RPT_MODE_REPLAY ? RPT_DRAWN : RPT_HELD;
    }
    // The top moves even when the result is RPT_NOFIT, so a caller that wants to retry needs its
    // own copy of the rectangle.
    pRect->top = measured.bottom + kLineGap;
    return nResult;
}
