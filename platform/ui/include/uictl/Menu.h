// CMenu: a pop-up menu from a menu table of the resources, its items' bitmaps,
// and TrackPopupMenu. The menu is shown by the windowing layer (or answered by a
// test) through the pop-up hook; the chosen command goes to the owner as
// WM_COMMAND. Headless, without a hook, nothing is chosen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/CString.h"
#include "gdi/DC.h"
#include "ui/ResourceTables.h"

class CWnd;

#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define TPM_LEFTALIGN 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_RETURNCMD 0x0100

class CMenu {
public:
    struct Item {
        UINT nID = 0;
        CString strText;
        bool bSeparator = false;
        std::shared_ptr<CMenu> pPopup;
        // The item's picture (0x00RRGGBB rows top-down), empty without one.
        std::vector<uint32_t> bitmap;
        int cxBitmap = 0;
        int cyBitmap = 0;
    };

    CMenu();
    ~CMenu();

    BOOL LoadMenu(UINT nIDResource);
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuItemCount() const { return int(m_items.size()); }
    // The item's picture from the bitmap (checked and unchecked alike).
    BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked);
    const std::vector<Item>& Items() const { return m_items; }
    // Shows the menu at the screen point; the chosen command goes to pWnd as
    // WM_COMMAND (or is returned with TPM_RETURNCMD). 0 when nothing was chosen.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT* lpRect = nullptr);

private:
    int Index(UINT nItem, UINT nFlags) const;
    std::vector<Item> m_items;
};

class CMenuHooks {
public:
    // Shows a pop-up menu for the owner at a screen point; the chosen command or 0.
    std::function<UINT(const CMenu& menu, CWnd* pOwner, POINT pt)> trackPopup;
};
CMenuHooks& AfxGetMenuHooks();
