#include "uiweb/WebBrowserCtrl.h"

#include <cctype>

#include "framework/Codepage.h"
#include "web/MhtArchive.h"

IMPLEMENT_DYNAMIC(CWebBrowserCtrl, CWnd)

BEGIN_MESSAGE_MAP(CWebBrowserCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const char CWebBrowserCtrl::kScheme[] = "nomrapage";

namespace {

// Held but not owned: nothing here deletes it. OnCreate reads it, so a factory set later has no
// effect on controls that already have their window.
CWebViewEngineFactory* g_pEngineFactory = nullptr;
// Page numbers are unique in the process: one scheme serves every view.
unsigned g_nLastPage = 0;

const char kBlank[] = "about:blank";

// Pages may show their own parts (and inline data) and nothing else: no
// network, no other local files, and no scripts of their own (no script
// source, inline or event attribute is allowed; eval stays for the scripts
// the program itself runs in the page, which a page cannot start).
const char kPolicy[] = "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                       "script-src 'unsafe-eval'; "
                       "img-src nomrapage: data:; style-src nomrapage: 'unsafe-inline'; font-src nomrapage: data:; "
                       "media-src nomrapage:; frame-src nomrapage:; form-action 'none'; base-uri 'none'\">";

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix)
{
    // Only s is lowered, so the prefix must be passed in lower case; the same holds for the suffix
    // below.
    return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && Lower(s.substr(s.size() - suffix.size())) == suffix;
}

// Bytes that may stand in a URL path as they are.
std::string PercentEncodePath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        // Other bytes become %XX, a space for instance %20. Encoding "?" and "#" matters because
        // Serve cuts the URL at the first of them; the colon stays so that "cid:" remains
        // readable.
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~' || c == ':')
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The path a part's location takes in served URLs: the location without its
// scheme and leading slashes ("file:///a/b.htm" -> "a/b.htm").
std::string ServedPathOf(const std::string& location)
{
    std::string s = location;
    const std::string scheme = webloc::SchemeOf(s);
    if (!scheme.empty())
        s = s.substr(scheme.size() + 1);
    // If only slashes are left, find_first_not_of returns npos, everything is erased and the name
    // falls back to "index.htm".
    s.erase(0, s.find_first_not_of("/\\"));
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s.empty() ? "index.htm" : s;
}

std::string HtmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : c == '&' ? std::string("&amp;")
                                                                                          : std::string(1, c);
    return out;
}

// What the widget shows for a page file that cannot be read (UTF-8).
std::string ErrorPage(const std::string& pathUtf8, const std::string& reason)
{
    return "<html><head><meta charset=\"utf-8\"><title>Page not shown</title></head><body>"
           "<p style=\"font-family:sans-serif;color:#800\">" +
           HtmlEscape(pathUtf8) + ": " + HtmlEscape(reason) + "</p></body></html>";
}

// The page's HTML with its character set and the content policy in front (the
// first declaration of a charset wins), and its "cid:" references turned into
// served URLs.
std::string ServedHtml(const web::MhtPart& part, const std::string& pageBase)
{
    std::string head;
    // A charset holding a quote or angle bracket would end the attribute or tag early, so it is
    // left out.
    if (!part.charset.empty() && part.charset.find_first_of("\"<>") == std::string::npos)
        head += "<meta charset=\"" + part.charset + "\">";
    head += kPolicy;
    std::string body = part.body;
    for (const char* quote : {"\"", "'"}) {
        const std::string from = std::string("=") + quote + "cid:";
        const std::string to = std::string("=") + quote + pageBase + "cid:";
        for (size_t at = body.find(from); at != std::string::npos; at = body.find(from, at + to.size()))
            body.replace(at, from.size(), to);
    }
    return head + body;
}

} // namespace

namespace webloc {

std::string SchemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return std::string();
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.') || (i == 0 && !std::isalpha(c)))
            return std::string();
    }
    // "C:\..." is a drive, not a scheme.
    if (colon == 1)
        return std::string();
    return Lower(url.substr(0, colon));
}

std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A percent sign without two hex digits behind it is kept as text: "%41" gives "A", while
        // "%4" and "%zz" stay unchanged.
        if (text[i] == '%' && i + 2 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += text[i];
    }
    return out;
}

std::string MhtPathOf(const std::string& url)
{
    std::string s = url;
    if (StartsWithNoCase(s, "mhtml:"))
        s = s.substr(6);
    if (StartsWithNoCase(s, "file://"))
        s = PercentDecode(s.substr(7));
    else if (!SchemeOf(s).empty())
        return std::string();
    for (char& c : s)
        if (c == '\\')
            c = '/';
    if (s.empty() || s.find('\0') != std::string::npos || !EndsWithNoCase(s, ".mht"))
        return std::string();
    return s;
}

} // namespace webloc

void AfxSetWebViewEngineFactory(CWebViewEngineFactory* pFactory)
{
    g_pEngineFactory = pFactory;
}

CWebBrowserCtrl::CWebBrowserCtrl() = default;

CWebBrowserCtrl::~CWebBrowserCtrl()
{
    // The window is destroyed here, while the object is still a CWebBrowserCtrl; in the base
    // destructor this class's OnDestroy could no longer be reached.
    if (m_hWnd)
        DestroyWindow();
    m_pEngine.reset();
}

BOOL CWebBrowserCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CWebBrowserCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without a backend or a factory the control still works, but has no engine: Show then only
    // records the URL.
    if (m_pBackend && g_pEngineFactory)
        m_pEngine = g_pEngineFactory->CreateEngine(this);
    return 0;
}

void CWebBrowserCtrl::OnDestroy()
{
    // The engine goes before the base class handles the end of the window it was created for.
    m_pEngine.reset();
    CWnd::OnDestroy();
}

BOOL CWebBrowserCtrl::Navigate(LPCSTR lpszURL, DWORD nFlags)
{
    const CString url(lpszURL ? lpszURL : "");
    // A callback that returns true cancels, and the page shown so far stays as it is.
    if (m_beforeNavigate && m_beforeNavigate(url, nFlags))
        return FALSE;
    return Open(url);
}

BOOL CWebBrowserCtrl::Open(const CString& url)
{
    const std::string text(url.GetString());
    if (Lower(text) == kBlank) {
        m_pArchive.reset();
        m_errorPage.clear();
        m_strLocation = url;
        m_nPage = ++g_nLastPage;
        Show(kBlank);
        return TRUE;
    }
    const std::string path = webloc::MhtPathOf(text);
    // The refusal comes before any member is changed, so the current page can still be served.
    if (path.empty())
        return FALSE; // another scheme, or no page file: refused
    const std::string pathUtf8 = cp1251::ToUtf8(path);
    auto archive = std::make_shared<web::MhtArchive>();
    std::string error;
    m_errorPage.clear();
    m_pArchive.reset();
    // Only an archive with a root part is kept, which is why Serve may use Root() without a test.
    // A failed load still counts as a navigation: the error page is shown and the result is TRUE.
    if (archive->Load(pathUtf8, &error) && archive->Root())
        m_pArchive = archive;
    else
        m_errorPage = ErrorPage(pathUtf8, error.empty() ? "no page in the file" : error);
    m_rootPath = m_pArchive ? ServedPathOf(m_pArchive->Root()->location) : "error.htm";
    m_strLocation = url;
    // A new number gives even the same file a new URL, and requests for the previous page no
    // longer match in Serve. Show comes last because Serve needs the archive, root path and number
    // already in place.
    m_nPage = ++g_nLastPage;
    Show(std::string(kScheme) + "://p" + std::to_string(m_nPage) + "/" + PercentEncodePath(m_rootPath));
    return TRUE;
}

void CWebBrowserCtrl::Show(const std::string& servedUrl)
{
    m_shownUrl = servedUrl;
    if (m_pEngine)
        m_pEngine->Load(servedUrl);
}

bool CWebBrowserCtrl::IsOwnURL(const std::string& url) const
{
    const std::string pageBase = std::string(kScheme) + "://p" + std::to_string(m_nPage) + "/";
    // Without this check the control's own served URLs would be taken for user navigation, and
    // Open would then refuse them, as their scheme is not "file".
    if (url == m_shownUrl || StartsWithNoCase(url, pageBase))
        return true;
    return Lower(url) == kBlank && m_shownUrl == kBlank;
}

void CWebBrowserCtrl::NavigateFromUser(const std::string& url)
{
    if (IsOwnURL(url))
        return;
    if (m_userNavigates)
        m_userNavigates();
    Navigate(url.c_str(), 0);
}

// Looks up the part for a requested URL and fills out, or returns false when the URL is not under
// the current page's base or has no part. The query and fragment are cut off before decoding, so
// an encoded "?" in a part's name is kept.
bool CWebBrowserCtrl::Serve(const std::string& url, CWebResource& out) const
{
    const std::string pageBase = std::string(kScheme) + "://p" + std::to_string(m_nPage) + "/";
    if (!StartsWithNoCase(url, pageBase))
        return false;
    std::string rest = url.substr(pageBase.size());
    rest = rest.substr(0, rest.find_first_of("?#"));
    rest = webloc::PercentDecode(rest);
    if (!m_pArchive) {
        // The error page exists only at its own path; anything else asked for on that page is not
        // found.
        if (m_errorPage.empty() || rest != m_rootPath)
            return false;
        out.mimeType = "text/html";
        out.body = std::string(kPolicy) + m_errorPage;
        return true;
    }
    const web::MhtPart* root = m_pArchive->Root();
    const web::MhtPart* part = nullptr;
    if (rest == m_rootPath)
        part = root;
    else if (StartsWithNoCase(rest, "cid:"))
        part = m_pArchive->Find(rest);
    else {
        // A path under the root's folder is relative to the root's location.
        const std::string folder = m_rootPath.substr(0, m_rootPath.rfind('/') + 1);
        // With root path "a/b.htm" the folder is "a/", so "a/img/x.gif" is looked up as
        // "img/x.gif" relative to the root's location. A root path without a slash gives an empty
        // folder and skips this step.
        if (!folder.empty() && rest.compare(0, folder.size(), folder) == 0)
            part = m_pArchive->Find(rest.substr(folder.size()), root->location);
        // Next the whole path is tried relative to the root, and last by itself, for parts stored
        // under a location that does not depend on the root's.
        if (!part)
            part = m_pArchive->Find(rest, root->location);
        if (!part)
            part = m_pArchive->Find(rest);
    }
    if (!part)
        return false;
    out.mimeType = part->contentType.empty() ? "application/octet-stream" : part->contentType;
    out.body = part->contentType == "text/html" ? ServedHtml(*part, pageBase) : part->body;
    return true;
}
