// CTreeCtrl: a tree of items (text, normal and selected image, item data, state)
// with one selected item. The tree lives in the object; a windowing layer's backend
// (CTreeCtrlBackend) mirrors every change and reports the user's selections and
// expansions back. Notifications (TVN_*) go to the window's parent as WM_NOTIFY,
// where they are reflected to the control's own map first. A CTreeView hosts one:
// the view is then the window that sends them.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "framework/CString.h"
#include "ui/Wnd.h"

class CImageList;

struct _TREEITEM;
typedef _TREEITEM* HTREEITEM;

#define TVI_ROOT (reinterpret_cast<HTREEITEM>(ULONG_PTR(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(ULONG_PTR(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(ULONG_PTR(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(ULONG_PTR(-0x0FFFD)))

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040

#define TVIS_SELECTED 0x0002
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003

#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009

#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_NOSCROLL 0x2000

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
typedef TVITEM* LPTVITEM;

struct TVINSERTSTRUCT {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEM item;
};
typedef TVINSERTSTRUCT* LPTVINSERTSTRUCT;

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
typedef NMTREEVIEW* LPNMTREEVIEW;

// What a windowing layer implements to show a tree.
class CTreeCtrlBackend {
public:
    virtual ~CTreeCtrlBackend() = default;
    virtual void ItemInserted(HTREEITEM hItem) = 0;  // after; its place among its siblings is final
    virtual void ItemDeleting(HTREEITEM hItem) = 0;  // before it and its children go
    virtual void ItemChanged(HTREEITEM hItem) = 0;   // text, images or state
    virtual void SelectionChanged(HTREEITEM hItem) = 0;
    virtual void ExpandChanged(HTREEITEM hItem, BOOL bExpanded) = 0;
    virtual void ImageListChanged() = 0;
    virtual void EnsureVisible(HTREEITEM hItem) = 0;
};

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    ~CTreeCtrl() override;


    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
    HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteAllItems();

    UINT GetCount() const { return UINT(m_nCount); }
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const { return m_hSelected; }
    BOOL ItemHasChildren(HTREEITEM hItem) const;

    CString GetItemText(HTREEITEM hItem) const;
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;

    // Selects (TVGN_CARET) the item, with TVN_SELCHANGING / TVN_SELCHANGED.
    BOOL SelectItem(HTREEITEM hItem);
    BOOL Select(HTREEITEM hItem, UINT nCode);
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem);

    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;

    BOOL IsValidItem(HTREEITEM hItem) const;

    // From the backend: the user selected or expanded an item. FALSE when vetoed.
    BOOL SelectFromUser(HTREEITEM hItem, UINT nAction);
    BOOL ExpandFromUser(HTREEITEM hItem, BOOL bExpand);

    // The window whose backend shows this tree and which sends its notifications.
    CWnd* GetHostWnd() const { return m_pHost ? m_pHost : const_cast<CTreeCtrl*>(this); }
    void SetHostWnd(CWnd* pHost) { m_pHost = pHost; }
    CTreeCtrlBackend* GetTreeBackend() const;

protected:
    BOOL ChangeSelection(HTREEITEM hItem, UINT nAction);
    BOOL DoExpand(HTREEITEM hItem, BOOL bExpand, BOOL bNotify);
    LRESULT Notify(UINT nCode, NMTREEVIEW& nm);
    void FillItem(HTREEITEM hItem, TVITEM& item) const;
    void DeleteSubtree(_TREEITEM* pItem);

private:
    std::unique_ptr<_TREEITEM> m_root;
    HTREEITEM m_hSelected = nullptr;
    CImageList* m_pImageList = nullptr;
    CImageList* m_pStateImageList = nullptr;
    CWnd* m_pHost = nullptr;
    int m_nCount = 0;
    std::unordered_set<const _TREEITEM*> m_live;
};

// The item record behind an HTREEITEM.
struct _TREEITEM {
    CString text;
    int nImage = 0;
    int nSelectedImage = 0;
    LPARAM lParam = 0;
    UINT state = 0;
    _TREEITEM* pParent = nullptr;
    std::vector<std::unique_ptr<_TREEITEM>> children;
};
