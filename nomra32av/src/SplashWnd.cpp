/*
 * Puts up at most one splash window, centred and sized by its bitmap, and takes it down on its
 * timer or on request. ShowSplashScreen sets c_pSplashWnd once Create succeeds. Both ways out run
 * through Hide and DestroyWindow to PostNcDestroy, which clears the pointer and deletes the
 * object.
 */
#include "SplashWnd.h"

#include "Resources.h"
#include "gdi/DC.h"
#include "uictl/PaintDC.h"
#include "ui/SystemMetrics.h"
#include "ui/WinApp.h"
#include "ui/WndBackend.h"

namespace nomra32av {

BOOL CSplashWnd::c_bShowSplashWnd = FALSE;
CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CSplashWnd::EnableSplashScreen(BOOL bEnable)
{
    c_bShowSplashWnd = bEnable;
}

void CSplashWnd::ShowSplashScreen(CWnd* pParentWnd)
{
    // Without a display there is nothing to show the picture on.
    if (!c_bShowSplashWnd || c_pSplashWnd || !AfxGetWndBackendFactory())
        return;
    CSplashWnd* splash = new CSplashWnd;
    if (!splash->Create(pParentWnd)) {
        delete splash;
        return;
    }
    c_pSplashWnd = splash;
    // Paints now instead of waiting for the message loop, which start-up may keep from running.
    splash->UpdateWindow();
}

void CSplashWnd::HideSplashScreen()
{
    if (c_pSplashWnd)
        c_pSplashWnd->Hide();
}

BOOL CSplashWnd::Create(CWnd* pParentWnd)
{
    // Loaded first, because the picture's size gives the window's size and place: 400 pixels on a
    // 1920 wide screen give x = 760.
    if (!AfxLoadBitmap(IDB_SPLASH, m_bitmap))
        return FALSE;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - bm.bmWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - bm.bmHeight) / 2;
    if (!CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, x, y, bm.bmWidth, bm.bmHeight,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, 0))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE); // pop-ups of the windowing layer start hidden
    MoveWindow(x, y, bm.bmWidth, bm.bmHeight, FALSE); // placed once shown
    SetTimer(kHideTimer, kShowMilliseconds);
    return TRUE;
}

void CSplashWnd::Hide()
{
    // No member may be touched after this call.
    DestroyWindow(); // PostNcDestroy deletes this object
    if (CWnd* main = AfxGetMainWnd())
        main->UpdateWindow();
}

void CSplashWnd::PostNcDestroy()
{
    if (c_pSplashWnd == this)
        c_pSplashWnd = nullptr;
    delete this;
}

void CSplashWnd::OnPaint()
{
    // Made before the early return, so the update region is validated even when nothing is drawn.
    CPaintDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    CBitmap* old = memory.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that DC goes.
    memory.SelectObject(old);
}

void CSplashWnd::OnTimer(UINT_PTR /*nIDEvent*/)
{
    Hide();
}

} // namespace nomra32av
