/*
 * Draws one row of a catalog table, with the headings when it opens a table or a page. Rows don't
 * wait for a replay pass: Draw paints at once and returns RPT_DRAWN. The two cells at the left can
 * span several rows, so static counters tell how many rows lie above on this page, and the row
 * that closes a span draws it. This holds only while rows are drawn in order and are equally tall.
 */
#include "catalogview/RptRowItem.h"

#include "catalogview/RptView.h"
#include "nomralib32/catalogs/CtlgItem.h"

IMPLEMENT_DYNAMIC(CRptRowItem, CRptItem)

int CRptRowItem::s_nTableCounter = 0;
int CRptRowItem::s_nGroupCounter = 0;

namespace {

// Room above a table's header and below its last row on a page.
const int kTableGap = 20;
const UINT kCellFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS;

void OutlineCell(CDC* pDC, const RECT& rc)
{
    pDC->Rectangle(&rc);
}

} // namespace

CRptRowItem::CRptRowItem(CRptView* pView, int nLevel) : CRptItem(nLevel), m_pView(pView)
{
}

int CRptRowItem::Draw(CDC* pDC, RECT* pRect, int, BOOL bFirstOnPage, BOOL bVisible)
{
    const int w1 = m_pView->GetTableCaptionWidth();
    const int w2 = m_pView->GetTableGroupWidth();
    const int h = GetHeight();
    const int n = GetCellCount();
    // A row at the top of a page repeats the headings and restarts both counters, since a span
    // covers one page only.
    const bool bOpenHeader = m_bFirstRow || bFirstOnPage;
    if (bOpenHeader) {
        pRect->top += kTableGap;
        s_nTableCounter = 0;
    }
    if (m_bFirstInGroup || bFirstOnPage)
        s_nGroupCounter = 0;
    const int x0 = pRect->left + w1 + w2;
    const bool bHeadings = bOpenHeader && !m_strColumnCaption.IsEmpty();
    const CRect captionCell(x0, pRect->top, x0 + n * RPT_COLUMN_WIDTH, pRect->top + w1);
    const int nTop = bHeadings ? captionCell.bottom + w2 : pRect->top;
    // Tested before anything is painted, so a row that doesn't fit starts whole on the next page.
    if (nTop + h > pRect->bottom)
        return RPT_NOFIT;
    // If the next row would not fit, the open spans are closed here. With a bottom of 1000 and
    // rows 300 tall, a row at 450 ends at 750 and the next would end at 1050.
    const bool bNoRoomForNext = nTop + 2 * h > pRect->bottom;
    const bool bCloseTable = m_bLastRow || bNoRoomForNext;
    const bool bCloseGroup = m_bLastInGroup || bNoRoomForNext;
    if (bVisible) {
        CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        if (bHeadings) {
            OutlineCell(pDC, captionCell);
            pDC->SelectObject(m_pTableCaptionFont);
            CRect rc = captionCell;
            pDC->DrawText(m_strColumnCaption, &rc, kCellFormat);
            pDC->SelectObject(m_pTableHeaderFont);
            for (int i = 0; i < n; ++i) {
                CRect cell(x0 + i * RPT_COLUMN_WIDTH, captionCell.bottom, x0 + (i + 1) * RPT_COLUMN_WIDTH,
                           captionCell.bottom + w2);
                OutlineCell(pDC, cell);
                pDC->DrawText(m_arHeadings[size_t(i)], &cell, kCellFormat);
            }
        }
        DrawCells(pDC, x0, nTop);
        DrawColumns(pDC, *pRect, nTop, bCloseTable, bCloseGroup);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    pRect->top = nTop + h + (bCloseTable ? kTableGap : 0);
    ++s_nTableCounter;
    ++s_nGroupCounter;
    return RPT_DRAWN;
}

void CRptRowItem::DrawCells(CDC* pDC, int x0, int nTop)
{
    const int h = GetHeight();
    for (size_t i = 0; i < m_arItems.size(); ++i) {
        Nomra::CCtlgItem* pItem = m_arItems[i];
        // A null entry marks a cell with no item in this row; CRptView::AddTableRows puts it there
        // to keep the arrays in step.
        if (!pItem)
            continue;
        const int x = x0 + int(i) * RPT_COLUMN_WIDTH;
        DrawSymbolBox(pDC, m_arSymbols[i], CRect(x + 150, nTop + 30, x + 390, nTop + 165), true);
        CString text;
        if (m_pView->ShowAttributes())
            text.Format("[%6d] %s%s", pItem->m_nCode, pItem->m_strName.GetString(),
                        m_pView->GetAttributeText(pItem).GetString());
        else
            text.Format("[%6d] %s", pItem->m_nCode, pItem->m_strName.GetString());
        pDC->SelectObject(m_pTextFont);
        CRect rc(x + 10, nTop + 175, x + 530, nTop + h - 10);
        pDC->DrawText(text, &rc, DT_WORDBREAK | DT_VCENTER);
    }
}

void CRptRowItem::DrawColumns(CDC* pDC, const RECT& r, int nTop, bool bCloseTable, bool bCloseGroup)
{
    const int h = GetHeight();
    const int w1 = m_pView->GetTableCaptionWidth();
    const int w2 = m_pView->GetTableGroupWidth();
    if (bCloseTable) {
        // With two rows above, h = 300 and nTop = 900, the cell runs from 300 to 1200.
        CRect column(r.left, nTop - h * s_nTableCounter, r.left + w1, nTop + h);
        OutlineCell(pDC, column);
        pDC->SelectObject(m_pTableVCaptionFont);
        DrawCaption(pDC, column, m_strRowCaption, true);
    }
    if (bCloseGroup) {
        CRect column(r.left + w1, nTop - h * s_nGroupCounter, r.left + w1 + w2, nTop + h);
        OutlineCell(pDC, column);
        pDC->SelectObject(m_pTableVValueFont);
        DrawCaption(pDC, column, m_strRowValue, true);
    }
}
