/*
 * Answers Win32-style calls for mouse capture, cursors, scroll bars, clipboard text, control
 * notifications, dropped files and folder choice on top of CWnd objects. Capture, cursor and
 * scroll bar state is kept here per thread, and the getters read that record; changes are then
 * passed to the window's CWndBackendEx if it has one. A window without such a backend therefore
 * still gets consistent answers. The mouse position, the clipboard and the folder chooser go
 * through hooks. Scroll bar entries stay until AfxForgetScrollBars is called for the handle.
 */
#include "uictl/WndExtras.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "ui/ResourceModule.h"
#include "ui/UiHooks.h"

namespace {

thread_local HWND t_hWndCapture = nullptr;
thread_local HCURSOR t_hCursor = nullptr;
thread_local HWND t_hWndUnderCursor = nullptr;

struct BarState {
    SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
    BOOL bVisible = FALSE;
};

// Keyed by window and bar, SB_HORZ or SB_VERT. Looking up with [] creates a hidden bar with a zero
// range, so the readers use find instead.
std::map<std::pair<HWND, int>, BarState>& Bars()
{
    thread_local std::map<std::pair<HWND, int>, BarState> bars;
    return bars;
}

void MirrorBar(HWND hWnd, int nBar, const BarState& state)
{
    if (CWndBackendEx* pEx = AfxBackendEx(CWnd::FromHandle(hWnd)))
        pEx->SetScrollBar(nBar, state.info, state.bVisible);
}

// A stock cursor handle is its id in the low word with a tag above it.
const ULONG_PTR kStockTag = 0x70000;
// Both tags lie above the low 16 bits, so they never mix with an id: stock cursor 32512 (0x7F00)
// becomes 0x77F00, resource 5 becomes 0x80005.
const ULONG_PTR kResourceTag = 0x80000;

} // namespace

// Gives null for a null window, a window without a backend and a backend of another kind, so
// callers can pass the result of CWnd::FromHandle unchecked and test only the pointer they get.
CWndBackendEx* AfxBackendEx(const CWnd* pWnd)
{
    return pWnd && pWnd->m_pBackend ? dynamic_cast<CWndBackendEx*>(pWnd->m_pBackend) : nullptr;
}

// ---- Capture ---------------------------------------------------------------------

HWND SetCapture(HWND hWnd)
{
    HWND hOld = t_hWndCapture;
    // Setting the same window again is no change, so its backend is not told twice.
    if (hOld == hWnd)
        return hOld;
    if (CWndBackendEx* pOld = AfxBackendEx(CWnd::FromHandle(hOld)))
        pOld->SetCapture(FALSE);
    // The old holder is released before the new one is told, and the record is updated in between.
    // A handle that belongs to no CWnd is stored as no capture.
    t_hWndCapture = CWnd::FromHandle(hWnd) ? hWnd : nullptr;
    if (CWndBackendEx* pNew = AfxBackendEx(CWnd::FromHandle(t_hWndCapture)))
        pNew->SetCapture(TRUE);
    return hOld;
}

BOOL ReleaseCapture()
{
    SetCapture(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    // A window can be destroyed while it holds the capture; its stale handle is dropped here at
    // the next question, and SetCursor relies on that by asking through this function.
    if (t_hWndCapture && !CWnd::FromHandle(t_hWndCapture))
        t_hWndCapture = nullptr;
    return t_hWndCapture;
}

// ---- Cursors ---------------------------------------------------------------------

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    ULONG_PTR id = reinterpret_cast<ULONG_PTR>(lpCursorName);
    // Cursors are found by number only; a name string gives null.
    if (!IS_INTRESOURCE(lpCursorName))
        return nullptr;
    if (!hInstance)
        return id >= 32512 && id <= 32650 ? reinterpret_cast<HCURSOR>(kStockTag | id) : nullptr;
    // A resource cursor gets a handle only if the module has it, so a non-null result means the
    // resource was found at load time.
    if (!hInstance->Has(AFX_RES_CURSOR, UINT(id)))
        return nullptr;
    return reinterpret_cast<HCURSOR>(kResourceTag | id);
}

UINT AfxCursorId(HCURSOR hCursor)
{
    return UINT(reinterpret_cast<ULONG_PTR>(hCursor) & 0xFFFF);
}

BOOL AfxIsStockCursor(HCURSOR hCursor)
{
    return (reinterpret_cast<ULONG_PTR>(hCursor) & ~ULONG_PTR(0xFFFF)) == kStockTag;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    // The handle is recorded even when no window can show it, so GetCursor and the next call's
    // return value follow what was set, not what is on the screen.
    HCURSOR hOld = t_hCursor;
    t_hCursor = hCursor;
    // The cursor belongs to the capturing window, else to the one under the mouse.
    HWND hWnd = GetCapture();
    CWnd* pWnd = CWnd::FromHandle(hWnd ? hWnd : t_hWndUnderCursor);
    if (CWndBackendEx* pEx = AfxBackendEx(pWnd))
        pEx->SetCursor(hCursor);
    return hOld;
}

void AfxSetWindowUnderCursor(HWND hWnd)
{
    t_hWndUnderCursor = hWnd;
}

HCURSOR GetCursor()
{
    return t_hCursor;
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    *lpPoint = AfxGetUiHooks().CursorPos();
    return TRUE;
}

// ---- Scroll bars -----------------------------------------------------------------

BOOL SetScrollInfo(HWND hWnd, int nBar, const SCROLLINFO* lpsi, BOOL)
{
    // Only the two standard bars of a known window are kept; SB_CTL and SB_BOTH are refused here.
    if (!CWnd::FromHandle(hWnd) || !lpsi || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    BarState& state = Bars()[{hWnd, nBar}];
    SCROLLINFO& si = state.info;
    // Fields outside the mask keep their earlier values, which lets SetScrollPos and
    // SetScrollRange each send one part through this function.
    if (lpsi->fMask & SIF_RANGE) {
        si.nMin = lpsi->nMin;
        si.nMax = lpsi->nMax;
    }
    if (lpsi->fMask & SIF_PAGE)
        si.nPage = lpsi->nPage;
    if (lpsi->fMask & SIF_POS)
        si.nPos = lpsi->nPos;
    // The position stays within what the range and page allow.
    int nMaxPos = si.nMax - (si.nPage ? int(si.nPage) - 1 : 0);
    // With range 0 to 99 and page 10 the last position is 99 - 9 = 90, so 95 becomes 90. The
    // minimum is applied second and so wins when the page exceeds the range: 0 to 5 with page 10
    // gives -4, then 0.
    if (si.nPos > nMaxPos)
        si.nPos = nMaxPos;
    if (si.nPos < si.nMin)
        si.nPos = si.nMin;
    si.nTrackPos = si.nPos;
    // A bar is needed while the page is smaller than the number of units: range 0 to 9 has ten, so
    // page 9 shows the bar and page 10 hides it. A page of 0 counts as unset.
    BOOL bNeeded = si.nMax > si.nMin && (si.nPage == 0 || int(si.nPage) <= si.nMax - si.nMin);
    // Visibility is worked out anew at each call, replacing what ShowScrollBar chose before.
    state.bVisible = bNeeded || (lpsi->fMask & SIF_DISABLENOSCROLL);
    MirrorBar(hWnd, nBar, state);
    return TRUE;
}

BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
    if (!lpsi)
        return FALSE;
    auto it = Bars().find({hWnd, nBar});
    // A bar that was never set reads as all zeros and the result is FALSE; GetScrollPos counts on
    // this to return 0. Only fields named in the caller's mask are written.
    SCROLLINFO empty{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
    const SCROLLINFO& si = it == Bars().end() ? empty : it->second.info;
    UINT mask = lpsi->fMask;
    if (mask & SIF_RANGE) {
        lpsi->nMin = si.nMin;
        lpsi->nMax = si.nMax;
    }
    if (mask & SIF_PAGE)
        lpsi->nPage = si.nPage;
    if (mask & SIF_POS)
        lpsi->nPos = si.nPos;
    if (mask & SIF_TRACKPOS)
        lpsi->nTrackPos = si.nTrackPos;
    return it != Bars().end();
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    // The old position must be read before the new one is stored over it.
    int nOld = GetScrollPos(hWnd, nBar);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return nOld;
}

int GetScrollPos(HWND hWnd, int nBar)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hWnd, nBar, &si);
    return si.nPos;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    return SetScrollInfo(hWnd, nBar, &si, bRedraw);
}

BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    BOOL b = GetScrollInfo(hWnd, nBar, &si);
    if (lpMinPos)
        *lpMinPos = si.nMin;
    if (lpMaxPos)
        *lpMaxPos = si.nMax;
    return b;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    if (!CWnd::FromHandle(hWnd))
        return FALSE;
    // SB_HORZ and SB_VERT are 0 and 1, so the loop visits both; another wBar value matches neither
    // and changes nothing.
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar)
        if (wBar == nBar || wBar == SB_BOTH) {
            BarState& state = Bars()[{hWnd, nBar}];
            state.bVisible = bShow;
            MirrorBar(hWnd, nBar, state);
        }
    return TRUE;
}

BOOL AfxIsScrollBarVisible(HWND hWnd, int nBar)
{
    auto it = Bars().find({hWnd, nBar});
    return it != Bars().end() && it->second.bVisible;
}

// Without this the entries would outlive the window, and a new window with the same handle value
// would start with the old range and position.
void AfxForgetScrollBars(HWND hWnd)
{
    Bars().erase({hWnd, SB_HORZ});
    Bars().erase({hWnd, SB_VERT});
}

// ---- Clipboard -------------------------------------------------------------------

namespace {
thread_local CString t_clipboard;
}

CClipboardHooks& AfxGetClipboardHooks()
{
    static CClipboardHooks hooks;
    return hooks;
}

BOOL AfxSetClipboardText(const CString& text)
{
    // The two hooks are tested separately; where one is not set, the thread's own text is used
    // instead.
    if (AfxGetClipboardHooks().setText)
        return AfxGetClipboardHooks().setText(text);
    t_clipboard = text;
    return TRUE;
}

BOOL AfxGetClipboardText(CString& text)
{
    if (AfxGetClipboardHooks().getText)
        return AfxGetClipboardHooks().getText(text);
    text = t_clipboard;
    // An empty clipboard text counts as no text, so the result is FALSE.
    return !text.IsEmpty();
}

// ---- Messages --------------------------------------------------------------------

namespace {

// Reaches CCmdTarget's protected lookup through a pointer to member.
struct MapPeek : CCmdTarget {
    static BOOL Has(CCmdTarget* pTarget, UINT nMessage)
    {
        // Protected access is allowed only when the member is named through the derived class,
        // while the resulting pointer can still be applied to a plain CCmdTarget.
        auto pfn = &MapPeek::FindMessageEntry;
        return (pTarget->*pfn)(nMessage, 0, 0, nullptr) != nullptr;
    }
};

} // namespace

BOOL AfxHasMessageHandler(CCmdTarget* pTarget, UINT nMessage)
{
    return pTarget && MapPeek::Has(pTarget, nMessage);
}

LRESULT AfxSendNotify(CWnd* pCtrl, NMHDR* pNMHDR, UINT nCode)
{
    // The header is filled in even when there is no parent to tell. SendMessage is synchronous, so
    // the caller's structure, often a larger one that starts with NMHDR, may live on the stack.
    pNMHDR->hwndFrom = pCtrl->m_hWnd;
    pNMHDR->idFrom = UINT_PTR(pCtrl->GetDlgCtrlID());
    pNMHDR->code = nCode;
    CWnd* pParent = pCtrl->GetParent();
    if (!pParent)
        return 0;
    return pParent->SendMessage(WM_NOTIFY, WPARAM(pCtrl->GetDlgCtrlID()), reinterpret_cast<LPARAM>(pNMHDR));
}

void AfxSendControlCommand(CWnd* pCtrl, UINT nCode)
{
    if (CWnd* pParent = pCtrl->GetParent())
        pParent->SendMessage(WM_COMMAND, MAKELONG(WORD(pCtrl->GetDlgCtrlID()), WORD(nCode)),
                             reinterpret_cast<LPARAM>(pCtrl->m_hWnd));
}

// ---- Dropped files -----------------------------------------------------------------------

struct HDROP__ {
    std::vector<CString> files;
    POINT pt;
};

// The caller owns the result and gives it back through DragFinish.
HDROP AfxMakeDrop(const std::vector<CString>& files, POINT pt)
{
    return new HDROP__{files, pt};
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    if (!hDrop)
        return 0;
    // The count request has to be tested before the range check, which would otherwise reject this
    // index.
    if (iFile == 0xFFFFFFFFu)
        return UINT(hDrop->files.size());
    if (iFile >= hDrop->files.size())
        return 0;
    const CString& f = hDrop->files[iFile];
    // Without a buffer the result is the length without the terminator, so the caller needs one
    // byte more. This test also keeps cch - 1 from wrapping below.
    if (!lpszFile || cch == 0)
        return UINT(f.GetLength());
    // Long names are cut to fit: "report.txt" with cch 5 gives "repo" and returns 4.
    UINT n = std::min(UINT(f.GetLength()), cch - 1);
    std::memcpy(lpszFile, f.GetString(), n);
    lpszFile[n] = '\0';
    return n;
}

BOOL DragQueryPoint(HDROP hDrop, LPPOINT lpPoint)
{
    if (!hDrop || !lpPoint)
        return FALSE;
    *lpPoint = hDrop->pt;
    return TRUE;
}

void DragFinish(HDROP hDrop)
{
    delete hDrop;
}

// ---- Folder chooser ------------------------------------------------------------------------

CFolderHooks& AfxGetFolderHooks()
{
    static CFolderHooks hooks;
    return hooks;
}

BOOL AfxBrowseForFolder(CWnd* pParent, LPCSTR lpszTitle, CString& path)
{
    // With no hook the answer is the same as a cancelled dialog, and path is left as it was.
    if (!AfxGetFolderHooks().browse)
        return FALSE;
    return AfxGetFolderHooks().browse(pParent, lpszTitle ? lpszTitle : "", path);
}
