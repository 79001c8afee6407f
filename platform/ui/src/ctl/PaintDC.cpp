/*
 * Paints windows into a supplied device context. AfxPaintWindow records the window, context and
 * update area on a per-thread stack, then erases and paints; a CPaintDC made by a handler
 * meanwhile finds that entry and borrows the context. A CClientDC, or a CPaintDC made outside a
 * paint, draws into a private bitmap.
 */
#include "uictl/PaintDC.h"

#include <vector>

#include "ui/View.h"
#include "uictl/WndExtras.h"

namespace {

struct PaintScope {
    const CWnd* pWnd;
    CDC* pDC;
    RECT rcUpdate;
};

std::vector<PaintScope>& Scopes()
{
    thread_local std::vector<PaintScope> scopes;
    return scopes;
}

// Pushing and popping by scope keeps the stack in step on each way out of AfxPaintWindow,
// including the early return after erasing.
struct ScopeGuard {
    ScopeGuard(const CWnd* w, CDC* dc, const RECT& rc) { Scopes().push_back({w, dc, rc}); }
    ~ScopeGuard() { Scopes().pop_back(); }
};

} // namespace

COLORREF GetSysColor(int nIndex)
{
    switch (nIndex) {
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_INFOTEXT:
        return RGB(0, 0, 0);
    case COLOR_APPWORKSPACE:
        return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_INFOBK:
        return RGB(255, 255, 225);
    case COLOR_ACTIVECAPTION:
        return RGB(153, 180, 209);
    default:
        return RGB(200, 200, 200);
    }
}

CDC* AfxGetPaintDC(const CWnd* pWnd, RECT* pUpdate)
{
    // Searches from the innermost paint, so nested paints of the same window get the latest
    // context.
    for (auto it = Scopes().rbegin(); it != Scopes().rend(); ++it)
        if (it->pWnd == pWnd) {
            if (pUpdate)
                *pUpdate = it->rcUpdate;
            return it->pDC;
        }
    return nullptr;
}

void AfxPaintWindow(CWnd* pWnd, CDC* pDC, const RECT* pUpdate, COLORREF crBackground)
{
    if (!pWnd || !pWnd->m_hWnd || !pDC)
        return;
    CRect client;
    pWnd->GetClientRect(&client);
    CRect update = pUpdate ? CRect(*pUpdate) : client;
    // Kept aside because an erase handler may destroy the window; the check after erasing uses
    // this copy and compares pWnd without dereferencing it.
    HWND hWnd = pWnd->m_hWnd;
    ScopeGuard scope(pWnd, pDC, update);
    BOOL bErased = FALSE;
    if (AfxHasMessageHandler(pWnd, WM_ERASEBKGND))
        bErased = BOOL(pWnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC)));
    // A handler that returns 0, or no handler at all, leaves the background to be filled here.
    if (!bErased) {
        CBrush brush;
        brush.CreateSolidBrush(crBackground);
        pDC->FillRect(&update, &brush);
    }
    if (CWnd::FromHandle(hWnd) != pWnd)
        return;
    // A WM_PAINT handler takes over entirely; a view without one is drawn through OnPrepareDC and
    // OnDraw, with the context state restored after.
    if (AfxHasMessageHandler(pWnd, WM_PAINT)) {
        pWnd->SendMessage(WM_PAINT);
    } else if (pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
        CView* pView = static_cast<CView*>(pWnd);
        int saved = pDC->SaveDC();
        pView->OnPrepareDC(pDC, nullptr);
        pView->OnDraw(pDC);
        pDC->RestoreDC(saved);
    }
}

BOOL AfxPaintWindowToBitmap(CWnd* pWnd, CDC& memDC, CBitmap& bitmap, COLORREF crBackground)
{
    CRect client;
    pWnd->GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0)
        return FALSE;
    if (!memDC.GetSafeHdc() && !memDC.CreateCompatibleDC(nullptr))
        return FALSE;
    if (!bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr))
        return FALSE;
    // The bitmap is still selected into memDC on return.
    memDC.SelectObject(&bitmap);
    AfxPaintWindow(pWnd, &memDC, nullptr, crBackground);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd)
{
    m_ps = PAINTSTRUCT{nullptr, TRUE, RECT{0, 0, 0, 0}};
    CDC* pDC = AfxGetPaintDC(pWnd, &m_ps.rcPaint);
    if (pDC) {
        Attach(pDC->GetSafeHdc());
        m_bBorrowed = TRUE;
        // Saved so the destructor can hand the context back as it was found.
        m_nSaved = SaveDC();
    } else {
        // Painting outside a paint: draw into a scratch image nobody shows.
        CRect client;
        if (pWnd)
            pWnd->GetClientRect(&client);
        m_ps.rcPaint = client;
        CreateCompatibleDC(nullptr);
        m_scratch.CreateBitmap(client.Width() > 0 ? client.Width() : 1, client.Height() > 0 ? client.Height() : 1,
                               1, 32, nullptr);
        SelectObject(&m_scratch);
    }
    m_ps.hdc = GetSafeHdc();
}

CPaintDC::~CPaintDC()
{
    if (m_bBorrowed) {
        RestoreDC(m_nSaved);
        // The handle belongs to whoever started the paint, so it is detached to keep the base
        // class from deleting it.
        Detach();
    } else {
        DeleteDC(); // before the scratch bitmap goes
    }
}

CClientDC::CClientDC(CWnd* pWnd)
{
    CRect client;
    if (pWnd)
        pWnd->GetClientRect(&client);
    CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(client.Width() > 0 ? client.Width() : 1, client.Height() > 0 ? client.Height() : 1, 1, 32,
                          nullptr);
    SelectObject(&m_bitmap);
}

CClientDC::~CClientDC()
{
    // Runs before the member m_bitmap is destroyed, so the bitmap is no longer selected when it
    // goes.
    DeleteDC();
}
