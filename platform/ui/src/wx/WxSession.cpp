/*
 * Runs the program's windows, timers, dialogs and clipboard on wxWidgets for as long as a
 * CWxSession lives. The constructor starts the toolkit, creates the event loop and installs the
 * functions above it as hooks; the destructor takes the hooks out before it deletes the loop and
 * shuts the toolkit down. A message loop asks GetMessageHook, which takes posted messages first
 * and otherwise lets the toolkit work for a moment, while Pump drains what is waiting without a
 * message loop. The loop pointer and the timer map are shared by the whole process.
 */
#include <wx/clipbrd.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/tipwin.h>

#include <cstdio>
#include <map>

#include "WxBackend.h"
#include "framework/MessageBox.h"
#include "uictl/Dialog.h"
#include "ui/FileDialog.h"
#include "uictl/HtmlHelp.h"
#include "ui/MessageQueue.h"
#include "ui/SystemMetrics.h"
#include "ui/UiHooks.h"

namespace {

class CWxFactory : public CWndBackendFactory {
public:
    CWndBackend* CreateBackend(CWnd* pWnd, const CREATESTRUCT& cs) override { return AfxCreateWxBackend(pWnd, cs); }
};

CWxFactory g_factory;
wxGUIEventLoop* g_pLoop = nullptr;
wxEventLoopActivator* g_pActivator = nullptr;

// ---- Timers ---------------------------------------------------------------------------------

class CWxTimer : public wxTimer {
public:
    // Keeps the handle, not the CWnd pointer: Notify looks the window up at each tick, so a tick
    // after the window is gone sends nothing.
    CWxTimer(HWND hWnd, UINT_PTR nID) : m_hWnd(hWnd), m_nID(nID) {}
    void Notify() override
    {
        if (CWnd* p = CWnd::FromHandle(m_hWnd))
            p->SendMessage(WM_TIMER, m_nID, 0);
    }

private:
    HWND m_hWnd;
    UINT_PTR m_nID;
};

std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<CWxTimer>>& Timers()
{
    static std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<CWxTimer>> timers;
    return timers;
}

UINT_PTR SetTimerHook(CWnd* pWnd, UINT_PTR nID, UINT nElapse)
{
    if (!pWnd || !pWnd->m_hWnd)
        return 0;
    auto key = std::make_pair(pWnd->m_hWnd, nID);
    auto& slot = Timers()[key];
    // Setting an id that is already running replaces it: reset deletes the old CWxTimer, and a
    // wxTimer stops when it is destroyed.
    slot.reset(new CWxTimer(pWnd->m_hWnd, nID));
    slot->Start(int(std::max<UINT>(nElapse, 1)));
    return nID ? nID : 1;
}

BOOL KillTimerHook(CWnd* pWnd, UINT_PTR nID)
{
    if (!pWnd)
        return FALSE;
    auto it = Timers().find({pWnd->m_hWnd, nID});
    if (it == Timers().end())
        return FALSE;
    it->second->Stop();
    Timers().erase(it);
    return TRUE;
}

// ---- The message source ------------------------------------------------------------------------

void DispatchSome(bool bWait)
{
    if (!g_pLoop)
        return;
    // Takes one toolkit event per call, so that the caller can look at the posted messages again
    // between two events.
    if (g_pLoop->Pending()) {
        g_pLoop->Dispatch();
        return;
    }
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        if (wxTheApp->ProcessIdle())
            return;
    }
    // Waits at most 20 ms for an event, so GetMessageHook soon returns to a caller that has to
    // look at its own state.
    if (bWait)
        g_pLoop->DispatchTimeout(20);
}

BOOL GetMessageHook(MSG& msg)
{
    if (AfxTakePostedMessage(msg))
        return TRUE;
    DispatchSome(true);
    // Nothing for the queue yet: the caller looks at its state and asks again.
    msg = MSG{nullptr, WM_NULL, 0, 0, 0, POINT{0, 0}};
    return TRUE;
}

// ---- Boxes and dialogs --------------------------------------------------------------------------------

wxWindow* ActiveTop()
{
    wxWindow* w = wxGetActiveWindow();
    if (!w && !wxTopLevelWindows.empty())
        w = wxTopLevelWindows.GetLast()->GetData();
    return w;
}

int ShowMessageBox(const MessageBoxRequest& r)
{
    long style = 0;
    switch (r.type & MB_TYPEMASK) {
    case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    // Retry and Cancel borrow the OK and Cancel pair: the labels are changed below, and wxID_OK is
    // turned back into IDRETRY.
    case MB_RETRYCANCEL: style = wxOK | wxCANCEL; break;
    default: style = wxOK; break;
    }
    switch (r.type & MB_ICONMASK) {
    case MB_ICONHAND: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONEXCLAMATION: style |= wxICON_WARNING; break;
    case MB_ICONASTERISK: style |= wxICON_INFORMATION; break;
    default: break;
    }
    if ((r.type & MB_DEFMASK) == MB_DEFBUTTON2)
        style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
    wxMessageDialog dlg(ActiveTop(), AfxToWx(r.text), AfxToWx(r.caption), style);
    if ((r.type & MB_TYPEMASK) == MB_RETRYCANCEL)
        dlg.SetOKCancelLabels("Retry", "Cancel");
    switch (dlg.ShowModal()) {
    case wxID_OK: return (r.type & MB_TYPEMASK) == MB_RETRYCANCEL ? IDRETRY : IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: return IDCANCEL;
    }
}

INT_PTR FileDialogHook(CFileDialog& dialog)
{
    wxString wildcard;
    // Joins the pairs in the toolkit's form: (Text, *.txt) and (All, *.*) become
    // "Text|*.txt|All|*.*".
    for (const auto& f : dialog.GetFilters()) {
        if (!wildcard.IsEmpty())
            wildcard += "|";
        wildcard += AfxToWx(f.first) + "|" + AfxToWx(f.second);
    }
    if (wildcard.IsEmpty())
        wildcard = "*";
    long style = dialog.m_bOpenFileDialog ? wxFD_OPEN : wxFD_SAVE;
    if (dialog.m_bOpenFileDialog && (dialog.m_ofn.Flags & OFN_FILEMUSTEXIST))
        style |= wxFD_FILE_MUST_EXIST;
    if (!dialog.m_bOpenFileDialog && (dialog.m_ofn.Flags & OFN_OVERWRITEPROMPT))
        style |= wxFD_OVERWRITE_PROMPT;
    CString start = dialog.m_ofn.lpstrFile ? dialog.m_ofn.lpstrFile : "";
    wxFileDialog dlg(ActiveTop(), AfxToWx(dialog.m_ofn.lpstrTitle), AfxToWx(dialog.m_ofn.lpstrInitialDir),
                     AfxToWx(start), wildcard, style);
    // nFilterIndex counts from 1 and the toolkit from 0, so 2 selects index 1 here, and index 1 is
    // stored back as 2 after the dialog.
    if (dialog.m_ofn.nFilterIndex > 0)
        dlg.SetFilterIndex(int(dialog.m_ofn.nFilterIndex) - 1);
    if (dlg.ShowModal() != wxID_OK)
        return IDCANCEL;
    dialog.m_ofn.nFilterIndex = DWORD(dlg.GetFilterIndex() + 1);
    dialog.SetChosenPath(AfxFromWx(dlg.GetPath()));
    return IDOK;
}

BOOL FolderHook(CWnd*, const CString& title, CString& path)
{
    wxDirDialog dlg(ActiveTop(), AfxToWx(title), AfxToWx(path));
    if (dlg.ShowModal() != wxID_OK)
        return FALSE;
    path = AfxFromWx(dlg.GetPath());
    return TRUE;
}

// A help popup as a tip window at the asked point; one at a time.
wxTipWindow* g_pTip = nullptr;

void ShowTipPopup(const AFX_HELP_POPUP& popup)
{
    // Closing a tip sets g_pTip to null through the pointer given to its constructor, also when
    // the user dismisses it.
    if (g_pTip)
        g_pTip->Close();
    CWnd* pCaller = CWnd::FromHandle(popup.hwndCaller);
    CWxWnd* pBackend = pCaller ? CWxWnd::FromObject(pCaller) : nullptr;
    wxWindow* pParent = pBackend && pBackend->Window() ? pBackend->Window() : ActiveTop();
    if (!pParent)
        return;
    auto* pTip = new wxTipWindow(pParent, AfxToWx(popup.text), 320, &g_pTip);
    g_pTip = pTip;
    if (popup.clrBackground != COLORREF(-1))
        pTip->SetBackgroundColour(wxColour(GetRValue(popup.clrBackground), GetGValue(popup.clrBackground),
                                           GetBValue(popup.clrBackground)));
    if (popup.clrForeground != COLORREF(-1))
        pTip->SetForegroundColour(wxColour(GetRValue(popup.clrForeground), GetGValue(popup.clrForeground),
                                           GetBValue(popup.clrForeground)));
    pTip->Move(popup.pt.x, popup.pt.y);
    pTip->Refresh();
}

BOOL SetClipboardHook(const CString& text)
{
    if (!wxTheClipboard->Open())
        return FALSE;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    bool ok = wxTheClipboard->SetData(new wxTextDataObject(AfxToWx(text)));
    wxTheClipboard->Close();
    return ok;
}

BOOL GetClipboardHook(CString& text)
{
    if (!wxTheClipboard->Open())
        return FALSE;
    wxTextDataObject data;
    bool ok = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (ok)
        text = AfxFromWx(data.GetText());
    return ok;
}

CSize BaseUnits(LPCSTR, WORD wPointSize)
{
    static CSize units(0, 0);
    if (units.cx == 0) {
        wxScreenDC dc;
        dc.SetFont(*wxNORMAL_FONT);
        wxCoord w = 0, h = 0;
        dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &w, &h);
        // The 52 letters are averaged with rounding: a width of 364 gives 364 / 26 = 14, then (14
        // + 1) / 2 = 7. The result is kept for later calls.
        units = CSize((w / 26 + 1) / 2, h);
    }
    // The toolkit's font stands for the template's: sizes scale with the point size.
    int pt = wPointSize ? wPointSize : 8;
    // With units of 7 by 16, a 10 point template gets 7 * 10 / 8 = 8 by 16 * 10 / 8 = 20. The
    // limit of 1 keeps a tiny point size from giving 0.
    return CSize(std::max(1, units.cx * pt / 8), std::max(1, units.cy * pt / 8));
}

} // namespace

// CWxWnd::Destroy calls this so that no timer outlives its window's widget. erase returns the next
// entry, which keeps the loop's iterator valid.
void AfxWxKillTimersOf(HWND hWnd)
{
    for (auto it = Timers().begin(); it != Timers().end();) {
        if (it->first.first == hWnd) {
            it->second->Stop();
            it = Timers().erase(it);
        } else {
            ++it;
        }
    }
}

// The display's size and work area; icons are the toolkit's standard size.
static AFX_SCREEN_METRICS ScreenMetrics()
{
    AFX_SCREEN_METRICS m;
    m.cxScreen = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    m.cyScreen = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    wxRect work = wxGetClientDisplayRect();
    // wxRect's right and bottom edges are inside the rectangle and RECT's are outside: a work area
    // of 1920 pixels from 0 has GetRight() 1919 and right 1920.
    m.rcWork = RECT{work.GetLeft(), work.GetTop(), work.GetRight() + 1, work.GetBottom() + 1};
    int cx = wxSystemSettings::GetMetric(wxSYS_ICON_X);
    int cy = wxSystemSettings::GetMetric(wxSYS_ICON_Y);
    if (cx > 0)
        m.cxIcon = cx;
    if (cy > 0)
        m.cyIcon = cy;
    return m;
}

CWxSession::CWxSession(int argc, char** argv)
{
    static char name[] = "nomra";
    static char* defaultArgv[] = {name, nullptr};
    // The toolkit needs a program name, so a missing command line gets this one. It is static, so
    // the pointers outlast the constructor.
    if (argc <= 0 || !argv) {
        argc = 1;
        argv = defaultArgv;
    }
    // The application object has to exist before wxEntryStart, which would otherwise make a plain
    // console one.
    if (!wxTheApp)
        wxApp::SetInstance(new wxApp);
    // On failure no hook is installed and m_bOk is not set, which the destructor tests before it
    // undoes anything.
    if (!wxEntryStart(argc, argv)) {
        return;
    }
    wxTheApp->CallOnInit();
    // Toolkit diagnostics go to stderr; nothing stops to ask.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Warning);
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
        fprintf(stderr, "wx assertion %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                static_cast<const char*>(msg.utf8_str()));
    });
    wxInitAllImageHandlers();
    g_pLoop = new wxGUIEventLoop;
    // Makes g_pLoop the active loop until the activator is deleted, so toolkit code that asks for
    // the current loop finds one outside a modal dialog too.
    g_pActivator = new wxEventLoopActivator(g_pLoop);
    AfxSetWndBackendFactory(&g_factory);
    CUiHooks& hooks = AfxGetUiHooks();
    hooks.getMessage = GetMessageHook;
    hooks.pumpWaiting = [] { CWxSession::Pump(); };
    AfxGetHtmlHelpHooks().showPopup = ShowTipPopup;
    hooks.setTimer = SetTimerHook;
    hooks.killTimer = KillTimerHook;
    hooks.fileDialog = FileDialogHook;
    hooks.cursorPos = [] {
        wxPoint p = wxGetMousePosition();
        return POINT{p.x, p.y};
    };
    hooks.waitCursor = [](int nChange) {
        if (nChange > 0)
            wxBeginBusyCursor();
        else if (nChange < 0 && wxIsBusy())
            wxEndBusyCursor();
    };
    AfxSetMessageBoxSink(ShowMessageBox);
    AfxGetClipboardHooks().setText = SetClipboardHook;
    AfxGetClipboardHooks().getText = GetClipboardHook;
    AfxGetFolderHooks().browse = FolderHook;
    AfxGetDialogHooks().baseUnits = BaseUnits;
    AfxSetScreenMetricsProvider(ScreenMetrics);
    m_bOk = true;
}

CWxSession::~CWxSession()
{
    if (!m_bOk)
        return;
    Pump();
    // The map is static and would outlive the toolkit, so its timers are deleted before
    // wxEntryCleanup.
    Timers().clear();
    AfxSetWndBackendFactory(nullptr);
    CUiHooks& hooks = AfxGetUiHooks();
    hooks.getMessage = nullptr;
    hooks.pumpWaiting = nullptr;
    if (g_pTip)
        g_pTip->Destroy();
    AfxGetHtmlHelpHooks().showPopup = nullptr;
    hooks.setTimer = nullptr;
    hooks.killTimer = nullptr;
    hooks.fileDialog = nullptr;
    hooks.cursorPos = nullptr;
    hooks.waitCursor = nullptr;
    AfxSetMessageBoxSink(::MessageBoxSink());
    AfxGetClipboardHooks() = CClipboardHooks();
    AfxGetFolderHooks() = CFolderHooks();
    AfxGetDialogHooks().baseUnits = nullptr;
    AfxSetScreenMetricsProvider(nullptr);
    // The activator goes before the loop, since its destructor puts the previously active loop
    // back.
    delete g_pActivator;
    g_pActivator = nullptr;
    delete g_pLoop;
    g_pLoop = nullptr;
    wxEntryCleanup();
}

void CWxSession::Pump()
{
    // The cap of 10000 events lets the call return even when handlers keep producing new ones.
    for (int i = 0; i < 10000 && g_pLoop && g_pLoop->Pending(); ++i)
        g_pLoop->Dispatch();
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    // Posted messages, except the quit message, which stays for the message loop.
    AfxDispatchPostedMessages();
}

void CWxSession::PumpFor(int nMilliseconds)
{
    wxStopWatch watch;
    // The time is tested after the work, so even 0 gives one round. With nothing pending it waits
    // in the loop for up to 10 ms instead of spinning.
    do {
        Pump();
        if (g_pLoop && !g_pLoop->Pending())
            g_pLoop->DispatchTimeout(10);
    } while (watch.Time() < nMilliseconds);
    Pump();
}
