/*
 * Ties a CWnd to the wxWindow that shows it, in both directions. Build creates a popup or a canvas
 * and binds handlers that turn toolkit events into Windows messages for the CWnd; calls such as
 * Move, Show and SetFocus carry the CWnd's state to the widget. m_bSyncing is set while one side
 * follows the other, so that a change does not echo back. A message can destroy the window, so
 * handlers look the handle up again before they go on, and an alive flag silences the bound
 * handlers once Destroy or the destructor has run.
 */
#include "WxWnd.h"

#include <wx/dnd.h>
#include <wx/popupwin.h>

#include <memory>

#include "WxBackend.h"
#include "WxCanvas.h"
#include "framework/Codepage.h"
#include "ui/View.h"
#include "ui/WinApp.h"
#include "uictl/ImageList.h"
#include "uictl/PaintDC.h"
#include "uictl/ScrollView.h"

namespace {

class CWxDropTarget : public wxFileDropTarget {
public:
    CWxDropTarget(HWND hWnd) : m_hWnd(hWnd) {}
    // Sends WM_DROPFILES with a drop handle as wParam. The window is looked up at the drop, since
    // it may be gone while the widget still exists; the drop is then refused.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override
    {
        CWnd* pWnd = CWnd::FromHandle(m_hWnd);
        if (!pWnd)
            return false;
        std::vector<CString> list;
        for (const wxString& f : files)
            list.push_back(AfxFromWx(f));
        HDROP hDrop = AfxMakeDrop(list, POINT{x, y});
        pWnd->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDrop), 0);
        return true;
    }

private:
    HWND m_hWnd;
};

} // namespace

static std::map<const CWnd*, CWxWnd*>& Backends()
{
    static std::map<const CWnd*, CWxWnd*> map;
    return map;
}

// Handlers hold a copy of the shared flag, so they can still read it after the CWxWnd is deleted
// and the widget is waiting for its own deletion.
std::map<const CWxWnd*, Alive>& CWxWnd::AliveFlags()
{
    static std::map<const CWxWnd*, Alive> map;
    return map;
}

CWxWnd::CWxWnd(CWnd* pWnd, const CREATESTRUCT&) : m_hWnd(pWnd->m_hWnd), m_pWnd(pWnd)
{
    Backends()[pWnd] = this;
    AliveFlags()[this] = std::make_shared<bool>(true);
}

CWxWnd::~CWxWnd()
{
    auto it = AliveFlags().find(this);
    if (it != AliveFlags().end()) {
        *it->second = false;
        AliveFlags().erase(it);
    }
    auto b = Backends().find(m_pWnd);
    // A newer backend for the same CWnd may have taken the entry over, so it is removed only while
    // it still points here.
    if (b != Backends().end() && b->second == this)
        Backends().erase(b);
}

CWxWnd* CWxWnd::FromObject(const CWnd* pWnd)
{
    auto it = Backends().find(pWnd);
    return it == Backends().end() ? nullptr : it->second;
}

CWnd* CWxWnd::Object() const
{
    // Gives null once the handle no longer leads to this CWnd, so event handlers test the result
    // before they send anything.
    return CWnd::FromHandle(m_hWnd) == m_pWnd ? m_pWnd : nullptr;
}

wxWindow* CWxWnd::ParentWindowOf(const CREATESTRUCT& cs)
{
    CWnd* pParent = CWnd::FromHandle(cs.hwndParent);
    CWxWnd* b = pParent ? FromObject(pParent) : nullptr;
    return b ? b->ClientParent() : nullptr;
}

BOOL CWxWnd::IsTopLevel() const
{
    return m_pWindow && m_pWindow->IsTopLevel();
}

COLORREF CWxWnd::Background() const
{
    if (m_pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        return GetSysColor(COLOR_WINDOW);
    return GetSysColor(COLOR_BTNFACE);
}

void CWxWnd::Build(const CREATESTRUCT& cs)
{
    wxWindow* parent = ParentWindowOf(cs);
    long style = 0;
    // A scroll view gets both flags whatever its style says, because SetScrollBar ignores a
    // direction whose flag is not set on the widget.
    if ((cs.style & WS_HSCROLL) || m_pWnd->IsKindOf(RUNTIME_CLASS(CScrollView)))
        style |= wxHSCROLL;
    if ((cs.style & WS_VSCROLL) || m_pWnd->IsKindOf(RUNTIME_CLASS(CScrollView)))
        style |= wxVSCROLL;
    if (cs.style & WS_BORDER)
        style |= wxBORDER_SIMPLE;
    else if (cs.dwExStyle & WS_EX_CLIENTEDGE)
        style |= wxBORDER_SUNKEN;
    else
        style |= wxBORDER_NONE;
    // cx alone decides about the default: when it is CW_USEDEFAULT, cy is not used and the size is
    // 1 by 1. Otherwise each side is at least 1, so 0 by 30 becomes 1 by 30.
    int cx = cs.cx == CW_USEDEFAULT ? 1 : std::max(cs.cx, 1);
    int cy = cs.cx == CW_USEDEFAULT ? 1 : std::max(cs.cy, 1);
    if (!parent || !(cs.style & WS_CHILD)) {
        // A popup without caption: a window that does not take the activation.
        wxPopupWindow* popup = new wxPopupWindow(parent ? wxGetTopLevelParent(parent) : nullptr,
                                                 (cs.style & WS_BORDER) ? wxBORDER_SIMPLE : wxBORDER_NONE);
        popup->SetSize(cs.x == CW_USEDEFAULT ? 0 : cs.x, cs.y == CW_USEDEFAULT ? 0 : cs.y, cx, cy);
        popup->SetBackgroundStyle(wxBG_STYLE_PAINT);
        Attach(popup);
    } else {
        Attach(new CWxCanvas(parent, wxRect(cs.x == CW_USEDEFAULT ? 0 : cs.x, cs.y == CW_USEDEFAULT ? 0 : cs.y, cx, cy),
                             style));
    }
    m_pWindow->Bind(wxEVT_PAINT, [this, a = AliveFlags()[this]](wxPaintEvent& e) { if (*a) OnPaint(e); });
    // OnPaint covers the whole client area, so erasing first would only flicker; the empty handler
    // keeps the default erase from running.
    m_pWindow->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    BindCommon();
    if (!(cs.style & WS_VISIBLE))
        m_pWindow->Hide();
    if (cs.style & WS_DISABLED)
        m_pWindow->Disable();
}

void CWxWnd::Attach(wxWindow* pWindow)
{
    m_pWindow = pWindow;
}

void CWxWnd::BindCommon()
{
    // The constructor has put the flag in the map; for a missing entry operator[] would add an
    // empty pointer, which the handlers would then dereference.
    Alive a = AliveFlags()[this];
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                      wxEVT_RIGHT_DCLICK, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        m_pWindow->Bind(type, [this, a](wxMouseEvent& e) { if (*a) OnMouse(e); else e.Skip(); });
    m_pWindow->Bind(wxEVT_KEY_DOWN, [this, a](wxKeyEvent& e) { if (*a) OnKeyDown(e); else e.Skip(); });
    m_pWindow->Bind(wxEVT_CHAR, [this, a](wxKeyEvent& e) { if (*a) OnChar(e); else e.Skip(); });
    m_pWindow->Bind(wxEVT_SET_FOCUS, [this, a](wxFocusEvent& e) { e.Skip(); if (*a) OnFocus(e); });
    m_pWindow->Bind(wxEVT_SIZE, [this, a](wxSizeEvent& e) { e.Skip(); if (*a) OnSize(e); });
    m_pWindow->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this, a](wxMouseCaptureLostEvent& e) { if (*a) OnCaptureLost(e); });
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                      wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                      wxEVT_SCROLLWIN_THUMBRELEASE})
        m_pWindow->Bind(type, [this, a](wxScrollWinEvent& e) { if (*a) OnScrollWin(e); });
}

void CWxWnd::OnPaint(wxPaintEvent& e)
{
    wxWindow* target = e.GetEventObject() ? static_cast<wxWindow*>(e.GetEventObject()) : m_pWindow;
    // A paint handler has to create its wxPaintDC even when it draws nothing, so this comes before
    // the early returns.
    wxPaintDC wxdc(target);
    CWnd* pWnd = Object();
    if (!pWnd)
        return;
    wxSize sz = target->GetClientSize();
    if (sz.x <= 0 || sz.y <= 0)
        return;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    {
        CBitmap bitmap;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(sz.x, sz.y, 1, 32, nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // Painting runs the window's own code, which may destroy it; the saved handle lets the
        // check below return without touching a member.
        HWND h0 = m_hWnd;
        AfxPaintWindow(pWnd, &dc, nullptr, Background());
        dc.SelectObject(pOld);
        if (CWnd::FromHandle(h0) != pWnd)
            return;
        AfxGetBitmapPixels(bitmap, px, w, h);
    }
    wxdc.DrawBitmap(AfxPixelsToBitmap(px, w, h), 0, 0);
    // The frame is kept by swapping, which saves a copy. This has to come after the drawing,
    // because px then holds the frame before.
    m_lastPaint.swap(px);
    m_nLastPaintW = w;
    m_nLastPaintH = h;
    m_bPainted = true;
}

void CWxWnd::OnMouse(wxMouseEvent& e)
{
    CWnd* pWnd = Object();
    if (!pWnd) {
        e.Skip();
        return;
    }
    HWND hWnd = m_hWnd;
    wxEventType t = e.GetEventType();
    // Positions are packed as signed 16-bit values: with the mouse captured, x can be -5, which
    // travels as 0xFFFB and is read back as -5 through SHORT.
    LPARAM lParam = MAKELONG(WORD(SHORT(e.GetX())), WORD(SHORT(e.GetY())));
    WPARAM wParam = AfxMouseFlags(e);
    UINT msg = 0;
    if (t == wxEVT_LEFT_DOWN) {
        msg = WM_LBUTTONDOWN;
        if (!IsTopLevel() && m_pWindow->IsFocusable() && wxWindow::FindFocus() != m_pWindow)
            pWnd->SetFocus();
    } else if (t == wxEVT_LEFT_UP) {
        msg = WM_LBUTTONUP;
    } else if (t == wxEVT_LEFT_DCLICK) {
        msg = WM_LBUTTONDBLCLK;
    } else if (t == wxEVT_RIGHT_DOWN) {
        msg = WM_RBUTTONDOWN;
    } else if (t == wxEVT_RIGHT_UP) {
        msg = WM_RBUTTONUP;
    } else if (t == wxEVT_RIGHT_DCLICK) {
        msg = WM_RBUTTONDBLCLK;
    } else if (t == wxEVT_MOTION) {
        msg = WM_MOUSEMOVE;
        AfxSetWindowUnderCursor(hWnd);
        // A nonzero answer means the window has dealt with the cursor itself; on zero the default
        // comes back, provided the window survived the message.
        if (!pWnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELONG(1, WM_MOUSEMOVE)) &&
            CWnd::FromHandle(hWnd) == pWnd)
            m_pWindow->SetCursor(wxNullCursor);
    } else if (t == wxEVT_MOUSEWHEEL) {
        wxPoint sp = m_pWindow->ClientToScreen(e.GetPosition());
        // Scaled to 120 per notch: a rotation of 30 with a delta of 60 gives 60, half a notch. The
        // lower limit of 1 avoids a division by zero.
        int delta = e.GetWheelRotation() * 120 / std::max(e.GetWheelDelta(), 1);
        if (CWnd::FromHandle(hWnd) == pWnd)
            pWnd->SendMessage(WM_MOUSEWHEEL, MAKELONG(WORD(wParam), WORD(SHORT(delta))),
                              MAKELONG(WORD(SHORT(sp.x)), WORD(SHORT(sp.y))));
        return;
    }
    if (msg && CWnd::FromHandle(hWnd) == pWnd)
        pWnd->SendMessage(msg, wParam, lParam);
    // WM_CONTEXTMENU follows the button release, in screen coordinates, if the window is still
    // there.
    if (msg == WM_RBUTTONUP && CWnd::FromHandle(hWnd) == pWnd) {
        wxPoint sp = m_pWindow->ClientToScreen(e.GetPosition());
        pWnd->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELONG(WORD(SHORT(sp.x)), WORD(SHORT(sp.y))));
    }
    // Of the events that get this far, a left press and an unknown type go on to the toolkit's
    // default handling; the rest count as handled.
    e.Skip(msg == WM_LBUTTONDOWN || msg == 0);
}

void CWxWnd::OnKeyDown(wxKeyEvent& e)
{
    CWnd* pWnd = Object();
    UINT vk = AfxVirtualKey(e.GetKeyCode());
    // Skipping lets the toolkit go on to make the wxEVT_CHAR that OnChar turns into WM_CHAR. When
    // a translation below takes the key, Skip(false) stops that, so an accelerator types no
    // character.
    e.Skip();
    if (!pWnd || !vk)
        return;
    // The application's accelerators and PreTranslateMessage see the key first.
    MSG msg = {m_hWnd, WM_KEYDOWN, vk, 1, 0, POINT{0, 0}};
    CWinApp* pApp = AfxGetApp();
    if (pApp ? pApp->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        e.Skip(false);
        return;
    }
    if (CWnd::FromHandle(msg.hwnd) == pWnd)
        pWnd->SendMessage(WM_KEYDOWN, vk, 1);
}

void CWxWnd::OnChar(wxKeyEvent& e)
{
    CWnd* pWnd = Object();
    wxChar c = e.GetUnicodeKey();
    // Of the control characters, Windows hands backspace, tab, return and escape on as characters.
    bool bControl = c == WXK_BACK || c == WXK_TAB || c == WXK_RETURN || c == WXK_ESCAPE;
    if (!pWnd || c == WXK_NONE || (c < 32 && !bControl)) {
        e.Skip();
        return;
    }
    // The window gets one byte in code page 1251: U+0416 becomes 0xC6.
    BYTE b = cp1251::FromUnicode(char32_t(c));
    pWnd->SendMessage(WM_CHAR, b, 1);
    e.Skip();
}

void CWxWnd::OnFocus(wxFocusEvent&)
{
    CWnd* pWnd = Object();
    if (!pWnd || CWnd::GetFocus() == pWnd)
        return;
    // While this is set, CWxWnd::SetFocus returns at once, so the widget that just got the focus
    // is not asked to take it again.
    m_bSyncing = true;
    HWND h = m_hWnd;
    pWnd->SetFocus();
    // A focus handler may destroy the window, and this object with it, so the member is written
    // only if the handle still leads to the CWnd.
    if (CWnd::FromHandle(h) == pWnd)
        m_bSyncing = false;
}

void CWxWnd::SyncRectFromWindow()
{
    CWnd* pWnd = Object();
    if (!pWnd || m_bSyncing)
        return;
    wxWindow* client = ClientParent();
    wxSize sz = client->GetClientSize();
    CRect r;
    if (IsTopLevel() || !(pWnd->GetStyle() & WS_CHILD)) {
        wxPoint p = client->ClientToScreen(wxPoint(0, 0));
        r = CRect(p.x, p.y, p.x + sz.x, p.y + sz.y);
    } else {
        wxPoint p = m_pWindow->GetPosition();
        r = CRect(p.x, p.y, p.x + sz.x, p.y + sz.y);
    }
    CRect old;
    pWnd->GetWindowRect(&old);
    if (!IsTopLevel() && (pWnd->GetStyle() & WS_CHILD)) {
        // Children keep the rectangle their parent gave them unless the toolkit resized them.
        CRect mine;
        pWnd->GetClientRect(&mine);
        if (mine.Width() == sz.x && mine.Height() == sz.y)
            return;
    }
    m_bSyncing = true;
    HWND h = m_hWnd;
    // MoveWindow may come back to Move, which does nothing while m_bSyncing is set.
    pWnd->MoveWindow(&r, FALSE);
    if (CWnd::FromHandle(h) == pWnd)
        m_bSyncing = false;
}

void CWxWnd::OnSize(wxSizeEvent&)
{
    SyncRectFromWindow();
}

void CWxWnd::OnScrollWin(wxScrollWinEvent& e)
{
    CWnd* pWnd = Object();
    if (!pWnd)
        return;
    wxEventType t = e.GetEventType();
    UINT code = SB_ENDSCROLL;
    if (t == wxEVT_SCROLLWIN_TOP)
        code = SB_TOP;
    else if (t == wxEVT_SCROLLWIN_BOTTOM)
        code = SB_BOTTOM;
    else if (t == wxEVT_SCROLLWIN_LINEUP)
        code = SB_LINEUP;
    else if (t == wxEVT_SCROLLWIN_LINEDOWN)
        code = SB_LINEDOWN;
    else if (t == wxEVT_SCROLLWIN_PAGEUP)
        code = SB_PAGEUP;
    else if (t == wxEVT_SCROLLWIN_PAGEDOWN)
        code = SB_PAGEDOWN;
    else if (t == wxEVT_SCROLLWIN_THUMBTRACK)
        code = SB_THUMBTRACK;
    else if (t == wxEVT_SCROLLWIN_THUMBRELEASE)
        code = SB_THUMBPOSITION;
    UINT msg = e.GetOrientation() == wxHORIZONTAL ? WM_HSCROLL : WM_VSCROLL;
    pWnd->SendMessage(msg, MAKELONG(WORD(code), WORD(e.GetPosition())), 0);
}

void CWxWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (::GetCapture() == m_hWnd) {
        // The toolkit has already taken the capture away; m_bSyncing keeps SetCapture from
        // releasing the mouse a second time.
        m_bSyncing = true;
        ::ReleaseCapture();
        m_bSyncing = false;
    }
}

void CWxWnd::Show(int nCmdShow)
{
    if (!m_pWindow)
        return;
    if (nCmdShow == SW_HIDE) {
        m_pWindow->Hide();
        // What the window covered is drawn again.
        if (wxWindow* parent = m_pWindow->GetParent())
            parent->Refresh();
        return;
    }
    if (wxPopupWindow* popup = dynamic_cast<wxPopupWindow*>(m_pWindow)) {
        popup->Show(); // popups never take the activation
        popup->Raise();
        return;
    }
    m_pWindow->Show();
    if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(m_pWindow)) {
        if (nCmdShow == SW_SHOWMAXIMIZED)
            top->Maximize(true);
        else if (nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINNOACTIVE)
            top->Iconize(true);
        else if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL)
            top->Maximize(false);
        if (nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWMINNOACTIVE)
            top->Raise();
    }
}

void CWxWnd::SetText(const CString& text)
{
    if (!m_pWindow)
        return;
    wxString s = AfxToWx(text);
    if (m_pWindow->GetLabel() != s)
        m_pWindow->SetLabel(s);
}

void CWxWnd::Move(const RECT& rect)
{
    if (!m_pWindow || m_bSyncing)
        return;
    // Keeps a size event raised by the calls below from reaching MoveWindow through
    // SyncRectFromWindow.
    m_bSyncing = true;
    if (IsTopLevel() || dynamic_cast<wxPopupWindow*>(m_pWindow)) {
        m_pWindow->SetPosition(wxPoint(rect.left, rect.top));
        // For these windows the rectangle's size is that of the client area, at least 1 by 1; a
        // child's rectangle is its whole size and may shrink to 0.
        m_pWindow->SetClientSize(std::max(int(rect.right - rect.left), 1), std::max(int(rect.bottom - rect.top), 1));
    } else {
        m_pWindow->SetSize(rect.left, rect.top, std::max(int(rect.right - rect.left), 0),
                           std::max(int(rect.bottom - rect.top), 0));
    }
    m_bSyncing = false;
}

void CWxWnd::SetStyle(DWORD, DWORD dwExStyle)
{
    if (!m_pWindow)
        return;
    bool accept = (dwExStyle & WS_EX_ACCEPTFILES) != 0;
    // Only WS_EX_ACCEPTFILES is acted on. The window owns its drop target and deletes the old one
    // when another or null is set.
    if (accept && !m_pWindow->GetDropTarget())
        m_pWindow->SetDropTarget(new CWxDropTarget(m_hWnd));
    else if (!accept && m_pWindow->GetDropTarget())
        m_pWindow->SetDropTarget(nullptr);
}

void CWxWnd::Enable(BOOL bEnable)
{
    if (m_pWindow)
        m_pWindow->Enable(bEnable != FALSE);
}

void CWxWnd::Invalidate(const RECT* pRect, BOOL bErase)
{
    if (!m_pWindow)
        return;
    if (pRect)
        m_pWindow->RefreshRect(wxRect(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top),
                               bErase != FALSE);
    else
        m_pWindow->Refresh(bErase != FALSE);
}

void CWxWnd::Update()
{
    if (m_pWindow)
        m_pWindow->Update();
}

void CWxWnd::SetFocus()
{
    if (m_pWindow && !m_bSyncing && m_pWindow->IsShownOnScreen())
        m_pWindow->SetFocus();
}

void CWxWnd::SetMenu(const AFX_MENU_RES*)
{
}

LRESULT CWxWnd::DefWindowProc(UINT message, WPARAM, LPARAM)
{
    // After DestroyWindow nothing of this object is read, as it may be gone.
    if (message == WM_CLOSE)
        if (CWnd* pWnd = Object())
            pWnd->DestroyWindow();
    return 0;
}

void CWxWnd::Destroy()
{
    if (m_bDestroyed || !m_pWindow)
        return;
    m_bDestroyed = true;
    // Turned off first, so that events raised by releasing the mouse and hiding below do not reach
    // the CWnd.
    auto it = AliveFlags().find(this);
    if (it != AliveFlags().end())
        *it->second = false;
    AfxWxKillTimersOf(m_hWnd);
    if (m_pWindow->HasCapture())
        m_pWindow->ReleaseMouse();
    m_pWindow->SetDropTarget(nullptr);
    m_pWindow->Hide();
    // Destroyed later: the toolkit may be inside one of this window's events.
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(m_pWindow);
    else
        delete m_pWindow;
    // Methods such as Move and Show test this pointer, so calling them after Destroy does nothing.
    m_pWindow = nullptr;
}

void CWxWnd::SetCapture(BOOL bCapture)
{
    if (!m_pWindow || m_bSyncing)
        return;
    // The toolkit stacks captures, and releasing one that is not held is an error, so both calls
    // are made only when the state changes.
    if (bCapture && !m_pWindow->HasCapture())
        m_pWindow->CaptureMouse();
    else if (!bCapture && m_pWindow->HasCapture())
        m_pWindow->ReleaseMouse();
}

void CWxWnd::SetCursor(HCURSOR hCursor)
{
    if (!m_pWindow)
        return;
    // The arrow stands for a null cursor and for stock ids not listed below.
    wxStockCursor id = wxCURSOR_ARROW;
    if (AfxIsStockCursor(hCursor)) {
        switch (AfxCursorId(hCursor)) {
        case 32513: id = wxCURSOR_IBEAM; break;
        case 32514: id = wxCURSOR_WAIT; break;
        case 32515: id = wxCURSOR_CROSS; break;
        case 32644: id = wxCURSOR_SIZEWE; break;
        case 32645: id = wxCURSOR_SIZENS; break;
        case 32646: id = wxCURSOR_SIZING; break;
        case 32649: id = wxCURSOR_HAND; break;
        default: break;
        }
    } else if (hCursor) {
        id = wxCURSOR_HAND; // resource cursors: the nearest stock shape
    }
    m_pWindow->SetCursor(wxCursor(id));
}

void CWxWnd::SetScrollBar(int nBar, const SCROLLINFO& info, BOOL bVisible)
{
    if (!m_pWindow)
        return;
    int orient = nBar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL;
    if (!m_pWindow->HasFlag(orient == wxHORIZONTAL ? wxHSCROLL : wxVSCROLL))
        return;
    if (!bVisible) {
        m_pWindow->SetScrollbar(orient, 0, 0, 0);
        return;
    }
    // nMax is included and the toolkit counts from 0: with nMin 10, nMax 59 and nPos 30 the range
    // is 50 and the position 20.
    int range = info.nMax - info.nMin + 1;
    m_pWindow->SetScrollbar(orient, info.nPos - info.nMin, int(info.nPage), range);
}
