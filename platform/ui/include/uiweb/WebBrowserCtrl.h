// CWebBrowserCtrl: a web page view that shows description pages kept as MHT
// archives. The control keeps the page state itself (location, the archive it
// shows) and serves the page and its parts from memory under its own scheme
// "nomrapage:", so nothing is unpacked to disk. A windowing layer may put a
// native browser widget behind it (CWebViewEngine), which asks the control for
// every resource it loads and for every navigation it starts.
//
// Only three kinds of location are opened: "about:blank", an ".mht" file (a
// plain path, "file://PATH" or "mhtml:file://PATH", percent escapes decoded)
// and the parts of the page shown. Every other scheme (http, https, file of
// anything else, javascript, ...) is refused, and pages are served with a
// content policy that lets them load nothing but their own parts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/CString.h"
#include "ui/Wnd.h"

namespace web {
class MhtArchive;
}

// One resource as the widget is given it.
struct CWebResource {
    std::string mimeType;  // e.g. "text/html", "image/png"
    std::string body;      // the bytes (HTML with the content policy in front)
};

// What a native widget behind the control implements.
class CWebViewEngine {
public:
    virtual ~CWebViewEngine() = default;
    // Shows a URL of the control's own scheme or "about:blank".
    virtual void Load(const std::string& url) = 0;
};

class CWebBrowserCtrl;

// Made by a windowing layer for a control that has just got its window; NULL
// keeps the control headless.
class CWebViewEngineFactory {
public:
    virtual ~CWebViewEngineFactory() = default;
    virtual std::unique_ptr<CWebViewEngine> CreateEngine(CWebBrowserCtrl* pCtrl) = 0;
};
void AfxSetWebViewEngineFactory(CWebViewEngineFactory* pFactory);

class CWebBrowserCtrl : public CWnd {
    DECLARE_DYNAMIC(CWebBrowserCtrl)
public:
    // The scheme of served pages and parts.
    static const char kScheme[];

    CWebBrowserCtrl();
    ~CWebBrowserCtrl() override;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Asked before every navigation, the program's and the user's: the URL and
    // the navigation flags; returns true to cancel it.
    std::function<bool(const CString& url, DWORD nFlags)> m_beforeNavigate;
    // Told first when the page starts a navigation (the user clicked in it).
    std::function<void()> m_userNavigates;

    // Navigates (after m_beforeNavigate). FALSE when cancelled or refused.
    BOOL Navigate(LPCSTR lpszURL, DWORD nFlags = 0);
    // The location last opened, as it was given ("" before the first).
    const CString& GetLocationURL() const { return m_strLocation; }
    // The served URL of the page shown ("about:blank" when none).
    const std::string& ShownURL() const { return m_shownUrl; }
    // The archive shown; NULL for a blank or error page.
    const web::MhtArchive* Archive() const { return m_pArchive.get(); }

    // ---- From the widget
    // Whether the widget may load a URL itself: the page shown or a part of it.
    bool IsOwnURL(const std::string& url) const;
    // A navigation the page started (a link clicked, a form, a redirect) that
    // is not the widget's own: asked, then opened by the control. The widget
    // stops its own load of it.
    void NavigateFromUser(const std::string& url);
    // The resource for a URL of the control's scheme; false when there is none
    // (another page's parts, other schemes, unknown parts).
    bool Serve(const std::string& url, CWebResource& out) const;

    CWebViewEngine* GetEngine() const { return m_pEngine.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Opens a location after it was allowed; FALSE when its kind is refused.
    BOOL Open(const CString& url);
    void Show(const std::string& servedUrl);

    CString m_strLocation;
    std::string m_shownUrl = "about:blank";
    std::shared_ptr<web::MhtArchive> m_pArchive;
    std::string m_errorPage;     // served instead of an archive that cannot be read
    std::string m_rootPath;      // path of the root part in served URLs
    unsigned m_nPage = 0;        // unique per page shown in the process: old parts are never served again
    std::unique_ptr<CWebViewEngine> m_pEngine;
};

// Web location helpers, exposed for their own tests.
namespace webloc {
// The scheme of a URL in lower case: the text before the first ':' when it is
// a valid scheme (letters, digits, '+', '-', '.'); "" for a plain path.
std::string SchemeOf(const std::string& url);
// %XX escapes decoded (a bad escape stays as it is).
std::string PercentDecode(const std::string& text);
// The file path of an ".mht" location (plain, file:// or mhtml:file://); ""
// when the URL names no local ".mht" file.
std::string MhtPathOf(const std::string& url);
} // namespace webloc
