// CCtlgTreeView: the catalog tree pane, the left pane of a catalog window. It
// shows its frame's catalog as nodes (references expanded in place, an icon
// per item kind and symbol kind); a new selection tells the other panes
// (HINT_SELECT_ITEM, then HINT_SHOW_DESCRIPTION), and hints from them and
// from the document make it select, climb, collapse or rebuild.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "framework/Array.h"
#include "uictl/ImageList.h"
#include "uictl/TreeView.h"

class CNomraDoc;

namespace Nomra {
class CCtlgItem;
class CCtlgTree;
}

class CATALOGVIEW_API CCtlgTreeView : public CTreeView {
    DECLARE_DYNCREATE(CCtlgTreeView)
protected:
    CCtlgTreeView();

public:
    ~CCtlgTreeView() override;

    Nomra::CCtlgTree* m_pCtlgTree = nullptr; // borrowed from the frame
    HTREEITEM m_hCurrent = nullptr;          // the node selected last
    BOOL m_bUpdating = FALSE;                // TRUE while UpdateTree rebuilds
    CImageList m_imageList;                  // the 24 node icons

    void OnDraw(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Rebuilds the nodes from the frame's catalog; the nodes stay when it has none.
    virtual void UpdateTree(bool bExpandReferences);

    // The icon of an item, normal and selected.
    int GetImageIndex(Nomra::CCtlgItem* pItem);
    int GetSelImageIndex(Nomra::CCtlgItem* pItem);
    // The node showing pItem (a table's node also stands for its cells), searched
    // depth first in hStart's subtree and in its later siblings' (NULL or
    // TVI_ROOT: from the first top-level node); NULL when none.
    HTREEITEM FindItemData(Nomra::CCtlgItem* pItem, HTREEITEM hStart);
    HTREEITEM GetCurrentItem() const { return m_hCurrent; }
    CNomraDoc* GetDocument() const;
    // The catalog index of the current node's item code; -1 without a current node.
    int GetCurrentCtlgIndex() const;
    // Codes of the selected node's item and its ancestors', nearest first; the caller deletes it.
    CArray<int, int>* GetParentItems();
    void CollapseBranch(HTREEITEM hItem);
    void CollapseAll();

protected:
    int GetSymbolImageIndex(UINT nCode);
    HTREEITEM InsertCtlgItem(int nIndex, HTREEITEM hParent, HTREEITEM hInsertAfter, bool bNoNode,
                             bool bUnderReference, bool bSubItems, bool bExpandReferences);
    Nomra::CCtlgItem* InsertTable(Nomra::CCtlgItem* pItem, HTREEITEM hItem);
    Nomra::CCtlgItem* ItemOf(HTREEITEM hItem) const;
    void SelectFirstNode();

    afx_msg void OnSelchanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemexpanded(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemexpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()
};
