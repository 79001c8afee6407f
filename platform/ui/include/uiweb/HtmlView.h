// CHtmlView: a view whose client area is a web page view (CWebBrowserCtrl).
// Every navigation, the program's own included, is offered to
// OnBeforeNavigate2 first, which may cancel it. A navigation the page starts
// (a link clicked) makes the view its frame's active view.
#pragma once

#include "ui/View.h"
#include "uiweb/WebBrowserCtrl.h"

#define navNoHistory 0x02
#define navNoReadFromCache 0x04
#define navNoWriteToCache 0x08

class CHtmlView : public CView {
    DECLARE_DYNAMIC(CHtmlView)
public:
    void Navigate2(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr,
                   LPCSTR lpszHeaders = nullptr, const void* lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    CString GetLocationURL() const { return m_wndBrowser.GetLocationURL(); }
    CWebBrowserCtrl& Browser() { return m_wndBrowser; }
    const CWebBrowserCtrl& Browser() const { return m_wndBrowser; }

    // Before a navigation: set *pbCancel to TRUE to stop it.
    virtual void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName, const void* lpvPostData,
                                   LPCSTR lpszHeaders, BOOL* pbCancel);
    void OnDraw(CDC* pDC) override;

protected:
    CHtmlView();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CWebBrowserCtrl m_wndBrowser;
};
