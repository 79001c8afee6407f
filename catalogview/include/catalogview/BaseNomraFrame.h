// CBaseNomraFrame: the second base of every frame that hosts catalog panes. The
// panes find their frame's catalog tree and each other through it.
#pragma once

#include "catalogview/CatalogviewExport.h"
#include "framework/Array.h"
#include "ui/WinDefs.h"

namespace Nomra {
class CCtlgTree;
}
class CGenericView;
class CFullDscView;
class CCtlgTreeView;
class CWnd;
class CDocument;
class CNomraSplitWnd;
struct CCreateContext;

class CATALOGVIEW_API CBaseNomraFrame {
public:
    CBaseNomraFrame() = default;
    CBaseNomraFrame(const CBaseNomraFrame&) = default;
    CBaseNomraFrame& operator=(const CBaseNomraFrame&) = default;
    virtual ~CBaseNomraFrame() = default;

    // The frame's current catalog; NULL when the default catalog could not be read.
    Nomra::CCtlgTree* m_pCtlgTree = nullptr;
    CGenericView* m_pGenericView = nullptr;   // the symbol list pane
    CFullDscView* m_pFullDscView = nullptr;   // the text description tab
    CCtlgTreeView* m_pCtlgTreeView = nullptr; // the catalog tree pane
    BOOL m_bCanEditAllTrees = FALSE;          // no pane acts on it

    void SetCtlgTree(Nomra::CCtlgTree* pTree) { m_pCtlgTree = pTree; }
    Nomra::CCtlgTree* GetCtlgTree() const { return m_pCtlgTree; }

    // The codes of the tree pane's selected node and of each of its ancestors,
    // nearest first (a new array; the caller deletes it). A frame with a tree
    // pane answers with the pane's GetParentItems; without one, empty.
    virtual CArray<int, int>* GetParentItems() { return new CArray<int, int>; }

    // Makes the three panes in pFrame: the tree pane (nLeftWidth wide) beside an
    // inner splitter holding the symbol list (nTopHeight high) over the
    // description tabs, and remembers them; FALSE when any part fails.
    BOOL CreateCatalogPanes(CWnd* pFrame, CNomraSplitWnd& outer, CNomraSplitWnd& inner, int nLeftWidth,
                            int nTopHeight, CCreateContext* pContext);
    // Opens another modeless search window over the current tree (command 110).
    void OpenSearchDialog(CDocument* pDoc);

    // The catalog-pane base of a window (a pane's GetParentFrame()); NULL when it has none.
    static CBaseNomraFrame* FromWnd(CWnd* pWnd);
};
