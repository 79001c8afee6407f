/*
 * Builds a menu tree from a flat resource table, and leaves showing a pop-up to a replaceable hook
 * whose answer becomes the command. Each item owns its submenu, and lookups work on one level of
 * the tree.
 */
#include "uictl/Menu.h"

#include "uictl/ImageList.h"
#include "ui/ResourceLoad.h"
#include "ui/Wnd.h"

CMenuHooks& AfxGetMenuHooks()
{
    static CMenuHooks hooks;
    return hooks;
}

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const AFX_MENU_RES* res = AfxFindMenuResource(nIDResource);
    if (!res || res->nCount < 0 || (res->nCount > 0 && !res->pItems))
        return FALSE;
    m_items.clear();
    // Pop-ups nest as the table opens and closes them.
    std::vector<CMenu*> open{this};
    // For the lines File (pop-up), Open, end, Help, the stack puts Open inside File and Help
    // beside it. An end line adds no item, and one at the top level is ignored.
    for (int i = 0; i < res->nCount; ++i) {
        const AFX_MENU_ITEM& line = res->pItems[i];
        if (line.nFlags & MF_END) {
            if (open.size() > 1)
                open.pop_back();
            continue;
        }
        Item item;
        item.nID = line.nID;
        item.strText = line.lpszText ? line.lpszText : "";
        item.bSeparator = (line.nFlags & MF_SEPARATOR) != 0;
        if (line.nFlags & MF_POPUP)
            item.pPopup = std::make_shared<CMenu>();
        // The stored copy shares pPopup, so the pointer pushed next stays good when the item
        // vector grows.
        open.back()->m_items.push_back(item);
        if (item.pPopup)
            open.push_back(item.pPopup.get());
    }
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return nPos >= 0 && nPos < GetMenuItemCount() ? m_items[size_t(nPos)].pPopup.get() : nullptr;
}

int CMenu::Index(UINT nItem, UINT nFlags) const
{
    if (nFlags & MF_BYPOSITION)
        return int(nItem) < GetMenuItemCount() ? int(nItem) : -1;
    // Pop-ups are skipped here, so they can be reached by position but not by command.
    for (int i = 0; i < GetMenuItemCount(); ++i)
        if (m_items[size_t(i)].nID == nItem && !m_items[size_t(i)].pPopup)
            return i;
    return -1;
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap*)
{
    const int i = Index(nPosition, nFlags);
    if (i < 0)
        return FALSE;
    Item& item = m_items[size_t(i)];
    item.bitmap.clear();
    item.cxBitmap = item.cyBitmap = 0;
    // The pixels are copied out, so the menu keeps no pointer to the bitmap.
    if (pBmpUnchecked)
        AfxGetBitmapPixels(const_cast<CBitmap&>(*pBmpUnchecked), item.bitmap, item.cxBitmap, item.cyBitmap);
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT*)
{
    if (!AfxGetMenuHooks().trackPopup)
        return 0;
    const UINT nID = AfxGetMenuHooks().trackPopup(*this, pWnd, POINT{x, y});
    // 0 means nothing was chosen, so no command is sent.
    if (nID == 0)
        return 0;
    if (nFlags & TPM_RETURNCMD)
        return BOOL(nID);
    if (pWnd)
        pWnd->SendMessage(WM_COMMAND, WPARAM(WORD(nID)), 0);
    return TRUE;
}

