/*
 * Makes a frame live as a child inside an MDI frame. Creation first resolves that MDI frame, then
 * reuses CFrameWnd with WS_CHILD added. Activation goes through the parent: ActivateFrame and
 * MDIActivate call CMDIFrameWnd::MDIActivate, which sends WM_MDIACTIVATE back and so reaches
 * OnMDIActivate here. Title changes and unhandled commands are also passed up to the parent.
 */
#include "ui/MDIChildWnd.h"

#include "ui/Document.h"
#include "ui/MDIFrameWnd.h"
#include "ui/View.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

namespace {

const UINT kFirstMDIChildId = 0xFF00;

} // namespace

CMDIChildWnd::CMDIChildWnd() = default;

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    CWnd* p = GetParent();
    return p && p->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(p) : nullptr;
}

// Without an explicit parent the application's main window is used. The result is null if the
// window found is not an MDI frame.
static CMDIFrameWnd* ResolveMDIFrame(CWnd* pParentWnd)
{
    CWnd* p = pParentWnd ? pParentWnd : AfxGetMainWnd();
    return p && p->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(p) : nullptr;
}

// On failure the object has already been deleted, with or without an MDI frame, so the caller must
// drop its pointer.
BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    CMDIFrameWnd* pFrame = ResolveMDIFrame(pParentWnd);
    if (!pFrame) {
        // An MDI child needs its MDI frame; without one it is never created.
        PostNcDestroy();
        return FALSE;
    }
    return CFrameWnd::Create(lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pFrame, nullptr, 0, pContext);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CMDIFrameWnd* pFrame = ResolveMDIFrame(pParentWnd);
    if (!pFrame) {
        // Deletes this child just as a failed window creation would, so callers handle both
        // failures alike.
        PostNcDestroy();
        return FALSE;
    }
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle | WS_CHILD, pFrame, pContext);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    // For a child window hMenu holds the control id. One is derived from the number of children
    // the parent has: with three present it is 0xFF03. An id already given is kept.
    if (!cs.hMenu) {
        CWnd* pParent = FromHandle(cs.hwndParent);
        UINT n = pParent ? UINT(pParent->GetChildren().size()) : 0;
        cs.hMenu = reinterpret_cast<HMENU>(UINT_PTR(kFirstMDIChildId + n));
    }
    return CFrameWnd::PreCreateWindow(cs);
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    ShowWindow(SW_SHOWMAXIMIZED);
}

// A hidden child opens maximized if the currently active child is maximized, so a new window fits
// in with the one it covers. The active child must be read before MDIActivate below replaces it.
void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (nCmdShow == -1) {
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pActive = pFrame ? pFrame->MDIGetActive(&bMaximized) : nullptr;
        if (!IsWindowVisible())
            nCmdShow = pActive && bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    if (pFrame)
        pFrame->MDIActivate(this);
}

// The child's caption is the document's name alone, such as "Report:2", without the application's
// title. The MDI frame is refreshed as well, since its title names the active child's document.
void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CString text = m_strTitle;
    if (bAddToTitle && pDoc) {
        text = pDoc->GetTitle();
        if (m_nWindow > 0)
            text.AppendFormat(":%u", m_nWindow);
    }
    SetWindowText(text);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

// The qualified CCmdTarget call is essential: the virtual CMDIFrameWnd::OnCmdMsg would send the
// command back to the active child, and the two would call each other without end.
BOOL CMDIChildWnd::RouteCmdBeyondFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The MDI frame's own handlers, then the application.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        if (pFrame->CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return CFrameWnd::RouteCmdBeyondFrame(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*)
{
    // The frame's active view does not change here, only whether its frame is the active one, so
    // the same view is passed as both new and old.
    if (CView* pView = GetActiveView()) {
        if (bActivate)
            pView->OnActivateView(TRUE, pView, pView);
        else
            pView->OnActivateView(FALSE, pView, pView);
    }
}
