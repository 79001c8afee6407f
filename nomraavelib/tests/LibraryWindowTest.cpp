// The library window on real windows: opened hidden on the sample library,
// shown as a modal picker, a double-clicked symbol's code or -1 when closed,
// checked handles and the one toolbar that the windows of a process share.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ListLayout.h"
#include "NomraAveDoc.h"
#include "NomraAveFrame.h"
#include "WindowHandles.h"
#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "catalogview/CtlgToolBar.h"
#include "catalogview/CtlgTreeView.h"
#include "catalogview/GenericView.h"
#include "nomraavelib/aveExports.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "ui/MessageQueue.h"
#include "ui/UiHooks.h"
#include "uitest/WxHarness.h"

extern "C" int aveOpenNomralibWindow(const char* lpszPath);
extern "C" int aveSelectSymbol(int nHandle);
extern "C" int aveCloseNomralibWindow(int nHandle);

namespace {

// Each handle that Open returns is kept in m_open and closed in TearDown, so a test that stops at
// a failed ASSERT still leaves no window, and no shared toolbar, to the next test.
class LibraryWindow : public wxtest::WxFixture {
protected:
    void TearDown() override
    {
        // The hook goes back first. An action that never ran would otherwise stay pending, with
        // references to locals of a test body that has already returned.
        AfxGetUiHooks().getMessage = m_defaultGetMessage;
        // Handles that a test has closed itself are still in the list. Closing them again does
        // nothing, and as ids are not reused the call can't hit a newer window.
        for (int h : m_open)
            aveCloseNomralibWindow(h);
        wxharness::Settle(50);
    }

    // Returns 0 when the window could not be opened; that value is not recorded.
    int Open()
    {
        const int h = aveOpenNomralibWindow(NOMRA_SAMPLE_LIBRARY);
        if (h)
            m_open.push_back(h);
        return h;
    }
    // Gives null both for a handle that names no window and for a document whose first frame is of
    // another class, so callers assert on the result before they use it.
    static CNomraAveFrame* FrameOf(int h)
    {
        CNomraAveDoc* pDoc = nomraavelib::FindWindowHandle(h);
        return pDoc ? dynamic_cast<CNomraAveFrame*>(pDoc->GetFirstFrame()) : nullptr;
    }
    // Runs action once inside the next modal loop, as a user acting on the shown window.
    void DuringSelect(std::function<void()> action)
    {
        // The action sits behind a shared pointer because std::function may copy the hook: all
        // copies then see the same one-shot action, and clearing it in one clears it for the rest.
        auto pending = std::make_shared<std::function<void()>>(std::move(action));
        auto next = m_defaultGetMessage;
        AfxGetUiHooks().getMessage = [pending, next](MSG& msg) -> BOOL {
            if (*pending) {
                wxharness::Settle(150);
                // Taken out and cleared before it runs, since the action pumps messages itself. A
                // hook call made meanwhile finds nothing pending and doesn't start the action a
                // second time.
                auto run = std::move(*pending);
                *pending = nullptr;
                run();
                // An empty message with a TRUE result sends the modal loop round once more, so it
                // can notice that the action ended the selection instead of waiting for real
                // input.
                msg = MSG{};
                msg.message = WM_NULL;
                return TRUE;
            }
            return next ? next(msg) : AfxTakePostedMessage(msg);
        };
    }
    // Shows the symbol's folder in the tree and double-clicks the symbol in the list.
    static void DoubleClickSymbol(CNomraAveFrame* pFrame, UINT nCode)
    {
        Nomra::CCtlgTree* pTree = pFrame->m_pCtlgTree;
        int index = -1;
        // Codes alone don't decide: the item must also be a terminal one. If several match, the
        // last is taken.
        for (int i = 0; i < pTree->GetSize(); ++i)
            if (pTree->GetAt(i)->m_nCode == nCode && pTree->GetAt(i)->m_nKind == Nomra::CCtlgItem::kindTerminal)
                index = i;
        // A failed ASSERT leaves only this helper, not the test that called it. That is why the
        // caller checks m_bModal afterwards and closes the window itself.
        ASSERT_GE(index, 0);
        Nomra::CCtlgItem* pItem = pTree->GetAt(index);
        Nomra::CCtlgItem* pParent = pTree->GetParent(index);
        ASSERT_NE(pParent, nullptr);
        HTREEITEM hNode = pFrame->m_pCtlgTreeView->FindItemData(pParent, nullptr);
        ASSERT_NE(hNode, nullptr);
        // The list shows the content of the selected tree node, so the parent has to be selected
        // before the item's row can be looked for.
        pFrame->m_pCtlgTreeView->GetTreeCtrl().SelectItem(hNode);
        CGenericView* pList = pFrame->m_pGenericView;
        int row = -1;
        for (int i = 0; i < pList->GetRowCount(); ++i)
            if (pList->GetRowItem(i) == pItem)
                row = i;
        ASSERT_GE(row, 0);
        const RECT hit = CatalogView::ListHitRect(row);
        // Brings the row near the top of the view. With hit.top at 300 the list scrolls to 295 and
        // the click lands at y = 300 + 20 - 295 = 25; with hit.top at 3 it stays at 0 and the
        // click is at 23.
        pList->ScrollToPosition(CPoint(0, hit.top > 5 ? hit.top - 5 : 0));
        // Read back, not assumed: near the end of the list the view may stop short of the position
        // asked for, and the click must use the real offset.
        const CPoint scroll = pList->GetDeviceScrollPosition();
        const LPARAM at = MAKELONG(hit.left + 20 - scroll.x, hit.top + 20 - scroll.y);
        pList->SendMessage(WM_LBUTTONDOWN, 0, at);
        pList->SendMessage(WM_LBUTTONDBLCLK, 0, at);
    }

    // Saved when the fixture is built, before a test can replace the hook. DuringSelect chains to
    // this one, so a second call replaces the first hook and doesn't wrap it.
    std::function<BOOL(MSG&)> m_defaultGetMessage = AfxGetUiHooks().getMessage;
    std::vector<int> m_open;
};

TEST_F(LibraryWindow, NoFileNoWindowAndHandlesThatNameNoWindowAreRefused)
{
    EXPECT_EQ(aveOpenNomralibWindow("/nonexistent/geology.nomra"), 0);
    EXPECT_EQ(aveOpenNomralibWindow(nullptr), 0);
    // 1 is a plausible id, but no window has it here: it was either not given out yet or closed by
    // an earlier test's TearDown.
    for (int h : {0, -1, 1, 12345}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(aveSelectSymbol(h), -1);
        EXPECT_EQ(aveCloseNomralibWindow(h), 0);
    }
}

TEST_F(LibraryWindow, ADoubleClickedSymbolIsTheSelectionAndTheWindowHidesAgain)
{
    const int h = Open();
    ASSERT_GT(h, 0);
    CNomraAveFrame* pFrame = FrameOf(h);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetMenuResource(), nullptr);
    bool shown = false;
    DuringSelect([&] {
        shown = pFrame->IsWindowVisible() && pFrame->m_bModal;
        DoubleClickSymbol(pFrame, 3103);
        // A symbol that could not be clicked: the loop still has to end.
        if (pFrame->m_bModal)
            pFrame->SendMessage(WM_CLOSE);
        wxharness::Settle(150);
        EXPECT_TRUE(wxharness::Screenshot(pFrame, testsupport::OutputPath("nomraavelib-select.png").c_str()));
    });
    EXPECT_EQ(aveSelectSymbol(h), 3103);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_FALSE(pFrame->m_bModal);

    // Shown again, the tree as the user left it; closed this time.
    const HTREEITEM hLeft = pFrame->m_pCtlgTreeView->GetCurrentItem();
    DuringSelect([&] {
        EXPECT_EQ(pFrame->m_pCtlgTreeView->GetCurrentItem(), hLeft);
        pFrame->SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(aveSelectSymbol(h), -1);
    ASSERT_EQ(FrameOf(h), pFrame) << "a close during the selection only ends the selection";
    EXPECT_FALSE(pFrame->IsWindowVisible());

    EXPECT_EQ(aveCloseNomralibWindow(h), 0);
    // The close call returns 0 for an unknown handle as well, so the lookup is what proves that
    // the window is gone.
    EXPECT_EQ(FrameOf(h), nullptr);
    // The closed handle names no window any more.
    EXPECT_EQ(aveSelectSymbol(h), -1);
    EXPECT_EQ(aveCloseNomralibWindow(h), 0);
}

TEST_F(LibraryWindow, ClosingAWindowThatDoesNotShowTheToolbarLeavesItToTheOther)
{
    const int first = Open(), second = Open();
    ASSERT_GT(first, 0);
    // Ids grow, so a later window has the larger handle.
    ASSERT_GT(second, first);
    EXPECT_TRUE(FrameOf(first)->OwnsToolBar());
    EXPECT_FALSE(FrameOf(second)->OwnsToolBar());
    CCtlgToolBar* pBar = CNomraAveFrame::m_pSharedToolBar;
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetParent(), FrameOf(first));

    aveCloseNomralibWindow(second);
    EXPECT_EQ(CNomraAveFrame::m_pSharedToolBar, pBar);
    const int third = Open();
    ASSERT_GT(third, 0);
    EXPECT_FALSE(FrameOf(third)->OwnsToolBar()) << "still one toolbar in the process";

    aveCloseNomralibWindow(first);
    // The toolbar goes with the window that owns it, although the third window is still open; that
    // one doesn't take it over. The next window to open makes a new one.
    EXPECT_EQ(CNomraAveFrame::m_pSharedToolBar, nullptr);
    const int fourth = Open();
    ASSERT_GT(fourth, 0);
    EXPECT_TRUE(FrameOf(fourth)->OwnsToolBar());
}

} // namespace
