/*
 * Lays out a caption, a description and attributes one below another and reports whether they fit.
 * In the layout pass nothing is painted and RPT_HELD comes back, so CRptView::DrawPage can keep a
 * heading with the item that follows; the replay pass paints. When the texts don't fit, the
 * caller's rectangle is left unchanged.
 */
#include "catalogview/RptStringItem.h"

#include "rendercore/MapDC.h"

IMPLEMENT_DYNAMIC(CRptStringItem, CRptItem)

CRptStringItem::CRptStringItem(int nLevel, CFont* pFont1, CFont* pFont2, const CString& caption,
                               const CString& description, const CString& attributes)
    : CRptItem(nLevel), m_pFont1(pFont1), m_pFont2(pFont2), m_strCaption(caption), m_strDescription(description),
      m_strAttributes(attributes)
{
}

namespace {

// Measures text from top within the rectangle's width; an empty text takes no room.
CRect MeasurePart(CDC* pDC, CFont* pFont, const CString& text, const RECT& rc, int nTop, UINT nFormat)
{
    CRect part(rc.left, nTop, rc.right, nTop);
    if (text.IsEmpty())
        return part;
    if (pFont)
        pDC->SelectObject(pFont);
    pDC->DrawText(text, &part, nFormat | DT_CALCRECT);
    // DT_CALCRECT can change the width as well as the height; the full width is put back so that
    // drawing wraps at the same places.
    part.right = rc.right;
    return part;
}

void DrawPart(CDC* pDC, CFont* pFont, const CString& text, CRect part, UINT nFormat)
{
    if (text.IsEmpty())
        return;
    if (pFont)
        pDC->SelectObject(pFont);
    pDC->DrawText(text, &part, nFormat);
}

} // namespace

int CRptStringItem::Draw(CDC* pDC, RECT* pRect, int nMode, BOOL, BOOL bVisible)
{
    CFont* pSecond = m_pFont2 ? m_pFont2 : m_pFont1;
    // Each part starts at the bottom of the one before: from 100, a caption 40 tall, no
    // description and attributes 60 tall end at 140, 140 and 200.
    const CRect caption =
        MeasurePart(pDC, m_pFont1, m_strCaption, *pRect, pRect->top, DT_WORDBREAK | DT_BOTTOM);
    const CRect description =
        MeasurePart(pDC, pSecond, m_strDescription, *pRect, caption.bottom, DT_FORMATTEDTEXT | DT_WORDBREAK);
    const CRect attributes =
        MeasurePart(pDC, m_pFont1, m_strAttributes, *pRect, description.bottom, DT_WORDBREAK | DT_BOTTOM);
    if (attributes.bottom >= pRect->bottom)
        return RPT_NOFIT;
    if (nMode == RPT_MODE_REPLAY && bVisible) {
        DrawPart(pDC, m_pFont1, m_strCaption, caption, DT_WORDBREAK | DT_BOTTOM);
        DrawPart(pDC, pSecond, m_strDescription, description, DT_FORMATTEDTEXT | DT_WORDBREAK);
        DrawPart(pDC, pSecond, m_strAttributes, attributes, DT_WORDBREAK | DT_BOTTOM);
    }
    pRect->top = attributes.bottom;
    return nMode == RPT_MODE_REPLAY ? RPT_DRAWN : RPT_HELD;
}
