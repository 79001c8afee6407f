/*
 * Shows the catalog as a tree and keeps it in step with the document's other views. UpdateTree
 * takes the catalog from the frame and lets CtlgNodeInserter build the nodes, whose item data is
 * read back as catalog items. A selection change is stored in m_hCurrent and in static members of
 * CNomraDoc, then sent to the other views as hints. Hints from those views arrive in OnUpdate,
 * which mostly just selects a node and leaves the rest to the selection notification. While the
 * tree is being rebuilt, m_bUpdating silences that notification.
 */
#include "catalogview/CtlgTreeView.h"

#include "CtlgNodeInserter.h"
#include "TreeIconRules.h"
#include "TreeIcons.h"
#include "catalogview/BaseNomraFrame.h"
#include "catalogview/Hints.h"
#include "catalogview/NomraDoc.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "ui/FrameWnd.h"

IMPLEMENT_DYNCREATE(CCtlgTreeView, CTreeView)

BEGIN_MESSAGE_MAP(CCtlgTreeView, CTreeView)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CCtlgTreeView::OnSelchanged)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, &CCtlgTreeView::OnItemexpanded)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &CCtlgTreeView::OnItemexpanding)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CCtlgTreeView::CCtlgTreeView() = default;

CCtlgTreeView::~CCtlgTreeView() = default;

void CCtlgTreeView::OnDraw(CDC*)
{
    // The control draws itself.
}

BOOL CCtlgTreeView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The buttons and lines are set before the window exists, so the control is created with them.
    cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
    return CTreeView::PreCreateWindow(cs);
}

void CCtlgTreeView::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();
    // The initial update can run more than once for the same view; the handle test keeps the image
    // list from being created twice.
    if (!m_imageList.GetSafeHandle()) {
        m_imageList.Create(CatalogView::kTreeIconSize, CatalogView::kTreeIconSize, ILC_COLOR32 | ILC_MASK, 0, 4);
        CBitmap strip;
        if (AfxLoadBitmap(CatalogView::kTreeIconBitmapId, strip))
            m_imageList.Add(&strip, CatalogView::kTreeIconMask);
        // A tree control does not own its image list, which is why the list is a member and not a
        // local variable.
        GetTreeCtrl().SetImageList(&m_imageList, TVSIL_NORMAL);
    }
    // Keeps the selected node marked while another view has the focus.
    ModifyStyle(0, TVS_SHOWSELALWAYS);
    UpdateTree(true);
}

CNomraDoc* CCtlgTreeView::GetDocument() const
{
    CDocument* pDoc = CView::GetDocument();
    // Gives null both without a document and with one of another class, so callers have to test
    // the result.
    return pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CNomraDoc)) ? static_cast<CNomraDoc*>(pDoc) : nullptr;
}

// ---- Icons -------------------------------------------------------------------------

int CCtlgTreeView::GetSymbolImageIndex(UINT nCode)
{
    CNomraDoc* pDoc = GetDocument();
    // Without a document the lookup is skipped and the icon is chosen for a null symbol.
    return CatalogView::SymbolImageIndex(pDoc ? pDoc->m_Library.GetSymbol(nCode) : nullptr);
}

int CCtlgTreeView::GetImageIndex(Nomra::CCtlgItem* pItem)
{
    // The icon rules may need a symbol's own icon, so they get a callback that finds it by code. A
    // node without an item falls back to image 0, or to 1 when selected.
    return pItem ? CatalogView::ItemImages(*pItem, [this](UINT code) { return GetSymbolImageIndex(code); }).normal : 0;
}

int CCtlgTreeView::GetSelImageIndex(Nomra::CCtlgItem* pItem)
{
    return pItem ? CatalogView::ItemImages(*pItem, [this](UINT code) { return GetSymbolImageIndex(code); }).selected
                 : 1;
}

// ---- Building the nodes --------------------------------------------------------------

HTREEITEM CCtlgTreeView::InsertCtlgItem(int nIndex, HTREEITEM hParent, HTREEITEM, bool bNoNode, bool bUnderReference,
                                        bool bSubItems, bool bExpandReferences)
{
    // Without a catalog nothing is inserted and the caller gets its own parent node back.
    if (!m_pCtlgTree)
        return hParent;
    // Nodes are appended in catalog order, so the insert-after node is always the last one.
    CatalogView::CtlgNodeInserter inserter(GetTreeCtrl(), *m_pCtlgTree,
                                           [this](UINT code) { return GetSymbolImageIndex(code); });
    return inserter.InsertCtlgItem(nIndex, hParent ? hParent : TVI_ROOT, bNoNode, bUnderReference, bSubItems,
                                   bExpandReferences);
}

Nomra::CCtlgItem* CCtlgTreeView::InsertTable(Nomra::CCtlgItem*, HTREEITEM)
{
    return nullptr;
}

void CCtlgTreeView::UpdateTree(bool bExpandReferences)
{
    CBaseNomraFrame* pBase = CBaseNomraFrame::FromWnd(GetParentFrame());
    if (!pBase)
        return;
    m_pCtlgTree = pBase->m_pCtlgTree;
    if (!m_pCtlgTree || m_pCtlgTree->GetSize() == 0)
        return;
    // Deleting and inserting nodes can move the selection. With the flag set, OnSelchanged ignores
    // this and sends no hints about a half-built tree.
    m_bUpdating = TRUE;
    GetTreeCtrl().DeleteAllItems();
    // The old handle died with its node and must not be used for later lookups.
    m_hCurrent = nullptr;
    CatalogView::CtlgNodeInserter inserter(GetTreeCtrl(), *m_pCtlgTree,
                                           [this](UINT code) { return GetSymbolImageIndex(code); });
    inserter.InsertTopLevel(bExpandReferences);
    m_bUpdating = FALSE;
}

// ---- Looking nodes up ----------------------------------------------------------------

Nomra::CCtlgItem* CCtlgTreeView::ItemOf(HTREEITEM hItem) const
{
    return hItem ? reinterpret_cast<Nomra::CCtlgItem*>(GetTreeCtrl().GetItemData(hItem)) : nullptr;
}

namespace {

// One node can stand for several items: its own and the sub items listed in it. A match on any of
// them counts.
bool NodeShows(Nomra::CCtlgItem* pNodeItem, Nomra::CCtlgItem* pItem)
{
    if (!pNodeItem)
        return false;
    if (pNodeItem == pItem)
        return true;
    Nomra::CCtlgItem* pFirst = pNodeItem->GetFirstSubItem();
    // An item that names itself as its first sub item has already been compared above, so the list
    // is not walked.
    if (pFirst == pNodeItem)
        return false;
    // GetNextSubItem takes no position, so the item itself keeps the place in the list. Starting
    // another walk over the same item inside this loop would disturb it.
    for (Nomra::CCtlgItem* pSub = pFirst; pSub; pSub = pNodeItem->GetNextSubItem())
        if (pSub == pItem)
            return true;
    return false;
}

} // namespace

// Searches the start node, everything below it, and its later siblings with their branches.
// Earlier siblings and the rest of the tree are not visited: with A, B and C side by side and a
// start at B, the order is B, the nodes under B, then C. For a full search the start has to be the
// first root node.
HTREEITEM CCtlgTreeView::FindItemData(Nomra::CCtlgItem* pItem, HTREEITEM hStart)
{
    CTreeCtrl& tree = GetTreeCtrl();
    if (!hStart || hStart == TVI_ROOT)
        hStart = tree.GetRootItem();
    // Depth first without recursion: a catalog can nest deeper than the stack likes.
    for (HTREEITEM hNode = hStart; hNode;) {
        if (NodeShows(ItemOf(hNode), pItem))
            return hNode;
        if (HTREEITEM hChild = tree.GetChildItem(hNode)) {
            hNode = hChild;
            continue;
        }
        // Up until a node with a next sibling; never above the start node's level.
        while (hNode) {
            if (HTREEITEM hNext = tree.GetNextSiblingItem(hNode)) {
                hNode = hNext;
                break;
            }
            HTREEITEM hParent = tree.GetParentItem(hNode);
            // Climbing back to the parent of the start node means that its level is used up. For a
            // start at the top level that parent is null, which the first test covers.
            if (!hParent || hParent == tree.GetParentItem(hStart)) {
                hNode = nullptr;
                break;
            }
            hNode = hParent;
        }
    }
    return nullptr;
}

// The position is looked up by the item's code, not by its pointer. The result is -1 when no node
// is current or no catalog is loaded.
int CCtlgTreeView::GetCurrentCtlgIndex() const
{
    Nomra::CCtlgItem* pItem = ItemOf(m_hCurrent);
    if (!pItem || !m_pCtlgTree)
        return -1;
    return m_pCtlgTree->FindIndex(pItem->m_nCode, 0);
}

// The caller owns the returned array and must delete it. The codes run from the selected node up
// to its root, and without a selection the array is empty, not null.
CArray<int, int>* CCtlgTreeView::GetParentItems()
{
    CArray<int, int>* pCodes = new CArray<int, int>;
    CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM hNode = tree.GetSelectedItem(); hNode; hNode = tree.GetParentItem(hNode))
        if (Nomra::CCtlgItem* pItem = ItemOf(hNode))
            pCodes->Add(int(pItem->m_nCode));
    return pCodes;
}

// Closes the nodes below as well, so that opening the branch again shows one level only.
// TVE_COLLAPSE keeps the children in the tree, which lets the loop still walk them.
void CCtlgTreeView::CollapseBranch(HTREEITEM hItem)
{
    CTreeCtrl& tree = GetTreeCtrl();
    if (!hItem || !tree.ItemHasChildren(hItem))
        return;
    tree.Expand(hItem, TVE_COLLAPSE);
    for (HTREEITEM hChild = tree.GetChildItem(hItem); hChild; hChild = tree.GetNextSiblingItem(hChild))
        CollapseBranch(hChild);
}

void CCtlgTreeView::CollapseAll()
{
    CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM hNode = tree.GetRootItem(); hNode; hNode = tree.GetNextSiblingItem(hNode))
        CollapseBranch(hNode);
}

void CCtlgTreeView::SelectFirstNode()
{
    if (HTREEITEM hFirst = GetTreeCtrl().GetRootItem())
        GetTreeCtrl().Select(hFirst, TVGN_CARET);
}

// ---- Hints -------------------------------------------------------------------------------

void CCtlgTreeView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (IsHintFromOtherFrame(this, pSender))
        return;
    if (IsActiveWindowHint(lHint) && !IsInActiveCatalogWindow(this))
        return;
    CTreeCtrl& tree = GetTreeCtrl();
    // A hint object that is not a catalog item becomes null here, and the cases below treat it as
    // nothing to select.
    Nomra::CCtlgItem* pItem = dynamic_cast<Nomra::CCtlgItem*>(pHint);
    switch (lHint) {
    case HINT_SELECT_ITEM: {
        // A reference is replaced by the item it points to, so the search looks for the target's
        // node.
        if (Nomra::CCtlgRef* pRef = Nomra::CCtlgRef::FromItem(pItem))
            pItem = pRef->m_pTarget;
        if (!pItem)
            return;
        // The search begins at the current node and so covers its branch and what follows on its
        // level, unlike HINT_GOTO_ITEM, which starts at the first root node.
        if (HTREEITEM hFound = FindItemData(pItem, m_hCurrent))
            tree.Select(hFound, TVGN_CARET);
        return;
    }
    case HINT_GOTO_ITEM:
        if (HTREEITEM hFound = pItem ? FindItemData(pItem, tree.GetRootItem()) : nullptr)
            tree.Select(hFound, TVGN_CARET);
        return;
    case HINT_LEVEL_UP:
        // At a root node there is no parent and the selection stays. Otherwise selecting the
        // parent also moves m_hCurrent, through OnSelchanged.
        if (HTREEITEM hParent = m_hCurrent ? tree.GetParentItem(m_hCurrent) : nullptr)
            tree.Select(hParent, TVGN_CARET);
        return;
    case HINT_COLLAPSE_TREE:
        CollapseAll();
        SelectFirstNode();
        [[fallthrough]];
    case HINT_SET_TREE:
        UpdateTree(true);
        // The frame title joins both names: a document "Map" with a catalog "Signs" gives "Map
        // (Signs)".
        if (m_pCtlgTree) {
            CDocument* pDoc = CView::GetDocument();
            if (CFrameWnd* pFrame = GetParentFrame())
                pFrame->SetWindowText((pDoc ? pDoc->GetTitle() : CString()) + " (" + m_pCtlgTree->GetCaption() + ")");
            // Comes after the rebuild, when m_bUpdating is clear again, so this selection does
            // reach the other views.
            SelectFirstNode();
        }
        return;
    default:
        return;
    }
}

// ---- Notifications -------------------------------------------------------------------------

void CCtlgTreeView::OnSelchanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bUpdating)
        return;
    NMTREEVIEW* pNM = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    Nomra::CCtlgItem* pOld = pNM->itemOld.hItem ? reinterpret_cast<Nomra::CCtlgItem*>(pNM->itemOld.lParam) : nullptr;
    Nomra::CCtlgItem* pNew = pNM->itemNew.hItem ? reinterpret_cast<Nomra::CCtlgItem*>(pNM->itemNew.lParam) : nullptr;
    // Code 0 stands for no node on either side of the change.
    CNomraDoc::m_nPreviousSelected = pOld ? pOld->m_nCode : 0;
    CNomraDoc::m_nLastSelected = pNew ? pNew->m_nCode : 0;
    // Set before the hints go out, because views that react to them may ask for the current index.
    m_hCurrent = pNM->itemNew.hItem;
    if (CDocument* pDoc = CView::GetDocument()) {
        // Passing this view as the sender keeps UpdateAllViews from calling it back. The selection
        // goes out first, then the description.
        pDoc->UpdateAllViews(this, HINT_SELECT_ITEM, pNew);
        pDoc->UpdateAllViews(this, HINT_SHOW_DESCRIPTION, pNew);
    }
}

void CCtlgTreeView::OnItemexpanded(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CCtlgTreeView::OnItemexpanding(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CCtlgTreeView::OnSetFocus(CWnd* pOldWnd)
{
    CTreeView::OnSetFocus(pOldWnd);
    // Another view may have put up its own description in the meantime, so the current node's one
    // is requested again.
    if (Nomra::CCtlgItem* pItem = ItemOf(m_hCurrent))
        if (CDocument* pDoc = CView::GetDocument())
            pDoc->UpdateAllViews(this, HINT_SHOW_DESCRIPTION, pItem);
}

void CCtlgTreeView::OnKillFocus(CWnd* pNewWnd)
{
    CTreeView::OnKillFocus(pNewWnd);
}
