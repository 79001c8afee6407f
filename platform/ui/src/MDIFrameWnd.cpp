/*
 * Manages the MDI child windows that sit directly under the main frame, with m_hWndActiveChild as
 * the single record of which one is active. MDIActivate changes that record, notifies both
 * children and rebuilds the title; OnChildRemoved uses it to choose a successor when the active
 * child disappears. Commands go to the active child first and come back here through
 * CMDIChildWnd::RouteCmdBeyondFrame. The bars' leftover rectangle is kept as the document area.
 */
#include "ui/MDIFrameWnd.h"

#include <algorithm>

#include "ui/CmdUI.h"
#include "ui/Document.h"
#include "ui/DocTemplate.h"
#include "ui/MDIChildWnd.h"
#include "ui/MessageBoxSink.h"
#include "ui/View.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

// Filters out control bars and other children, keeping the order of m_children. OnChildRemoved
// relies on that order when it takes the last entry.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const
{
    std::vector<CMDIChildWnd*> list;
    for (CWnd* child : m_children)
        if (child->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            list.push_back(static_cast<CMDIChildWnd*>(child));
    return list;
}

// Resolves the stored handle on each call, so a child that no longer exists gives null instead of
// a stale pointer. pbMaximized may be null and is set to FALSE when there is no active child.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    CWnd* pWnd = FromHandle(m_hWndActiveChild);
    CMDIChildWnd* pChild = pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(pWnd)
                                                                              : nullptr;
    if (pbMaximized)
        *pbMaximized = pChild && pChild->IsZoomed();
    return pChild;
}

// A null window leaves no child active. Activating the child that is already active returns early,
// without messages or a title update.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    HWND hOld = m_hWndActiveChild;
    HWND hNew = pWndActivate ? pWndActivate->m_hWnd : nullptr;
    if (hOld == hNew)
        return;
    // Stored before the messages go out, so handlers that call MDIGetActive already get the new
    // child.
    m_hWndActiveChild = hNew;
    // Both children receive the same pair, old handle in wParam and new one in lParam, and each
    // can tell from it whether it is gaining or losing activation.
    WPARAM wParam = reinterpret_cast<WPARAM>(hOld);
    LPARAM lParam = reinterpret_cast<LPARAM>(hNew);
    if (CWnd* pOld = FromHandle(hOld))
        pOld->SendMessage(WM_MDIACTIVATE, wParam, lParam);
    if (CWnd* pNew = FromHandle(hNew))
        pNew->SendMessage(WM_MDIACTIVATE, wParam, lParam);
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::OnChildRemoved(CWnd* pChild)
{
    // The base class goes first so that its bookkeeping is done before the children are listed. If
    // the active handle still resolves, some other child was removed and nothing changes. With A,
    // B and C made in that order and C active, closing C activates B.
    CFrameWnd::OnChildRemoved(pChild);
    if (m_hWndActiveChild && FromHandle(m_hWndActiveChild))
        return;
    // The active child went: the most recently made remaining one takes over.
    m_hWndActiveChild = nullptr;
    std::vector<CMDIChildWnd*> list = GetMDIChildren();
    if (!list.empty())
        MDIActivate(list.back());
    else
        OnUpdateFrameTitle(TRUE);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    // Without an active child the MDI frame stands for itself, so callers do not get null.
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child routes through its view, document, template, itself, this
    // frame and the application (CMDIChildWnd::RouteCmdBeyondFrame).
    if (CMDIChildWnd* pChild = MDIGetActive())
        return pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Reached with no active child; the frame then handles commands like a plain frame window.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    // The children live directly under this frame; there is no client window to make.
    return TRUE;
}

// Unlike the base class, this moves no pane. It stores the area left by the bars, and the backend
// is told to repaint if there is one.
void CMDIFrameWnd::RecalcLayout(BOOL)
{
    m_rectMDIClient = LayoutBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST);
    // The windowing layer places its document area from the new rectangle.
    if (m_pBackend)
        m_pBackend->Invalidate(nullptr, FALSE);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CMDIChildWnd* pChild = MDIGetActive();
    CDocument* pDoc = pChild ? pChild->GetActiveDocument() : nullptr;
    if (bAddToTitle && pDoc) {
        // UpdateFrameTitleForDocument reads m_nWindow of the frame it runs on. The child's number
        // is lent to this frame for the call, so the main title shows "Report:2" like the child's
        // caption, and is put back at once.
        UINT nSaved = m_nWindow;
        m_nWindow = pChild->m_nWindow;
        UpdateFrameTitleForDocument(pDoc->GetTitle());
        m_nWindow = nSaved;
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

// Opens a further frame on the active child's document, using the template that document came
// from. It quietly does nothing if there is no active child, document or template.
void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
    if (!pDocument)
        return;
    CDocTemplate* pTemplate = pDocument->GetDocTemplate();
    if (!pTemplate)
        return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (!pFrame) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    // Needed after CreateNewFrame, which leaves the frame without its initial update.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        break;
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    default:
        MDITile();
        break;
    }
    // TRUE tells the ON_COMMAND_EX map entry that the command is handled, so routing stops here.
    return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    // Arranging windows makes sense only while a child is active; otherwise the menu items are
    // disabled.
    pCmdUI->Enable(MDIGetActive() != nullptr);
}
