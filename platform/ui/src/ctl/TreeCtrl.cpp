/*
 * Stores a tree of items and reports changes to an attached backend and, through notifications, to
 * the window's handlers. Each item is owned by its parent's child list, starting from a hidden
 * root, and a handle is simply the item's address. Handles are therefore checked against the set
 * m_live before they are followed. Selection passes through ChangeSelection and expansion through
 * DoExpand, whether the request comes from code or from the user. Both may run handlers that alter
 * the tree, so they check the handle again afterwards.
 */
#include "uictl/TreeCtrl.h"

#include <algorithm>
#include <cstring>

#include "uictl/ImageList.h"
#include "uictl/WndExtras.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::CTreeCtrl() : m_root(new _TREEITEM)
{
}

CTreeCtrl::~CTreeCtrl() = default;

CTreeCtrlBackend* CTreeCtrl::GetTreeBackend() const
{
    CWnd* pHost = GetHostWnd();
    return pHost->m_pBackend ? dynamic_cast<CTreeCtrlBackend*>(pHost->m_pBackend) : nullptr;
}

BOOL CTreeCtrl::IsValidItem(HTREEITEM hItem) const
{
    // Looks up the address without following it, so handles of deleted items can be asked about.
    // The hidden root and TVI_ROOT are not in the set and count as invalid.
    return hItem && m_live.count(hItem) != 0;
}

// ---- Insertion and deletion ----------------------------------------------------------

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpis)
{
    if (!lpis)
        return nullptr;
    // A null parent means the same as TVI_ROOT: the item goes to the top level.
    _TREEITEM* pParent = lpis->hParent == TVI_ROOT || !lpis->hParent ? m_root.get() : lpis->hParent;
    if (pParent != m_root.get() && !IsValidItem(pParent))
        return nullptr;
    auto& list = pParent->children;
    size_t at = list.size();
    HTREEITEM after = lpis->hInsertAfter;
    // The item is linked into the tree only at the end, so an early return frees it and leaves the
    // tree unchanged.
    auto item = std::make_unique<_TREEITEM>();
    const TVITEM& tv = lpis->item;
    if (tv.mask & TVIF_TEXT)
        item->text = tv.pszText ? tv.pszText : "";
    if (tv.mask & TVIF_IMAGE)
        item->nImage = tv.iImage;
    if (tv.mask & TVIF_SELECTEDIMAGE)
        item->nSelectedImage = tv.iSelectedImage;
    if (tv.mask & TVIF_PARAM)
        item->lParam = tv.lParam;
    // Selection is derived from m_hSelected, and expansion has to go through DoExpand so the
    // backend hears of it; neither may come in with a new item.
    if (tv.mask & TVIF_STATE)
        item->state = (tv.state & tv.stateMask) & ~UINT(TVIS_SELECTED | TVIS_EXPANDED);
    if (after == TVI_FIRST) {
        at = 0;
    } else if (after == TVI_SORT) {
        // Skips entries that are less or equal, so equal texts keep insertion order: a second
        // "Cat" in Ant, Cat, Dog goes to index 2. The result is sorted only if the siblings
        // already were.
        at = 0;
        while (at < list.size() && list[at]->text.Compare(item->text) <= 0)
            ++at;
    } else if (after && after != TVI_LAST && after != TVI_ROOT) {
        // The handle is only compared, never followed, so one that is stale or belongs to another
        // parent is refused.
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == after; });
        if (it == list.end())
            return nullptr; // not a child of this parent
        at = size_t(it - list.begin()) + 1;
    }
    item->pParent = pParent;
    // Taken before the move below empties the owning pointer.
    HTREEITEM h = item.get();
    list.insert(list.begin() + long(at), std::move(item));
    // Registered before the backend is told, so the backend can already query the new item.
    m_live.insert(h);
    ++m_nCount;
    if (CTreeCtrlBackend* b = GetTreeBackend())
        b->ItemInserted(h);
    return h;
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT is{hParent, hInsertAfter,
                      TVITEM{nMask, nullptr, nState, nStateMask, const_cast<LPSTR>(lpszItem), 0, nImage,
                             nSelectedImage, 0, lParam}};
    return InsertItem(&is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // The mask names only the text, so the zeros passed for image, state and data are not applied.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

// Takes the branch out of the live set and the count but frees no memory. The caller must then
// drop the owning pointer, as DeleteAllItems does with pop_back.
void CTreeCtrl::DeleteSubtree(_TREEITEM* pItem)
{
    for (auto& child : pItem->children)
        DeleteSubtree(child.get());
    m_live.erase(pItem);
    --m_nCount;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    // The selection is cleared while the items still exist, so handlers can read the old one. A
    // handler may refuse, which is why the handle is set to null regardless.
    if (m_hSelected)
        ChangeSelection(nullptr, TVC_UNKNOWN);
    m_hSelected = nullptr;
    while (!m_root->children.empty()) {
        HTREEITEM h = m_root->children.back().get();
        // The backend hears of each top-level item once, before its branch is taken apart.
        if (CTreeCtrlBackend* b = GetTreeBackend())
            b->ItemDeleting(h);
        DeleteSubtree(h);
        m_root->children.pop_back();
    }
    return TRUE;
}

// ---- Walking ------------------------------------------------------------------------

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return m_root->children.empty() ? nullptr : m_root->children.front().get();
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    // Null or TVI_ROOT asks for the first top-level item, while an invalid handle gives null.
    const _TREEITEM* p = hItem == TVI_ROOT || !hItem ? m_root.get() : (IsValidItem(hItem) ? hItem : nullptr);
    return p && !p->children.empty() ? p->children.front().get() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    if (!IsValidItem(hItem))
        return nullptr;
    auto& list = hItem->pParent->children;
    // Searches the parent's list from the start on each call, so stepping through a long list gets
    // slower towards its end.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].get() == hItem)
            return list[i + 1].get();
    return nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    // The hidden root is never handed out. Top-level items report null, which ends the loops that
    // climb through ancestors.
    if (!IsValidItem(hItem) || hItem->pParent == m_root.get())
        return nullptr;
    return hItem->pParent;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    return IsValidItem(hItem) && !hItem->children.empty();
}

// ---- Item attributes -------------------------------------------------------------------

void CTreeCtrl::FillItem(HTREEITEM hItem, TVITEM& item) const
{
    item = TVITEM{TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE, hItem, 0, 0,
                  nullptr, 0, 0, 0, 0, 0};
    // A null handle leaves the structure blank, which is what a notification carries when there
    // was no selection.
    if (!IsValidItem(hItem))
        return;
    // The selected bit is added on the fly, so moving the selection needs no update of either
    // item's stored state.
    item.state = hItem->state | (hItem == m_hSelected ? TVIS_SELECTED : 0);
    item.stateMask = 0xFFFF;
    // Points into the item's own text: valid only while the item lives and its text is unchanged,
    // and not to be written through.
    item.pszText = const_cast<LPSTR>(hItem->text.GetString());
    item.iImage = hItem->nImage;
    item.iSelectedImage = hItem->nSelectedImage;
    item.cChildren = int(hItem->children.size());
    item.lParam = hItem->lParam;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    return IsValidItem(hItem) ? hItem->text : CString();
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    return IsValidItem(hItem) ? DWORD_PTR(hItem->lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    if (!IsValidItem(hItem))
        return FALSE;
    hItem->lParam = LPARAM(dwData);
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    if (!IsValidItem(hItem))
        return FALSE;
    nImage = hItem->nImage;
    nSelectedImage = hItem->nSelectedImage;
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    if (!IsValidItem(hItem))
        return 0;
    return (hItem->state | (hItem == m_hSelected ? TVIS_SELECTED : 0)) & nStateMask;
}

// ---- Selection and expansion -------------------------------------------------------------

LRESULT CTreeCtrl::Notify(UINT nCode, NMTREEVIEW& nm)
{
    CWnd* pHost = GetHostWnd();
    // Without a window there is nobody to ask, and 0 means no objection, so the change goes ahead.
    if (!pHost->m_hWnd)
        return 0;
    return AfxSendNotify(pHost, &nm.hdr, nCode);
}

// A null item clears the selection. Selecting the current item again succeeds without any
// notification.
BOOL CTreeCtrl::ChangeSelection(HTREEITEM hItem, UINT nAction)
{
    if (hItem && !IsValidItem(hItem))
        return FALSE;
    if (hItem == m_hSelected)
        return TRUE;
    NMTREEVIEW nm{};
    nm.action = nAction;
    FillItem(m_hSelected, nm.itemOld);
    FillItem(hItem, nm.itemNew);
    // A nonzero answer refuses the change, and nothing has been altered yet.
    if (Notify(TVN_SELCHANGING, nm))
        return FALSE;
    // The handler may have deleted the item, so its handle is checked once more before it is
    // stored.
    if (hItem && !IsValidItem(hItem))
        return FALSE;
    m_hSelected = hItem;
    if (CTreeCtrlBackend* b = GetTreeBackend())
        b->SelectionChanged(hItem);
    // Filled again because the first copy was made before the selection moved and lacks the
    // selected bit.
    FillItem(m_hSelected, nm.itemNew);
    Notify(TVN_SELCHANGED, nm);
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    return Select(hItem, TVGN_CARET);
}

BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode)
{
    if (nCode == TVGN_FIRSTVISIBLE)
        return EnsureVisible(hItem);
    // Other codes change nothing and only report whether the handle is valid.
    if (nCode != TVGN_CARET)
        return IsValidItem(hItem);
    // Selecting an item shows it: its ancestors open.
    for (HTREEITEM p = GetParentItem(hItem); p; p = GetParentItem(p))
        DoExpand(p, TRUE, FALSE);
    // The ancestors were opened without asking handlers, and they stay open even if the selection
    // is refused here.
    return ChangeSelection(hItem, TVC_UNKNOWN);
}

BOOL CTreeCtrl::DoExpand(HTREEITEM hItem, BOOL bExpand, BOOL bNotify)
{
    if (!IsValidItem(hItem))
        return FALSE;
    BOOL bIs = (hItem->state & TVIS_EXPANDED) != 0;
    // The stored bit is reduced to 0 or 1 for this comparison, so bExpand must be exactly TRUE or
    // FALSE.
    if (bIs == bExpand)
        return TRUE;
    NMTREEVIEW nm{};
    nm.action = bExpand ? TVE_EXPAND : TVE_COLLAPSE;
    FillItem(hItem, nm.itemNew);
    if (bNotify && Notify(TVN_ITEMEXPANDING, nm))
        return FALSE;
    // The expanding handler may have removed the item.
    if (!IsValidItem(hItem))
        return FALSE;
    if (bExpand)
        hItem->state |= TVIS_EXPANDED;
    else
        hItem->state &= ~UINT(TVIS_EXPANDED);
    if (CTreeCtrlBackend* b = GetTreeBackend())
        b->ExpandChanged(hItem, bExpand);
    if (bNotify) {
        // Refreshed so that handlers see the item with its new expansion state.
        FillItem(hItem, nm.itemNew);
        Notify(TVN_ITEMEXPANDED, nm);
    }
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    if (!IsValidItem(hItem))
        return FALSE;
    // Only the low two bits choose the action; extra flag bits are ignored, and anything other
    // than toggle or expand collapses.
    BOOL bExpand = (nCode & 3) == TVE_TOGGLE ? !(hItem->state & TVIS_EXPANDED) : (nCode & 3) == TVE_EXPAND;
    // Without children there is nothing to open.
    if (bExpand && hItem->children.empty())
        return FALSE;
    return DoExpand(hItem, bExpand, TRUE);
}

BOOL CTreeCtrl::SelectFromUser(HTREEITEM hItem, UINT nAction)
{
    return ChangeSelection(hItem, nAction);
}

BOOL CTreeCtrl::ExpandFromUser(HTREEITEM hItem, BOOL bExpand)
{
    // Skips the check for children that Expand makes, but handlers are still asked and may refuse.
    return DoExpand(hItem, bExpand, TRUE);
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    if (!IsValidItem(hItem))
        return FALSE;
    // Opens the ancestors without notifications; the item itself is not expanded.
    for (HTREEITEM p = GetParentItem(hItem); p; p = GetParentItem(p))
        DoExpand(p, TRUE, FALSE);
    if (CTreeCtrlBackend* b = GetTreeBackend())
        b->EnsureVisible(hItem);
    return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A reference to the chosen member, so the swap below works for both lists. Any type other
    // than TVSIL_STATE means the normal list.
    CImageList*& slot = nImageListType == TVSIL_STATE ? m_pStateImageList : m_pImageList;
    CImageList* pOld = slot;
    slot = pImageList;
    if (CTreeCtrlBackend* b = GetTreeBackend())
        b->ImageListChanged();
    // The old list is handed back and not deleted, so the caller decides what becomes of it.
    return pOld;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    return nImageListType == TVSIL_STATE ? m_pStateImageList : m_pImageList;
}
