// The sample library browsed in the viewer under a real display: the tree
// walked by clicks and keys, the list showing the pictures of a catalog item's
// symbols, a row picked with the mouse and the magnifier shown while the
// pointer rests on a picture. Screenshots go to $NOMRA_TEST_OUTPUT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/wx.h>

#include "ViewerFixture.h"
#include "catalogview/CtlgTreeView.h"
#include "catalogview/GenericView.h"
#include "catalogview/NomraDoc.h"
#include "uictl/PaintDC.h"
#include "catalogview/Table3DInfo.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "uitest/WxHarness.h"

#include <wx/uiaction.h>

namespace viewertest {
namespace {

class CatalogBrowse : public ::testing::Test, protected wxtest::SessionStarter, protected ViewerBase {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bSession) << "no display";
        ASSERT_TRUE(Start({NOMRA_SAMPLE_LIBRARY}));
        wxharness::Settle(500);
        ASSERT_EQ(CatalogWindows().size(), 1u);
        m_pFrame = CatalogWindows()[0];
        m_pTree = m_pFrame->m_pCtlgTreeView;
        m_pList = m_pFrame->m_pGenericView;
    }
    void TearDown() override { wxharness::Settle(50); }

    Nomra::CCtlgItem* CurrentItem() const
    {
        HTREEITEM h = m_pTree->GetCurrentItem();
        return h ? reinterpret_cast<Nomra::CCtlgItem*>(m_pTree->GetTreeCtrl().GetItemData(h)) : nullptr;
    }
    int TerminalRows() const
    {
        int n = 0;
        for (int i = 0; i < m_pList->GetRowCount(); ++i)
            n += m_pList->GetRowItem(i)->m_nKind == Nomra::CCtlgItem::kindTerminal;
        return n;
    }
    // How many pixels of a client rectangle the screen shows in other colours than white.
    int InkIn(CWnd* pWnd, const RECT& rc)
    {
        std::vector<COLORREF> px;
        int w = 0, h = 0;
        if (!wxharness::ScreenImage(pWnd, px, w, h))
            return -1;
        int ink = 0;
        for (int y = std::max(0, int(rc.top)); y < std::min(h, int(rc.bottom)); ++y)
            for (int x = std::max(0, int(rc.left)); x < std::min(w, int(rc.right)); ++x)
                ink += px[size_t(y) * size_t(w) + size_t(x)] != RGB(255, 255, 255);
        return ink;
    }

    // The magnifier shown while the pointer rests on a picture, gone when it leaves.
    void PointerRestsOnAPicture();
    // A catalog table puts the pane in table mode; one over three axes shows the axis box.
    void TableShowsItsAxisBox();
    // Another value of the third axis redraws the cells; a click selects the new plane's item.
    void TablePlaneIsSwitched(Nomra::CCtlgTable* pTable);

    CNomraFrame* m_pFrame = nullptr;
    CCtlgTreeView* m_pTree = nullptr;
    CGenericView* m_pList = nullptr;
};

// One test: the pointer and the keyboard of the display are the test's alone.
TEST_F(CatalogBrowse, TheSampleIsBrowsedByTreeListAndMagnifier)
{
    // The first node is selected and the list shows its children.
    Nomra::CCtlgItem* pRoot = CurrentItem();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_GT(m_pList->GetRowCount(), 0);
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), testsupport::OutputPath("browse-start.png").c_str()));

    // A real click on the first node's label gives the tree the focus; Right
    // opens it, Down walks to its first child, and the list follows.
    wxUIActionSimulator input;
    wxWindow* pTreeWindow = wxharness::WindowOf(m_pTree);
    // Other programs' windows may share the display: ours goes on top and the
    // pointer (which the keyboard follows without a window manager) over the tree.
    auto bringUp = [&] {
        wxGetTopLevelParent(pTreeWindow)->Raise();
        input.MouseMove(pTreeWindow->ClientToScreen(wxPoint(150, pTreeWindow->GetClientSize().y - 10)));
        wxharness::Settle(50);
    };
    bringUp();
    input.MouseMove(pTreeWindow->ClientToScreen(wxPoint(70, 10)));
    wxharness::Settle(100);
    input.MouseClick();
    wxharness::Settle(300);
    // A key press that moves the selection; tried again when another window took it.
    auto press = [&](int key) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            HTREEITEM before = m_pTree->GetCurrentItem();
            bringUp();
            input.Char(key);
            wxharness::Settle(200);
            if (key == WXK_RIGHT || m_pTree->GetCurrentItem() != before)
                return;
        }
    };
    press(WXK_RIGHT);
    press(WXK_DOWN);
    Nomra::CCtlgItem* pChild = CurrentItem();
    ASSERT_NE(pChild, nullptr);
    EXPECT_NE(pChild, pRoot);
    EXPECT_EQ(CNomraDoc::m_nLastSelected, pChild->m_nCode);
    // Walk down until the list holds symbols.
    for (int i = 0; i < 12 && TerminalRows() < 3; ++i) {
        press(WXK_RIGHT);
        press(WXK_DOWN);
    }
    ASSERT_GE(TerminalRows(), 3) << "no catalog item with symbols reached";
    wxharness::Settle(300);
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), testsupport::OutputPath("browse-symbols.png").c_str()));
    // The first picture shows ink on its white field.
    for (int i = 0; i < m_pList->GetRowCount(); ++i)
        if (m_pList->GetRowItem(i)->m_nKind == Nomra::CCtlgItem::kindTerminal) {
            CPoint scroll = m_pList->GetDeviceScrollPosition();
            RECT box{6 - scroll.x, 6 + 58 * i - scroll.y, 84 - scroll.x, 54 + 58 * i - scroll.y};
            EXPECT_GT(InkIn(m_pList, box), 30);
            // A click on its name selects it; the name stands on the highlight colour.
            wxharness::Click(m_pList, POINT{200, box.top + 10});
            wxharness::Settle(200);
            EXPECT_EQ(m_pList->GetSelectedItem(), m_pList->GetRowItem(i));
            int highlighted = 0;
            for (int x = 93; x < 200; ++x)
                for (int y = box.top + 1; y < box.top + 12; y += 5)
                    highlighted += wxharness::ScreenPixel(m_pList, POINT{x, y}) == GetSysColor(COLOR_HIGHLIGHT);
            EXPECT_GT(highlighted, 60);
            break;
        }
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), testsupport::OutputPath("browse-selected.png").c_str()));
    PointerRestsOnAPicture();
    TableShowsItsAxisBox();
}

void CatalogBrowse::PointerRestsOnAPicture()
{
    // A catalog item with symbols, chosen in the tree.
    Nomra::CCtlgTree* pTree = m_pFrame->m_pCtlgTree;
    Nomra::CCtlgItem* pSymbol = nullptr;
    for (int i = 0; i < pTree->GetSize() && !pSymbol; ++i)
        if (pTree->GetAt(i)->m_nKind == Nomra::CCtlgItem::kindTerminal)
            pSymbol = pTree->GetAt(i);
    ASSERT_NE(pSymbol, nullptr);
    HTREEITEM hNode = m_pTree->FindItemData(pSymbol, nullptr);
    ASSERT_NE(hNode, nullptr);
    m_pTree->GetTreeCtrl().SelectItem(hNode);
    wxharness::Settle(300);
    int row = -1;
    for (int i = 0; i < m_pList->GetRowCount() && row < 0; ++i)
        if (m_pList->GetRowItem(i) == pSymbol)
            row = i;
    ASSERT_GE(row, 0);
    CPoint scroll = m_pList->GetDeviceScrollPosition();
    wxWindow* pWindow = wxharness::WindowOf(m_pList);
    pWindow->WarpPointer(20 - scroll.x, 5 + 58 * row + 20 - scroll.y);
    wxharness::Settle(100);
    pWindow->WarpPointer(30 - scroll.x, 5 + 58 * row + 25 - scroll.y);
    wxharness::Settle(1500);
    EXPECT_TRUE(m_pList->m_bMagnifierShown);
    ASSERT_TRUE(m_pList->m_wndMagnifier.IsWindowVisible());
    EXPECT_EQ(m_pList->m_wndMagnifier.m_pSymbol, m_pList->GetDocument()->m_Library.GetSymbol(pSymbol->m_nCode));
    EXPECT_TRUE(wxharness::Screenshot(&m_pList->m_wndMagnifier, testsupport::OutputPath("browse-magnifier.png").c_str()));
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), testsupport::OutputPath("browse-magnifier-window.png").c_str()));
    // The magnifier shows the symbol enlarged: ink on its white field.
    CRect client;
    m_pList->m_wndMagnifier.GetClientRect(&client);
    EXPECT_GT(InkIn(&m_pList->m_wndMagnifier, client), 100);
    // The pointer leaves the pictures: the magnifier goes.
    pWindow->WarpPointer(300, 5 + 58 * row + 25 - scroll.y);
    wxharness::Settle(800);
    EXPECT_FALSE(m_pList->m_wndMagnifier.IsWindowVisible());
}

void CatalogBrowse::TableShowsItsAxisBox()
{
    Nomra::CCtlgTree* pTree = m_pFrame->m_pCtlgTree;
    Nomra::CCtlgTable* pTable = nullptr;
    for (int i = 0; i < pTree->GetSize() && !pTable; ++i)
        pTable = Nomra::CCtlgTable::FromItem(pTree->GetAt(i));
    ASSERT_NE(pTable, nullptr);
    HTREEITEM hNode = m_pTree->FindItemData(pTable, nullptr);
    ASSERT_NE(hNode, nullptr);
    m_pTree->GetTreeCtrl().SelectItem(hNode);
    wxharness::Settle(300);
    EXPECT_EQ(m_pList->GetMode(), int(CGenericView::modeTable));
    EXPECT_EQ(m_pList->m_pTable3DInfo != nullptr, pTable->GetAxisCount() == 3);
    if (m_pList->m_pTable3DInfo)
        EXPECT_TRUE(m_pList->m_pTable3DInfo->IsWindowVisible());
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), testsupport::OutputPath("browse-table.png").c_str()));
    if (pTable->GetAxisCount() == 3)
        TablePlaneIsSwitched(pTable);
}

void CatalogBrowse::TablePlaneIsSwitched(Nomra::CCtlgTable* pTable)
{
    ASSERT_NE(m_pList->m_pTable3DInfo, nullptr);
    ASSERT_GT(pTable->GetAxisSize(2), 1);
    // The first cell's picture: 125 pixels a slot, 220 a column, the box centred 4 below the slot's top.
    const POINT content = m_pList->m_ptContentOrigin;
    const RECT box{content.x + 70 + 1, content.y + 4 + 1, content.x + 150 - 1, content.y + 54 - 1};
    std::vector<COLORREF> before, after;
    int w = 0, h = 0;
    ASSERT_TRUE(wxharness::ScreenImage(m_pList, before, w, h));
    ASSERT_GE(w, box.right);
    ASSERT_GE(h, box.bottom);
    EXPECT_GT(InkIn(m_pList, box), 100);
    m_pList->m_pTable3DInfo->m_wndCombo.SelectFromUser(1);
    wxharness::Settle(300);
    EXPECT_EQ(m_pList->m_nCurrentZ, 1);
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), testsupport::OutputPath("browse-table-plane2.png").c_str()));
    // The cell shows the second plane's symbol now.
    ASSERT_TRUE(wxharness::ScreenImage(m_pList, after, w, h));
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            changed += after[size_t(y) * size_t(w) + size_t(x)] != before[size_t(y) * size_t(w) + size_t(x)];
    EXPECT_GT(changed, 50);
    // A click on the cell's name selects the second plane's item.
    wxharness::Click(m_pList, POINT{content.x + 40, content.y + 54 + 10});
    wxharness::Settle(200);
    ASSERT_NE(m_pList->GetSelectedItem(), nullptr);
    EXPECT_EQ(m_pList->GetSelectedItem(), pTable->GetTableItem(0, 0, 1, 0));
    EXPECT_TRUE(wxharness::Screenshot(MainFrame(), testsupport::OutputPath("browse-table-selected.png").c_str()));
    // Another cell's name: it takes the highlight, the first cell's name loses it.
    auto highlighted = [this](int left, int top) {
        std::vector<COLORREF> px;
        int width = 0, height = 0;
        int n = 0;
        if (wxharness::ScreenImage(m_pList, px, width, height) && top < height)
            for (int x = left; x < std::min(width, left + 100); ++x)
                n += px[size_t(top) * size_t(width) + size_t(x)] == GetSysColor(COLOR_HIGHLIGHT);
        return n;
    };
    const int textTop = content.y + 54 + 4 + 1;
    EXPECT_GT(highlighted(content.x + 10, textTop), 50);
    wxharness::Click(m_pList, POINT{content.x + 40, content.y + 125 + 54 + 10});
    wxharness::Settle(200);
    EXPECT_EQ(m_pList->GetSelectedItem(), pTable->GetTableItem(1, 0, 1, 0));
    EXPECT_EQ(highlighted(content.x + 10, textTop), 0);
    EXPECT_GT(highlighted(content.x + 10, textTop + 125), 50);
}

} // namespace
} // namespace viewertest
