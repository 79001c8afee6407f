// The symbol information window and the symbol properties dialog on a display:
// Esc closes the window, closing the library closes it, and the properties
// grid hides for a fill layer or a group node. Screenshots to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/wx.h>

#include "CatalogFixture.h"
#include "InfoWindowSupport.h"
#include "catalogview/CtlgInfoFrame.h"
#include "catalogview/CtlgInfoView.h"
#include "catalogview/CtlgSymbolProperties.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "uictl/Dialog.h"
#include "uitest/WxHarness.h"
#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"


namespace {

using testsupport::OutputPath;
using wxtest::InkShare;

// Whether the toolkit shows the control now.
bool Shown(CWnd* pWnd)
{
    // A control with no toolkit window counts as not shown, so the checks for a hidden grid also
    // pass when the grid's window does not exist.
    wxWindow* pWindow = wxharness::WindowOf(pWnd);
    return pWindow && pWindow->IsShown();
}

// Base classes are built in the order listed, so SessionStarter is complete before
// CatalogFixture's constructor starts.
class SymbolInfoOnScreen : protected wxtest::SessionStarter, public cvtest::CatalogFixture {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body, but TearDown still runs, so
        // TearDown must cope with a half-finished setup.
        ASSERT_TRUE(m_bSession) << "no display";
        ASSERT_TRUE(cvtest::UseSampleFont());
        m_pMainFrame->MoveWindow(0, 0, 900, 760);
    }
    void TearDown() override
    {
        // The hook outlives a single test, while the lambda stored in it refers to that test's
        // locals. Clearing it keeps a later dialog from calling into a stack frame that is gone.
        AfxGetDialogHooks().onModal = nullptr;
        wxharness::Settle(50);
    }
    CCtlgInfoFrame* OpenInfo(CNomraDoc* pDoc, UINT nCode)
    {
        // A null frame is handed on unchanged, so each caller asserts the result before using it.
        CCtlgInfoFrame* pFrame = cvtest::OpenInfoWindow(m_pTemplate, pDoc, nCode);
        wxharness::Settle(300);
        return pFrame;
    }
    std::vector<CCtlgInfoFrame*> InfoFrames() const { return cvtest::InfoWindows(m_pMainFrame); }
    // The ink share once the view has painted (other test programs may cover it for a moment).
    static double WaitForInk(CWnd* pView)
    {
        double ink = 0;
        // Measures at most ten times and stops once the share reaches 0.02. With shares of 0, 0
        // and 0.05 it measures three times and returns 0.05; a view that stays blank returns its
        // last low share, and the caller's check fails.
        for (int attempt = 0; attempt < 10 && ink < 0.02; ++attempt) {
            ink = InkShare(pView);
            wxharness::Settle(100);
        }
        return ink;
    }
    // Selects a node as a click on it does.
    static void Pick(CCtlgSymbolProperties& dlg, HTREEITEM hItem)
    {
        // The selection goes through the user path with the mouse as its cause, so the dialog's
        // own reaction to the change is what gets tested.
        dlg.m_wndTree.SelectFromUser(hItem, TVC_BYMOUSE);
        wxharness::Settle(200);
    }
};

TEST_F(SymbolInfoOnScreen, EscapeClosesTheInformationWindow)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    CCtlgInfoFrame* pFrame = OpenInfo(pDoc, 2013);
    ASSERT_NE(pFrame, nullptr);
    pFrame->MDIMaximize();
    wxharness::Settle(300);
    // The cast gives null when the active view is of another class, which the next assertion
    // reports.
    CCtlgInfoView* pView = dynamic_cast<CCtlgInfoView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    EXPECT_GT(WaitForInk(pView), 0.02);
    EXPECT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("info-window-line.png").c_str()));
    EXPECT_TRUE(wxharness::SaveLastPaint(pView, OutputPath("info-window-line-view.png").c_str()));
    // Another key leaves it open.
    wxharness::Key(pView, 'A');
    wxharness::Settle(100);
    // This has to be an ASSERT: if the letter had closed the window, the Escape below would go to
    // a view that no longer exists.
    ASSERT_EQ(InfoFrames().size(), 1u);
    wxharness::Key(pView, VK_ESCAPE);
    wxharness::Settle(300);
    // From here on neither pFrame nor pView is used, since both belong to the closed window. The
    // main frame's windows and the document's own list must both be empty, while the library's
    // frame stays open.
    EXPECT_TRUE(InfoFrames().empty());
    EXPECT_TRUE(pDoc->GetInfoFrames().empty());
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("info-window-closed-by-escape.png").c_str()));
}

TEST_F(SymbolInfoOnScreen, CompositeShowsFillAndOutlineHeadings)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    CCtlgInfoFrame* pFrame = OpenInfo(pDoc, 4001);
    ASSERT_NE(pFrame, nullptr);
    pFrame->MDIMaximize();
    wxharness::Settle(300);
    EXPECT_GT(WaitForInk(pFrame->GetActiveView()), 0.02);
    EXPECT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("info-window-composite.png").c_str()));
    // The composite's window is still open at this point, so the count of two at the end shows
    // that a second code gets a window of its own.
    CCtlgInfoFrame* pPoint = OpenInfo(pDoc, 1001);
    ASSERT_NE(pPoint, nullptr);
    EXPECT_GT(WaitForInk(pPoint->GetActiveView()), 0.02);
    EXPECT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("info-window-point.png").c_str()));
    EXPECT_EQ(InfoFrames().size(), 2u);
}

TEST_F(SymbolInfoOnScreen, ClosingTheLibraryClosesItsInformationWindow)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    CCtlgInfoFrame* pFrame = OpenInfo(pDoc, 1001);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(InfoFrames().size(), 1u);
    EXPECT_GT(WaitForInk(pFrame->GetActiveView()), 0.02);
    EXPECT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("info-window-before-library-closes.png").c_str()));
    // After this message pDoc and pFrame must not be touched. The checks below ask only the
    // fixture and the main frame.
    FrameOf(pDoc)->SendMessage(WM_CLOSE);
    wxharness::Settle(300);
    EXPECT_TRUE(InfoFrames().empty());
    EXPECT_TRUE(Frames().empty());
    // Counts MDI children of whatever class, so it also catches a leftover that neither of the two
    // lists above would report.
    EXPECT_TRUE(m_pMainFrame->GetMDIChildren().empty());
    EXPECT_TRUE(wxharness::Screenshot(m_pMainFrame, OutputPath("info-window-library-closed.png").c_str()));
}

TEST_F(SymbolInfoOnScreen, PropertiesGridHidesForAFillLayerAndForGroupNodes)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    Nomra::CSymbolInfo* pSymbol = pDoc->m_Library.GetSymbol(4001);
    ASSERT_NE(pSymbol, nullptr);
    bool bRan = false;
    // Set before DoModal, because the checks run from inside the modal call. A failing ASSERT in
    // the lambda returns from the lambda only, not from the test, and the static_cast relies on
    // this being the one dialog the test opens.
    AfxGetDialogHooks().onModal = [&](CDialog& d) {
        bRan = true;
        auto& dlg = static_cast<CCtlgSymbolProperties&>(d);
        wxharness::Settle(300);
        CTreeCtrl& tree = dlg.m_wndTree;
        HTREEITEM hRoot = tree.GetRootItem();
        ASSERT_NE(hRoot, nullptr);
        HTREEITEM hFill = tree.GetChildItem(hRoot);
        HTREEITEM hOutline = tree.GetNextSiblingItem(hFill);
        ASSERT_TRUE(hFill && hOutline);
        EXPECT_FALSE(Shown(&dlg.m_wndLineGrid));
        EXPECT_TRUE(wxharness::Screenshot(&dlg, OutputPath("symbol-properties-opened.png").c_str()));

        // The outline's line layer: the line grid in the placeholder's place.
        HTREEITEM hLine = tree.GetChildItem(hOutline);
        ASSERT_NE(hLine, nullptr);
        Pick(dlg, hLine);
        // The dialog's own record and the toolkit's state are checked separately, as one could
        // change without the other.
        EXPECT_EQ(dlg.GetShownGrid(), &dlg.m_wndLineGrid);
        EXPECT_TRUE(Shown(&dlg.m_wndLineGrid));
        EXPECT_TRUE(wxharness::Screenshot(&dlg, OutputPath("symbol-properties-line.png").c_str()));

        // The fill's layer: no grid.
        HTREEITEM hFillLayer = tree.GetChildItem(hFill);
        ASSERT_NE(hFillLayer, nullptr);
        Pick(dlg, hFillLayer);
        EXPECT_EQ(dlg.GetShownGrid(), nullptr);
        EXPECT_FALSE(Shown(&dlg.m_wndLineGrid));
        EXPECT_TRUE(wxharness::Screenshot(&dlg, OutputPath("symbol-properties-fill-layer.png").c_str()));

        // A marker of the fill, then its group node: the marker grid comes and goes.
        HTREEITEM hGroup = cvtest::FindNode(tree, hFill, "Маркер");
        // The marker steps run only when the sample's fill has such a group; without one the test
        // goes on with the outline.
        if (hGroup) {
            Pick(dlg, tree.GetChildItem(hGroup));
            EXPECT_EQ(dlg.GetShownGrid(), &dlg.m_wndMarkerGrid);
            EXPECT_TRUE(Shown(&dlg.m_wndMarkerGrid));
            EXPECT_TRUE(wxharness::Screenshot(&dlg, OutputPath("symbol-properties-marker.png").c_str()));
            Pick(dlg, hGroup);
            EXPECT_EQ(dlg.GetShownGrid(), nullptr);
            EXPECT_FALSE(Shown(&dlg.m_wndMarkerGrid));
        }
        // The composite's part node.
        Pick(dlg, hLine);
        Pick(dlg, hOutline);
        EXPECT_FALSE(Shown(&dlg.m_wndLineGrid));
        EXPECT_TRUE(wxharness::Screenshot(&dlg, OutputPath("symbol-properties-group.png").c_str()));
        dlg.PressButton(IDOK);
    };
    // The symbol is handed over before DoModal, which runs the hook above and returns IDOK through
    // its PressButton call.
    CCtlgSymbolProperties dlg(m_pMainFrame);
    dlg.m_pSymbol = pSymbol;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Guards against a hook that was never called, in which case none of the checks inside it
    // would have run.
    EXPECT_TRUE(bRan);
}

} // namespace
