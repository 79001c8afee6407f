/*
 * A view that fills its client area with a CWebBrowserCtrl and passes navigation on to it. The
 * control calls back before each navigation, so OnBeforeNavigate2 can cancel it, and when the user
 * navigates, so the frame can activate the view.
 */
#include "uiweb/HtmlView.h"

#include "ui/AfxRes.h"
#include "ui/FrameWnd.h"

IMPLEMENT_DYNAMIC(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CHtmlView::CHtmlView()
{
    m_wndBrowser.m_beforeNavigate = [this](const CString& url, DWORD nFlags) {
        // The flag starts as FALSE, so a handler that leaves it alone lets the navigation go on.
        BOOL bCancel = FALSE;
        OnBeforeNavigate2(url, nFlags, nullptr, nullptr, nullptr, &bCancel);
        return bCancel != FALSE;
    };
    // A click in the page makes the view its frame's active view, as a click
    // in any view does.
    m_wndBrowser.m_userNavigates = [this] {
        if (CFrameWnd* pFrame = GetParentFrame())
            if (pFrame->GetActiveView() != this)
                pFrame->SetActiveView(this);
    };
}

int CHtmlView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    return m_wndBrowser.Create(WS_CHILD | WS_VISIBLE, client, this, AFX_IDW_PANE_FIRST) ? 0 : -1;
}

void CHtmlView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Size messages can come before OnCreate has made the browser window.
    if (m_wndBrowser.m_hWnd)
        m_wndBrowser.MoveWindow(0, 0, cx, cy);
}

void CHtmlView::Navigate2(LPCSTR lpszURL, DWORD dwFlags, LPCSTR, LPCSTR, const void*, DWORD)
{
    m_wndBrowser.Navigate(lpszURL, dwFlags);
}

void CHtmlView::OnBeforeNavigate2(LPCSTR, DWORD, LPCSTR, const void*, LPCSTR, BOOL*) {}

void CHtmlView::OnDraw(CDC*) {}
