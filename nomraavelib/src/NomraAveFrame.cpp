/*
 * Builds the library window's toolbar and panes and switches the window between modal and ordinary
 * use. The m_bModal flag controls this: ActivateFrame sets it, ContinueModal watches it, and
 * closing or the end of aveSelectSymbol clears it.
 */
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
#include "nomralib32/catalogs/CtlgTree.h"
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

// Without an application object the default is used. The clamp applies to both sources: -5 becomes
// 0 and 99999 becomes 16384.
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
        // Cleared before the bar is deleted, so a window created later makes a new bar instead of
        // finding a dead pointer.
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
    // Once the flag is cleared, the modal loop ends even if the base class would go on.
    return m_bModal && CFrameWnd::ContinueModal();
}

CDocument* CNomraAveFrame::GetActiveDocument()
{
    return CFrameWnd::GetActiveDocument();
}

void CNomraAveFrame::ActivateFrame(int nCmdShow)
{
    // Set ahead of the base call, so the window already counts as modal when it is shown.
    m_bModal = TRUE;
    CFrameWnd::ActivateFrame(nCmdShow);
}

void CNomraAveFrame::OnClose()
{
    // During a selection, closing only clears the flag: the window stays and the code remains -1.
    // With the flag clear, the next WM_CLOSE reaches the base class, which is why aveSelectSymbol
    // resets it after a pick.
    if (m_bModal) {
        m_bModal = FALSE;
        return;
    }
    CFrameWnd::OnClose();
}

void CNomraAveFrame::OnCtlgsearch()
{
    OpenSearchDialog(GetActiveDocument());
}

BOOL CNomraAveFrame::CreateSharedToolBar()
{
    // Another window already shows the bar; this one succeeds without a bar and leaves
    // m_pOwnToolBar null.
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
    return CreateCatalogPanes(this, m_wndSplitter, m_wndInnerSplitter, ProfilePaneSize("LeftPaneWidth", 200),
                              ProfilePaneSize("TopRightPaneHeight", 384), pContext);
}

BOOL CNomraAveFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // If the panes fail after the bar was made, the destructor releases the bar.
    if (!CreateSharedToolBar() || !CreatePanes(pContext))
        return FALSE;
    // The window shows only the catalog toolbar above its panes.
    SetMenu(nullptr);
    return TRUE;
}
