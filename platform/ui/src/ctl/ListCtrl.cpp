/*
 * Holds a list control's columns and rows in vectors and reports state changes and clicks as
 * notifications. Edits to columns, rows or state end in Sync, while reads answer a bad index with
 * an empty or neutral value. SelectFromUser hands its work to SetItemState, which updates a row
 * before NotifyChanged tells of it.
 */
#include "uictl/ListCtrl.h"

#include <algorithm>

#include "uictl/WndExtras.h"

IMPLEMENT_DYNAMIC(CListCtrl, CControlWnd)

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int)
{
    // With three columns, a position of 10 becomes 3 and appends; the position really used is
    // returned.
    nCol = std::clamp(nCol, 0, GetColumnCount());
    m_columns.insert(m_columns.begin() + nCol, Column{lpszColumnHeading ? lpszColumnHeading : "", nFormat,
                                                      nWidth < 0 ? 100 : nWidth});
    Sync();
    return nCol;
}

CString CListCtrl::GetColumnText(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_columns[size_t(nCol)].text : CString();
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_columns[size_t(nCol)].nWidth : 0;
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    return InsertItem(nItem, lpszItem, -1);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage)
{
    nItem = std::clamp(nItem, 0, GetItemCount());
    m_items.insert(m_items.begin() + nItem, Item{{CString(lpszItem ? lpszItem : "")}, nImage, 0, 0});
    Sync();
    return nItem;
}

BOOL CListCtrl::DeleteAllItems()
{
    m_items.clear();
    Sync();
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0)
        return CString();
    const Item& item = m_items[size_t(nItem)];
    return size_t(nSubItem) < item.texts.size() ? item.texts[size_t(nSubItem)] : CString();
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_items[size_t(nItem)].data : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    m_items[size_t(nItem)].data = dwData;
    return TRUE;
}

int CListCtrl::GetItemImage(int nItem) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_items[size_t(nItem)].nImage : -1;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_items[size_t(nItem)].state & nMask : 0;
}

void CListCtrl::NotifyChanged(int nItem, UINT oldState, UINT newState)
{
    // No notice goes out when the state stayed the same or there is no window.
    if (oldState == newState || !m_hWnd)
        return;
    NMLISTVIEW nm{};
    nm.iItem = nItem;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = LVIF_STATE;
    nm.lParam = LPARAM(GetItemData(nItem));
    AfxSendNotify(this, &nm.hdr, LVN_ITEMCHANGED);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    // -1 addresses all rows in turn. In a single-selection list each newly selected row deselects
    // the one before, so selecting all of three rows leaves row 2 selected.
    if (nItem == -1) {
        for (int i = 0; i < GetItemCount(); ++i)
            SetItemState(i, nState, nMask);
        return TRUE;
    }
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    // A single-selection list keeps one selected item.
    if ((GetStyle() & LVS_SINGLESEL) && (nMask & nState & LVIS_SELECTED))
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != nItem && (m_items[size_t(i)].state & LVIS_SELECTED)) {
                UINT old = m_items[size_t(i)].state;
                m_items[size_t(i)].state &= ~UINT(LVIS_SELECTED);
                NotifyChanged(i, old, m_items[size_t(i)].state);
            }
    // The notices above run handlers that may remove rows, so the index is checked again before it
    // is used.
    if (nItem >= GetItemCount())
        return FALSE;
    UINT old = m_items[size_t(nItem)].state;
    // Bits outside nMask keep their value: a selected row given LVIS_FOCUSED for both arguments
    // ends up selected and focused.
    m_items[size_t(nItem)].state = (old & ~nMask) | (nState & nMask);
    Sync();
    NotifyChanged(nItem, old, m_items[size_t(nItem)].state & ~0u);
    return TRUE;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The search begins after nItem, so -1 starts at the top and each result can be passed back in
    // to continue. With both flags set, a row must be selected and focused to match.
    for (int i = nItem + 1; i < GetItemCount(); ++i) {
        UINT s = m_items[size_t(i)].state;
        if ((nFlags & LVNI_SELECTED) && !(s & LVIS_SELECTED))
            continue;
        if ((nFlags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED))
            continue;
        return i;
    }
    return -1;
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    return nImageListType == LVSIL_SMALL ? m_pSmall : nImageListType == LVSIL_STATE ? m_pState : m_pNormal;
}

void CListCtrl::SelectFromUser(int nItem, BOOL bAdd)
{
    // An nItem of -1 without bAdd matches no row, so the whole selection is cleared. Old rows are
    // cleared first, so their notices precede the new row's.
    if (!bAdd)
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != nItem && (m_items[size_t(i)].state & LVIS_SELECTED))
                SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (nItem >= 0)
        SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListCtrl::ClickFromUser(int nItem, BOOL bDouble)
{
    NMLISTVIEW nm{};
    nm.iItem = nItem;
    AfxSendNotify(this, &nm.hdr, bDouble ? NM_DBLCLK : NM_CLICK);
}

void CListCtrl::ColumnClickFromUser(int nCol)
{
    NMLISTVIEW nm{};
    // A header click belongs to no row, so iItem is -1 and the column travels in iSubItem.
    nm.iItem = -1;
    nm.iSubItem = nCol;
    AfxSendNotify(this, &nm.hdr, LVN_COLUMNCLICK);
}
