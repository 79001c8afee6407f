#include "NomraAveFrame.h"

#include <algorithm>

#include "Resources.h"
#include "catalogview/CtlgSearchDlg.h"
#include "catalogview/CtlgToolBar.h"
#include "catalogview/CtlgTreeView.h"
#include "catalogview/DescriptionTabView.h"
#include "catalogview/GenericView.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/resource.h"
#include "nomralib32/CtlgTree.h"
#include "ui/ControlBar.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNCREATE(CNomraAveFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CNomraAveFrame, CFrameWnd)
    ON_WM_CLOSE()
    ON_COMMAND(ID_CTLGSEARCH, &CNomraAveFrame::OnCtlgsearch)
END_MESSAGE_MAP()

CCtlgToolBar* CNomraAveFrame::m_pSharedToolBar = nullptr;

namespace {

const char kSection[] = "NomraFrame";
// Pane sizes past this are a damaged profile, not a layout.
const int kMaxPaneSize = 16384;

int ProfilePaneSize(LPCSTR lpszEntry, int nDefault)
{
    CWinApp* pApp = AfxGetApp();
    const int nValue = pApp ? int(pApp->GetProfileInt(kSection, lpszEntry, nDefault)) : nDefault;
    return std::clamp(nValue, 0, kMaxPaneSize);
}

} // namespace

CNomraAveFrame::CNomraAveFrame()
{
    m_pCtlgTree = nullptr;
    m_pGenericView = nullptr;
    m_pFullDscView = nullptr;
    m_pCtlgTreeView = nullptr;
    m_bCanEditAllTrees = FALSE;
}

CNomraAveFrame::~CNomraAveFrame()
{
    // Search windows over this tree list items of it: they go first.
    CCtlgSearchDlg::CloseForTree(m_pCtlgTree);
    delete m_pCtlgTree;
    m_pCtlgTree = nullptr;
    // Only the window that shows the shared bar gives it up: another window
    // closing leaves the bar where it is.
    if (m_pOwnToolBar) {
        if (m_pSharedToolBar == m_pOwnToolBar)
            m_pSharedToolBar = nullptr;
        if (m_pOwnToolBar->m_hWnd)
            m_pOwnToolBar->DestroyWindow();
        delete m_pOwnToolBar;
        m_pOwnToolBar = nullptr;
    }
}

BOOL CNomraAveFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CNomraAveFrame::ContinueModal()
{
    return m_bModal && CFrameWnd::ContinueModal();
}

CDocument* CNomraAveFrame::GetActiveDocument()
{
    return CFrameWnd::GetActiveDocument();
}

void CNomraAveFrame::ActivateFrame(int nCmdShow)
{
    m_bModal = TRUE;
    CFrameWnd::ActivateFrame(nCmdShow);
}

void CNomraAveFrame::OnClose()
{
    if (m_bModal) {
        m_bModal = FALSE;
        return;
    }
    CFrameWnd::OnClose();
}

void CNomraAveFrame::OnCtlgsearch()
{
    CCtlgSearchDlg* pDlg = new CCtlgSearchDlg(nullptr);
    pDlg->m_pTree = m_pCtlgTree;
    pDlg->m_pDoc = dynamic_cast<CNomraDoc*>(GetActiveDocument());
    // A window that could not be made takes its object with it, if it got that far.
    if (!pDlg->Create(IDD_CTLGSEARCH, AfxGetMainWnd()) && CCtlgSearchDlg::IsOpen(pDlg) && !pDlg->GetSafeHwnd())
        delete pDlg;
}

BOOL CNomraAveFrame::CreateSharedToolBar()
{
    if (m_pSharedToolBar)
        return TRUE;
    CCtlgToolBar* pBar = new CCtlgToolBar;
    if (!pBar->Init(this, nomraavelib::kToolBarId) || !pBar->ModifyStyle(0, TBSTYLE_FLAT)) {
        pBar->DestroyWindow();
        delete pBar;
        return FALSE;
    }
    m_pSharedToolBar = m_pOwnToolBar = pBar;
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    return TRUE;
}

BOOL CNomraAveFrame::CreatePanes(CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const int nLeftWidth = ProfilePaneSize("LeftPaneWidth", 200);
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CCtlgTreeView), CSize(nLeftWidth, 50), pContext))
        return FALSE;
    m_pCtlgTreeView = static_cast<CCtlgTreeView*>(m_wndSplitter.GetPane(0, 0));
    if (!m_wndInnerSplitter.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                         UINT(m_wndSplitter.IdFromRowCol(0, 1))))
        return FALSE;
    const int nTopHeight = ProfilePaneSize("TopRightPaneHeight", 384);
    if (!m_wndInnerSplitter.CreateView(0, 0, RUNTIME_CLASS(CGenericView), CSize(0, nTopHeight), pContext))
        return FALSE;
    m_pGenericView = static_cast<CGenericView*>(m_wndInnerSplitter.GetPane(0, 0));
    if (!m_wndInnerSplitter.CreateView(1, 0, RUNTIME_CLASS(CDescriptionTabView), CSize(0, 0), pContext))
        return FALSE;
    m_pFullDscView = static_cast<CDescriptionTabView*>(m_wndInnerSplitter.GetPane(1, 0))->m_pFullDscView;
    return TRUE;
}

BOOL CNomraAveFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!CreateSharedToolBar() || !CreatePanes(pContext))
        return FALSE;
    // The window shows only the catalog toolbar above its panes.
    SetMenu(nullptr);
    return TRUE;
}
