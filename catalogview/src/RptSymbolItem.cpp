/*
 * Draws a symbol box with its texts to the right as one entry that isn't split between pages.
 */
#include "catalogview/RptSymbolItem.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRptSymbolItem, CRptStringItem)

namespace {
// The symbol box: 24 x 13.5 mm, 2.5 mm below the entry's top; texts 2.5 mm to
// its right; the next entry 2 mm below it.
const int kBoxTop = 25;
const int kBoxWidth = 240;
const int kBoxBottom = 160;
const int kTextGap = 25;
const int kBelowBox = 20;
} // namespace

CRptSymbolItem::CRptSymbolItem(int nLevel, CFont* pFont1, CFont* pFont2, const CString& caption,
                               const CString& description, const CString& attributes, Nomra::CSymbolInfo* pSymbol)
    : CRptStringItem(nLevel, pFont1, pFont2, caption, description, attributes), m_pSymbol(pSymbol)
{
}

int CRptSymbolItem::Draw(CDC* pDC, RECT* pRect, int, BOOL bFirstOnPage, BOOL bVisible)
{
    const CRect box(pRect->left, pRect->top + kBoxTop, pRect->left + kBoxWidth, pRect->top + kBoxBottom);
    if (box.bottom >= pRect->bottom)
        return RPT_NOFIT;
    RECT text{box.right + kTextGap, box.top, pRect->right, pRect->bottom};
    // Replay mode makes the base paint at once, and its test for room comes before it paints, so
    // RPT_NOFIT leaves nothing half drawn.
    if (CRptStringItem::Draw(pDC, &text, RPT_MODE_REPLAY, bFirstOnPage, bVisible) == RPT_NOFIT)
        return RPT_NOFIT;
    if (bVisible)
        DrawSymbolBox(pDC, m_pSymbol, box, false);
    // From a top of 100 the box ends at 260, so the next entry starts at 280, or lower if the
    // texts reach further.
    pRect->top = std::max<LONG>(box.bottom + kBelowBox, text.top);
    return RPT_DRAWN;
}
