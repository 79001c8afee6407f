// A tree view with several top-level items, item data and images from a masked image list.
#include <gtest/gtest.h>

#include <wx/treectrl.h>

#include <vector>

#include "testsupport/Output.h"
#include "uitest/WxTestSupport.h"
#include "ui/FrameWnd.h"
#include "uictl/ImageList.h"
#include "uictl/TreeView.h"
#include "uitest/WxHarness.h"
#include "wx/WxBackend.h"

namespace {

class CCountingTreeView : public CTreeView {
    DECLARE_DYNCREATE(CCountingTreeView)
public:
    std::vector<DWORD_PTR> m_selected;

protected:
    void OnSelchanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMTREEVIEW* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
        // A cleared selection is recorded as 0, which stays distinct from the item data the test
        // uses (100 to 102, and 200).
        m_selected.push_back(nm->itemNew.hItem ? DWORD_PTR(nm->itemNew.lParam) : 0);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CCountingTreeView, CTreeView)
BEGIN_MESSAGE_MAP(CCountingTreeView, CTreeView)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CCountingTreeView::OnSelchanged)
END_MESSAGE_MAP()

// Three 16 x 16 images in a row: red, green, blue squares on magenta.
void MakeStrip(CBitmap& bitmap)
{
    std::vector<uint32_t> px(48 * 16, 0xFF00FF);
    const uint32_t colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    // Image i takes columns 16 * i to 16 * i + 15 of the strip, and its square leaves a 4-pixel
    // magenta border. For i = 2 the square covers columns 36 to 43 and rows 4 to 11.
    for (int i = 0; i < 3; ++i)
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                px[size_t(y) * 48 + size_t(i * 16 + x)] = colours[i];
    bitmap.CreateBitmap(48, 16, 1, 32, px.data());
}

} // namespace

class WxTreeTest : public wxtest::WxFixture {};

TEST_F(WxTreeTest, SeveralRootsWithDataAndImagesReachTheWidget)
{
    CFrameWnd* pFrame = new CFrameWnd;
    CCreateContext context;
    // The frame makes the view itself from this runtime class, so the class has to be dynamically
    // creatable and the test fetches the view by its pane id afterwards.
    context.m_pNewViewClass = RUNTIME_CLASS(CCountingTreeView);
    ASSERT_TRUE(pFrame->Create(nullptr, "Tree", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, nullptr, 0,
                               &context));
    pFrame->ShowWindow(SW_SHOW);
    CCountingTreeView* pView = static_cast<CCountingTreeView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(pView, nullptr);
    CTreeCtrl& tree = pView->GetTreeCtrl();

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
    CBitmap strip;
    MakeStrip(strip);
    // Add returns the index of the first image it added. One 48-pixel strip is cut into three
    // 16-pixel images, and magenta becomes their mask.
    ASSERT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
    ASSERT_EQ(images.GetImageCount(), 3);
    // The top byte is the alpha: 0 for the masked corner here, and 0xFF for point (5, 5) of the
    // green image below, which lies inside its square.
    EXPECT_EQ(images.GetPixels(0)[0] >> 24, 0u) << "magenta is transparent";
    EXPECT_EQ(images.GetPixels(1)[5 * 16 + 5], 0xFF00FF00u);
    tree.SetImageList(&images, TVSIL_NORMAL);

    const char* names[3] = {"Первый", "Второй", "Третий"};
    HTREEITEM roots[3];
    for (int i = 0; i < 3; ++i) {
        // The normal and selected images differ for each item (0/1, 1/2, 2/0), so swapping the two
        // would show up in the checks on the widget.
        roots[i] = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, names[i], i, (i + 1) % 3, 0,
                                   0, LPARAM(100 + i), TVI_ROOT, TVI_LAST);
        ASSERT_NE(roots[i], nullptr);
    }
    HTREEITEM child = tree.InsertItem("Дочерний", 2, 2, roots[1]);
    // The data is set after insertion, so the 200 expected later shows that the notification
    // carries the item's current data.
    tree.SetItemData(child, 200);
    wxharness::Settle(150);

    wxTreeCtrl* w = dynamic_cast<wxTreeCtrl*>(CWxWnd::FromObject(pView)->Window());
    ASSERT_NE(w, nullptr);
    wxTreeItemIdValue cookie;
    std::vector<wxTreeItemId> wroots;
    // The widget has a single root of its own, and the three top-level items are its children.
    for (wxTreeItemId id = w->GetFirstChild(w->GetRootItem(), cookie); id.IsOk(); id = w->GetNextChild(w->GetRootItem(), cookie))
        wroots.push_back(id);
    ASSERT_EQ(wroots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->GetItemText(wroots[size_t(i)]), AfxToWx(names[i]));
        EXPECT_EQ(w->GetItemImage(wroots[size_t(i)]), i);
        EXPECT_EQ(w->GetItemImage(wroots[size_t(i)], wxTreeItemIcon_Selected), (i + 1) % 3);
    }
    // Passing false counts direct children only, without deeper levels.
    EXPECT_EQ(w->GetChildrenCount(wroots[1], false), 1u);
    ASSERT_NE(w->GetImageList(), nullptr);
    EXPECT_EQ(w->GetImageList()->GetImageCount(), 3);

    // A selection in the widget goes through the object and comes back as a notification.
    w->SelectItem(wroots[2]);
    wxharness::Settle(50);
    EXPECT_EQ(tree.GetSelectedItem(), roots[2]);
    ASSERT_FALSE(pView->m_selected.empty());
    // The third root was inserted with 100 + 2 as its data.
    EXPECT_EQ(pView->m_selected.back(), DWORD_PTR(102));

    // Selection from code: the item under a collapsed parent opens and the widget follows.
    tree.SelectItem(child);
    wxharness::Settle(50);
    EXPECT_EQ(pView->m_selected.back(), DWORD_PTR(200));
    EXPECT_TRUE(tree.GetItemState(roots[1], TVIS_EXPANDED));
    EXPECT_TRUE(w->IsExpanded(wroots[1]));
    EXPECT_TRUE(wxharness::Screenshot(pFrame, testsupport::OutputPath("wx-tree.png").c_str()));

    // Deleting everything leaves no selection (and says so once).
    size_t before = pView->m_selected.size();
    // The child is still selected at this point, so deleting must add exactly one record, and its
    // value is 0 because no new item follows.
    tree.DeleteAllItems();
    wxharness::Settle(50);
    EXPECT_EQ(w->GetCount(), 0u);
    EXPECT_EQ(pView->m_selected.size(), before + 1);
    EXPECT_EQ(pView->m_selected.back(), DWORD_PTR(0));
    pFrame->DestroyWindow();
}

TEST_F(WxTreeTest, ImagesDrawThroughTheirMask)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
    CBitmap strip;
    MakeStrip(strip);
    images.Add(&strip, RGB(255, 0, 255));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    std::vector<uint32_t> grey(32 * 16, 0x808080);
    target.CreateBitmap(32, 16, 1, 32, grey.data());
    CBitmap* pOld = dc.SelectObject(&target);
    // Image 2 is drawn at x = 16, so target point (24, 8) is its point (8, 8), inside the blue
    // square, and (17, 1) is its masked point (1, 1). Point (8, 8) of the target lies left of the
    // image and must stay grey.
    images.Draw(&dc, 2, POINT{16, 0}, ILD_TRANSPARENT);
    EXPECT_EQ(dc.GetPixel(16 + 8, 8), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(16 + 1, 1), RGB(128, 128, 128)) << "the mask keeps what was there";
    EXPECT_EQ(dc.GetPixel(8, 8), RGB(128, 128, 128));
    // The old bitmap goes back first because target is declared after dc and is therefore
    // destroyed before it, which must not happen while it is still selected.
    dc.SelectObject(pOld);
}
