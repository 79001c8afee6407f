// The catalog window: its panes and splitters, placement and pane sizes kept in
// the profile, the symbol-row toggle and the shared catalog toolbar.
#include "CatalogFixture.h"
#include "catalogview/CtlgToolBar.h"
#include "catalogview/resource.h"
#include "ui/AfxRes.h"
#include "ui/SystemMetrics.h"

namespace cvtest {
namespace {

// Checks the catalog window from the outside: tests write profile values, open a library, then
// measure panes and rectangles or send commands through the main frame. Closing a window writes
// its placement and pane sizes back to the profile, so what one window leaves there is taken up by
// the next. The toolbar is shared by the catalog windows through a static pointer, and several
// tests follow its life across opening, closing and activation. Profile values have to be in place
// before Open, since the window is laid out while it is created.
class Frame : public CatalogFixture {
protected:
    std::string Library() { return MakeLibrary("frame.nomra", "Main", {"A:0", "B:1"}); }
    // A value of -1 means that the key is not written at all, which lets a case leave out one part
    // of the placement. The arguments run top, left, bottom, right, not in the left-first order of
    // CRect.
    void StorePlacement(int status, int top, int left, int bottom, int right, int zoomed)
    {
        // Names and values are matched by index, so both arrays must keep the same order.
        const char* names[] = {"Status", "Top", "Left", "Bottom", "Right", "Zoomed"};
        int values[] = {status, top, left, bottom, right, zoomed};
        for (int i = 0; i < 6; ++i)
            if (values[i] != -1)
                m_app->WriteProfileInt("NomraFrame", names[i], values[i]);
    }
    static CRect RectOf(CWnd* pWnd)
    {
        CRect r;
        pWnd->GetWindowRect(&r);
        return r;
    }
};

TEST_F(Frame, PanesStandInTheirSplittersWithTheDefaultSizes)
{
    CNomraDoc* pDoc = Open(Library());
    ASSERT_NE(pDoc, nullptr);
    CNomraFrame* pFrame = FrameOf(pDoc);
    // The outer splitter has the tree on the left and the inner splitter on the right; the inner
    // one stacks the symbol list over the descriptions.
    EXPECT_EQ(pFrame->m_wndSplitter.GetRowCount(), 1);
    EXPECT_EQ(pFrame->m_wndSplitter.GetColumnCount(), 2);
    EXPECT_EQ(pFrame->m_wndInnerSplitter.GetRowCount(), 2);
    EXPECT_EQ(pFrame->m_wndInnerSplitter.GetColumnCount(), 1);
    EXPECT_EQ(pFrame->m_wndSplitter.GetPane(0, 0), static_cast<CWnd*>(pFrame->m_pCtlgTreeView));
    EXPECT_EQ(pFrame->m_wndSplitter.GetPane(0, 1), static_cast<CWnd*>(&pFrame->m_wndInnerSplitter));
    EXPECT_EQ(pFrame->m_wndInnerSplitter.GetPane(0, 0), static_cast<CWnd*>(pFrame->m_pGenericView));
    ASSERT_NE(pFrame->m_wndInnerSplitter.GetPane(1, 0), nullptr);
    EXPECT_TRUE(pFrame->m_wndInnerSplitter.GetPane(1, 0)->IsKindOf(RUNTIME_CLASS(CDescriptionTabView)));
    EXPECT_TRUE(pFrame->m_wndInnerSplitter.GetStyle() & WS_BORDER);
    // Every pane belongs to the document, and the HTML description tab too;
    // the tree pane is the active view.
    EXPECT_EQ(pDoc->GetViews().size(), 4u);
    EXPECT_EQ(pFrame->GetActiveView(), static_cast<CView*>(pFrame->m_pCtlgTreeView));
    // GetColumnInfo fills both values, but the minimum is not checked.
    int cx = 0, cxMin = 0;
    pFrame->m_wndSplitter.GetColumnInfo(0, cx, cxMin);
    EXPECT_EQ(cx, 200);
}

TEST_F(Frame, PaneSizesComeBackFromTheProfileAndStayInRange)
{
    // The second case stores negative sizes, which must be raised to 0 rather than passed on to
    // the splitters.
    struct {
        int width, height;
        int wantWidth, wantHeight;
    } cases[] = {{150, 120, 150, 120}, {-40, -7, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        m_app->WriteProfileInt("NomraFrame", "LeftPaneWidth", c.width);
        m_app->WriteProfileInt("NomraFrame", "TopRightPaneHeight", c.height);
        CNomraDoc* pDoc = Open(Library());
        ASSERT_NE(pDoc, nullptr);
        CNomraFrame* pFrame = FrameOf(pDoc);
        CRect tree, list;
        // Client rectangles are measured, so borders around the panes do not count towards the
        // sizes.
        static_cast<CWnd*>(pFrame->m_pCtlgTreeView)->GetClientRect(&tree);
        static_cast<CWnd*>(pFrame->m_pGenericView)->GetClientRect(&list);
        EXPECT_EQ(tree.Width(), c.wantWidth);
        EXPECT_EQ(list.Height(), c.wantHeight);
        // The profile is read after this call because closing the document is what saves the
        // sizes.
        pDoc->OnCloseDocument();
        // Closing wrote the sizes the panes had.
        EXPECT_EQ(int(m_app->GetProfileInt("NomraFrame", "LeftPaneWidth", -1)), c.wantWidth);
        // In the second round the key held -7 before, so reading 0 proves that closing wrote the
        // corrected height.
        EXPECT_EQ(int(m_app->GetProfileInt("NomraFrame", "TopRightPaneHeight", -1)), c.wantHeight);
    }
}

TEST_F(Frame, PlacementIsUsedOnlyWhenCompleteAndPulledBackOnScreen)
{
    // Fixed metrics make the expected rectangles independent of the real screen. The work area
    // starts at y = 30, which separates stored coordinates from screen coordinates, and the icon
    // size of 32 is the strip that must stay visible.
    AfxSetScreenMetricsProvider([] {
        AFX_SCREEN_METRICS m;
        m.cxScreen = 1024;
        m.cyScreen = 768;
        m.rcWork = RECT{0, 30, 1024, 768};
        m.cxIcon = m.cyIcon = 32;
        return m;
    });
    struct Case {
        const char* name;
        int status, top, left, bottom, right, zoomed;
        // False means the stored placement must be ignored as a whole and the window must get its
        // default rectangle.
        bool used;
        CRect rect;
        bool maximized;
    } cases[] = {
        {"all six", 1, 10, 20, 310, 420, 0, true, CRect(20, 40, 420, 340), false},
        {"left beyond the screen", 1, 10, 5000, 310, 5400, 0, true, CRect(992, 40, 1392, 340), false},
        {"top beyond the screen", 1, 900, 0, 1000, 100, 0, true, CRect(0, 736, 100, 836), false},
        {"maximised", 3, 10, 20, 310, 420, 1, true, CRect(20, 40, 420, 340), true},
        {"zoomed missing", 1, 10, 20, 310, 420, -1, false, CRect(), false},
        {"status missing", -1, 10, 20, 310, 420, 0, false, CRect(), false},
        {"no area", 1, 10, 420, 310, 20, 0, false, CRect(), false},
    };
    std::string path = Library();
    // Opened before this test stores any placement, this window supplies the default rectangle for
    // the rejected cases.
    CNomraDoc* pPlain = Open(path);
    ASSERT_NE(pPlain, nullptr);
    CRect rectDefault = RectOf(FrameOf(pPlain));
    pPlain->OnCloseDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null key removes the whole section. This is needed in every round because closing the
        // previous window stored a full placement, which would fill in the keys that a case leaves
        // out.
        m_app->WriteProfileString("NomraFrame", nullptr, nullptr);
        StorePlacement(c.status, c.top, c.left, c.bottom, c.right, c.zoomed);
        CNomraDoc* pDoc = Open(path);
        ASSERT_NE(pDoc, nullptr);
        CNomraFrame* pFrame = FrameOf(pDoc);
        // Stored positions count from the work area, so top 10 and bottom 310 become 40 and 340. A
        // left edge of 5000 is pulled back to 1024 - 32 = 992 and the width of 400 is kept, giving
        // a right edge of 1392. A top of 900 likewise becomes 768 - 32 = 736, with the bottom at
        // 836.
        EXPECT_EQ(RectOf(pFrame), c.used ? c.rect : rectDefault);
        // IsZoomed returns a BOOL, so it is turned into a bool before being compared.
        EXPECT_EQ(pFrame->IsZoomed() != FALSE, c.maximized);
        m_app->WriteProfileString("NomraFrame", nullptr, nullptr);
        pDoc->OnCloseDocument();
    }
}

TEST_F(Frame, ClosingStoresThePlacementTheNextWindowTakes)
{
    std::string path = Library();
    CNomraDoc* pDoc = Open(path);
    ASSERT_NE(pDoc, nullptr);
    // MoveWindow takes a position and a size, so the edges are right = 30 + 500 = 530 and bottom =
    // 40 + 300 = 340.
    FrameOf(pDoc)->MoveWindow(30, 40, 500, 300);
    pDoc->OnCloseDocument();
    EXPECT_EQ(int(m_app->GetProfileInt("NomraFrame", "Left", -1)), 30);
    EXPECT_EQ(int(m_app->GetProfileInt("NomraFrame", "Bottom", -1)), 340);
    // Zoomed has to be stored even when it is 0, because a placement without it is rejected on the
    // next opening.
    EXPECT_EQ(int(m_app->GetProfileInt("NomraFrame", "Zoomed", -1)), 0);
    // The first window is gone by now, so the profile is the one link between the two rectangles.
    pDoc = Open(path);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(RectOf(FrameOf(pDoc)), CRect(30, 40, 530, 340));
}

TEST_F(Frame, ToggleSplitterTwiceHidesTheSymbolRowThenRestoresItsHeight)
{
    // A known height is set beforehand so that the restored row can be compared with an exact
    // number.
    m_app->WriteProfileInt("NomraFrame", "TopRightPaneHeight", 180);
    CNomraDoc* pDoc = Open(Library());
    ASSERT_NE(pDoc, nullptr);
    CNomraFrame* pFrame = FrameOf(pDoc);
    CNomraSplitWnd& inner = pFrame->m_wndInnerSplitter;
    CWnd* pList = pFrame->m_pGenericView;
    // The pointer is taken while both rows exist; once the top row is hidden, the same window is
    // found at row 0 instead of row 1.
    CWnd* pTabs = inner.GetPane(1, 0);
    CRect innerRect;
    inner.GetClientRect(&innerRect);
    ASSERT_EQ(RectOf(pList).Height(), 180);

    m_pMainFrame->SendMessage(WM_COMMAND, ID_TOGGLE_SPLITTER);
    // The check mark stands for the hidden state, so it is set when the row disappears.
    EXPECT_TRUE(pFrame->m_bTopRowHidden);
    EXPECT_EQ(UpdateOf(ID_TOGGLE_SPLITTER).m_nCheck, 1);
    EXPECT_EQ(inner.GetRowCount(), 1);
    EXPECT_FALSE(pList->IsWindowVisible());
    EXPECT_EQ(inner.GetPane(0, 0), pTabs);
    // The remaining pane must take over the full inner height, without a gap where the list was.
    EXPECT_EQ(RectOf(pTabs).Height(), innerRect.Height());

    m_pMainFrame->SendMessage(WM_COMMAND, ID_TOGGLE_SPLITTER);
    EXPECT_FALSE(pFrame->m_bTopRowHidden);
    EXPECT_EQ(UpdateOf(ID_TOGGLE_SPLITTER).m_nCheck, 0);
    EXPECT_EQ(inner.GetRowCount(), 2);
    EXPECT_TRUE(pList->IsWindowVisible());
    // Both panes must return to their old rows; a list put back below the tabs would still satisfy
    // the row count.
    EXPECT_EQ(inner.GetPane(0, 0), pList);
    EXPECT_EQ(inner.GetPane(1, 0), pTabs);
    EXPECT_EQ(RectOf(pList).Height(), 180);
}

TEST_F(Frame, HidingTheActiveRowActivatesThePaneBelowIt)
{
    CNomraDoc* pDoc = Open(Library());
    ASSERT_NE(pDoc, nullptr);
    CNomraFrame* pFrame = FrameOf(pDoc);
    // The list is made active first, because hiding its row would otherwise leave the focus
    // question untested: a hidden view must not stay active.
    pFrame->SetActiveView(pFrame->m_pGenericView);
    // Starting at -1 shows that GetActivePane really filled in the row.
    int row = -1, col = -1;
    EXPECT_EQ(pFrame->m_wndInnerSplitter.GetActivePane(&row, &col), static_cast<CWnd*>(pFrame->m_pGenericView));
    EXPECT_EQ(row, 0);
    // The outer splitter does not hold the list, so it gives no pane when asked for a place.
    EXPECT_EQ(pFrame->m_wndSplitter.GetActivePane(&row, &col), nullptr);
    // Without row and column pointers the splitter just reports the frame's active view, even one
    // that sits in the nested splitter.
    EXPECT_EQ(pFrame->m_wndSplitter.GetActivePane(), static_cast<CWnd*>(pFrame->m_pGenericView));
    m_pMainFrame->SendMessage(WM_COMMAND, ID_TOGGLE_SPLITTER);
    // After the toggle, row 0 of the inner splitter holds the description tabs.
    EXPECT_EQ(static_cast<CWnd*>(pFrame->GetActiveView()), pFrame->m_wndInnerSplitter.GetPane(0, 0));
    EXPECT_TRUE(pFrame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CDescriptionTabView)));
}

TEST_F(Frame, NextPaneMovesBetweenTheSymbolListAndTheDescriptionsAndWraps)
{
    CNomraDoc* pDoc = Open(Library());
    ASSERT_NE(pDoc, nullptr);
    CNomraFrame* pFrame = FrameOf(pDoc);
    CView* pList = pFrame->m_pGenericView;
    CWnd* pTabs = pFrame->m_wndInnerSplitter.GetPane(1, 0);
    // The starting pane is set explicitly, since a new window has the tree active.
    pFrame->SetActiveView(pList);
    m_pMainFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(static_cast<CWnd*>(pFrame->GetActiveView()), pTabs);
    // The second step wraps from the last stop to the first; the tree pane is not part of this
    // cycle.
    m_pMainFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(pFrame->GetActiveView(), pList);
    // Going back from the first stop wraps the other way. With two stops this ends on the same
    // pane as a step forward.
    m_pMainFrame->SendMessage(WM_COMMAND, ID_PREV_PANE);
    EXPECT_EQ(static_cast<CWnd*>(pFrame->GetActiveView()), pTabs);
}

TEST_F(Frame, SharedToolBarHasItsButtonsAndTexts)
{
    // The toolbar exists only while a catalog window does, so a library has to be opened before it
    // is examined.
    ASSERT_NE(Open(Library()), nullptr);
    CCtlgToolBar* pBar = CNomraFrame::m_wndToolBar;
    ASSERT_NE(pBar, nullptr);
    // The main frame is the parent rather than a catalog window, so the bar can outlive the window
    // that was opened first.
    EXPECT_EQ(pBar->GetParent(), m_pMainFrame);
    EXPECT_EQ(pBar->GetDlgCtrlID(), IDW_CTLGTOOLBAR);
    EXPECT_TRUE(pBar->GetStyle() & TBSTYLE_FLAT);
    // Masking ignores other style bits, but all three of these must be set.
    EXPECT_EQ(pBar->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC),
              DWORD(CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
    // Rows follow the button order, and separators take up an index too: seven commands and two
    // separators give the count of 9. Spaces inside the tips belong to the expected text, and an
    // empty tip may go with a prompt that is not empty.
    struct {
        UINT nID;
        const char* tip;
        const char* prompt;
    } buttons[] = {
        {ID_COLLAPSE, "Свернуть дерево", "Свернуть все дерево"},
        {ID_CTLGUPLEVEL, " Вверх", "Переход на один уровень вверх"},
        {ID_CTLGSEARCH, " Поиск ", "Поиск по каталогу условных знаков"},
        {ID_SEPARATOR, "", ""},
        {ID_MENU_ALLIDS, "Все идентификаторы", "Показывать все идентификаторы"},
        {ID_TOGGLE_SPLITTER, "", "Скрыт окно условных знаков"},
        {ID_HTML_BACK, "", "На предыдущую страницу"},
        {ID_SEPARATOR, "", ""},
        {ID_CTLG_BOOK, " Документация", "Сопроводительная документация по базе"},
    };
    ASSERT_EQ(pBar->GetCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pBar->GetItemID(i), buttons[i].nID);
        EXPECT_EQ(pBar->GetToolTipText(i), buttons[i].tip);
        EXPECT_EQ(pBar->GetPromptText(i), buttons[i].prompt);
    }
    EXPECT_EQ(pBar->GetImageSize(), CSize(16, 16));
    // Non-empty pixels show that the first button's image was really loaded, not just given an
    // index.
    EXPECT_FALSE(pBar->GetImagePixels(pBar->GetButtonImage(0)).empty());
}

TEST_F(Frame, ClosingOneOfTwoLibrariesKeepsTheToolBarForTheOther)
{
    CNomraDoc* pFirst = Open(MakeLibrary("one.nomra", "Main", {"A:0"}));
    CNomraDoc* pSecond = Open(MakeLibrary("two.nomra", "Main", {"B:0"}));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    CCtlgToolBar* pBar = CNomraFrame::m_wndToolBar;
    ASSERT_NE(pBar, nullptr);
    // Closing the document's last window also closes the document, so pFirst must not be used
    // after this line.
    FrameOf(pFirst)->SendMessage(WM_CLOSE);
    EXPECT_EQ(Frames().size(), 1u);
    // The pointer must be the same as before: the bar is kept, not destroyed and built again.
    EXPECT_EQ(CNomraFrame::m_wndToolBar, pBar);
    EXPECT_EQ(m_pMainFrame->GetControlBar(IDW_CTLGTOOLBAR), pBar);
    EXPECT_TRUE(pBar->IsWindowVisible());
    // The last catalog window takes the toolbar with it; the next one brings it back.
    FrameOf(pSecond)->SendMessage(WM_CLOSE);
    // The static pointer has to go back to null, or the next window would take a destroyed bar for
    // a live one.
    EXPECT_EQ(CNomraFrame::m_wndToolBar, nullptr);
    EXPECT_EQ(m_pMainFrame->GetControlBar(IDW_CTLGTOOLBAR), nullptr);
    ASSERT_NE(Open(MakeLibrary("three.nomra", "Main", {})), nullptr);
    EXPECT_NE(m_pMainFrame->GetControlBar(IDW_CTLGTOOLBAR), nullptr);
}

TEST_F(Frame, DockStateIsSavedOnCloseAndAppliedOnActivation)
{
    CNomraDoc* pFirst = Open(MakeLibrary("d1.nomra", "Main", {}));
    CNomraDoc* pSecond = Open(MakeLibrary("d2.nomra", "Main", {}));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    CCtlgToolBar* pBar = CNomraFrame::m_wndToolBar;
    // The last argument turns off delayed showing, so the bar is hidden at once and the close that
    // follows saves it as hidden.
    m_pMainFrame->ShowControlBar(pBar, FALSE, FALSE);
    FrameOf(pSecond)->SendMessage(WM_CLOSE);
    EXPECT_EQ(int(m_app->GetProfileInt("DockState\\Mainframe-Summary", "Bars", 0)), 1);
    // The user shows the bar again; activating a catalog window puts back the saved state.
    m_pMainFrame->ShowControlBar(pBar, TRUE, FALSE);
    // Deactivating first makes the next call a real change of window, even if closing the second
    // library had already activated the first.
    m_pMainFrame->MDIActivate(nullptr);
    m_pMainFrame->MDIActivate(FrameOf(pFirst));
    // The bar was visible just before, so finding it hidden proves that activation applied the
    // saved state.
    EXPECT_FALSE(pBar->IsWindowVisible());
}

} // namespace
} // namespace cvtest
