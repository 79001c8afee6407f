/*
 * Reaches the web engine behind a browser control to ask whether its page has loaded or to run a
 * script in it, and clicks with the system pointer. Script calls answer false when the window is
 * no browser control or has another engine.
 */
#include "uitest/WxWebHarness.h"

#include <wx/uiaction.h>

#include "wx/WxWebViewEngine.h"

namespace wxharness {

namespace {

CWxWebViewEngine* EngineOf(CWnd* pWnd)
{
    CWebBrowserCtrl* ctrl = dynamic_cast<CWebBrowserCtrl*>(pWnd);
    return ctrl ? dynamic_cast<CWxWebViewEngine*>(ctrl->GetEngine()) : nullptr;
}

} // namespace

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
    // Written only on success, so after a failure the caller's string keeps its former value.
    result = std::string(out.utf8_str());
    return true;
}

void PointerClick(CWnd* pWnd, POINT pt)
{
    CWxWnd* backend = pWnd ? CWxWnd::FromObject(pWnd) : nullptr;
    if (!backend || !backend->Window())
        return;
    // Other programs share the display: the window comes to the top first.
    if (wxWindow* top = wxGetTopLevelParent(backend->Window())) {
        top->Raise();
        // Lets the raise be processed before the screen position is worked out and the pointer
        // moves.
        wxYield();
    }
    const wxPoint screen = backend->Window()->ClientToScreen(wxPoint(pt.x, pt.y));
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    wxYield();
    sim.MouseClick();
    wxYield();
}

} // namespace wxharness
