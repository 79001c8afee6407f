#include "WxFrame.h"

#include <wx/aui/tabmdi.h>

#include "WxCanvas.h"
#include "ui/CmdUI.h"
#include "ui/FrameWnd.h"
#include "ui/MDIChildWnd.h"
#include "ui/MDIFrameWnd.h"

namespace {

int WxKeyOfVirtual(UINT vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return int(vk);
    if (vk >= VK_F1 && vk <= VK_F12)
        return WXK_F1 + int(vk - VK_F1);
    switch (vk) {
    case VK_BACK: return WXK_BACK;
    case VK_TAB: return WXK_TAB;
    case VK_RETURN: return WXK_RETURN;
    case VK_ESCAPE: return WXK_ESCAPE;
    case VK_SPACE: return WXK_SPACE;
    case VK_PRIOR: return WXK_PAGEUP;
    case VK_NEXT: return WXK_PAGEDOWN;
    case VK_END: return WXK_END;
    case VK_HOME: return WXK_HOME;
    case VK_LEFT: return WXK_LEFT;
    case VK_UP: return WXK_UP;
    case VK_RIGHT: return WXK_RIGHT;
    case VK_DOWN: return WXK_DOWN;
    case VK_INSERT: return WXK_INSERT;
    case VK_DELETE: return WXK_DELETE;
    default: return 0;
    }
}

} // namespace

void CWxFrame::Build(const CREATESTRUCT& cs)
{
    wxWindow* parent = ParentWindowOf(cs);
    wxPoint pos = cs.x == CW_USEDEFAULT ? wxDefaultPosition : wxPoint(cs.x, cs.y);
    wxSize size = cs.cx == CW_USEDEFAULT ? wxSize(800, 600) : wxSize(std::max(cs.cx, 1), std::max(cs.cy, 1));
    wxString title = AfxToWx(cs.lpszName);
    wxWindow* top = nullptr;
    if (m_pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        wxAuiMDIParentFrame* mdi = new wxAuiMDIParentFrame(nullptr, wxID_ANY, title, pos, size);
        // The frame's own menu carries the window commands; the toolkit adds none of its own.
        mdi->SetWindowMenu(nullptr);
        top = mdi;
    } else if (m_pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        wxAuiMDIParentFrame* mdi = parent ? dynamic_cast<wxAuiMDIParentFrame*>(parent) : nullptr;
        if (mdi) {
            top = new wxAuiMDIChildFrame(mdi, wxID_ANY, title);
        }
    } else if (m_pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        top = new wxFrame(parent ? wxGetTopLevelParent(parent) : nullptr, wxID_ANY, title, pos, size);
    } else {
        long style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU;
        if (cs.style & WS_THICKFRAME)
            style |= wxRESIZE_BORDER;
        top = new wxDialog(parent ? wxGetTopLevelParent(parent) : nullptr, wxID_ANY, title, pos, wxDefaultSize, style);
        top->SetClientSize(size);
        if (cs.x == CW_USEDEFAULT || (cs.x == 0 && cs.y == 0))
            static_cast<wxDialog*>(top)->CentreOnParent();
    }
    if (!top) {
        CWxWnd::Build(cs);
        return;
    }
    Attach(top);
    if (!m_pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) && !m_pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        // The child windows live on a client window the frame fills itself with.
        m_pClient = new CWxCanvas(top, wxRect(wxPoint(0, 0), top->GetClientSize()), wxBORDER_NONE);
        Alive a = AliveFlags()[this];
        m_pClient->Bind(wxEVT_PAINT, [this, a](wxPaintEvent& e) { if (*a) OnPaint(e); else e.Skip(); });
        m_pClient->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
        m_pClient->Bind(wxEVT_SIZE, [this, a](wxSizeEvent& e) { e.Skip(); if (*a) OnClientSize(e); });
    }
    BindFrame();
    if (cs.style & WS_VISIBLE)
        Show(SW_SHOW);
    SyncRectFromWindow();
}

void CWxFrame::BindFrame()
{
    Alive a = AliveFlags()[this];
    m_pWindow->Bind(wxEVT_MENU, [this, a](wxCommandEvent& e) { if (*a) OnMenu(e); else e.Skip(); });
    m_pWindow->Bind(wxEVT_CLOSE_WINDOW, [this, a](wxCloseEvent& e) { if (*a) OnClose(e); else e.Skip(); });
    m_pWindow->Bind(wxEVT_MENU_OPEN, [this, a](wxMenuEvent& e) { e.Skip(); if (*a) OnMenuOpen(e); });
    m_pWindow->Bind(wxEVT_IDLE, [this, a](wxIdleEvent& e) { e.Skip(); if (*a) OnIdle(e); });
    m_pWindow->Bind(wxEVT_ACTIVATE, [this, a](wxActivateEvent& e) { e.Skip(); if (*a) OnActivate(e); });
    m_pWindow->Bind(wxEVT_SIZE, [this, a](wxSizeEvent& e) { e.Skip(); if (*a && !m_pClient) SyncRectFromWindow(); });
    BindCommon();
}

void CWxFrame::OnClientSize(wxSizeEvent&)
{
    SyncRectFromWindow();
}

void CWxFrame::OnMenu(wxCommandEvent& e)
{
    CWnd* pWnd = Object();
    if (!pWnd) {
        e.Skip();
        return;
    }
    int id = int(AfxCommandOfWxId(e.GetId()));
    if (id < 0 || id > 0xFFFF) {
        e.Skip();
        return;
    }
    // Commands of an MDI child's menu or accelerators go to the main frame, which routes them.
    CWnd* pTarget = pWnd;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        if (CWnd* pFrame = static_cast<CMDIChildWnd*>(pWnd)->GetMDIFrame())
            pTarget = pFrame;
    pTarget->SendMessage(WM_COMMAND, WPARAM(WORD(id)), 0);
}

void CWxFrame::OnClose(wxCloseEvent& e)
{
    CWnd* pWnd = Object();
    if (!pWnd) {
        e.Skip();
        return;
    }
    e.Veto();
    pWnd->SendMessage(WM_CLOSE);
}

void CWxFrame::UpdateMenuState(wxMenu* pMenu)
{
    CWnd* pWnd = Object();
    if (!pWnd || !pMenu)
        return;
    CFrameWnd* pFrame = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : nullptr;
    for (wxMenuItem* item : pMenu->GetMenuItems()) {
        if (item->IsSubMenu()) {
            UpdateMenuState(item->GetSubMenu());
            continue;
        }
        if (item->IsSeparator())
            continue;
        CCmdUI state;
        state.m_nID = AfxCommandOfWxId(item->GetId());
        if (pFrame)
            state.DoUpdate(pFrame, pFrame->m_bAutoMenuEnable);
        item->Enable(state.m_bEnabled != FALSE);
        if (state.m_bCheckChanged || state.m_bRadioChanged) {
            if (!item->IsCheckable())
                continue;
            item->Check(state.m_nCheck != 0 || (state.m_bRadioChanged && state.m_bRadio));
        }
        if (state.m_bTextChanged)
            item->SetItemLabel(AfxToWx(state.m_strText));
    }
}

void CWxFrame::OnMenuOpen(wxMenuEvent& e)
{
    UpdateMenuState(e.GetMenu());
}

void CWxFrame::OnIdle(wxIdleEvent&)
{
    CWnd* pWnd = Object();
    wxFrame* frame = dynamic_cast<wxFrame*>(m_pWindow);
    if (!pWnd || !frame || !pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return;
    PlaceMDIClient();
    // Control bars of the frame and of its children follow the command handlers' state.
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pWnd);
    if (!pFrame->GetParentFrame())
        pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, WPARAM(pFrame->m_bAutoMenuEnable), 0, TRUE, TRUE);
}

void CWxFrame::OnActivate(wxActivateEvent& e)
{
    CWnd* pWnd = Object();
    if (!pWnd || !e.GetActive())
        return;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        if (CMDIFrameWnd* pFrame = static_cast<CMDIChildWnd*>(pWnd)->GetMDIFrame())
            if (pFrame->MDIGetActive() != pWnd) {
                m_bSyncing = true;
                HWND h = m_hWnd;
                pFrame->MDIActivate(pWnd);
                if (CWnd::FromHandle(h) == pWnd)
                    m_bSyncing = false;
            }
}

void CWxFrame::SetText(const CString& text)
{
    if (!m_pWindow)
        return;
    wxString s = AfxToWx(text);
    if (wxAuiMDIChildFrame* child = dynamic_cast<wxAuiMDIChildFrame*>(m_pWindow))
        child->SetTitle(s);
    else if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(m_pWindow))
        top->SetTitle(s);
}

void CWxFrame::Move(const RECT& rect)
{
    // Tabbed MDI children fill their notebook: their placement is kept, not shown.
    if (dynamic_cast<wxAuiMDIChildFrame*>(m_pWindow))
        return;
    CWxWnd::Move(rect);
}

void CWxFrame::Show(int nCmdShow)
{
    if (wxAuiMDIChildFrame* child = dynamic_cast<wxAuiMDIChildFrame*>(m_pWindow)) {
        if (nCmdShow != SW_HIDE && !m_bSyncing)
            child->Activate();
        return;
    }
    CWxWnd::Show(nCmdShow);
}

void CWxFrame::SetMenu(const AFX_MENU_RES* pMenu)
{
    wxMenuBar* bar = AfxBuildMenuBar(pMenu);
    if (wxAuiMDIChildFrame* child = dynamic_cast<wxAuiMDIChildFrame*>(m_pWindow)) {
        if (bar)
            child->SetMenuBar(bar);
    } else if (wxFrame* frame = dynamic_cast<wxFrame*>(m_pWindow)) {
        wxMenuBar* old = frame->GetMenuBar();
        frame->SetMenuBar(bar);
        delete old;
    } else {
        delete bar;
    }
    ApplyAccelerators();
}

void CWxFrame::ApplyAccelerators()
{
    CWnd* pWnd = Object();
    if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) || !m_pWindow)
        return;
    const AFX_ACCEL_RES* pAccel = static_cast<CFrameWnd*>(pWnd)->m_hAccelTable;
    if (!pAccel)
        return;
    std::vector<wxAcceleratorEntry> entries;
    for (int i = 0; i < pAccel->nCount; ++i) {
        const ACCEL& a = pAccel->pEntries[i];
        int flags = 0;
        if (a.fVirt & FSHIFT)
            flags |= wxACCEL_SHIFT;
        if (a.fVirt & FCONTROL)
            flags |= wxACCEL_CTRL;
        if (a.fVirt & FALT)
            flags |= wxACCEL_ALT;
        int key = (a.fVirt & FVIRTKEY) ? WxKeyOfVirtual(a.key) : int(a.key);
        if (key)
            entries.emplace_back(flags, key, AfxWxCommandId(a.cmd));
    }
    if (!entries.empty())
        m_pWindow->SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
}

void CWxFrame::PlaceMDIClient()
{
    wxAuiMDIParentFrame* mdi = dynamic_cast<wxAuiMDIParentFrame*>(m_pWindow);
    CWnd* pWnd = Object();
    if (!mdi || !pWnd || !mdi->GetClientWindow())
        return;
    // Bars are laid out by the frame; the tabbed document area takes what they leave.
    const CRect& r = static_cast<CMDIFrameWnd*>(pWnd)->GetMDIClientRect();
    if (r.IsRectEmpty())
        return;
    wxRect want(r.left, r.top, r.Width(), r.Height());
    if (mdi->GetClientWindow()->GetRect() != want)
        mdi->GetClientWindow()->SetSize(want);
}

void CWxFrame::Invalidate(const RECT* pRect, BOOL bErase)
{
    PlaceMDIClient();
    if (m_pClient) {
        if (pRect)
            m_pClient->RefreshRect(wxRect(pRect->left, pRect->top, pRect->right - pRect->left,
                                          pRect->bottom - pRect->top), bErase != FALSE);
        else
            m_pClient->Refresh(bErase != FALSE);
        return;
    }
    CWxWnd::Invalidate(pRect, bErase);
}
