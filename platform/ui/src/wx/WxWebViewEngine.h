// The web page view's widget: a wxWebView filling the control's window, made by
// the factory that AfxInstallWxWebView installs.
#pragma once

#include <wx/weakref.h>
#include <wx/webview.h>

#include <string>

#include "WxBackend.h"
#include "uiweb/WebBrowserCtrl.h"

class CWxWebViewEngine : public CWebViewEngine {
public:
    CWxWebViewEngine(CWebBrowserCtrl* pCtrl, wxWindow* pHost);
    ~CWxWebViewEngine() override;

    void Load(const std::string& url) override;

    wxWebView* View() const { return m_pView; }
    // Whether the page last asked for has finished loading.
    bool Loaded() const { return m_bLoaded && m_pView && !m_pView->IsBusy(); }

private:
    // The control acts on a page's navigation after the widget's event is over.
    void Later(const std::string& url);

    CWebBrowserCtrl* m_pCtrl;
    wxWindow* m_pHost;
    wxWeakRef<wxWebView> m_pView;
    bool m_bLoaded = false;
    Alive m_alive = std::make_shared<bool>(true);
};
