// What the windowing layer (or a test) supplies to the headless core: the system's
// message source, file dialogs, timers, text measuring, printer page geometry, the
// clock, the cursor and help. Every hook has a headless default, so documents,
// templates, frames and views run without a display.
#pragma once

#include <functional>

#include "framework/CString.h"
#include "ui/WinDefs.h"

class CWnd;
class CFileDialog;

// The default printer's page in device units (what GetDeviceCaps reports).
struct AFX_PAGE_GEOMETRY {
    int nHorzRes = 0;          // printable width, pixels
    int nVertRes = 0;          // printable height, pixels
    int nPhysicalWidth = 0;    // paper width, pixels
    int nPhysicalHeight = 0;   // paper height, pixels
    int nPhysicalOffsetX = 0;  // printable area's left edge on the paper
    int nPhysicalOffsetY = 0;
    int nLogPixelsX = 0;       // pixels per inch
    int nLogPixelsY = 0;
    CString strPrinterName;
};

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

class CUiHooks {
public:
    // Next message from the system for the message loop; FALSE when there is none
    // (headless: only what was posted, so a modal loop cannot wait forever).
    std::function<BOOL(MSG& msg)> getMessage;
    // Runs the dialog; IDOK after setting the chosen path with CFileDialog::SetChosenPath.
    std::function<INT_PTR(CFileDialog& dialog)> fileDialog;
    // Timers of a window; the layer sends WM_TIMER when one is due.
    std::function<UINT_PTR(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse)> setTimer;
    std::function<BOOL(CWnd* pWnd, UINT_PTR nIDEvent)> killTimer;
    // The default printer's page; FALSE when there is no printer.
    std::function<BOOL(AFX_PAGE_GEOMETRY& page)> defaultPage;
    // Milliseconds since start and the local time.
    std::function<DWORD()> tickCount;
    std::function<void(SYSTEMTIME& time)> localTime;
    // Wait cursor: +1 begin, -1 end, 0 restore.
    std::function<void(int nChange)> waitCursor;
    // Cursor position in screen coordinates.
    std::function<POINT()> cursorPos;
    // Help request of a window (context number, help command).
    std::function<void(CWnd* pWnd, DWORD_PTR dwData, UINT nCmd)> winHelp;
    // Handles what the system has waiting (input, painting, posted messages)
    // without blocking, so a long task inside a handler keeps its window live.
    std::function<void()> pumpWaiting;

    // Calls with the headless defaults when no hook is set.
    BOOL GetMessage(MSG& msg) const;
    INT_PTR FileDialog(CFileDialog& dialog) const;
    UINT_PTR SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse) const;
    BOOL KillTimer(CWnd* pWnd, UINT_PTR nIDEvent) const;
    BOOL DefaultPage(AFX_PAGE_GEOMETRY& page) const;
    DWORD TickCount() const;
    void LocalTime(SYSTEMTIME& time) const;
    void WaitCursor(int nChange) const;
    POINT CursorPos() const;
    void WinHelp(CWnd* pWnd, DWORD_PTR dwData, UINT nCmd) const;
    // Headless: dispatches the posted messages (a quit message stays queued).
    void PumpWaiting() const;
};

// The process's hooks; a test resets them with AfxResetUiHooks.
CUiHooks& AfxGetUiHooks();
void AfxResetUiHooks();

// Headless timers: what SetTimer recorded when no timer hook is set.
BOOL AfxIsTimerSet(CWnd* pWnd, UINT_PTR nIDEvent);
// Sends WM_TIMER for a recorded timer (as its period elapsing would); FALSE if not set.
BOOL AfxFireTimer(CWnd* pWnd, UINT_PTR nIDEvent);
// Forgets every recorded timer of a window (when it is destroyed).
void AfxKillAllTimers(CWnd* pWnd);

// Time through the clock hook.
DWORD AfxGetTickCount();
void AfxGetLocalTime(SYSTEMTIME& time);
