/*
 * Supplies drawing shared by report items: a framed symbol, or a placeholder where there is none,
 * and a one-line caption centred in its cell and cut short with dots when too long.
 */
#include "catalogview/RptItem.h"

#include <algorithm>

#include "gdi/Pen.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/SymbolPicture.h"
#include "rendercore/ScreenDC.h"

IMPLEMENT_DYNAMIC(CRptItem, CObject)

void DrawSymbolBox(CDC* pDC, Nomra::CSymbolInfo* pSymbol, const RECT& box, bool bWhite)
{
    CScreenDC dc;
    dc.AttachDC(pDC);
    if (bWhite)
        dc.FillSolidRect(&box, RGB(255, 255, 255), 1);
    if (pSymbol && pSymbol->GetSymbol())
        Nomra::PaintSymbol(&dc, pSymbol, box, 1.0);
    else
        Nomra::PaintPlaceholder(&dc, box);
    CGdiObject* pOldPen = dc.SelectStockObject(BLACK_PEN);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&box);
    dc.CDC::SelectObject(pOldBrush);
    dc.CDC::SelectObject(pOldPen);
}

void DrawCaption(CDC* pDC, RECT cell, const CString& text, bool bVertical)
{
    CRect rc(cell);
    rc.NormalizeRect();
    CString s = text;
    CSize extent = pDC->GetTextExtent(s);
    const int room = (bVertical ? rc.Height() : rc.Width()) - 4;
    if (extent.cx > room && extent.cx > 0) {
        CSize dots = pDC->GetTextExtent("...");
        const int dotsExtent = bVertical ? dots.cy : dots.cx;
        // Cuts in proportion to the text's width: 20 characters 400 wide in a room of 300, with
        // dots 30 wide, keep int(20 * 270 / 400) = 13.
        const int keep = std::max(0, int(double(s.GetLength()) * (room - dotsExtent) / extent.cx));
        s = s.Left(std::min(keep, s.GetLength())) + "...";
        extent = pDC->GetTextExtent(s);
    }
    // Vertical text runs upward from its starting point, so that point lies below the cell's
    // middle by half the text's length.
    if (bVertical)
        pDC->TextOut(rc.left + (rc.Width() - extent.cy) / 2, (rc.top + rc.bottom + extent.cx) / 2, s);
    else
        pDC->TextOut(rc.left + (rc.Width() - extent.cx) / 2, rc.top + (rc.Height() - extent.cy) / 2, s);
}
