// CListCtrl: items with sub-item texts, an image, item data and a state, shown as
// icons, small icons, a list or a report with columns. The items live in the
// object; the backend (CControlBackend) shows them again on SyncFromModel and
// reports selections, clicks and column clicks through the From* members.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "uictl/Controls.h"

class CImageList;

#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_NOCOLUMNHEADER 0x4000

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;

class CListCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:

    int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int GetColumnCount() const { return int(m_columns.size()); }
    CString GetColumnText(int nCol) const;
    int GetColumnWidth(int nCol) const;

    int InsertItem(int nItem, LPCSTR lpszItem);
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
    BOOL DeleteAllItems();
    int GetItemCount() const { return int(m_items.size()); }
    CString GetItemText(int nItem, int nSubItem) const;
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    int GetItemImage(int nItem) const;
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    int GetNextItem(int nItem, int nFlags) const;

    CImageList* GetImageList(int nImageListType) const;

    // From the backend: the user selected (or cleared) items, clicked, double-clicked, clicked a header.
    void SelectFromUser(int nItem, BOOL bAdd);
    void ClickFromUser(int nItem, BOOL bDouble);
    void ColumnClickFromUser(int nCol);

private:
    struct Column {
        CString text;
        int nFormat;
        int nWidth;
    };
    struct Item {
        std::vector<CString> texts;
        int nImage;
        DWORD_PTR data;
        UINT state;
    };
    void NotifyChanged(int nItem, UINT oldState, UINT newState);

    std::vector<Column> m_columns;
    std::vector<Item> m_items;
    CImageList* m_pNormal = nullptr;
    CImageList* m_pSmall = nullptr;
    CImageList* m_pState = nullptr;
};
