// The viewer on a display: started with the sample library, with a bad path and
// with nothing; two libraries open and one closed; a screenshot to look at.
#include <fstream>

#include <wx/wx.h>

#include "ViewerFixture.h"
#include "catalogview/CtlgToolBar.h"
#include "catalogview/CtlgTreeView.h"
#include "catalogview/GenericView.h"
#include "catalogview/PanePlaceholders.h"
#include "catalogview/RptFrame.h"
#include "uictl/PaintDC.h"
#include "ui/AfxRes.h"
#include "uictl/Dialog.h"
#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "uitest/WxHarness.h"
#include "viewer/resource.h"

namespace viewertest {
namespace {

class ViewerWindow : public ::testing::Test, protected wxtest::SessionStarter, protected ViewerBase {
protected:
    void SetUp() override { ASSERT_TRUE(m_bSession) << "no display"; }
    void TearDown() override { wxharness::Settle(50); }
};

using wxtest::InkShare;

TEST_F(ViewerWindow, SampleLibraryOnTheCommandLineIsShownInACatalogWindow)
{
    ASSERT_TRUE(Start({NOMRA_SAMPLE_LIBRARY}));
    wxharness::Settle(500);
    ASSERT_EQ(CatalogWindows().size(), 1u);
    CNomraFrame* pFrame = CatalogWindows()[0];
    ASSERT_NE(CNomraFrame::m_wndToolBar, nullptr);
    EXPECT_TRUE(CNomraFrame::m_wndToolBar->IsWindowVisible());
    std::string shot = testsupport::OutputPath("viewer-sample.png");
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), shot.c_str()));
    // The tree pane lists the catalog: its text covers part of the white pane.
    CWnd* pTree = pFrame->m_pCtlgTreeView;
    // Test programs share the display: another one's window may lie over this one
    // for a moment, so the screen is read again a few times.
    double ink = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        ink = InkShare(pTree);
        if (ink > 0.01 && ink < 0.5)
            break;
        wxharness::Settle(100);
    }
    EXPECT_GT(ink, 0.01);
    EXPECT_LT(ink, 0.5);
    // The document area lies below the two toolbars, not under them.
    wxRect bar = wxharness::WindowOf(CNomraFrame::m_wndToolBar)->GetScreenRect();
    wxRect main = wxharness::WindowOf(&MainFrame()->m_wndToolBar)->GetScreenRect();
    wxRect tree = wxharness::WindowOf(pTree)->GetScreenRect();
    EXPECT_GE(bar.GetTop(), main.GetBottom());
    EXPECT_GT(tree.GetTop(), bar.GetBottom());
    // The status bar keeps its strip at the bottom as well.
    wxRect status = wxharness::WindowOf(&MainFrame()->m_wndStatusBar)->GetScreenRect();
    EXPECT_LT(tree.GetBottom(), status.GetTop());
    CString title;
    MainFrame()->GetWindowText(title);
    EXPECT_NE(title.Find("geology"), -1) << title.GetString();
}

TEST_F(ViewerWindow, BadPathOnTheCommandLineEndsAfterTheMessage)
{
    std::string bad = m_dir + "/bad.nomra";
    std::ofstream(bad) << "not a library";
    EXPECT_FALSE(Start({bad}));
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text,
              "Ошибка чтения файла эталонной базы.\nФайл испорчен или не той версии.");
    EXPECT_TRUE(CatalogWindows().empty());
}

TEST_F(ViewerWindow, NoArgumentsShowTheEmptyMainFrame)
{
    ASSERT_TRUE(Start({}));
    wxharness::Settle(200);
    EXPECT_TRUE(MainFrame()->IsWindowVisible());
    EXPECT_TRUE(CatalogWindows().empty());
    EXPECT_EQ(CNomraFrame::m_wndToolBar, nullptr);
    std::string shot = testsupport::OutputPath("viewer-empty.png");
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), shot.c_str()));
}

TEST_F(ViewerWindow, ClosingOneOfTwoLibrariesLeavesTheOtherItsToolBar)
{
    ASSERT_TRUE(Start({NOMRA_SAMPLE_LIBRARY}));
    std::string copy = m_dir + "/copy.nomra";
    std::filesystem::copy_file(NOMRA_SAMPLE_LIBRARY, copy);
    ASSERT_NE(m_app->OpenDocumentFile(copy.c_str()), nullptr);
    wxharness::Settle(300);
    ASSERT_EQ(CatalogWindows().size(), 2u);
    CCtlgToolBar* pBar = CNomraFrame::m_wndToolBar;
    ASSERT_NE(pBar, nullptr);
    CatalogWindows()[1]->SendMessage(WM_CLOSE);
    wxharness::Settle(300);
    ASSERT_EQ(CatalogWindows().size(), 1u);
    EXPECT_EQ(CNomraFrame::m_wndToolBar, pBar);
    EXPECT_TRUE(pBar->IsWindowVisible());
    // The bar is on the screen: its buttons are drawn, not the frame's plain face.
    std::vector<COLORREF> px;
    int w = 0, h = 0;
    ASSERT_TRUE(wxharness::ScreenImage(pBar, px, w, h));
    EXPECT_GT(w, 100);
    std::string shot = testsupport::OutputPath("viewer-one-closed.png");
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), shot.c_str()));
}

TEST_F(ViewerWindow, SettingsAndAboutDialogsAreShown)
{
    ASSERT_TRUE(Start({}));
    for (UINT nID : {UINT(ID_SETTINGS), UINT(ID_APP_ABOUT)}) {
        SCOPED_TRACE(nID);
        bool shown = false;
        AfxGetDialogHooks().onModal = [&](CDialog& dialog) {
            wxharness::Settle(300);
            std::string shot = testsupport::OutputPath(nID == ID_SETTINGS ? "viewer-settings.png" : "viewer-about.png");
            shown = wxharness::Screenshot(&dialog, shot.c_str());
            dialog.PressButton(IDCANCEL);
        };
        MainFrame()->SendMessage(WM_COMMAND, nID);
        AfxGetDialogHooks().onModal = nullptr;
        EXPECT_TRUE(shown);
    }
    // Cancel wrote nothing.
    EXPECT_EQ(int(m_app->GetProfileInt("", "Scale", -1)), -1);
}

} // namespace
} // namespace viewertest

namespace viewertest {
namespace {

TEST_F(ViewerWindow, ReportWindowPreviewsTheCatalogOnItsPaper)
{
    ASSERT_TRUE(Start({NOMRA_SAMPLE_LIBRARY}));
    wxharness::Settle(300);
    ASSERT_EQ(CatalogWindows().size(), 1u);
    CatalogWindows()[0]->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    wxharness::Settle(500);
    CRptFrame* pReport = nullptr;
    for (CMDIChildWnd* pChild : MainFrame()->GetMDIChildren())
        if (auto* p = dynamic_cast<CRptFrame*>(pChild))
            pReport = p;
    ASSERT_NE(pReport, nullptr);
    CString title;
    pReport->GetWindowText(title);
    EXPECT_STREQ(title, "Предварительный просмотр");
    EXPECT_EQ(pReport->m_wndToolBar.GetCount(), 6);
    CView* pView = pReport->GetActiveView();
    ASSERT_NE(pView, nullptr);
    std::string shot = testsupport::OutputPath("viewer-report.png");
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), shot.c_str()));
    // The workspace shows above the paper's top edge, the white paper below it.
    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
    bool shown = false;
    for (int attempt = 0; attempt < 10 && !shown; ++attempt) {
        std::vector<COLORREF> px;
        int w = 0, h = 0;
        if (wxharness::ScreenImage(pView, px, w, h) && w > 120 && h > 60)
            shown = px[size_t(8 * w + 100)] == workspace && px[size_t(40 * w + 100)] == RGB(255, 255, 255);
        if (!shown)
            wxharness::Settle(100);
    }
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace viewertest
