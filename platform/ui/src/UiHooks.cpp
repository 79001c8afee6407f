/*
 * Routes input, dialogs, timers, time, cursor and help through one set of replaceable functions,
 * each with a fallback when its hook is empty. All callers share the single object from
 * AfxGetUiHooks. Without a timer hook, timers are only recorded in a table and run when
 * AfxFireTimer is called.
 */
#include "ui/UiHooks.h"

#include <chrono>
#include <ctime>
#include <map>
#include <utility>

#include "ui/MessageQueue.h"
#include "ui/Wnd.h"

namespace {

// Timers recorded headless: (window, id) -> period.
std::map<std::pair<CWnd*, UINT_PTR>, UINT>& Timers()
{
    static std::map<std::pair<CWnd*, UINT_PTR>, UINT> timers;
    return timers;
}

} // namespace

CUiHooks& AfxGetUiHooks()
{
    static CUiHooks hooks;
    return hooks;
}

void AfxResetUiHooks()
{
    // Assigns into the shared object, so references obtained earlier stay valid and see the
    // cleared hooks.
    AfxGetUiHooks() = CUiHooks();
    Timers().clear();
}

BOOL CUiHooks::GetMessage(MSG& msg) const
{
    return getMessage ? getMessage(msg) : AfxTakePostedMessage(msg);
}

INT_PTR CUiHooks::FileDialog(CFileDialog& dialog) const
{
    // Without a hook a file dialog acts as if the user had cancelled it.
    return fileDialog ? fileDialog(dialog) : IDCANCEL;
}

UINT_PTR CUiHooks::SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse) const
{
    if (setTimer)
        return setTimer(pWnd, nIDEvent, nElapse);
    // Setting the same window and id again replaces the period, and no clock runs.
    Timers()[{pWnd, nIDEvent}] = nElapse;
    return nIDEvent ? nIDEvent : 1;
}

BOOL CUiHooks::KillTimer(CWnd* pWnd, UINT_PTR nIDEvent) const
{
    if (killTimer)
        return killTimer(pWnd, nIDEvent);
    return Timers().erase({pWnd, nIDEvent}) ? TRUE : FALSE;
}

BOOL CUiHooks::DefaultPage(AFX_PAGE_GEOMETRY& page) const
{
    if (defaultPage)
        return defaultPage(page);
    page = AFX_PAGE_GEOMETRY();
    return FALSE;
}

DWORD CUiHooks::TickCount() const
{
    if (tickCount)
        return tickCount();
    using namespace std::chrono;
    // The steady clock is not affected by changes to the system time. The 32-bit count wraps after
    // about 49.7 days, so compare times by unsigned subtraction.
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CUiHooks::LocalTime(SYSTEMTIME& t) const
{
    if (localTime) {
        localTime(t);
        return;
    }
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t s = system_clock::to_time_t(now);
    std::tm tm;
    localtime_r(&s, &tm);
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    t.wYear = WORD(tm.tm_year + 1900);
    t.wMonth = WORD(tm.tm_mon + 1);
    t.wDayOfWeek = WORD(tm.tm_wday);
    t.wDay = WORD(tm.tm_mday);
    t.wHour = WORD(tm.tm_hour);
    t.wMinute = WORD(tm.tm_min);
    t.wSecond = WORD(tm.tm_sec);
    // Taken from the same reading as the seconds, so the two cannot disagree.
    t.wMilliseconds = WORD(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
}

void CUiHooks::WaitCursor(int nChange) const
{
    if (waitCursor)
        waitCursor(nChange);
}

POINT CUiHooks::CursorPos() const
{
    if (cursorPos)
        return cursorPos();
    return POINT{0, 0};
}

void CUiHooks::WinHelp(CWnd* pWnd, DWORD_PTR dwData, UINT nCmd) const
{
    if (winHelp)
        winHelp(pWnd, dwData, nCmd);
}

BOOL AfxIsTimerSet(CWnd* pWnd, UINT_PTR nIDEvent)
{
    // Sees only timers recorded here; those passed to a setTimer hook are not found.
    return Timers().count({pWnd, nIDEvent}) ? TRUE : FALSE;
}

BOOL AfxFireTimer(CWnd* pWnd, UINT_PTR nIDEvent)
{
    if (!AfxIsTimerSet(pWnd, nIDEvent))
        return FALSE;
    // The entry stays in the table, so a timer can be fired repeatedly until it is killed.
    pWnd->SendMessage(WM_TIMER, WPARAM(nIDEvent), 0);
    return TRUE;
}

// The table is keyed by raw window pointers. Entries left behind by a deleted window could match a
// new one created at the same address.
void AfxKillAllTimers(CWnd* pWnd)
{
    auto& timers = Timers();
    // erase returns the next iterator, which keeps the walk valid while entries are removed.
    for (auto it = timers.begin(); it != timers.end();)
        it = it->first.first == pWnd ? timers.erase(it) : std::next(it);
}

DWORD AfxGetTickCount()
{
    return AfxGetUiHooks().TickCount();
}

void AfxGetLocalTime(SYSTEMTIME& time)
{
    AfxGetUiHooks().LocalTime(time);
}

void CUiHooks::PumpWaiting() const
{
    if (pumpWaiting)
        pumpWaiting();
    else
        AfxDispatchPostedMessages();
}
