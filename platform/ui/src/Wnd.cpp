/*
 * Implements windows as plain objects that keep their own style, text, rectangle, parent and
 * children, and mirror changes to a backend when a factory supplies one. Creation registers a
 * handle, builds the backend and sends WM_CREATE; destruction reverses this, children included,
 * and ends in PostNcDestroy. Messages enter through SendMessage, pass through OnWndMsg to the
 * command, notify or map handlers, and fall back to DefWindowProc when nothing takes them. Handle
 * map, focus and the stack of current messages are kept per thread, so a window resolves only on
 * the thread that created it. Code that runs handlers holds handles and looks them up again,
 * because a handler may destroy a window.
 */
#include "ui/Wnd.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "ui/CmdUI.h"
#include "ui/FrameWnd.h"
#include "ui/MessageBoxSink.h"
#include "ui/MessageQueue.h"
#include "ui/UiHooks.h"
#include "ui/WinApp.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// Handles are tokens, never pointers: a stale handle maps to no object.
std::unordered_map<HWND, CWnd*>& HandleMap()
{
    thread_local std::unordered_map<HWND, CWnd*> map;
    return map;
}

HWND NewHandle()
{
    thread_local uintptr_t next = 0x10000;
    // Values are not reused after a window goes, which is what lets a stale handle fail the
    // lookup. The first one handed out is 0x10010, the next 0x10020. Each thread counts
    // separately, so equal values on two threads name different windows.
    next += 0x10;
    return reinterpret_cast<HWND>(next);
}

// Held as a handle, not a pointer, so that looking it up gives null once the window is gone.
thread_local HWND t_hWndFocus = nullptr;

struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Messages being handled on this thread, innermost last. A handler that sends another message
// pushes a second entry, and the outer one is on top again when the inner send returns.
thread_local std::vector<CurrentMessage> t_messages;

struct MessageScope {
    MessageScope(UINT m, WPARAM w, LPARAM l) { t_messages.push_back({m, w, l}); }
    ~MessageScope() { t_messages.pop_back(); }
};

// One factory for all threads. While it is null, new windows get no backend and live purely on
// their stored state.
CWndBackendFactory* g_pBackendFactory = nullptr;

const int kDefaultWidth = 640;
const int kDefaultHeight = 480;

} // namespace

void AfxSetWndBackendFactory(CWndBackendFactory* pFactory)
{
    g_pBackendFactory = pFactory;
}

CWndBackendFactory* AfxGetWndBackendFactory()
{
    return g_pBackendFactory;
}

CWnd* AfxWndFromHandle(HWND hWnd)
{
    return CWnd::FromHandle(hWnd);
}

HWND AfxHandleOfWnd(const CWnd* pWnd)
{
    return pWnd ? pWnd->m_hWnd : nullptr;
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // A window still standing when its object goes is destroyed without the
    // derived handlers (they are gone already).
    if (m_hWnd)
        DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto it = HandleMap().find(hWnd);
    return it == HandleMap().end() ? nullptr : it->second;
}

// ---- Creation and destruction ------------------------------------------------

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is forced here, and it also makes Attach keep nID as the control ID.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns edges into a size: a rect of 10, 20, 110, 70 becomes position 10, 20 with width 100
    // and height 50.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, UINT nIDorMenu, LPVOID lpParam)
{
    // An object that already has a window is refused without PostNcDestroy, since the standing
    // window is still in use.
    if (m_hWnd)
        return FALSE;
    // PreCreateWindow gets this by reference and may change any field; Attach, the backend and
    // WM_CREATE then all see the changed values. It lives on the stack, so a WM_CREATE handler
    // must not keep the pointer.
    CREATESTRUCT cs = {lpParam, AfxGetInstanceHandle(), reinterpret_cast<HMENU>(UINT_PTR(nIDorMenu)), hWndParent,
                       nHeight, nWidth, y, x, LONG(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    // A failed creation ends the object's life as a destroyed window would, so a
    // frame or view that deletes itself in PostNcDestroy is never left over.
    if (!PreCreateWindow(cs)) {
        // An override may delete the object here, so nothing after this call touches a member.
        PostNcDestroy();
        return FALSE;
    }
    // Must come before the backend and WM_CREATE: SendMessage does nothing without a handle, and
    // handlers need the parent link and rectangle in place.
    Attach(cs);
    if (g_pBackendFactory)
        m_pBackend = g_pBackendFactory->CreateBackend(this, cs);
    // A result of -1 vetoes the creation. DestroyWindow then undoes the attachment and runs
    // PostNcDestroy, so the object may be gone when FALSE is returned.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

void CWnd::PostNcDestroy()
{
}

void CWnd::Attach(const CREATESTRUCT& cs)
{
    m_hWnd = NewHandle();
    HandleMap()[m_hWnd] = this;
    m_dwStyle = DWORD(cs.style);
    m_dwExStyle = cs.dwExStyle;
    m_strText = cs.lpszName;
    m_pParent = FromHandle(cs.hwndParent);
    // The menu field carries a control ID only for child windows; for others it is not an ID, and
    // m_nID stays 0.
    m_nID = (m_dwStyle & WS_CHILD) ? UINT(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
    // A default x or width decides for its partner as well. With x at CW_USEDEFAULT and y at 50
    // the window lands at 0, 0; with the width at CW_USEDEFAULT and the height at 100 it becomes
    // 640 by 480.
    int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    int y = cs.x == CW_USEDEFAULT ? 0 : cs.y;
    int cx = cs.cx == CW_USEDEFAULT ? kDefaultWidth : cs.cx;
    int cy = cs.cx == CW_USEDEFAULT ? kDefaultHeight : cs.cy;
    m_rect = CRect(x, y, x + cx, y + cy);
    if (m_pParent)
        m_pParent->m_children.push_back(this);
}

void CWnd::Detach()
{
    // This and the map erase need the handle value, so both must run before m_hWnd is cleared.
    if (t_hWndFocus == m_hWnd)
        t_hWndFocus = nullptr;
    AfxKillAllTimers(this);
    // The window owns its backend and deletes it here, after giving it the chance to tear down.
    if (m_pBackend) {
        m_pBackend->Destroy();
        delete m_pBackend;
        m_pBackend = nullptr;
    }
    HandleMap().erase(m_hWnd);
    m_hWnd = nullptr;
    if (m_pParent) {
        auto& list = m_pParent->m_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // By now the child has left the list and has no handle, so an override sees the parent's
        // final set of children.
        m_pParent->OnChildRemoved(this);
    }
}

void CWnd::OnChildRemoved(CWnd*)
{
}

BOOL CWnd::DestroyWindow()
{
    // The flag stops a second pass when a WM_DESTROY or WM_NCDESTROY handler calls DestroyWindow
    // again.
    if (!m_hWnd || m_bDestroying)
        return FALSE;
    m_bDestroying = TRUE;
    SendMessage(WM_DESTROY);
    // Each child removes itself from m_children in Detach, so the loop walks a copy, newest child
    // first. A handler may also take down siblings, so each pointer is looked for in the live list
    // before it is followed.
    std::vector<CWnd*> children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (std::find(m_children.begin(), m_children.end(), *it) != m_children.end())
            (*it)->DestroyWindow();
    // Sent while the handle still exists, because after Detach SendMessage would return 0 without
    // reaching a handler.
    SendMessage(WM_NCDESTROY);
    Detach();
    m_bDestroying = FALSE;
    // Kept last, with the flag reset before it, because an override may delete the object; no
    // member is touched afterwards.
    PostNcDestroy();
    return TRUE;
}

// ---- Messages ------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return 0;
    // Records the raw parameters for Default. The scope refers only to the thread's stack, so
    // unwinding still works if the handler deletes this window.
    MessageScope scope(message, wParam, lParam);
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Queues the handle instead of the object, so a message whose window dies before dispatch
    // finds no target.
    return m_hWnd ? AfxPostMessage(m_hWnd, message, wParam, lParam) : FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    // Handles are collected first because a handler may create or destroy children while the loop
    // runs. Each is resolved before the send and again after it, so the descent skips a child that
    // went away in between.
    std::vector<HWND> children;
    for (CWnd* child : m_children)
        children.push_back(child->m_hWnd);
    for (HWND h : children) {
        CWnd* child = FromHandle(h);
        if (!child)
            continue;
        child->SendMessage(message, wParam, lParam);
        child = FromHandle(h);
        if (bDeep && child)
            child->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        // FALSE means no one took the command, and WindowProc then passes it to DefWindowProc.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    AFX_MSG_CALL call = {message, wParam, lParam, 0, nullptr, 0};
    if (!DispatchToMap(message, 0, call, nullptr))
        return FALSE;
    *pResult = call.lResult;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A backend takes over all default handling, WM_CLOSE included. Only a window without one
    // closes itself below.
    if (m_pBackend)
        return m_pBackend->DefWindowProc(message, wParam, lParam);
    if (message == WM_CLOSE)
        DestroyWindow();
    return 0;
}

LRESULT CWnd::Default()
{
    if (t_messages.empty())
        return 0;
    // Replays the innermost message with the parameters it was sent with, whatever arguments the
    // calling handler received or passed on. Outside any message the result is 0.
    CurrentMessage m = t_messages.back();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the command ID and the high word the notification code; lParam is
    // the control's handle, or null for a menu or accelerator.
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (!hWndCtrl) {
        // Menu or accelerator: a command its update handler disabled is dropped.
        CCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // Only an explicit disable blocks the command; if no update handler set the state, it goes
        // through. TRUE marks a blocked command as handled, so it does not reach DefWindowProc.
        if (state.m_bEnableChanged && !state.m_bEnabled)
            return TRUE;
        // The high word is not a notification code here (an accelerator sends 1), so it is
        // replaced to match ordinary command handlers.
        nCode = CN_COMMAND;
    } else if (CWnd* pCtrl = FromHandle(hWndCtrl)) {
        // The control gets the first chance at its own notification. If it takes it, the parent's
        // handlers do not run.
        if (pCtrl->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    CWnd* pCtrl = FromHandle(pNMHDR->hwndFrom);
    // The window's current ID wins over the one in the header, so a control renumbered by
    // SetDlgCtrlID is matched by its new ID. The header's ID serves when the sender is not a known
    // window.
    UINT nID = pCtrl ? UINT(pCtrl->GetDlgCtrlID()) : UINT(pNMHDR->idFrom);
    if (pCtrl && pCtrl->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // The code goes in the low word and WM_NOTIFY in the high word, so negative codes are cut to
    // 16 bits: NM_CLICK, which is -2, becomes 0xFFFE, and the packed value is 0x004EFFFE.
    return OnCmdMsg(nID, int(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The qualified call bypasses OnCmdMsg overrides, so a reflected message stays with the
    // control instead of being routed on. The WM_REFLECT_BASE offset keeps it apart from
    // notifications the control gets as a parent, and the ID is 0 because the control itself is
    // the target.
    if (message == WM_COMMAND)
        return CCmdTarget::OnCmdMsg(0, int(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)), nullptr,
                                    nullptr);
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT local = 0;
        // Handlers write through the result pointer, so a caller that passes none gets a local to
        // absorb it.
        AFX_NOTIFY notify = {pResult ? pResult : &local, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, int(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                                    nullptr);
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (CWnd* pWnd = FromHandle(pMsg->hwnd); pWnd;) {
        // Handle and parent are read before the call, since PreTranslateMessage may destroy the
        // window.
        HWND h = pWnd->m_hWnd;
        CWnd* pParent = pWnd->m_pParent;
        if (pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // hWndStop is itself asked before the walk ends; a null one lets the walk run up to the
        // root. The walk also ends when the window just asked no longer exists.
        if (h == hWndStop || !FromHandle(h))
            break;
        pWnd = pParent;
    }
    return FALSE;
}

void AfxDispatchPostedMessages()
{
    MSG msg;
    // The cap bounds one call when handlers keep posting new messages; what remains stays queued
    // for a later call.
    for (int i = 0; i < 10000 && AfxTakePostedMessage(msg); ++i) {
        if (msg.message == WM_QUIT) {
            // Taking WM_QUIT removed it from the queue, so it is posted again for the enclosing
            // loop to see.
            AfxPostQuitMessage(int(msg.wParam));
            break;
        }
        AfxDispatchPostedMessage(msg);
    }
}

void AfxDispatchPostedMessage(MSG& msg)
{
    CWinApp* pApp = AfxGetApp();
    BOOL bTaken = pApp ? pApp->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
    if (bTaken)
        return;
    // Looked up only now because pretranslation may have destroyed the target. A message whose
    // handle resolves to no window is dropped.
    if (CWnd* pWnd = CWnd::FromHandle(msg.hwnd))
        pWnd->SendMessage(msg.message, msg.wParam, msg.lParam);
}

// ---- Modal loop ----------------------------------------------------------------

int CWnd::RunModalLoop(DWORD)
{
    m_bContinueModal = TRUE;
    // This result is returned when the loop ends without EndModalLoop, for instance on WM_QUIT or
    // an empty queue.
    m_nModalResult = -1;
    HWND hWnd = m_hWnd;
    // Also ends the loop when a dispatched message destroys the window. An object with no window
    // never enters it, as a null handle resolves to null.
    while (FromHandle(hWnd) == this && ContinueModal()) {
        MSG msg;
        // Headless there is no user: when nothing more is queued the loop ends.
        if (!AfxGetUiHooks().GetMessage(msg)) {
            m_bContinueModal = FALSE;
            break;
        }
        if (msg.message == WM_QUIT) {
            AfxPostQuitMessage(int(msg.wParam));
            break;
        }
        AfxDispatchPostedMessage(msg);
    }
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return m_bContinueModal;
}

void CWnd::EndModalLoop(int nResult)
{
    // Only records the result and clears the flag. The loop notices once the message in progress
    // has been dispatched, so code after this call in a handler still runs.
    m_nModalResult = nResult;
    m_bContinueModal = FALSE;
}

// ---- Relations -----------------------------------------------------------------

CFrameWnd* CWnd::GetParentFrame() const
{
    // The search starts at the parent, so a frame does not find itself. GetTopLevelFrame relies on
    // this to climb from one frame to the next.
    for (CWnd* p = m_pParent; p; p = p->m_pParent)
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* pFrame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                                                           : GetParentFrame();
    while (pFrame && pFrame->GetParentFrame())
        pFrame = pFrame->GetParentFrame();
    return pFrame;
}

CWnd* CWnd::GetTopLevelParent() const
{
    CWnd* p = const_cast<CWnd*>(this);
    // Stops at the first window without WS_CHILD, so an owned popup is its own top-level parent
    // even though m_pParent is set.
    while ((p->m_dwStyle & WS_CHILD) && p->m_pParent)
        p = p->m_pParent;
    return p;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // Looks at direct children only; when IDs repeat, the one created first wins.
    for (CWnd* child : m_children)
        if (int(child->m_nID) == nID)
            return child;
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    if (CWnd* p = GetDlgItem(nID)) {
        // A child with the same id as its parent comes first (a splitter's first pane).
        if (CWnd* pInner = p->GetDescendantWindow(nID, bOnlyPerm))
            return pInner;
        return p;
    }
    // Reached only when no direct child has the ID. Each child's subtree is then searched in full
    // before the next child's.
    for (CWnd* child : m_children)
        if (CWnd* p = child->GetDescendantWindow(nID, bOnlyPerm))
            return p;
    return nullptr;
}

int CWnd::SetDlgCtrlID(int nID)
{
    int old = int(m_nID);
    m_nID = UINT(nID);
    return old;
}

// ---- State ---------------------------------------------------------------------

void CWnd::ApplyShow(int nCmdShow)
{
    DWORD& s = m_dwStyle;
    switch (nCmdShow) {
    case SW_HIDE:
        s &= ~DWORD(WS_VISIBLE);
        break;
    case SW_SHOWMAXIMIZED:
        s = (s | WS_VISIBLE | WS_MAXIMIZE) & ~DWORD(WS_MINIMIZE);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        s = (s | WS_VISIBLE | WS_MINIMIZE) & ~DWORD(WS_MAXIMIZE);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        s = (s | WS_VISIBLE) & ~DWORD(WS_MINIMIZE | WS_MAXIMIZE);
        break;
    default:
        // Commands such as SW_SHOW and SW_SHOWNA only reveal the window; a minimized or maximized
        // state is kept.
        s |= WS_VISIBLE;
        break;
    }
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_hWnd)
        return FALSE;
    // Callers get the visibility before the change, not a success flag.
    BOOL bWasVisible = (m_dwStyle & WS_VISIBLE) != 0;
    ApplyShow(nCmdShow);
    if (m_pBackend)
        m_pBackend->Show(nCmdShow);
    return bWasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    if (!m_hWnd)
        return FALSE;
    // A visible child of a hidden parent counts as hidden. A popup ends the climb after its own
    // flag is tested, so its owner being hidden does not matter.
    for (const CWnd* p = this; p; p = (p->m_dwStyle & WS_POPUP) ? nullptr : p->m_pParent)
        if (!(p->m_dwStyle & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    BOOL bWasDisabled = (m_dwStyle & WS_DISABLED) != 0;
    if (bEnable)
        m_dwStyle &= ~DWORD(WS_DISABLED);
    else
        m_dwStyle |= WS_DISABLED;
    if (m_pBackend)
        m_pBackend->Enable(bEnable);
    return bWasDisabled;
}

void CWnd::SetWindowText(LPCSTR lpszString)
{
    m_strText = lpszString;
    if (m_pBackend)
        m_pBackend->SetText(m_strText);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    DWORD old = m_dwStyle;
    // Removal comes first, so a bit named in both masks ends up set: style 5, removing 3 and
    // adding 2, gives 4 and then 6. If nothing changes, the backend is not called and FALSE is
    // returned.
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    if (m_dwStyle == old)
        return FALSE;
    if (m_pBackend)
        m_pBackend->SetStyle(m_dwStyle, m_dwExStyle);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    DWORD old = m_dwExStyle;
    m_dwExStyle = (m_dwExStyle & ~dwRemove) | dwAdd;
    if (m_dwExStyle == old)
        return FALSE;
    if (m_pBackend)
        m_pBackend->SetStyle(m_dwStyle, m_dwExStyle);
    return TRUE;
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0);
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    m_pMenu = pMenu;
    // The menu resource is what the backend is given, so it has to be cleared too for the menu to
    // disappear there.
    if (!pMenu)
        SetMenuResource(nullptr);
    return TRUE;
}

void CWnd::SetMenuResource(const AFX_MENU_RES* pMenu)
{
    m_pMenuRes = pMenu;
    if (m_pBackend)
        m_pBackend->SetMenu(pMenu);
}

// ---- Geometry ------------------------------------------------------------------

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    CRect old = m_rect;
    // Stored before WM_SIZE is sent, so a handler that asks for the client area gets the new size.
    m_rect = CRect(x, y, x + nWidth, y + nHeight);
    if (m_pBackend)
        m_pBackend->Move(m_rect);
    // A pure move sends no WM_SIZE. The width goes in the low word and the height in the high
    // word, each cut to 16 bits.
    if (old.Size() != m_rect.Size() && m_hWnd)
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(WORD(nWidth), WORD(nHeight)));
    if (bRepaint)
        Invalidate();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

#define SWP_NOSIZE_FLAG 0x0001
#define SWP_NOMOVE_FLAG 0x0002
#define SWP_NOACTIVATE_FLAG 0x0010
#define SWP_SHOWWINDOW_FLAG 0x0040
#define SWP_HIDEWINDOW_FLAG 0x0080

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags)
{
    // Suppressed parts are replaced by the current values, so one MoveWindow call covers each
    // case. With the no-size flag, a 100 by 50 window sent to 10, 20 gets the rectangle 10, 20,
    // 110, 70.
    if (nFlags & SWP_NOMOVE_FLAG) {
        x = m_rect.left;
        y = m_rect.top;
    }
    if (nFlags & SWP_NOSIZE_FLAG) {
        cx = m_rect.Width();
        cy = m_rect.Height();
    }
    MoveWindow(x, y, cx, cy, TRUE);
    // When both the show and hide flags are given, show wins.
    if (nFlags & SWP_SHOWWINDOW_FLAG)
        ShowWindow((nFlags & SWP_NOACTIVATE_FLAG) ? SW_SHOWNA : SW_SHOW);
    else if (nFlags & SWP_HIDEWINDOW_FLAG)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    // A popup is placed on the screen, whatever window it belongs to.
    CRect r = m_rect;
    // Rectangles are relative to the parent, so each parent's origin is added on the way up. A
    // child at 5, 5 in a pane at 10, 20 in a frame at 100, 100 gives 15, 25 and then 115, 125. A
    // popup parent's origin is still added before the climb stops there.
    for (const CWnd* w = this; !(w->m_dwStyle & WS_POPUP) && w->m_pParent; w = w->m_pParent)
        r.OffsetRect(w->m_pParent->m_rect.left, w->m_pParent->m_rect.top);
    *lpRect = r;
}

// The client area is the whole window, with no border or caption taken off. The screen conversions
// below depend on this when they use the window's corner as the client origin.
void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = CRect(0, 0, m_rect.Width(), m_rect.Height());
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    CRect r;
    GetWindowRect(&r);
    lpPoint->x += r.left;
    lpPoint->y += r.top;
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    CRect r;
    GetWindowRect(&r);
    lpPoint->x -= r.left;
    lpPoint->y -= r.top;
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    CRect r;
    GetWindowRect(&r);
    static_cast<CRect*>(lpRect)->OffsetRect(-r.left, -r.top);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    if (!lpwndpl)
        return FALSE;
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = 0;
    // Hidden is tested first, so a maximized window that is not visible reports SW_HIDE.
    lpwndpl->showCmd = !(m_dwStyle & WS_VISIBLE) ? SW_HIDE
                       : IsZoomed()               ? SW_SHOWMAXIMIZED
                       : IsIconic()               ? SW_SHOWMINIMIZED
                                                  : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    lpwndpl->rcNormalPosition = m_rect;
    return TRUE;
}

// ---- Painting, focus, timers ---------------------------------------------------

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    // Counts requests even when there is no backend to paint.
    ++m_nInvalidateCount;
    if (m_pBackend)
        m_pBackend->Invalidate(lpRect, bErase);
}

void CWnd::UpdateWindow()
{
    if (m_pBackend)
        m_pBackend->Update();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    // An internal-paint request is treated as an ordinary invalidation; other flags alone do
    // nothing.
    if (flags & (RDW_INVALIDATE | RDW_INTERNALPAINT))
        InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
    return TRUE;
}

CWnd* CWnd::SetFocus()
{
    HWND hOld = t_hWndFocus;
    // Setting the focus where it already is sends no messages and returns this same window.
    if (hOld == m_hWnd)
        return FromHandle(hOld);
    // Sent before the focus handle changes, so GetFocus still gives the old window inside its
    // WM_KILLFOCUS handler.
    if (CWnd* pOld = FromHandle(hOld))
        pOld->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd));
    t_hWndFocus = m_hWnd;
    if (m_pBackend)
        m_pBackend->SetFocus();
    SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld));
    // Resolved again because either focus handler may have destroyed the old window; the result is
    // then null.
    return FromHandle(hOld);
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(t_hWndFocus);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*)(HWND, UINT, UINT_PTR, DWORD))
{
    if (!m_hWnd)
        return 0;
    // The callback parameter is ignored; only the window, the ID and the interval reach the hooks.
    return AfxGetUiHooks().SetTimer(this, nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return AfxGetUiHooks().KillTimer(this, nIDEvent);
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    AfxGetUiHooks().WinHelp(this, dwData, nCmd);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    return AfxUiMessageBox(lpszText, lpszCaption, nType);
}

// ---- Default handlers ------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // A -1 from the default handling travels back as the WM_CREATE result and makes CreateEx fail.
    return int(Default());
}

// These handlers ignore their decoded arguments, because Default replays the raw message. An
// override that calls its base with altered values therefore does not change the default handling.
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return BOOL(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnTCard(UINT, DWORD) { Default(); }
