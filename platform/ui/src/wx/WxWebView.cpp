// The web page view's widget on wxWebView (WebKitGTK). The widget fills the
// control's window and loads only what the control serves: a scheme handler
// answers "nomrapage:" URLs from the control's archive, and every other
// navigation is stopped and handed to the control.
#include <wx/filesys.h>
#include <wx/mstream.h>
#include <wx/uiaction.h>
#include <wx/webview.h>
#include <wx/weakref.h>

#include <memory>

#include "WxBackend.h"
#include "ui/WebBrowserCtrl.h"
#include "ui/wx/WxWebHarness.h"

namespace {

class CServeHandler : public wxWebViewHandler {
public:
    explicit CServeHandler(CWebBrowserCtrl* pCtrl, Alive alive)
        : wxWebViewHandler(CWebBrowserCtrl::kScheme), m_pCtrl(pCtrl), m_alive(std::move(alive))
    {
    }

    wxFSFile* GetFile(const wxString& uri) override
    {
        CWebResource resource;
        if (!*m_alive || !m_pCtrl->Serve(std::string(uri.utf8_str()), resource))
            return nullptr;
        wxMemoryOutputStream out;
        out.Write(resource.body.data(), resource.body.size());
        return new wxFSFile(new wxMemoryInputStream(out), uri, wxString::FromUTF8(resource.mimeType), wxEmptyString,
                            wxDateTime::Now());
    }

private:
    CWebBrowserCtrl* m_pCtrl;
    Alive m_alive;
};

class CWxWebViewEngine : public CWebViewEngine {
public:
    CWxWebViewEngine(CWebBrowserCtrl* pCtrl, wxWindow* pHost) : m_pCtrl(pCtrl), m_pHost(pHost)
    {
        // Handlers go in before the widget is made (WebKit registers schemes then).
        m_pView = wxWebView::New();
        m_pView->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new CServeHandler(pCtrl, m_alive)));
        m_pView->Create(pHost, wxID_ANY, "about:blank", wxPoint(0, 0), pHost->GetClientSize(), wxBORDER_NONE);
        m_pView->EnableContextMenu(false);
        m_pView->EnableHistory(false);
        Alive alive = m_alive;
        pHost->Bind(wxEVT_SIZE, [this, alive](wxSizeEvent& e) {
            if (*alive && m_pView)
                m_pView->SetSize(m_pHost->GetClientSize());
            e.Skip();
        });
        m_pView->Bind(wxEVT_WEBVIEW_NAVIGATING, [this, alive](wxWebViewEvent& e) {
            const std::string url(e.GetURL().utf8_str());
            if (!*alive || m_pCtrl->IsOwnURL(url))
                return;
            e.Veto();
            Later(url);
        });
        m_pView->Bind(wxEVT_WEBVIEW_NEWWINDOW, [this, alive](wxWebViewEvent& e) {
            if (*alive)
                Later(std::string(e.GetURL().utf8_str()));
        });
        m_pView->Bind(wxEVT_WEBVIEW_LOADED, [this, alive](wxWebViewEvent&) {
            if (*alive)
                m_bLoaded = true;
        });
    }

    ~CWxWebViewEngine() override
    {
        *m_alive = false;
        if (m_pView)
            m_pView->Destroy();
    }

    void Load(const std::string& url) override
    {
        if (!m_pView)
            return;
        m_bLoaded = false;
        m_pView->LoadURL(wxString::FromUTF8(url));
    }

    wxWebView* View() const { return m_pView; }
    bool Loaded() const { return m_bLoaded && m_pView && !m_pView->IsBusy(); }

private:
    // The control acts on a page's navigation after the widget's event is over.
    void Later(const std::string& url)
    {
        Alive alive = m_alive;
        m_pView->CallAfter([this, alive, url] {
            if (*alive)
                m_pCtrl->NavigateFromUser(url);
        });
    }

    CWebBrowserCtrl* m_pCtrl;
    wxWindow* m_pHost;
    wxWeakRef<wxWebView> m_pView;
    bool m_bLoaded = false;
    Alive m_alive = std::make_shared<bool>(true);
};

class CWxWebViewFactory : public CWebViewEngineFactory {
public:
    std::unique_ptr<CWebViewEngine> CreateEngine(CWebBrowserCtrl* pCtrl) override
    {
        CWxWnd* backend = CWxWnd::FromObject(pCtrl);
        if (!backend || !backend->Window() || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            return nullptr;
        return std::make_unique<CWxWebViewEngine>(pCtrl, backend->Window());
    }
};

CWxWebViewFactory g_webViewFactory;

const bool g_installed = [] {
    AfxSetWebViewEngineFactory(&g_webViewFactory);
    return true;
}();

CWxWebViewEngine* EngineOf(CWnd* pWnd)
{
    CWebBrowserCtrl* ctrl = dynamic_cast<CWebBrowserCtrl*>(pWnd);
    return ctrl ? dynamic_cast<CWxWebViewEngine*>(ctrl->GetEngine()) : nullptr;
}

} // namespace

namespace wxharness {

bool WebLoaded(CWnd* pBrowser)
{
    CWxWebViewEngine* engine = EngineOf(pBrowser);
    return engine && engine->Loaded();
}

bool WebRunScript(CWnd* pBrowser, const char* lpszScript, std::string& result)
{
    CWxWebViewEngine* engine = EngineOf(pBrowser);
    if (!engine || !engine->View())
        return false;
    wxString out;
    if (!engine->View()->RunScript(wxString::FromUTF8(lpszScript), &out))
        return false;
    result = std::string(out.utf8_str());
    return true;
}

void PointerClick(CWnd* pWnd, POINT pt)
{
    CWxWnd* backend = pWnd ? CWxWnd::FromObject(pWnd) : nullptr;
    if (!backend || !backend->Window())
        return;
    const wxPoint screen = backend->Window()->ClientToScreen(wxPoint(pt.x, pt.y));
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    wxYield();
    sim.MouseClick();
    wxYield();
}

} // namespace wxharness
