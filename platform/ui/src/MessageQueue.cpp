/*
 * Holds posted messages in a first-in, first-out queue. The queue is thread_local, so a thread
 * sees only what it posted itself.
 */
#include "ui/MessageQueue.h"

#include <deque>

#include "ui/UiHooks.h"

namespace {

std::deque<MSG>& Queue()
{
    thread_local std::deque<MSG> queue;
    return queue;
}

} // namespace

BOOL AfxPostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg = {hWnd, message, wParam, lParam, AfxGetTickCount(), AfxGetUiHooks().CursorPos()};
    Queue().push_back(msg);
    return TRUE;
}

// The quit message joins the back of the queue, so messages posted earlier are still taken first.
void AfxPostQuitMessage(int nExitCode)
{
    AfxPostMessage(nullptr, WM_QUIT, WPARAM(nExitCode), 0);
}

BOOL AfxTakePostedMessage(MSG& msg)
{
    if (Queue().empty())
        return FALSE;
    msg = Queue().front();
    Queue().pop_front();
    return TRUE;
}

BOOL AfxHasPostedMessage()
{
    return !Queue().empty();
}

void AfxClearPostedMessages()
{
    Queue().clear();
}
