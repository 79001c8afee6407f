// The web page view's widget on wxWebView (WebKitGTK). The widget fills the
// control's window and loads only what the control serves: a scheme handler
// answers "nomrapage:" URLs from the control's archive, and every other
// navigation is stopped and handed to the control.
#include <wx/filesys.h>
#include <wx/mstream.h>
#include <wx/webview.h>
#include <wx/weakref.h>

#include <memory>
#include <set>

#include "WxBackend.h"
#include "WxWebViewEngine.h"
#include "uiweb/WebBrowserCtrl.h"
#include "uiwebview/WxWebView.h"

namespace {

// The controls with a widget; each serves the pages it shows (page numbers
// are unique in the process).
std::set<CWebBrowserCtrl*>& LiveControls()
{
    static std::set<CWebBrowserCtrl*> controls;
    return controls;
}

class CServeHandler : public wxWebViewHandler {
public:
    CServeHandler() : wxWebViewHandler(CWebBrowserCtrl::kScheme) {}

    wxFSFile* GetFile(const wxString& uri) override
    {
        CWebResource resource;
        const std::string url(uri.utf8_str());
        bool found = false;
        for (CWebBrowserCtrl* pCtrl : LiveControls())
            if ((found = pCtrl->Serve(url, resource)))
                break;
        if (!found)
            return nullptr;
        wxMemoryOutputStream out;
        out.Write(resource.body.data(), resource.body.size());
        return new wxFSFile(new wxMemoryInputStream(out), uri, wxString::FromUTF8(resource.mimeType), wxEmptyString,
                            wxDateTime::Now());
    }
};

// WebKit takes a scheme once per process and answers it through the widget
// that registered it, so that widget must outlive every other: a hidden one
// made with the first view and kept to the end.
void RegisterSchemeOnce()
{
    static wxWebView* anchor = nullptr;
    if (anchor)
        return;
    wxFrame* holder = new wxFrame(nullptr, wxID_ANY, "nomrapage");
    anchor = wxWebView::New();
    anchor->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new CServeHandler));
    anchor->Create(holder, wxID_ANY, "about:blank", wxDefaultPosition, wxSize(1, 1));
}

} // namespace

CWxWebViewEngine::CWxWebViewEngine(CWebBrowserCtrl* pCtrl, wxWindow* pHost) : m_pCtrl(pCtrl), m_pHost(pHost)
{
    RegisterSchemeOnce();
    LiveControls().insert(pCtrl);
    m_pView = wxWebView::New();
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

CWxWebViewEngine::~CWxWebViewEngine()
{
    *m_alive = false;
    LiveControls().erase(m_pCtrl);
    if (m_pView)
        m_pView->Destroy();
}

void CWxWebViewEngine::Load(const std::string& url)
{
    if (!m_pView)
        return;
    m_bLoaded = false;
    m_pView->LoadURL(wxString::FromUTF8(url));
}

void CWxWebViewEngine::Later(const std::string& url)
{
    Alive alive = m_alive;
    m_pView->CallAfter([this, alive, url] {
        if (*alive)
            m_pCtrl->NavigateFromUser(url);
    });
}

namespace {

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

} // namespace

void AfxInstallWxWebView()
{
    AfxSetWebViewEngineFactory(&g_webViewFactory);
}
