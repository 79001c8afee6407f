/*
 * Draws a strip of tabs beside a display area and lets the user switch between them. GetItemRect
 * is the single source of tab geometry, and both painting and hit testing rely on it. A click goes
 * through HitTest, a notification that may refuse the change, SetCurSel, and a second notification
 * that the change took place. Showing the matching page is left to whoever handles that last one.
 */
#include "uictl/TabCtrl.h"

#include <algorithm>
#include <cstring>

#include "uictl/PaintDC.h"
#include "uictl/WndExtras.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CTabCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    // The const_cast only satisfies the structure's type; the other overload reads the text and
    // does not write to it.
    TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPSTR>(lpszItem), 0, -1, 0};
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* p)
{
    if (!p)
        return -1;
    // Positions out of range are moved to the nearest end, so the returned index can differ from
    // the one requested.
    nItem = std::clamp(nItem, 0, GetItemCount());
    // Fields not named in the mask are ignored and get defaults: empty text, image -1, parameter
    // 0.
    Item item{(p->mask & TCIF_TEXT) && p->pszText ? p->pszText : "", (p->mask & TCIF_IMAGE) ? p->iImage : -1,
              (p->mask & TCIF_PARAM) ? p->lParam : 0};
    m_items.insert(m_items.begin() + nItem, item);
    // The first tab becomes selected without a notification. Later, a tab inserted at or before
    // the selection shifts it so the same tab stays selected: selection 1 with an insertion at 0
    // becomes 2.
    if (m_nCurSel < 0)
        m_nCurSel = 0;
    else if (nItem <= m_nCurSel && GetItemCount() > 1)
        ++m_nCurSel;
    Invalidate();
    return nItem;
}

CString CTabCtrl::GetItemText(int nItem) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_items[size_t(nItem)].text : CString();
}

// Sends no notifications; OnLButtonDown does that around this call. Returns the previous index, or
// -1 if the new one is out of range.
int CTabCtrl::SetCurSel(int nItem)
{
    int old = m_nCurSel;
    if (nItem < 0 || nItem >= GetItemCount())
        return -1;
    m_nCurSel = nItem;
    Invalidate();
    return old;
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    if (nItem < 0 || nItem >= GetItemCount() || !lpRect)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // Tabs are as wide as their text in the control's font needs, plus a margin.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // This must be the font OnPaint draws with, or the measured widths would not fit the text.
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    // Each tab starts where the earlier ones end: with widths 40 and 52, the third starts at 2 +
    // 40 + 52 = 94.
    int x = 2;
    for (int i = 0; i < nItem; ++i)
        x += TabWidth(dc, m_items[size_t(i)].text);
    int w = TabWidth(dc, m_items[size_t(nItem)].text);
    int top = (GetStyle() & TCS_BOTTOM) ? client.bottom - m_nTabHeight : 0;
    *lpRect = CRect(x, top, x + w, top + m_nTabHeight);
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) const
{
    if (!lpRect)
        return;
    // Only the edge on the tab side moves. With a tab height of 20 and tabs on top, FALSE turns a
    // top of 0 into 20, and TRUE turns 20 back into 0.
    int d = bLarger ? m_nTabHeight : -m_nTabHeight;
    if (GetStyle() & TCS_BOTTOM)
        lpRect->bottom += d;
    else
        lpRect->top -= d;
}

int CTabCtrl::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(pt))
            return i;
    }
    return -1;
}

int CTabCtrl::TabWidth(CDC& dc, const CString& text)
{
    const int kMargin = 12;
    // The margin is the total for both sides; the text is drawn centred within it.
    return dc.GetTextExtent(text).cx + kMargin;
}

void CTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CFont* pOldFont = static_cast<CFont*>(dc.SelectStockObject(DEFAULT_GUI_FONT));
    CBrush face, white;
    face.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    white.CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    dc.FillRect(&client, &face);
    CPen shadow;
    shadow.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* pOldPen = dc.SelectObject(&shadow);
    dc.SetBkMode(TRANSPARENT);
    bool bottom = (GetStyle() & TCS_BOTTOM) != 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        if (i == m_nCurSel)
            dc.FillRect(&r, &white);
        // Three sides: the side towards the display area is its frame's line.
        int open = bottom ? r.top : r.bottom, closed = bottom ? r.bottom : r.top;
        dc.MoveTo(r.left, open);
        dc.LineTo(r.left, closed);
        dc.LineTo(r.right, closed);
        dc.LineTo(r.right, open);
        dc.DrawText(m_items[size_t(i)].text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // The frame of the display area; the selected tab opens into it.
    CRect body(client);
    AdjustRect(FALSE, &body);
    int edge = bottom ? body.bottom : body.top;
    CRect sel(0, 0, 0, 0);
    // With no selection the call fails and leaves the rectangle empty, so the edge is drawn in one
    // piece. Otherwise it is drawn in two, with a gap under the selected tab.
    GetItemRect(m_nCurSel, &sel);
    dc.MoveTo(body.left, edge);
    dc.LineTo(sel.IsRectEmpty() ? body.right - 1 : sel.left, edge);
    if (!sel.IsRectEmpty()) {
        dc.MoveTo(sel.right + 1, edge);
        dc.LineTo(body.right - 1, edge);
    }
    int far = bottom ? body.top : body.bottom - 1;
    dc.MoveTo(body.left, edge);
    dc.LineTo(body.left, far);
    dc.LineTo(body.right - 1, far);
    dc.LineTo(body.right - 1, edge);
    // The pen is destroyed before the device context, being declared after it, so it has to be
    // deselected first.
    dc.SelectObject(pOldPen);
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

void CTabCtrl::OnLButtonDown(UINT, CPoint point)
{
    int i = HitTest(point);
    if (i < 0 || i == m_nCurSel)
        return;
    NMHDR nm{};
    // The handler may destroy this window, so the handle is kept in a local and looked up
    // afterwards, before any member is used again.
    HWND hWnd = m_hWnd;
    if (AfxSendNotify(this, &nm, TCN_SELCHANGING))
        return;
    if (FromHandle(hWnd) != this)
        return;
    // The selection changes before the second notification, so a handler that asks for the current
    // tab gets the new one.
    SetCurSel(i);
    AfxSendNotify(this, &nm, TCN_SELCHANGE);
}
