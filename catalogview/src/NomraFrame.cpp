/*
 * Runs the catalogue child window: its placement, its panes, the toolbar it shares with its
 * sibling windows, and the report on its tree. Creation reads sizes from the profile, and
 * destruction writes them back while the panes still exist. The toolbar is static: the first
 * window to need it creates it, and the destructor that brings the window count to zero removes
 * it. The frame owns its catalogue tree, so search and report windows that use the tree are closed
 * before it is deleted.
 */
#include "catalogview/NomraFrame.h"

#include <algorithm>

#include "catalogview/CtlgSearchDlg.h"
#include "catalogview/CtlgToolBar.h"
#include "catalogview/CtlgTreeView.h"
#include "catalogview/GenericView.h"
#include "catalogview/NomraDoc.h"
#include "catalogview/NomraDocTemplate.h"
#include "catalogview/DescriptionTabView.h"
#include "catalogview/PanePlaceholders.h"
#include "catalogview/RptFrame.h"
#include "catalogview/resource.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "ui/CmdUI.h"
#include "ui/ControlBar.h"
#include "ui/Document.h"
#include "ui/View.h"
#include "ui/MDIFrameWnd.h"
#include "ui/SystemMetrics.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNCREATE(CNomraFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CNomraFrame, CMDIChildWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_CTLGSEARCH, &CNomraFrame::OnCtlgsearch)
    ON_COMMAND(ID_TOGGLE_SPLITTER, &CNomraFrame::OnToggleSplitter)
    ON_COMMAND(ID_FILE_PRINT, &CNomraFrame::OnCtlgReport)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE_SPLITTER, &CNomraFrame::OnUpdateSplitter)
    ON_UPDATE_COMMAND_UI(ID_CTLG_BOOK, &CNomraFrame::OnUpdateCtlgBook)
    ON_WM_MDIACTIVATE()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_HELP, &CNomraFrame::OnHelp)
    ON_COMMAND_EX(ID_NEXT_PANE, &CNomraFrame::OnNextPaneCmd)
    ON_COMMAND_EX(ID_PREV_PANE, &CNomraFrame::OnNextPaneCmd)
END_MESSAGE_MAP()

CCtlgToolBar* CNomraFrame::m_wndToolBar = nullptr;
// Counts constructed frame objects, not visible windows, so a frame whose creation failed is also
// balanced by its destructor.
int CNomraFrame::s_nWindows = 0;

namespace {

const char kSection[] = "NomraFrame";
const char kDockState[] = "DockState\\Mainframe";
// Pane sizes past this are a damaged profile, not a layout.
const int kMaxPaneSize = 16384;

int ProfileInt(LPCSTR lpszEntry, int nDefault)
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? int(pApp->GetProfileInt(kSection, lpszEntry, nDefault)) : nDefault;
}

// Every write replaces the profile file on disk; a value that is already
// stored is not written again.
void WriteProfile(LPCSTR lpszEntry, int nValue)
{
    CWinApp* pApp = AfxGetApp();
    // The default is chosen to differ from nValue, so a missing entry counts as changed. For 200 a
    // missing entry reads as -1 and is written; for -1 it reads as 0 and is written as well.
    if (pApp && int(pApp->GetProfileInt(kSection, lpszEntry, nValue == -1 ? 0 : -1)) != nValue)
        pApp->WriteProfileInt(kSection, lpszEntry, nValue);
}

// Compares bars pairwise in stored order by id, visibility and style; other fields of the bar
// information don't count as a difference. Visibility is reduced to true or false first, because a
// BOOL may hold different nonzero values.
bool SameDockState(const CDockState& a, const CDockState& b)
{
    if (a.m_arrBarInfo.size() != b.m_arrBarInfo.size())
        return false;
    for (size_t i = 0; i < a.m_arrBarInfo.size(); ++i) {
        const CControlBarInfo& x = a.m_arrBarInfo[i];
        const CControlBarInfo& y = b.m_arrBarInfo[i];
        if (x.m_nBarID != y.m_nBarID || (x.m_bVisible != FALSE) != (y.m_bVisible != FALSE) || x.m_dwStyle != y.m_dwStyle)
            return false;
    }
    return true;
}

int PaneSize(int nStored)
{
    // For example, -5 becomes 0 and 50000 becomes 16384.
    return std::clamp(nStored, 0, kMaxPaneSize);
}

CFrameWnd* MainFrame()
{
    CWnd* pWnd = AfxGetMainWnd();
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : nullptr;
}

} // namespace

CNomraFrame::CNomraFrame()
{
    ++s_nWindows;
}

CNomraFrame::~CNomraFrame()
{
    // The count must drop before ReleaseToolBarIfUnused tests it, or the last window would leave
    // the toolbar behind.
    --s_nWindows;
    // Search windows over this tree list items of it: they go first.
    CCtlgSearchDlg::CloseForTree(m_pCtlgTree);
    delete m_pCtlgTree;
    m_pCtlgTree = nullptr;
    // However the last window went (closed, never opened, its main frame gone).
    ReleaseToolBarIfUnused();
}

// ---- Placement ---------------------------------------------------------------------

BOOL CNomraFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // SavePlacement writes these same names. The order matters, because the code below picks the
    // values by index.
    static const char* const kEntries[] = {"Status", "Top", "Left", "Bottom", "Right", "Zoomed"};
    int values[6];
    bool bComplete = true;
    for (int i = 0; i < 6 && bComplete; ++i) {
        values[i] = ProfileInt(kEntries[i], -1);
        // A result of -1 stands for a missing entry and ends the loop. The values after it stay
        // unset, and the test of bComplete below keeps them from being read.
        bComplete = values[i] != -1;
    }
    // A stored rectangle without area is no placement either.
    if (bComplete && values[4] > values[2] && values[3] > values[1]) {
        int top = values[1], left = values[2], bottom = values[3], right = values[4];
        // The size is taken before the corner is moved, so the shift by the work area's origin
        // doesn't alter it.
        cs.cx = right - left;
        cs.cy = bottom - top;
        RECT work{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        left += work.left;
        top += work.top;
        // Keeps at least an icon's width of the window within the right screen edge: with a 1920
        // pixel screen and 32 pixel icons, a left of 2500 becomes 1888. The next line does the
        // same for the bottom edge.
        cs.x = std::min(left, GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXICON));
        cs.y = std::min(top, GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICON));
        if (values[5] == 1)
            cs.style |= WS_VISIBLE | WS_MAXIMIZE;
    }
    return CMDIChildWnd::PreCreateWindow(cs);
}

// Needs live windows, so it runs from OnDestroy and not from the destructor. A pane that doesn't
// exist is skipped, which leaves its last stored size in the profile.
void CNomraFrame::SavePlacement()
{
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement requires the length to be filled in beforehand.
    wp.length = sizeof wp;
    if (GetWindowPlacement(&wp)) {
        WriteProfile("Status", int(wp.showCmd));
        WriteProfile("Top", wp.rcNormalPosition.top);
        WriteProfile("Left", wp.rcNormalPosition.left);
        WriteProfile("Bottom", wp.rcNormalPosition.bottom);
        WriteProfile("Right", wp.rcNormalPosition.right);
        WriteProfile("Zoomed", IsZoomed() ? 1 : 0);
    }
    CRect rc;
    if (CWnd* pTree = m_pCtlgTreeView) {
        pTree->GetClientRect(&rc);
        WriteProfile("LeftPaneWidth", rc.Width());
    }
    if (CWnd* pList = m_pGenericView) {
        pList->GetClientRect(&rc);
        WriteProfile("TopRightPaneHeight", rc.Height());
    }
    if (CFrameWnd* pMain = MainFrame()) {
        CDockState now, stored;
        pMain->GetDockState(now);
        // The stored state is loaded for comparison only; saving is skipped when nothing relevant
        // has changed.
        stored.LoadState(kDockState);
        if (!SameDockState(now, stored))
            now.SaveState(kDockState);
    }
}

// ---- Client: toolbar, splitters, panes --------------------------------------------------

BOOL CNomraFrame::CreateSharedToolBar()
{
    if (m_wndToolBar)
        return TRUE;
    CFrameWnd* pMain = MainFrame();
    CCtlgToolBar* pBar = new CCtlgToolBar;
    // The checks run left to right, so Init is not reached without a main frame. The static
    // pointer is set only after all have passed, and a failed bar is deleted here, so a later
    // window can try again.
    if (!pMain || !pBar->Init(pMain, IDR_CTLGTOOLBAR) || !pBar->ModifyStyle(0, TBSTYLE_FLAT)) {
        pBar->DestroyWindow();
        delete pBar;
        return FALSE;
    }
    m_wndToolBar = pBar;
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    pMain->EnableDocking(CBRS_ALIGN_ANY);
    pMain->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP, nullptr);
    return TRUE;
}

BOOL CNomraFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // Returning FALSE here or below makes the creation of the frame window fail.
    if (!CreateSharedToolBar())
        return FALSE;
    const int nLeftWidth = PaneSize(ProfileInt("LeftPaneWidth", 200));
    // A window placed by the system has no creation height of its own: its first size counts.
    CRect client;
    GetClientRect(&client);
    const int cyCreate = lpcs->cx != CW_USEDEFAULT && lpcs->cy > 0 ? lpcs->cy : client.Height();
    // Without a stored height the top pane gets four fifths of the window: a creation height of
    // 600 gives 480. Clamping then applies to stored and default sizes alike.
    const int nTopHeight = PaneSize(ProfileInt("TopRightPaneHeight", int(0.8 * cyCreate)));
    if (!CreateCatalogPanes(this, m_wndSplitter, m_wndInnerSplitter, nLeftWidth, nTopHeight, pContext))
        return FALSE;
    return TRUE;
}

void CNomraFrame::OnUpdateFrameTitle(BOOL)
{
    // Without a tree the title stays as it is. With one, a document titled Roads and a tree
    // captioned Main give "Roads (Main)".
    if (!m_pCtlgTree)
        return;
    CDocument* pDoc = GetActiveDocument();
    CString title = pDoc ? pDoc->GetTitle() : CString();
    SetWindowText(title + " (" + m_pCtlgTree->GetCaption() + ")");
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

// ---- Shared toolbar ----------------------------------------------------------------------

void CNomraFrame::ReleaseToolBarIfUnused()
{
    if (!m_wndToolBar || s_nWindows > 0)
        return;
    CCtlgToolBar* pBar = m_wndToolBar;
    // The shared pointer is cleared before the bar is destroyed, so code that runs during
    // destruction can't reach a dying bar through it.
    m_wndToolBar = nullptr;
    // The main frame may have taken the bar's window with its own already.
    CWnd* pParent = pBar->m_hWnd ? pBar->GetParent() : nullptr;
    HWND hParent = pParent ? pParent->m_hWnd : nullptr;
    pBar->DestroyWindow();
    delete pBar;
    // The parent is looked up again by its handle before it is used, because destroying the bar
    // may have changed the windows around it.
    if (hParent && CWnd::FromHandle(hParent) == pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(pParent)->RecalcLayout();
}

// ---- Handlers ------------------------------------------------------------------------------

void CNomraFrame::OnClose()
{
    CMDIChildWnd::OnClose();
}

void CNomraFrame::OnDestroy()
{
    // Reports borrow this frame's tree, so they are closed first. The placement follows while the
    // panes still have sizes, and the base class comes last.
    CRptFrame::CloseReports(GetActiveDocument(), m_pCtlgTree);
    SavePlacement();
    CMDIChildWnd::OnDestroy();
}

void CNomraFrame::OnCtlgsearch()
{
    OpenSearchDialog(GetActiveDocument());
}

void CNomraFrame::OnToggleSplitter()
{
    if (m_bTopRowHidden)
        m_wndInnerSplitter.ShowRow();
    else
        m_wndInnerSplitter.HideRow(0);
    // The flag records the state that the check mark and the next toggle rely on, so the row
    // should be hidden or shown through this handler only.
    m_bTopRowHidden = !m_bTopRowHidden;
}

void CNomraFrame::OnUpdateSplitter(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bTopRowHidden ? 1 : 0);
}

void CNomraFrame::OnUpdateCtlgBook(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

// Serves both pane commands and tells them apart by nID. FALSE lets the command travel on to other
// handlers, as ON_COMMAND_EX defines.
BOOL CNomraFrame::OnNextPaneCmd(UINT nID)
{
    // The splitter that holds the active pane moves on within its own panes.
    CView* pView = GetActiveView();
    CWnd* pParent = pView ? pView->GetParent() : nullptr;
    if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return FALSE;
    static_cast<CSplitterWnd*>(pParent)->ActivateNext(nID == ID_PREV_PANE);
    return TRUE;
}

void CNomraFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (pActivateWnd == this) {
        // Restores the bars from the key that SavePlacement writes, each time this window becomes
        // the active one.
        if (CFrameWnd* pMain = MainFrame())
            pMain->LoadBarState(kDockState);
    } else {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_FRAME);
    }
}

// ---- Report ------------------------------------------------------------------------------

// The report starts at the tree pane's current item; the root while the tree
// slot holds a plain view.
int CNomraFrame::GetReportStartIndex() const
{
    // The report starts at the tree's current node (-1 without one: the root).
    return m_pCtlgTreeView ? std::max(0, m_pCtlgTreeView->GetCurrentCtlgIndex()) : 0;
}

CArray<int, int>* CNomraFrame::GetParentItems()
{
    return m_pCtlgTreeView ? m_pCtlgTreeView->GetParentItems() : CBaseNomraFrame::GetParentItems();
}

// Does nothing unless there is a document and the application's first template is a
// CNomraDocTemplate, since only that class can create the report frame.
void CNomraFrame::OnCtlgReport()
{
    CDocument* pDoc = GetActiveDocument();
    CWinApp* pApp = AfxGetApp();
    if (!pDoc || !pApp || pApp->GetDocTemplates().empty())
        return;
    CNomraDocTemplate* pTemplate = dynamic_cast<CNomraDocTemplate*>(pApp->GetDocTemplates().front());
    if (!pTemplate)
        return;
    CRptFrame* pReport = pTemplate->CreateRptFrame(pDoc);
    if (!pReport)
        return;
    // Tree and start index are set before InitialUpdateFrame, so the report's view has them at its
    // first update. The tree remains the property of this frame.
    pReport->m_pTree = m_pCtlgTree;
    pReport->m_nStartIndex = std::max(0, GetReportStartIndex());
    pTemplate->InitialUpdateFrame(pReport, pDoc, TRUE);
}
