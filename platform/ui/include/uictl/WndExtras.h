// Window services beyond the core CWnd: mouse capture, cursors, scroll bars, the
// text clipboard and message-handler queries, in the Windows functions' shapes.
// Headless they keep their state here; a windowing layer whose backends implement
// CWndBackendEx mirrors them on screen.
#pragma once

#include <functional>
#include <vector>

#include "ui/FrameWnd.h"

struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;

// Stock cursors (LoadCursor with a NULL instance).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_HAND MAKEINTRESOURCE(32649)

// Scroll bars.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define RDW_UPDATENOW 0x0100

// What a backend offers beyond CWndBackend.
class CWndBackendEx {
public:
    virtual ~CWndBackendEx() = default;
    virtual void SetCapture(BOOL bCapture) = 0;
    virtual void SetCursor(HCURSOR hCursor) = 0;
    virtual void SetScrollBar(int nBar, const SCROLLINFO& info, BOOL bVisible) = 0;
};

CWndBackendEx* AfxBackendEx(const CWnd* pWnd);

// Mouse capture: mouse messages go to the capturing window.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Cursors: stock ones by IDC_* (hInstance NULL), resource cursors by id.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// The windowing layer names the window the mouse is over (SetCursor's target).
void AfxSetWindowUnderCursor(HWND hWnd);
// The stock id of a cursor handle (32512 for IDC_ARROW), or the resource id.
UINT AfxCursorId(HCURSOR hCursor);
BOOL AfxIsStockCursor(HCURSOR hCursor);
BOOL GetCursorPos(LPPOINT lpPoint);

// Scroll bars of a window (SB_HORZ, SB_VERT); a window without a bar has range 0..0.
BOOL SetScrollInfo(HWND hWnd, int nBar, const SCROLLINFO* lpsi, BOOL bRedraw);
BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos);
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
BOOL AfxIsScrollBarVisible(HWND hWnd, int nBar);
// Forgets a destroyed window's bars.
void AfxForgetScrollBars(HWND hWnd);

// The clipboard's text (cp1251); the windowing layer converts at the edge.
class CClipboardHooks {
public:
    std::function<BOOL(const CString&)> setText;
    std::function<BOOL(CString&)> getText;
};
CClipboardHooks& AfxGetClipboardHooks();
BOOL AfxSetClipboardText(const CString& text);
BOOL AfxGetClipboardText(CString& text);

// TRUE when the target's message map has an entry for the window message.
BOOL AfxHasMessageHandler(CCmdTarget* pTarget, UINT nMessage);
// Sends a notification (WM_NOTIFY) from pCtrl to its parent; the result of the handler.
LRESULT AfxSendNotify(CWnd* pCtrl, NMHDR* pNMHDR, UINT nCode);
// Sends WM_COMMAND with a control's notification code to its parent.
void AfxSendControlCommand(CWnd* pCtrl, UINT nCode);

// Files dropped on a window (WM_DROPFILES carries the HDROP in wParam).
struct HDROP__;
typedef HDROP__* HDROP;
HDROP AfxMakeDrop(const std::vector<CString>& files, POINT pt);
// iFile 0xFFFFFFFF: the number of files; else copies file iFile (cp1251) and returns its length.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lpPoint);
void DragFinish(HDROP hDrop);

namespace afx_thunk {
template <class T, auto F>
BOOL DropFiles(CCmdTarget* t, AFX_MSG_CALL& c)
{
    void (T::*pf)(HDROP) = F;
    (static_cast<T*>(t)->*pf)(reinterpret_cast<HDROP>(c.wParam));
    c.lResult = 0;
    return TRUE;
}
} // namespace afx_thunk

// void OnDropFiles(HDROP hDropInfo)
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, 0, 0, 0, DropFiles, &ThisClass::OnDropFiles)

// A folder chooser: the windowing layer shows one, tests answer; headless it is cancelled.
class CFolderHooks {
public:
    std::function<BOOL(CWnd* pParent, const CString& title, CString& path)> browse;
};
CFolderHooks& AfxGetFolderHooks();
// TRUE with the chosen folder in path (which also gives the start folder).
BOOL AfxBrowseForFolder(CWnd* pParent, LPCSTR lpszTitle, CString& path);
