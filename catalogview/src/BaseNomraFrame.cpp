/*
 * Builds the catalog window's panes and opens the search dialog for whichever frame uses it. The
 * panes are nested splitters: the tree on the left, and on the right an inner splitter with the
 * symbols above the description tabs. The view pointers are stored as each pane is made, so they
 * are complete only when CreateCatalogPanes returns TRUE.
 */
#include "catalogview/BaseNomraFrame.h"

#include "catalogview/CtlgSearchDlg.h"
#include "catalogview/CtlgTreeView.h"
#include "catalogview/DescriptionTabView.h"
#include "catalogview/GenericView.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/NomraSplitWnd.h"
#include "catalogview/resource.h"
#include "ui/WinApp.h"
#include "ui/Wnd.h"

CBaseNomraFrame* CBaseNomraFrame::FromWnd(CWnd* pWnd)
{
    return pWnd ? dynamic_cast<CBaseNomraFrame*>(pWnd) : nullptr;
}

BOOL CBaseNomraFrame::CreateCatalogPanes(CWnd* pFrame, CNomraSplitWnd& outer, CNomraSplitWnd& inner, int nLeftWidth,
                                         int nTopHeight, CCreateContext* pContext)
{
    if (!outer.CreateStatic(pFrame, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    if (!outer.CreateView(0, 0, RUNTIME_CLASS(CCtlgTreeView), CSize(nLeftWidth, 50), pContext))
        return FALSE;
    m_pCtlgTreeView = static_cast<CCtlgTreeView*>(outer.GetPane(0, 0));
    // The inner splitter is a child of the outer one and takes the id of cell (0, 1), which is how
    // the outer splitter finds it as its right pane; the outer one must therefore exist first.
    if (!inner.CreateStatic(&outer, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER, UINT(outer.IdFromRowCol(0, 1))))
        return FALSE;
    if (!inner.CreateView(0, 0, RUNTIME_CLASS(CGenericView), CSize(0, nTopHeight), pContext))
        return FALSE;
    m_pGenericView = static_cast<CGenericView*>(inner.GetPane(0, 0));
    if (!inner.CreateView(1, 0, RUNTIME_CLASS(CDescriptionTabView), CSize(0, 0), pContext))
        return FALSE;
    m_pFullDscView = static_cast<CDescriptionTabView*>(inner.GetPane(1, 0))->m_pFullDscView;
    return TRUE;
}

void CBaseNomraFrame::OpenSearchDialog(CDocument* pDoc)
{
    CCtlgSearchDlg* pDlg = new CCtlgSearchDlg(nullptr);
    pDlg->m_pTree = m_pCtlgTree;
    // A document of another class gives a null m_pDoc here.
    pDlg->m_pDoc = dynamic_cast<CNomraDoc*>(pDoc);
    // A window that could not be made takes its object with it, if it got that far.
    if (!pDlg->Create(IDD_CTLGSEARCH, AfxGetMainWnd()) && CCtlgSearchDlg::IsOpen(pDlg) && !pDlg->GetSafeHwnd())
        delete pDlg;
}
