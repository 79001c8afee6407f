/*
 * Runs a frame window from creation to shutdown: menu and accelerators, the view inside it, the
 * control bars around that view, the title and command routing. LoadFrame calls Create, whose
 * WM_CREATE reaches OnCreateHelper, which attaches the menu, builds the view and does a first
 * layout; InitialUpdateFrame then picks the active view, shows the frame and sets the title.
 * m_pViewActive is the state shared by focus, routing, title and close handling. A frame owns
 * itself: PostNcDestroy deletes it, so it must be allocated with new and not touched once its
 * window is gone.
 */
#include "ui/FrameWnd.h"

#include "ui/CmdUI.h"
#include "ui/ControlBar.h"
#include "ui/MessageQueue.h"
#include "ui/Document.h"
#include "ui/ResourceLoad.h"
#include "ui/View.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_COMMAND(ID_HELP, &CFrameWnd::OnHelp)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName;
    // Only a menu given as a resource id is looked up here; a menu passed by string name leaves
    // m_pMenuRes as it was. OnCreateHelper attaches the result, so the lookup has to come before
    // CreateEx.
    if (lpszMenuName && IS_INTRESOURCE(lpszMenuName))
        m_pMenuRes = AfxFindMenuResource(UINT(reinterpret_cast<ULONG_PTR>(lpszMenuName)));
    // CW_USEDEFAULT in rect.left, as in rectDefault, leaves the size to the default too. Otherwise
    // edges become a size: (10, 20, 110, 70) gives cx 100 and cy 50.
    int x = rect.left, y = rect.top, cx = CW_USEDEFAULT, cy = 0;
    if (rect.left != CW_USEDEFAULT) {
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, 0, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString strFull;
    // The title is the first substring of the frame's resource string. If the string is missing,
    // m_strTitle keeps its earlier value.
    if (AfxLoadString(nIDResource, strFull))
        AfxExtractSubString(m_strTitle, strFull, 0);
    m_nIDHelp = nIDResource;
    m_hAccelTable = AfxFindAccelResource(nIDResource);
    // A copy, because Create assigns m_strTitle from the pointer it is given; passing m_strTitle
    // itself would assign the string from its own buffer.
    CString title = m_strTitle;
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0, pContext))
        return FALSE; // the frame is gone (PostNcDestroy)
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

// Last step of a window's life. Callers that see a failed Create or LoadFrame must neither use nor
// delete the frame afterwards.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

// ---- Creation --------------------------------------------------------------------

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return OnCreateHelper(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams));
}

// Returning -1 makes window creation fail. pContext is the pointer that Create handed to CreateEx,
// and it may be null.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_pMenuRes)
        SetMenuResource(m_pMenuRes);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // Must follow OnCreateClient: the view is created with an empty rectangle and gets its real
    // size from this layout.
    RecalcLayout();
    return 0;
}

// A context without a view class is no error: the frame is then created with no view, and
// OnCreateHelper carries on.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    // The runtime class may build something that is not a window. The checked cast then gives null
    // and the object is deleted through pObject, which is still the owning pointer.
    CWnd* pView = static_cast<CWnd*>(AfxDynamicDownCast(RUNTIME_CLASS(CWnd), pObject));
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr; // the view is gone (PostNcDestroy)
    return pView;
}

// Lays out the bars first, then gives what is left to the pane with id AFX_IDW_PANE_FIRST.
// CMDIFrameWnd overrides this because it has no such pane.
void CFrameWnd::RecalcLayout(BOOL)
{
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
}

// Offers the client rectangle to each control bar in the id range through WM_SIZEPARENT. All bars
// work on the same layout structure, so each sees what the earlier ones left, and the order of the
// children decides who gets an edge first. The remaining rectangle is returned; no pane is moved
// here.
CRect CFrameWnd::LayoutBars(UINT nIDFirst, UINT nIDLast)
{
    AFX_SIZEPARENTPARAMS layout{};
    CRect client;
    GetClientRect(&client);
    layout.rect = client;
    layout.bStretch = TRUE;
    // A copy: a bar's handler must not disturb the walk.
    std::vector<CWnd*> children = GetChildren();
    for (CWnd* pChild : children) {
        UINT nID = UINT(pChild->GetDlgCtrlID());
        if (nID >= nIDFirst && nID <= nIDLast && pChild->IsKindOf(RUNTIME_CLASS(CControlBar)))
            pChild->SendMessage(WM_SIZEPARENT, 0, LPARAM(&layout));
    }
    // Bars can ask for more room than there is. With left at 50 and right at 30, right is raised
    // to 50, so the pane gets a width of zero instead of -20.
    CRect r(layout.rect);
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver)
{
    CRect r = LayoutBars(nIDFirst, nIDLast);
    if (CWnd* pPane = GetDlgItem(int(nIDLeftOver)))
        pPane->MoveWindow(&r, FALSE);
}

// Searches all descendants, not just direct children, and returns null when the id is unknown or
// belongs to a window that is not a control bar.
CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    CWnd* pWnd = GetDescendantWindow(int(nID), TRUE);
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)) ? static_cast<CControlBar*>(pWnd) : nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT, LPCRECT)
{
    // Bars stay docked along the edge their style names; the frame lays them out again.
    if (pBar)
        RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (!pBar)
        return;
    // SW_SHOWNA shows the bar without activating it, so the user's focus stays where it was. The
    // layout that follows lets the view take or give up the bar's space.
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    // Cleared first, so a reused state object does not keep bars from an earlier call.
    state.Clear();
    for (CWnd* pChild : GetChildren())
        if (pChild->IsKindOf(RUNTIME_CLASS(CControlBar))) {
            CControlBarInfo info;
            info.m_nBarID = UINT(pChild->GetDlgCtrlID());
            info.m_bVisible = (pChild->GetStyle() & WS_VISIBLE) != 0;
            info.m_dwStyle = static_cast<CControlBar*>(pChild)->GetBarStyle();
            state.m_arrBarInfo.push_back(info);
        }
}

// Applies visibility only. Saved ids with no matching bar are skipped, as are bars whose parent is
// another window, and ShowWindow is called just where the visibility differs. The layout runs
// once, after all bars are settled.
void CFrameWnd::SetDockState(const CDockState& state)
{
    for (const CControlBarInfo& info : state.m_arrBarInfo)
        if (CControlBar* pBar = GetControlBar(info.m_nBarID))
            if (pBar->GetParent() == this && ((pBar->GetStyle() & WS_VISIBLE) != 0) != (info.m_bVisible != FALSE))
                pBar->ShowWindow(info.m_bVisible ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

// ---- Activation and title --------------------------------------------------------

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    // CMDIFrameWnd overrides this to answer with its active child.
    return this;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

// Switches the active view and, if bNotify is set, tells the old view before the new one. Setting
// the same view again does nothing, so no repeated notifications are sent.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Null while the old view is being told, so code it calls finds no active view instead of one
    // that is on its way out. The new view is stored before its own notification, so it can
    // already see itself as active.
    m_pViewActive = nullptr;
    if (pViewOld && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

// -1 means "show as needed": a hidden frame is shown normally, an iconic one restored, and a
// visible one left alone, which keeps a maximized frame maximized.
void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // Stays null when the frame already has an active view; the activation calls below are then
    // skipped.
    CView* pView = nullptr;
    if (!GetActiveView()) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            // Silent on purpose: the view is told it is active further down, after
            // WM_INITIALUPDATE has let it prepare itself.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        // The handle is saved because a view's initial update may destroy the frame, and with it
        // this object. The check afterwards compares pointers and reads no member, so it works
        // even if the object has been deleted.
        HWND hWnd = m_hWnd;
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (FromHandle(hWnd) != this)
            return;
        if (pView)
            pView->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp && pApp->m_pMainWnd == this) {
            // The application's start-up show command applies to the main window once. It is reset
            // to -1 so that later calls use the "show as needed" rule of ActivateFrame.
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView)
            pView->OnActivateView(TRUE, pView, pView);
    }
    // Done before the title is built, so that any window number it sets in m_nWindow shows up
    // there.
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

// Does nothing unless the frame has the FWS_ADDTOTITLE style. Without a document, or with
// bAddToTitle off, the title falls back to m_strTitle alone.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDoc = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && pDoc ? pDoc->GetTitle().GetString() : nullptr);
}

// Joins document name and frame title in the order chosen by FWS_PREFIXTITLE. With title "App",
// document "Report" and m_nWindow 2 the result is "Report:2 - App" with the style and "App -
// Report:2" without it. The dash appears only if both parts are non-empty.
void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName)
{
    CString text;
    CString doc;
    if (lpszDocName && *lpszDocName) {
        doc = lpszDocName;
        if (m_nWindow > 0)
            doc.AppendFormat(":%u", m_nWindow);
    }
    if (GetStyle() & FWS_PREFIXTITLE) {
        text = doc;
        if (!doc.IsEmpty() && !m_strTitle.IsEmpty())
            text += " - ";
        text += m_strTitle;
    } else {
        text = m_strTitle;
        if (!doc.IsEmpty() && !m_strTitle.IsEmpty())
            text += " - ";
        text += doc;
    }
    SetWindowText(text);
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    // Kept in a member, so the text is remembered even when the frame has no status bar.
    m_strMessageText = lpszText;
    // Pane 0 of the status bar is the bar's window text.
    if (CWnd* pBar = GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE))
        pBar->SetWindowText(m_strMessageText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SetMessageText(AfxGetResourceString(nID));
}

// ---- Routing -----------------------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view is asked first, so its handler wins over one in the frame for the same
    // command; the frame's own map and then the application follow.
    CView* pView = GetActiveView();
    if (pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return RouteCmdBeyondFrame(nID, nCode, pExtra, pHandlerInfo);
}

// The step after the frame's own handlers. CMDIChildWnd overrides it to put the MDI frame ahead of
// the application.
BOOL CFrameWnd::RouteCmdBeyondFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Handlers ------------------------------------------------------------------------

void CFrameWnd::OnClose()
{
    CDocument* pDocument = GetActiveDocument();
    // The document can veto the close, and nothing has been changed at this point.
    if (pDocument && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // A main window without an active document, such as an MDI frame, asks about all modified
        // documents instead. A refusal keeps everything open.
        if (!pDocument && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    // Only a document that deletes itself with its last view needs this search. Others stay alive
    // when the frame is destroyed.
    if (pDocument && pDocument->m_bAutoDelete) {
        BOOL bOtherFrame = FALSE;
        for (CView* pView : pDocument->GetViews())
            if (pView->GetParentFrame() != this) {
                bOtherFrame = TRUE;
                break;
            }
        if (!bOtherFrame) {
            // The last frame of the document: closing the document closes this frame.
            pDocument->OnCloseDocument();
            return;
        }
        // Other frames still show the document, so it stays open and is only told that this frame
        // is leaving.
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // Cleared so that nobody reaches the dying frame through the application. The quit message
        // ends CWinApp::Run; a module marked as a DLL posts none.
        pApp->m_pMainWnd = nullptr;
        if (!pApp->m_pModuleState->m_bDLL)
            AfxPostQuitMessage(0);
    }
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame passes the focus on, so keyboard input reaches the view.
    if (m_pViewActive)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, so laying out then would squeeze the bars and
    // view to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnHelp()
{
    // The help context is 0x20000 plus the resource id kept by LoadFrame: id 128 gives 0x20080.
    // Without an id, 0 is passed.
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(m_nIDHelp ? 0x20000 + m_nIDHelp : 0, 0x0001);
}
