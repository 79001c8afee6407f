#include "WxBackend.h"

#include <wx/aui/tabmdi.h>
#include <wx/dnd.h>
#include <wx/popupwin.h>

#include <memory>

#include "framework/Codepage.h"
#include "ui/CmdUI.h"
#include "uictl/Dialog.h"
#include "ui/FrameWnd.h"
#include "uictl/ImageList.h"
#include "ui/MDIChildWnd.h"
#include "ui/MDIFrameWnd.h"
#include "uictl/PaintDC.h"
#include "uictl/PropertySheet.h"
#include "ui/ResourceLoad.h"
#include "uictl/ScrollView.h"
#include "ui/View.h"
#include "ui/WinApp.h"

wxString AfxToWx(const char* lpsz)
{
    return wxString::FromUTF8(cp1251::ToUtf8(lpsz ? lpsz : "").c_str());
}

CString AfxFromWx(const wxString& s)
{
    return CString(cp1251::FromUtf8(std::string(s.utf8_str())));
}


// ---- Helpers --------------------------------------------------------------------------------

wxBitmap AfxPixelsToBitmap(const std::vector<uint32_t>& px, int w, int h)
{
    wxImage image(w, h, false);
    unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
        rgb[3 * i] = (px[i] >> 16) & 0xFF;
        rgb[3 * i + 1] = (px[i] >> 8) & 0xFF;
        rgb[3 * i + 2] = px[i] & 0xFF;
    }
    return wxBitmap(image);
}

UINT AfxMouseFlags(const wxMouseState& e)
{
    UINT f = 0;
    if (e.LeftIsDown())
        f |= MK_LBUTTON;
    if (e.RightIsDown())
        f |= MK_RBUTTON;
    if (e.MiddleIsDown())
        f |= MK_MBUTTON;
    if (e.ShiftDown())
        f |= MK_SHIFT;
    if (e.ControlDown())
        f |= MK_CONTROL;
    return f;
}

UINT AfxVirtualKey(int k)
{
    if (k >= 'a' && k <= 'z')
        return UINT(k - 'a' + 'A');
    if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9'))
        return UINT(k);
    if (k >= WXK_F1 && k <= WXK_F12)
        return UINT(VK_F1 + (k - WXK_F1));
    switch (k) {
    case WXK_BACK: return VK_BACK;
    case WXK_TAB: return VK_TAB;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return VK_RETURN;
    case WXK_ESCAPE: return VK_ESCAPE;
    case WXK_SPACE: return VK_SPACE;
    case WXK_PAGEUP: return VK_PRIOR;
    case WXK_PAGEDOWN: return VK_NEXT;
    case WXK_END: return VK_END;
    case WXK_HOME: return VK_HOME;
    case WXK_LEFT: return VK_LEFT;
    case WXK_UP: return VK_UP;
    case WXK_RIGHT: return VK_RIGHT;
    case WXK_DOWN: return VK_DOWN;
    case WXK_INSERT: return VK_INSERT;
    case WXK_DELETE: return VK_DELETE;
    case WXK_SHIFT: return VK_SHIFT;
    case WXK_CONTROL: return VK_CONTROL;
    case WXK_ALT: return VK_MENU;
    default: return 0;
    }
}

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

// Menu texts: "&" marks the mnemonic in both worlds; "\t" separates the shortcut.
wxString MenuLabel(LPCSTR lpsz)
{
    return AfxToWx(lpsz);
}

wxString PromptOf(UINT nID)
{
    CString full;
    if (!nID || !AfxLoadString(nID, full))
        return wxString();
    CString prompt;
    AfxExtractSubString(prompt, full, 0);
    return AfxToWx(prompt);
}

} // namespace

wxMenuBar* AfxBuildMenuBar(const AFX_MENU_RES* pMenu)
{
    if (!pMenu)
        return nullptr;
    wxMenuBar* bar = new wxMenuBar;
    std::vector<std::pair<wxMenu*, wxString>> stack; // open pop-ups and their titles
    for (int i = 0; i < pMenu->nCount; ++i) {
        const AFX_MENU_ITEM& item = pMenu->pItems[i];
        if (item.nFlags & MF_POPUP) {
            stack.emplace_back(new wxMenu, MenuLabel(item.lpszText));
            continue;
        }
        if (item.nFlags & MF_END) {
            if (stack.empty())
                continue;
            auto done = stack.back();
            stack.pop_back();
            if (stack.empty())
                bar->Append(done.first, done.second);
            else
                stack.back().first->AppendSubMenu(done.first, done.second);
            continue;
        }
        if (stack.empty())
            continue; // items outside a pop-up have no place on a menu bar
        wxMenu* menu = stack.back().first;
        if (item.nFlags & MF_SEPARATOR)
            menu->AppendSeparator();
        else
            menu->Append(AfxWxCommandId(item.nID), MenuLabel(item.lpszText), PromptOf(item.nID),
                         (item.nFlags & MF_CHECKED) ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    while (!stack.empty()) {
        auto done = stack.back();
        stack.pop_back();
        if (stack.empty())
            bar->Append(done.first, done.second);
        else
            stack.back().first->AppendSubMenu(done.first, done.second);
    }
    return bar;
}

// ---- Command ids ------------------------------------------------------------------------------

int AfxWxCommandId(UINT nID)
{
    // The toolkit takes menu ids below 0x7FFF or in its own negative range; the
    // framework's commands (0xE000 and up) go to that range and back.
    return nID >= 0x7FFF && nID <= 0xFFFF ? int(nID) - 0x10000 : int(nID);
}

UINT AfxCommandOfWxId(int nWxId)
{
    return nWxId <= -2000 && nWxId >= 0x7FFF - 0x10000 ? UINT(nWxId + 0x10000) : UINT(nWxId);
}

// ---- CWxWnd -------------------------------------------------------------------------------------

namespace {

class CWxCanvas : public wxWindow {
public:
    CWxCanvas(wxWindow* parent, const wxRect& r, long style)
        : wxWindow(parent, wxID_ANY, r.GetPosition(), r.GetSize(), style | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
};

class CWxDropTarget : public wxFileDropTarget {
public:
    CWxDropTarget(HWND hWnd) : m_hWnd(hWnd) {}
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
        HWND h0 = m_hWnd;
        AfxPaintWindow(pWnd, &dc, nullptr, Background());
        dc.SelectObject(pOld);
        if (CWnd::FromHandle(h0) != pWnd)
            return;
        AfxGetBitmapPixels(bitmap, px, w, h);
    }
    wxdc.DrawBitmap(AfxPixelsToBitmap(px, w, h), 0, 0);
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
        if (!pWnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELONG(1, WM_MOUSEMOVE)) &&
            CWnd::FromHandle(hWnd) == pWnd)
            m_pWindow->SetCursor(wxNullCursor);
    } else if (t == wxEVT_MOUSEWHEEL) {
        wxPoint sp = m_pWindow->ClientToScreen(e.GetPosition());
        int delta = e.GetWheelRotation() * 120 / std::max(e.GetWheelDelta(), 1);
        if (CWnd::FromHandle(hWnd) == pWnd)
            pWnd->SendMessage(WM_MOUSEWHEEL, MAKELONG(WORD(wParam), WORD(SHORT(delta))),
                              MAKELONG(WORD(SHORT(sp.x)), WORD(SHORT(sp.y))));
        return;
    }
    if (msg && CWnd::FromHandle(hWnd) == pWnd)
        pWnd->SendMessage(msg, wParam, lParam);
    if (msg == WM_RBUTTONUP && CWnd::FromHandle(hWnd) == pWnd) {
        wxPoint sp = m_pWindow->ClientToScreen(e.GetPosition());
        pWnd->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELONG(WORD(SHORT(sp.x)), WORD(SHORT(sp.y))));
    }
    e.Skip(msg == WM_LBUTTONDOWN || msg == 0);
}

void CWxWnd::OnKeyDown(wxKeyEvent& e)
{
    CWnd* pWnd = Object();
    UINT vk = AfxVirtualKey(e.GetKeyCode());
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
    BYTE b = cp1251::FromUnicode(char32_t(c));
    pWnd->SendMessage(WM_CHAR, b, 1);
    e.Skip();
}

void CWxWnd::OnFocus(wxFocusEvent&)
{
    CWnd* pWnd = Object();
    if (!pWnd || CWnd::GetFocus() == pWnd)
        return;
    m_bSyncing = true;
    HWND h = m_hWnd;
    pWnd->SetFocus();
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
    m_bSyncing = true;
    if (IsTopLevel() || dynamic_cast<wxPopupWindow*>(m_pWindow)) {
        m_pWindow->SetPosition(wxPoint(rect.left, rect.top));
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
    m_pWindow = nullptr;
}

void CWxWnd::SetCapture(BOOL bCapture)
{
    if (!m_pWindow || m_bSyncing)
        return;
    if (bCapture && !m_pWindow->HasCapture())
        m_pWindow->CaptureMouse();
    else if (!bCapture && m_pWindow->HasCapture())
        m_pWindow->ReleaseMouse();
}

void CWxWnd::SetCursor(HCURSOR hCursor)
{
    if (!m_pWindow)
        return;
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
    int range = info.nMax - info.nMin + 1;
    m_pWindow->SetScrollbar(orient, info.nPos - info.nMin, int(info.nPage), range);
}

// ---- Frames ---------------------------------------------------------------------------------------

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

// ---- Factory -------------------------------------------------------------------------------------------

CWndBackend* AfxCreateWxBackend(CWnd* pWnd, const CREATESTRUCT& cs)
{
    CWxWnd* b = AfxCreateWxControlBackend(pWnd, cs);
    if (!b) {
        bool topLevel = !(cs.style & WS_CHILD) || pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd));
        bool framed = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) || (cs.style & WS_CAPTION) == WS_CAPTION;
        if (topLevel && framed)
            b = new CWxFrame(pWnd, cs);
        else
            b = new CWxWnd(pWnd, cs);
        b->Build(cs);
    }
    if (cs.dwExStyle & WS_EX_ACCEPTFILES)
        b->SetStyle(DWORD(cs.style), cs.dwExStyle);
    return b;
}
