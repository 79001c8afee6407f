// A frame with a toolbar and a status bar: buttons from a toolbar table with images
// from a bitmap strip, commands and their update handlers, prompts in the status
// bar, indicator panes, and which bars are shown kept in the profile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "testsupport/Files.h"
#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "ui/FrameWnd.h"
#include "uictl/StatusBar.h"
#include "uictl/ToolBar.h"
#include "ui/View.h"
#include "ui/WinApp.h"
#include "uitest/WxHarness.h"
#include "wx/WxBackend.h"

namespace {

// These ids tie the button table, the strings and the message map together, so a button, its
// prompt and its handlers must all use the same one.
const UINT ID_COLLAPSE = 32788;
const UINT ID_LEVEL_UP = 111;
const UINT ID_TOGGLE = 32790;
// Serves both the toolbar table and its bitmap strip; the resource kind keeps the two apart.
const UINT IDR_BAR = 103;

// One colour for each image of the strip, in the order of the buttons without the separator, so a
// colour found on the screen tells which button was drawn.
const COLORREF kImageColours[] = {RGB(220, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};

// An uncompressed 24-bit BMP: three 16 x 15 images side by side, one colour each.
std::vector<BYTE> MakeStripBmp()
{
    // BMP rows are padded to a multiple of four bytes. Here 48 * 3 = 144 needs no padding, so the
    // stride is 144 and the whole file is 54 + 144 * 15 = 2214 bytes.
    const int w = 48, h = 15, stride = (w * 3 + 3) & ~3;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Zero filling also sets
    // the fields not written below, among them compression, where 0 means none.
    std::vector<BYTE> b(size_t(54 + stride * h), 0);
    // Writes the low byte first, as BMP requires, whatever the byte order of the machine: 2214
    // becomes A6 08 00 00.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = BYTE(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    // A positive height means the rows are stored bottom up. All rows are equal here, so the loop
    // can run in either order.
    put32(22, uint32_t(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Columns 0 to 15 take the first colour, 16 to 31 the second and 32 to 47 the third.
            COLORREF c = kImageColours[x / 16];
            size_t at = 54 + size_t(y) * size_t(stride) + size_t(x) * 3;
            // BMP stores a pixel as blue, green, red.
            b[at] = GetBValue(c);
            b[at + 1] = GetGValue(c);
            b[at + 2] = GetRValue(c);
        }
    return b;
}

const std::vector<BYTE>& StripBmp()
{
    // Built once and kept until the program ends, since the bitmap record below holds a pointer
    // into it.
    static const std::vector<BYTE> bmp = MakeStripBmp();
    return bmp;
}

const UINT kButtons[] = {ID_COLLAPSE, ID_LEVEL_UP, ID_SEPARATOR, ID_TOGGLE};
const AFX_TOOLBAR_RES kToolBar = {IDR_BAR, 16, 15, kButtons, 4, IDR_BAR};
// The text before "\n" is the status bar prompt and the text after it the tooltip. ID_TOGGLE has
// no "\n", so it has a prompt only.
const AFX_STRING_ENTRY kStrings[] = {
    {ID_COLLAPSE, "Свернуть все дерево\nСвернуть дерево"},
    {ID_LEVEL_UP, "Переход на один уровень вверх\n Вверх"},
    {ID_TOGGLE, "Скрыт окно условных знаков"},
};
// The first pane carries messages. Of the two indicators only NUM has an update handler in the
// frame, so CAPS shows what happens without one.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

class CBarsView : public CView {
    // Needed because the frame creates the view from the runtime class given in the create
    // context.
    DECLARE_DYNCREATE(CBarsView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(&r);
        CBrush b;
        b.CreateSolidBrush(RGB(255, 255, 255));
        pDC->FillRect(&r, &b);
    }
};
IMPLEMENT_DYNCREATE(CBarsView, CView)

class CBarsFrame : public CFrameWnd {
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    // Counts ID_LEVEL_UP as well as ID_COLLAPSE, since both commands are mapped to OnCollapse; a
    // click that gets through a disabled button would show here.
    int m_nCollapsed = 0;
    BOOL m_bToggled = FALSE;

protected:
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base goes first, because the bars are created as children of this window. Returning
        // -1 from any step makes the creation fail.
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // The short-circuit keeps the order: buttons are loaded only into a toolbar that was
        // created.
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !m_wndToolBar.LoadToolBar(IDR_BAR))
            return -1;
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 3))
            return -1;
        // The current style is read and extended, so the CBRS_TOP given at creation is kept.
        m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        // Both the frame and the bar must allow docking before DockControlBar can place the bar.
        EnableDocking(CBRS_ALIGN_ANY);
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar);
        return 0;
    }
    void OnCollapse() { ++m_nCollapsed; }
    void OnUpdateLevelUp(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnToggle() { m_bToggled = !m_bToggled; }
    void OnUpdateToggle(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bToggled); }
    void OnUpdateNum(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

// ID_COLLAPSE has a command handler but no update handler, which is enough to enable its button.
// ID_LEVEL_UP has both, so only its update handler can be what disables it.
BEGIN_MESSAGE_MAP(CBarsFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_COLLAPSE, &CBarsFrame::OnCollapse)
    ON_UPDATE_COMMAND_UI(ID_LEVEL_UP, &CBarsFrame::OnUpdateLevelUp)
    ON_COMMAND(ID_LEVEL_UP, &CBarsFrame::OnCollapse)
    ON_COMMAND(ID_TOGGLE, &CBarsFrame::OnToggle)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE, &CBarsFrame::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CBarsFrame::OnUpdateNum)
END_MESSAGE_MAP()

CRect RectIn(CWnd* pWnd, CWnd* pFrame)
{
    // Client coordinates of the frame make the expected rectangles independent of where the window
    // stands on the screen.
    CRect r;
    pWnd->GetWindowRect(&r);
    pFrame->ScreenToClient(&r);
    return r;
}

// Gives null both when the window has no wx side and when its widget is of another type, so
// callers check the result before use.
template <class T>
T* WidgetOf(CWnd* pWnd)
{
    CWxWnd* b = CWxWnd::FromObject(pWnd);
    return b ? dynamic_cast<T*>(b->Window()) : nullptr;
}

void SendToolEvent(wxToolBar* tb, wxEventType type, int id)
{
    // A click carries the tool's id as the event id. An enter event carries the toolbar's own id
    // and names the tool in its integer value, with -1 when the pointer has left the tools.
    wxCommandEvent e(type, type == wxEVT_TOOL ? id : tb->GetId());
    if (type == wxEVT_TOOL_ENTER)
        e.SetInt(id);
    e.SetEventObject(tb);
    // The handlers run before this returns, so their effects can be checked straight after the
    // call.
    tb->ProcessWindowEvent(e);
}

int Count(const std::vector<COLORREF>& px, COLORREF c)
{
    int n = 0;
    for (COLORREF p : px)
        if (p == c)
            ++n;
    return n;
}

class WxBarTest : public wxtest::WxFixture {
protected:
    WxBarTest()
    {
        // Points the configuration folder at the temporary one, replacing any value already set,
        // so the saved bar state stays out of the user's own profile.
        setenv("XDG_CONFIG_HOME", m_configDir.c_str(), 1);
        m_resources.AddStrings(kStrings);
        m_resources.AddToolBar(kToolBar);
        // The module keeps a pointer to the record.
        static const AFX_BINARY_RES bitmap = {AFX_RES_BITMAP, IDR_BAR, StripBmp().data(), StripBmp().size()};
        m_resources.AddBinary(bitmap);
    }
    ~WxBarTest() override { m_app.reset(); }

    CBarsFrame* MakeFrame()
    {
        CBarsFrame* pFrame = new CBarsFrame;
        CCreateContext context;
        // The frame makes its view from this class; the tests then find it under
        // AFX_IDW_PANE_FIRST.
        context.m_pNewViewClass = RUNTIME_CLASS(CBarsView);
        if (!pFrame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300), nullptr, nullptr, 0,
                            &context))
            return nullptr;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->MoveWindow(0, 0, 500, 300);
        // Lets pending events and the idle update run. Without it the button and pane states that
        // the tests read first would not have been set yet.
        wxharness::Settle(300);
        return pFrame;
    }

    testsupport::TempDir m_temp;  // the profile, removed last
    const std::string m_configDir = m_temp.Path();
    std::unique_ptr<CWinApp> m_app{new CWinApp("wxbars")};
};

} // namespace

TEST_F(WxBarTest, ToolBarButtonsCommandsAndUpdates)
{
    CBarsFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CToolBar& bar = pFrame->m_wndToolBar;
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(2), UINT(ID_SEPARATOR));
    EXPECT_EQ(bar.CommandToIndex(ID_TOGGLE), 3);
    EXPECT_EQ(bar.GetButtonImage(3), 2); // the separator takes no image
    EXPECT_EQ(bar.GetToolTipText(0), CString("Свернуть дерево"));
    EXPECT_EQ(bar.GetPromptText(1), CString("Переход на один уровень вверх"));
    EXPECT_EQ(bar.GetToolTipText(3), CString()); // a text without "\n" is only a prompt
    // A COLORREF keeps red in its lowest byte, so the green of the second image, RGB(0, 160, 0),
    // is 0x00A000.
    EXPECT_EQ(bar.GetImagePixels(1)[0], 0x00A000u);

    // Toolbar on top, status bar at the bottom, the view between them.
    CRect rBar = RectIn(&bar, pFrame), rStatus = RectIn(&pFrame->m_wndStatusBar, pFrame);
    CRect rView = RectIn(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), pFrame);
    // The heights add up to the client area: 26 for the toolbar, 252 for the view and 22 for the
    // status bar make 300.
    EXPECT_EQ(rBar, CRect(0, 0, 500, 26));
    EXPECT_EQ(rStatus, CRect(0, 278, 500, 300));
    EXPECT_EQ(rView, CRect(0, 26, 500, 278));

    wxToolBar* tb = WidgetOf<wxToolBar>(&bar);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->GetToolsCount(), size_t(4));
    EXPECT_EQ(AfxFromWx(tb->GetToolShortHelp(ID_COLLAPSE)), CString("Свернуть дерево"));
    EXPECT_EQ(AfxFromWx(tb->GetToolLongHelp(ID_TOGGLE)), CString("Скрыт окно условных знаков"));

    // The idle update asked the frame: level-up disabled, the others enabled.
    EXPECT_TRUE(bar.GetButtonStyle(1) & TBBS_DISABLED);
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_FALSE(tb->GetToolEnabled(ID_LEVEL_UP));
    EXPECT_TRUE(tb->GetToolEnabled(ID_COLLAPSE));

    // A click is one command routed through the frame; a disabled button sends none.
    SendToolEvent(tb, wxEVT_TOOL, ID_COLLAPSE);
    EXPECT_EQ(pFrame->m_nCollapsed, 1);
    // Index 1 is ID_LEVEL_UP, whose command would raise the same counter, so a count still at 1
    // proves that the click was dropped.
    bar.ClickFromUser(1);
    EXPECT_EQ(pFrame->m_nCollapsed, 1);

    // The check state follows the update handler.
    SendToolEvent(tb, wxEVT_TOOL, ID_TOGGLE);
    EXPECT_TRUE(pFrame->m_bToggled);
    // The click only changes m_bToggled; the button shows it after the next idle update has called
    // OnUpdateToggle.
    wxharness::Settle(100);
    EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_CHECKED);
    EXPECT_TRUE(tb->GetToolState(ID_TOGGLE));
    SendToolEvent(tb, wxEVT_TOOL, ID_TOGGLE);
    wxharness::Settle(100);
    EXPECT_FALSE(bar.GetButtonStyle(3) & TBBS_CHECKED);
    EXPECT_FALSE(tb->GetToolState(ID_TOGGLE));

    // The images are on the screen.
    EXPECT_TRUE(wxharness::Screenshot(pFrame, testsupport::OutputPath("wx-toolbar-frame.png").c_str()));
    // The images of the enabled buttons are on the screen whole; the disabled one is greyed.
    EXPECT_TRUE(wxtest::ScreenShows(&bar, [](const std::vector<COLORREF>& px, int, int) {
        // Each image has 16 * 15 = 240 pixels of one exact colour, so at least that many must be
        // found for the enabled buttons and none for the greyed one.
        return Count(px, kImageColours[0]) >= 16 * 15 && Count(px, kImageColours[2]) >= 16 * 15 &&
               Count(px, kImageColours[1]) == 0;
    }));
    pFrame->DestroyWindow();
}

TEST_F(WxBarTest, StatusBarShowsPromptsIdleMessageAndIndicators)
{
    CBarsFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    CStatusBar& status = pFrame->m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 3);
    EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_EQ(status.GetPaneText(1), CString("CAP"));
    wxStatusBar* sb = WidgetOf<wxStatusBar>(&status);
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(sb->GetFieldsCount(), 3);
    // Without an update handler the indicator pane is disabled and shows nothing.
    EXPECT_TRUE(status.GetPaneStyle(1) & SBPS_DISABLED);
    // The pane still keeps its text "CAP", as checked above; only the widget shows it empty.
    EXPECT_EQ(sb->GetStatusText(1), wxString());
    EXPECT_EQ(sb->GetStatusText(2), wxString("NUM"));

    // Fly-by: the button's prompt while the pointer is over it, then the idle message.
    wxToolBar* tb = WidgetOf<wxToolBar>(&pFrame->m_wndToolBar);
    ASSERT_NE(tb, nullptr);
    SendToolEvent(tb, wxEVT_TOOL_ENTER, ID_COLLAPSE);
    EXPECT_EQ(status.GetPaneText(0), CString("Свернуть все дерево"));
    EXPECT_EQ(AfxFromWx(sb->GetStatusText(0)), CString("Свернуть все дерево"));
    // The pointer has left the buttons, so the idle message comes back.
    SendToolEvent(tb, wxEVT_TOOL_ENTER, -1);
    EXPECT_EQ(status.GetPaneText(0), CString("Ready"));

    // A pane's text as the program sets it.
    pFrame->SetMessageText("Выберите из списка значение параметра таблицы");
    EXPECT_EQ(AfxFromWx(sb->GetStatusText(0)), CString("Выберите из списка значение параметра таблицы"));
    // The second check after this wait shows that the idle pass does not put the idle message over
    // the program's text.
    wxharness::Settle(100);
    EXPECT_EQ(AfxFromWx(sb->GetStatusText(0)), CString("Выберите из списка значение параметра таблицы"));
    EXPECT_TRUE(wxharness::Screenshot(pFrame, testsupport::OutputPath("wx-statusbar-frame.png").c_str()));
    pFrame->DestroyWindow();
}

TEST_F(WxBarTest, BarStateKeepsAHiddenBarThroughTheProfile)
{
    CBarsFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    // The last FALSE asks for the layout at once instead of later, so the view's rectangle can be
    // checked on the next line.
    pFrame->ShowControlBar(&pFrame->m_wndStatusBar, FALSE, FALSE);
    EXPECT_EQ(RectIn(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), pFrame).bottom, 300);
    pFrame->SaveBarState("DockState\\Mainframe");
    // Shown again after saving, so that loading the state has something to change; the view gives
    // back the 22 pixels it had gained.
    pFrame->ShowControlBar(&pFrame->m_wndStatusBar, TRUE, FALSE);
    EXPECT_EQ(RectIn(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), pFrame).bottom, 278);
    // The hidden bar is saved too, so the count is 2 and not 1.
    EXPECT_EQ(m_app->GetProfileInt("DockState\\Mainframe-Summary", "Bars", 0), 2u);

    pFrame->LoadBarState("DockState\\Mainframe");
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsWindowVisible());
    EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(RectIn(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), pFrame).bottom, 300);
    // The wx widget is checked separately from the window's own visibility, once pending events
    // have run.
    wxharness::Settle(50);
    CWxWnd* b = CWxWnd::FromObject(&pFrame->m_wndStatusBar);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->Window()->IsShown());
    // No saved state: the bars stay as they are.
    pFrame->LoadBarState("DockState\\Nothing");
    EXPECT_FALSE(pFrame->m_wndStatusBar.IsWindowVisible());
    pFrame->DestroyWindow();
}
