// Window messages reach their handlers with the arguments unpacked as the
// framework does; notifications and reflection; timers; the modal loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/MessageQueue.h"
#include "ui/UiHooks.h"
#include "ui/Wnd.h"

namespace {

// A message of the application's own, above WM_USER. ON_MESSAGE hands its two parameters to the
// handler unchanged.
#define WM_HELP_SHORTCUT (WM_USER + 18)

// Writes each handled message down as one line of text, so a single string comparison covers which
// handler ran and every argument it was given.
class CProbeWnd : public CWnd {
public:
    // In order of arrival; tests clear it between cases so that Last() cannot return an older
    // call.
    std::vector<std::string> calls;

    // The last call's arguments as text.
    std::string Last() const { return calls.empty() ? "" : calls.back(); }

protected:
    void Record(const std::string& s) { calls.push_back(s); }

    // Records before it answers, so a refused creation leaves its line too. Returning -1 makes
    // CreateEx fail.
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        Record(std::string("create ") + cs->lpszName);
        return m_failCreate ? -1 : 0;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        Record("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        Record("lbutton " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Record("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " + std::to_string(nFlags));
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { Record("timer " + std::to_string(nIDEvent)); }
    afx_msg void OnSetFocus(CWnd* pOldWnd) { Record(std::string("focus from ") + (pOldWnd ? "window" : "none")); }
    // pBar is null when the message comes from the window's own scroll bar rather than from a
    // scroll bar control.
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar)
    {
        Record("vscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) + (pBar ? " bar" : ""));
    }
    afx_msg LRESULT OnHelpShortcut(WPARAM wParam, LPARAM lParam)
    {
        Record("shortcut " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 77;
    }
    // What is stored in pResult becomes the return value of WM_NOTIFY. The 5 here and the 9 of the
    // reflecting control tell who answered last.
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Record("selchanged from " + std::to_string(pNMHDR->idFrom));
        *pResult = 5;
    }
    afx_msg void OnComboSelChange() { Record("combo 1020"); }
    afx_msg void OnDestroy() { Record("destroy"); }

public:
    // Has to be set before CreateEx, which calls OnCreate before it returns.
    BOOL m_failCreate = FALSE;
    DECLARE_MESSAGE_MAP()
};

// Messages without an entry pass on to CWnd. The notification entries match code and id together:
// 1001 for the tree, 1020 for the combo box.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_VSCROLL()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_HELP_SHORTCUT, &CProbeWnd::OnHelpShortcut)
    ON_NOTIFY(TVN_SELCHANGED, 1001, &CProbeWnd::OnTreeSelChanged)
    ON_CBN_SELCHANGE(1020, &CProbeWnd::OnComboSelChange)
END_MESSAGE_MAP()

// A control that takes its own notification first when told to.
class CReflectingCtrl : public CWnd {
public:
    BOOL m_take = TRUE;
    int m_reflected = 0;

protected:
    afx_msg BOOL OnSelChangedReflect(NMHDR*, LRESULT* pResult)
    {
        ++m_reflected;
        *pResult = 9;
        // TRUE ends the routing at the control.
        return m_take; // FALSE: the parent sees it too
    }
    DECLARE_MESSAGE_MAP()
};

// The EX form lets the handler's return value decide whether the parent is asked as well.
BEGIN_MESSAGE_MAP(CReflectingCtrl, CWnd)
    ON_NOTIFY_REFLECT_EX(TVN_SELCHANGED, &CReflectingCtrl::OnSelChangedReflect)
END_MESSAGE_MAP()

class MessageMap : public ::testing::Test {
protected:
    // Hooks and posted messages are global, so they are reset before and after each test and no
    // test depends on the one before it.
    MessageMap() { AfxResetUiHooks(); AfxClearPostedMessages(); }
    ~MessageMap() override { AfxResetUiHooks(); AfxClearPostedMessages(); }
};

TEST_F(MessageMap, WindowMessagesUnpackTheirArguments)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "probe", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 50), nullptr, 0));
    // The button flags are 1 and 4, together 5. The x of -5 travels as the low word 0xFFFB and
    // must be read as signed, or it would be 65531. For a key the low word is the repeat count 2
    // and the high word the flags, 0x41 or 65. Scrolling has its code in the low word and the
    // position 300 in the high one.
    struct Case {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;
    } cases[] = {
        {WM_SIZE, SIZE_MAXIMIZED, MAKELONG(640, 480), "size 2 640x480"},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELONG(WORD(-5), 7), "lbutton 5 -5,7"},
        {WM_KEYDOWN, VK_F6, MAKELONG(2, 0x41), "key 117 2 65"},
        {WM_TIMER, 1, 0, "timer 1"},
        {WM_VSCROLL, MAKELONG(5, 300), 0, "vscroll 5 300"},
        {WM_HELP_SHORTCUT, 3, 12, "shortcut 3 12"},
    };
    for (const Case& c : cases) {
        wnd.SendMessage(c.msg, c.wParam, c.lParam);
        EXPECT_EQ(wnd.Last(), c.expected);
    }
    // The return value of an ON_MESSAGE handler comes back through SendMessage.
    EXPECT_EQ(wnd.SendMessage(WM_HELP_SHORTCUT, 3, 1), 77);
    // The creation message arrived while CreateEx was still running, before any message of the
    // table.
    EXPECT_EQ(wnd.calls.front(), "create probe");
    // A message without an entry goes to the default procedure: WM_CLOSE destroys.
    wnd.SendMessage(WM_CLOSE);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.Last(), "destroy");
}

TEST_F(MessageMap, CreateFailingWithMinusOneLeavesNoWindow)
{
    CProbeWnd wnd;
    wnd.m_failCreate = TRUE;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "x", WS_OVERLAPPED, CRect(0, 0, 1, 1), nullptr, 0));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // A window that refuses its creation is still destroyed in the regular way, so the last line
    // is from OnDestroy and not from OnCreate.
    EXPECT_EQ(wnd.Last(), "destroy");
}

TEST_F(MessageMap, NotificationsGoToTheParentUnlessTheControlTakesThem)
{
    CProbeWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    CReflectingCtrl tree;
    ASSERT_TRUE(tree.Create(nullptr, "tree", WS_VISIBLE, CRect(0, 0, 5, 5), &parent, 1001));
    // The handle names the sending control, which is how the parent finds the one to reflect to;
    // id and code select the map entry.
    NMHDR nm = {tree.m_hWnd, 1001, TVN_SELCHANGED};

    struct Case {
        BOOL controlTakes;
        LRESULT result;
        const char* parentCall;
    } cases[] = {{TRUE, 9, ""}, {FALSE, 5, "selchanged from 1001"}};
    // When the control declines, the parent's handler runs after it and replaces the 9 with 5.
    // When it accepts, the parent records nothing and Last() is empty.
    for (const Case& c : cases) {
        parent.calls.clear();
        tree.m_take = c.controlTakes;
        LRESULT r = parent.SendMessage(WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&nm));
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(parent.Last(), c.parentCall);
    }
    // The control was asked first in both cases, whether it took the notification or not.
    EXPECT_EQ(tree.m_reflected, 2);

    // A control's selection change arrives as WM_COMMAND with its code and handle;
    // without a handle the same words are a plain command 1020.
    parent.calls.clear();
    // The tree's handle serves for the combo box too: the entry is chosen by the id and code in
    // wParam, not by the tree's own id 1001.
    LPARAM hCtrl = reinterpret_cast<LPARAM>(tree.m_hWnd);
    parent.SendMessage(WM_COMMAND, MAKELONG(1020, CBN_SELCHANGE), hCtrl);
    EXPECT_EQ(parent.Last(), "combo 1020");
    parent.SendMessage(WM_COMMAND, MAKELONG(1020, CBN_DROPDOWN), hCtrl);
    parent.SendMessage(WM_COMMAND, MAKELONG(1020, CBN_SELCHANGE), 0);
    // Neither of the last two messages was recorded: one has a code without an entry, the other
    // has no handle and so is no notification.
    EXPECT_EQ(parent.calls.size(), 1u);
}

TEST_F(MessageMap, TimersFocusAndDestruction)
{
    CProbeWnd a, b;
    ASSERT_TRUE(a.CreateEx(0, nullptr, "a", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(b.CreateEx(0, nullptr, "b", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(a.SetTimer(1, 800), 1u);
    // Delivers the timer message directly, without waiting for the 800 milliseconds, and returns
    // FALSE once the timer is killed.
    EXPECT_TRUE(AfxFireTimer(&a, 1));
    EXPECT_EQ(a.Last(), "timer 1");
    EXPECT_TRUE(a.KillTimer(1));
    EXPECT_FALSE(AfxFireTimer(&a, 1));
    // Left running, so that destroying the window has a timer to remove.
    a.SetTimer(2, 500);

    a.SetFocus();
    EXPECT_EQ(a.Last(), "focus from none");
    b.SetFocus();
    EXPECT_EQ(b.Last(), "focus from window");
    EXPECT_EQ(CWnd::GetFocus(), &b);

    a.DestroyWindow();
    EXPECT_FALSE(AfxIsTimerSet(&a, 2)); // a window's timers die with it
    // This window holds the focus, so destroying it has to leave no focus window behind.
    b.DestroyWindow();
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(MessageMap, ModalLoopRunsUntilEndedOrNothingIsLeft)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "modal", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    // The posted messages are dispatched in order inside the loop; a handler ends it.
    wnd.PostMessage(WM_TIMER, 4);
    wnd.PostMessage(WM_HELP_SHORTCUT, 3, 1);
    int posted = 0;
    // Takes the place of the loop's message source. Returning FALSE on an empty queue ends the
    // loop even if nobody calls EndModalLoop.
    AfxGetUiHooks().getMessage = [&](MSG& msg) {
        if (!AfxTakePostedMessage(msg))
            return FALSE;
        // The loop is told to end while this message is only being fetched. It is still
        // dispatched, as the recorded shortcut call shows, and then the loop returns 1203.
        if (msg.message == WM_HELP_SHORTCUT && ++posted == 1)
            wnd.EndModalLoop(1203);
        return TRUE;
    };
    EXPECT_EQ(wnd.RunModalLoop(), 1203);
    EXPECT_EQ(wnd.calls.back(), "shortcut 3 1");
    EXPECT_EQ(wnd.calls[wnd.calls.size() - 2], "timer 4");
    // Headless with nothing queued the loop ends at once.
    AfxResetUiHooks();
    // The result is -1 and not 1203, so nothing is left over from the first run.
    EXPECT_EQ(wnd.RunModalLoop(), -1);
}

} // namespace
