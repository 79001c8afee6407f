// The catalog window's tree pane and symbol list pane on the sample library:
// the list's geometry and hit tests, a terminal item selected through the
// tree, the pictures drawn once and kept until the scale or the fonts change,
// the shadow and the selection as painted pixels, the hover magnifier.
#include <cstdlib>
#include <memory>
#include <string>

#include "ListLayout.h"
#include "CatalogFixture.h"
#include "catalogview/BaseNomraFrame.h"
#include "catalogview/Hints.h"
#include "catalogview/resource.h"
#include "gdi/Bitmap.h"
#include "gdi/FontResources.h"
#include "catalogview/Table3DInfo.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTableAxe.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "ui/AfxRes.h"
#include "uictl/PaintDC.h"
#include "ui/UiHooks.h"
#include "uictl/WndExtras.h"
#include "testsupport/Output.h"

namespace cvtest {
namespace {

using namespace CatalogView;

// Shifts the rectangle in place. The tests pass the negated scroll position to turn list
// coordinates into client ones: a top of 121 in a list scrolled by 58 becomes 63.
void OffsetRect(RECT* rc, int dx, int dy)
{
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
}

TEST(ListLayout, RowsBoxesAndHitRectanglesFollowThePitch)
{
    // Rows are 50 pixels high and repeat every 58, starting at 5, so row 1 covers y 63 to 112
    // while 55 and 62 fall in the gap above it. The box takes x 5 to 84 and the hit rectangle x 5
    // to 448; right and bottom edges are exclusive. The last point, y 179, is where a fourth row
    // would start, and with three rows it must hit nothing.
    struct {
        POINT pt;
        int boxRow;  // ListBoxRect
        int hitRow;  // ListHitRect
    } cases[] = {
        {{5, 5}, 0, 0},      {{84, 54}, 0, 0},    {{85, 30}, -1, 0},  {{448, 54}, -1, 0}, {{449, 30}, -1, -1},
        {{4, 30}, -1, -1},   {{40, 55}, -1, -1},  {{40, 62}, -1, -1}, {{40, 63}, 1, 1},   {{40, 112}, 1, 1},
        {{40, 113}, -1, -1}, {{300, 121}, -1, 2}, {{40, 4}, -1, -1},  {{40, 5 + 58 * 3}, -1, -1},
    };
    const int rows = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(ListRowAt(c.pt, rows, ListBoxRect), c.boxRow);
        EXPECT_EQ(ListRowAt(c.pt, rows, ListHitRect), c.hitRow);
    }
    // Row 2 starts at 5 + 2 * 58 = 121. The text is inset by one pixel above and below, which
    // gives 122 to 170.
    const RECT text = ListTextRect(2);
    EXPECT_EQ(text.left, 94);
    EXPECT_EQ(text.top, 5 + 116 + 1);
    EXPECT_EQ(text.right, 452);
    EXPECT_EQ(text.bottom, 55 + 116 - 1);
    EXPECT_EQ(ListKindIconPos(1).x, 49);
    EXPECT_EQ(ListKindIconPos(1).y, 63);
    // An empty list still has its top margin of 5. Each row then adds the full pitch, so seven
    // rows need 406 + 5 = 411.
    EXPECT_EQ(ListScrollSize(0).cy, 5);
    EXPECT_EQ(ListScrollSize(7).cx, 449);
    EXPECT_EQ(ListScrollSize(7).cy, 7 * 58 + 5);
}

// Opens the sample library for each test and keeps pointers to its frame, tree pane and list pane.
// The tests drive the panes through tree selections and window messages, then read back state or
// painted pixels.
class Panes : public CatalogFixture {
protected:
    void SetUp() override
    {
        m_pDoc = Open(NOMRA_SAMPLE_LIBRARY);
        ASSERT_NE(m_pDoc, nullptr);
        m_pFrame = FrameOf(m_pDoc);
        m_pTree = m_pFrame->m_pCtlgTreeView;
        m_pList = m_pFrame->m_pGenericView;
        // A fixed size keeps the pixel and scroll checks repeatable. A height of 300 shows about
        // five rows, so a node with six children, 6 * 58 + 5 = 353 pixels, has to scroll.
        static_cast<CWnd*>(m_pList)->MoveWindow(0, 0, 480, 300);
    }
    // The first intermediate item with at least n terminal children, and its first terminal child.
    Nomra::CCtlgItem* NodeWithSymbols(int n, Nomra::CCtlgItem** ppFirst = nullptr)
    {
        Nomra::CCtlgTree* pTree = m_pFrame->m_pCtlgTree;
        for (int i = 0; i < pTree->GetSize(); ++i) {
            // child starts as the node's own index. GetChild and GetNextSibling move it in place
            // and return false when there is nowhere to go, so the loop below visits the direct
            // children one after another.
            int child = i, count = 0;
            Nomra::CCtlgItem* pFirst = nullptr;
            if (pTree->GetAt(i)->m_nKind != Nomra::CCtlgItem::kindNode || !pTree->GetChild(child))
                continue;
            do {
                if (pTree->GetAt(child)->m_nKind == Nomra::CCtlgItem::kindTerminal) {
                    ++count;
                    if (!pFirst)
                        pFirst = pTree->GetAt(child);
                }
            } while (pTree->GetNextSibling(child));
            if (count >= n) {
                // The out parameter is written only on success, so callers check the returned node
                // before they use the item.
                if (ppFirst)
                    *ppFirst = pFirst;
                return pTree->GetAt(i);
            }
        }
        return nullptr;
    }
    void SelectInTree(Nomra::CCtlgItem* pItem)
    {
        // A fatal assertion returns from this helper only; the calling test would go on with the
        // old selection.
        HTREEITEM hNode = m_pTree->FindItemData(pItem, nullptr);
        ASSERT_NE(hNode, nullptr);
        m_pTree->GetTreeCtrl().SelectItem(hNode);
    }
    int RowOf(Nomra::CCtlgItem* pItem)
    {
        // Rows are compared by address, which works because the list hands out the same item
        // objects as the tree. The answer is -1 when the item is not listed.
        for (int i = 0; i < m_pList->GetRowCount(); ++i)
            if (m_pList->GetRowItem(i) == pItem)
                return i;
        return -1;
    }
    void Paint(CDC& dc, CBitmap& bitmap, const char* name)
    {
        // The caller supplies the device context and bitmap so that it can still read pixels after
        // the call. The PNG is for looking at; no check here reads it.
        ASSERT_TRUE(AfxPaintWindowToBitmap(m_pList, dc, bitmap));
        dc.SavePng(testsupport::OutputPath(name).c_str());
    }
    // The layout rectangles are in list coordinates. Subtract this offset before using them in a
    // mouse message or as a pixel position.
    CPoint Scroll() const { return m_pList->GetDeviceScrollPosition(); }

    // Set by SetUp. The test with its own document class points the frame and the two panes at a
    // second window, and the helpers above then work on that one.
    CNomraDoc* m_pDoc = nullptr;
    CNomraFrame* m_pFrame = nullptr;
    CCtlgTreeView* m_pTree = nullptr;
    CGenericView* m_pList = nullptr;
};

TEST_F(Panes, TheFirstNodeIsSelectedAndTheListShowsItsChildren)
{
    HTREEITEM hRoot = m_pTree->GetTreeCtrl().GetRootItem();
    ASSERT_NE(hRoot, nullptr);
    // The test has selected nothing yet, so this is the state in which the window opens.
    EXPECT_EQ(m_pTree->GetCurrentItem(), hRoot);
    EXPECT_EQ(m_pTree->GetCurrentCtlgIndex(), 0);
    EXPECT_EQ(m_pList->GetMode(), int(CGenericView::modeList));
    // The expected row count comes from walking the first item's children in the tree, so it does
    // not depend on what the sample holds.
    int child = 0, children = 0;
    if (m_pFrame->m_pCtlgTree->GetChildEx(child, true))
        do
            ++children;
        while (m_pFrame->m_pCtlgTree->GetNextSibling(child));
    EXPECT_EQ(m_pList->GetRowCount(), children);
    EXPECT_EQ(m_pList->GetTotalSize().cy, children * 58 + 5);
    // Level up on a top-level node changes nothing.
    m_pMainFrame->SendMessage(WM_COMMAND, ID_CTLGUPLEVEL);
    EXPECT_EQ(m_pTree->GetCurrentItem(), hRoot);
}

TEST_F(Panes, ATerminalItemListsItsParentsChildrenAndScrollsToIt)
{
    Nomra::CCtlgItem* pNode = NodeWithSymbols(6);
    ASSERT_NE(pNode, nullptr);
    Nomra::CCtlgTree* pTree = m_pFrame->m_pCtlgTree;
    // The node's last child: far enough down for the list to scroll.
    int child = pTree->FindIndex(pNode, 0), last = -1;
    pTree->GetChild(child);
    do
        last = child;
    while (pTree->GetNextSibling(child));
    Nomra::CCtlgItem* pLast = pTree->GetAt(last);
    SelectInTree(pLast);
    // The code is a static member, shared by all documents; a selection made in the tree has to
    // update it too.
    EXPECT_EQ(CNomraDoc::m_nLastSelected, pLast->m_nCode);
    const int row = RowOf(pLast);
    // With six or more children the last row is at least 5. Its box ends at 5 * 58 + 55 = 345,
    // below the 300 pixel window, so the scroll position checked below must be above zero.
    ASSERT_GE(row, 5);
    EXPECT_EQ(m_pList->m_nSelectedIndex, row);
    EXPECT_EQ(m_pList->GetSelectedItem(), pLast);
    // Scrolled so that the whole box is in view (the list cannot scroll past its end).
    const RECT hit = ListHitRect(row);
    CRect client;
    m_pList->GetClientRect(&client);
    EXPECT_GT(Scroll().y, 0);
    EXPECT_GE(hit.top, Scroll().y);
    EXPECT_LE(hit.bottom, Scroll().y + client.Height());
    // Level up climbs to the parent, which lists the same children with no selection.
    m_pMainFrame->SendMessage(WM_COMMAND, ID_CTLGUPLEVEL);
    // A tree node's item data is the address of its catalog item, so this comparison identifies
    // the parent.
    EXPECT_EQ(m_pTree->GetTreeCtrl().GetItemData(m_pTree->GetCurrentItem()), DWORD_PTR(pNode));
    EXPECT_EQ(m_pList->m_nSelectedIndex, -1);
    EXPECT_EQ(RowOf(pLast), row);
}

TEST_F(Panes, ClicksSelectRowsAndADoubleClickOpensAnIntermediateItem)
{
    Nomra::CCtlgItem* pFirst = nullptr;
    Nomra::CCtlgItem* pNode = NodeWithSymbols(1, &pFirst);
    ASSERT_NE(pNode, nullptr);
    SelectInTree(pNode);
    const int row = RowOf(pFirst);
    ASSERT_GE(row, 0);
    const RECT hit = ListHitRect(row);
    CString copied;
    // The hook stands in for the clipboard and writes to a local variable. It is removed right
    // after the copy is checked, since a later copy would otherwise write to a variable that no
    // longer exists.
    AfxGetClipboardHooks().setText = [&copied](const CString& text) {
        copied = text;
        return TRUE;
    };
    // A click right of the picture, on the name, still selects the row.
    m_pList->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(hit.right - 10 - Scroll().x, hit.top + 10 - Scroll().y));
    EXPECT_EQ(m_pList->GetSelectedItem(), pFirst);
    EXPECT_EQ(CNomraDoc::m_nLastSelected, pFirst->m_nCode);
    m_pList->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(copied, pFirst->m_strName);
    AfxGetClipboardHooks().setText = nullptr;
    // A click below the last row selects nothing, and copy is disabled.
    m_pList->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(20, 58 * m_pList->GetRowCount() + 20 - Scroll().y));
    // Rows start at 5, so y = 58 * rows + 20 lies inside the row that would follow the last one.
    // Only the row count rules it out. The shared code then goes back to 0, which stands for no
    // selection.
    EXPECT_EQ(m_pList->GetSelectedItem(), nullptr);
    EXPECT_EQ(CNomraDoc::m_nLastSelected, 0u);

    // The root's first intermediate child, double-clicked, is selected in the tree.
    SelectInTree(m_pFrame->m_pCtlgTree->GetAt(0));
    for (int i = 0; i < m_pList->GetRowCount(); ++i) {
        Nomra::CCtlgItem* pItem = m_pList->GetRowItem(i);
        if (pItem->m_nKind != Nomra::CCtlgItem::kindNode)
            continue;
        const RECT r = ListHitRect(i);
        LPARAM at = MAKELONG(r.left + 100 - Scroll().x, r.top + 20 - Scroll().y);
        // A real double-click arrives as a button press followed by the double-click message, so
        // both are sent; the press selects the row.
        m_pList->SendMessage(WM_LBUTTONDOWN, 0, at);
        m_pList->SendMessage(WM_LBUTTONDBLCLK, 0, at);
        EXPECT_EQ(m_pTree->GetTreeCtrl().GetItemData(m_pTree->GetCurrentItem()), DWORD_PTR(pItem));
        EXPECT_EQ(m_pList->GetMode(), int(CGenericView::modeList));
        // The double-click has refilled the list with the opened node's children, so going on
        // would mix the rows of two nodes.
        break;
    }
}

TEST_F(Panes, ShadowAndSelectionArePaintedAroundTheBoxes)
{
    Nomra::CCtlgItem* pFirst = nullptr;
    // Two symbols guarantee a row after the selected one; its unselected background is compared
    // further down.
    Nomra::CCtlgItem* pNode = NodeWithSymbols(2, &pFirst);
    ASSERT_NE(pNode, nullptr);
    SelectInTree(pFirst);
    const int row = RowOf(pFirst);
    ASSERT_GE(row, 0);
    CDC dc;
    CBitmap bitmap;
    Paint(dc, bitmap, "list-selected.png");
    RECT box = ListBoxRect(row);
    OffsetRect(&box, -Scroll().x, -Scroll().y);
    // The corner: grey levels (12 - 3 j)(k + 1) + 195 + 15 j.
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) {
            // k counts pixels to the right of the box and j pixels below it. At j = 0, k = 0 the
            // level is 12 + 195 = 207; both j = 0, k = 3 and j = 3, k = 0 give 243, and j = 3, k =
            // 3 gives 12 + 240 = 252. The shade therefore fades evenly in both directions.
            const int v = (12 - 3 * j) * (k + 1) + 195 + 15 * j;
            EXPECT_EQ(dc.GetPixel(box.right + k, box.bottom + j), RGB(v, v, v)) << j << "," << k;
        }
    // The shadow's lines below and right, one grey per distance.
    const COLORREF greys[4] = {0x00C3C3C3, 0x00D2D2D2, 0x00E1E1E1, 0x00F0F0F0};
    // The greys are 195, 210, 225 and 240, the same 195 + 15 i that the corner formula starts
    // from. The lower lines begin at left + 3 and the right ones at top + 3, so the pixel just
    // before each start must still have the window colour.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dc.GetPixel(box.left + 3, box.bottom + i), greys[i]);
        EXPECT_EQ(dc.GetPixel(box.right - 1, box.bottom + i), greys[i]);
        EXPECT_EQ(dc.GetPixel(box.right + i, box.top + 3), greys[i]);
        EXPECT_EQ(dc.GetPixel(box.right + i, box.bottom - 1), greys[i]);
        // The lines leave out their end points.
        EXPECT_EQ(dc.GetPixel(box.right + i, box.top + 2), GetSysColor(COLOR_WINDOW));
    }
    EXPECT_EQ(dc.GetPixel(box.left + 2, box.bottom), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(dc.GetPixel(box.right, box.top + 1), GetSysColor(COLOR_WINDOW));
    // The picture fills the box inside its one-pixel edge and shows some ink.
    int ink = 0;
    // Each comparison adds 1 for a pixel that is not white. The threshold asks that something was
    // drawn, not for a particular picture.
    for (int y = box.top + 1; y < box.bottom - 1; ++y)
        for (int x = box.left + 1; x < box.right - 1; ++x)
            ink += dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 20);
    // The selected row's name stands on the highlight colour; the next row's does not.
    RECT text = ListTextRect(row);
    OffsetRect(&text, -Scroll().x, -Scroll().y);
    // Both samples sit at the same place within their rows, so only the selection can explain the
    // different colour.
    EXPECT_EQ(dc.GetPixel(text.left + 1, text.top), GetSysColor(COLOR_HIGHLIGHT));
    RECT next = ListTextRect(row + 1);
    OffsetRect(&next, -Scroll().x, -Scroll().y);
    EXPECT_EQ(dc.GetPixel(next.left + 1, next.top), GetSysColor(COLOR_WINDOW));
    // The top margin stays clear.
    for (int x = 0; x < 450; x += 7)
        EXPECT_EQ(dc.GetPixel(x, 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(Panes, PicturesAreDrawnOnceAndDroppedWhenTheScaleOrTheFontsChange)
{
    Nomra::CCtlgItem* pFirst = nullptr;
    ASSERT_NE(NodeWithSymbols(1, &pFirst), nullptr);
    SelectInTree(pFirst);
    CDC dc;
    CBitmap bitmap;
    Paint(dc, bitmap, "list-cache.png");
    ASSERT_EQ(m_pDoc->SymbolImageCache.count(pFirst->m_nCode), 1u);
    // operator[] would insert a null picture for an unknown code; the count checked above makes
    // sure the entry exists.
    CBitmap* pPicture = m_pDoc->SymbolImageCache[pFirst->m_nCode];
    CDC dc2;
    CBitmap bitmap2;
    Paint(dc2, bitmap2, "list-cache-again.png");
    EXPECT_EQ(m_pDoc->SymbolImageCache[pFirst->m_nCode], pPicture) << "the second paint reuses the picture";

    // The profile holds a percentage, so 200 becomes the factor 2.0. Nothing but a paint stands
    // between this write and the checks, so painting has to notice the change. The recorded scale
    // is compared and not the picture's address, since a new picture could get the old one's
    // address.
    m_app->WriteProfileInt("", "Scale", 200);
    CDC dc3;
    CBitmap bitmap3;
    Paint(dc3, bitmap3, "list-scale-200.png");
    EXPECT_DOUBLE_EQ(m_pList->m_dScale, 2.0);
    EXPECT_DOUBLE_EQ(m_pDoc->m_dCacheScale, 2.0);

    // Read after the paint at the new scale, so that the font alone can account for the change.
    // The document has to hold the new font set generation once it has painted again.
    const uint64_t before = m_pDoc->m_nCacheFonts;
    const std::string font = std::string(NOMRA_SOURCE_DIR) + "/sample/fonts/NomraGeo.ttf";
    ASSERT_GT(gdi::AddFontResourceUtf8(font), 0);
    CDC dc4;
    CBitmap bitmap4;
    Paint(dc4, bitmap4, "list-fonts-changed.png");
    EXPECT_NE(m_pDoc->m_nCacheFonts, before);
    EXPECT_EQ(m_pDoc->m_nCacheFonts, gdi::FontSetGeneration());
    // The font was added for the whole process, so it is taken out again before other tests run.
    gdi::RemoveFontResourceUtf8(font);
}

TEST_F(Panes, RestingOnAPictureShowsTheMagnifierAndLeavingHidesIt)
{
    Nomra::CCtlgItem* pFirst = nullptr;
    ASSERT_NE(NodeWithSymbols(1, &pFirst), nullptr);
    SelectInTree(pFirst);
    const int row = RowOf(pFirst);
    RECT box = ListBoxRect(row);
    OffsetRect(&box, -Scroll().x, -Scroll().y);
    // The box is 80 by 50 pixels, so 30 across and 20 down is well inside the picture.
    POINT over{box.left + 30, box.top + 20};
    POINT screen = over;
    m_pList->ClientToScreen(&screen);
    // Gives the pane a cursor position in screen coordinates that matches the mouse message sent
    // in client coordinates. The lambda refers to a local, so it must not outlive the test.
    AfxGetUiHooks().cursorPos = [&screen] { return screen; };
    m_pList->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(over.x, over.y));
    EXPECT_EQ(m_pMainFrame->m_strMessageText, "Дважды щелкните для описание знака");
    // The move only starts a timer, and the test fires it by hand to avoid waiting. The timer runs
    // once: after firing it is no longer set.
    ASSERT_TRUE(AfxIsTimerSet(m_pList, CGenericView::kHoverTimer));
    EXPECT_TRUE(AfxFireTimer(m_pList, CGenericView::kHoverTimer));
    EXPECT_FALSE(AfxIsTimerSet(m_pList, CGenericView::kHoverTimer));
    EXPECT_TRUE(m_pList->m_bMagnifierShown);
    EXPECT_TRUE(m_pList->m_wndMagnifier.IsWindowVisible());
    CRect rc;
    m_pList->m_wndMagnifier.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, screen.x + 2);
    EXPECT_EQ(rc.Width(), 240);
    EXPECT_EQ(rc.Height(), 150);
    // The magnifier holds the library's symbol, looked up by the item's code, and not the catalog
    // item itself.
    EXPECT_EQ(m_pList->m_wndMagnifier.m_pSymbol, m_pDoc->m_Library.GetSymbol(pFirst->m_nCode));
    // Still over the picture: the check repeats; moved off it: the magnifier goes.
    EXPECT_TRUE(AfxFireTimer(m_pList, CGenericView::kMagnifierTimer));
    EXPECT_TRUE(m_pList->m_wndMagnifier.IsWindowVisible());
    // At x = 5 + 30 + 200 = 235 the point is past the box, which ends at 85, yet still within the
    // row's hit rectangle, so resting on the name is not enough. The hook still reports the old
    // position, so the mouse message alone has to hide the magnifier.
    m_pList->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(over.x + 200, over.y));
    EXPECT_FALSE(m_pList->m_wndMagnifier.IsWindowVisible());
    EXPECT_EQ(m_pMainFrame->m_strMessageText, "");
    EXPECT_FALSE(m_pList->m_bMagnifierShown);
    AfxGetUiHooks().cursorPos = nullptr;
}

// A host's document that takes double-clicks on symbols for itself.
class CPickingDoc : public CNomraDoc {
    // Together with IMPLEMENT_DYNCREATE this lets a document template create the class from its
    // runtime class.
    DECLARE_DYNCREATE(CPickingDoc)
public:
    bool PreProcessDblClick(Nomra::CCtlgItem* pItem) override
    {
        m_picked.push_back(pItem);
        return true;
    }
    std::vector<Nomra::CCtlgItem*> m_picked;
};
IMPLEMENT_DYNCREATE(CPickingDoc, CNomraDoc)

TEST_F(Panes, ADoubleClickedSymbolGoesToTheDocumentFirst)
{
    // The template makes its documents from the runtime class given here, which is what makes the
    // cast of the opened document below valid.
    auto* pTemplate = new CNomraDocTemplate(105, RUNTIME_CLASS(CPickingDoc), RUNTIME_CLASS(CNomraFrame), nullptr);
    m_app->AddDocTemplate(pTemplate);
    auto* pDoc = static_cast<CPickingDoc*>(pTemplate->OpenDocumentFile(NOMRA_SAMPLE_LIBRARY));
    ASSERT_NE(pDoc, nullptr);
    // SetUp has already opened the sample in a window of its own. This one is made active and the
    // members are redirected to it, or the helpers would search the other document's tree and
    // list.
    m_pMainFrame->MDIActivate(FrameOf(pDoc));
    m_pFrame = FrameOf(pDoc);
    m_pTree = m_pFrame->m_pCtlgTreeView;
    m_pList = m_pFrame->m_pGenericView;
    Nomra::CCtlgItem* pFirst = nullptr;
    ASSERT_NE(NodeWithSymbols(1, &pFirst), nullptr);
    SelectInTree(pFirst);
    const RECT hit = ListHitRect(RowOf(pFirst));
    const LPARAM at = MAKELONG(hit.left + 20 - Scroll().x, hit.top + 20 - Scroll().y);
    m_pList->SendMessage(WM_LBUTTONDOWN, 0, at);
    // The double-click carries the Ctrl flag. The item must reach the document exactly once, and
    // the row selected by the press must stay selected.
    m_pList->SendMessage(WM_LBUTTONDBLCLK, MK_CONTROL, at);
    EXPECT_EQ(pDoc->m_picked, std::vector<Nomra::CCtlgItem*>{pFirst});
    EXPECT_EQ(m_pList->GetSelectedItem(), pFirst);
}

} // namespace
} // namespace cvtest

namespace cvtest {
namespace {

// A small catalog: three levels of folders and a table over three axes.
class PaneCatalog : public CatalogFixture {
protected:
    void SetUp() override
    {
        std::string path = TempPath("panes.nomra");
        {
            // The library is saved and closed within this block, so the file is complete before
            // Open reads it.
            Nomra::CNomra32Library library;
            ASSERT_TRUE(library.Create(path.c_str()));
            Nomra::CCtlgTree tree("Каталог");
            // The third argument is the depth, and items are added depth first. 2 therefore lies
            // in 1, 3 lies in 2, the table 4 at depth 1 is again a child of 1, and 5 starts a
            // second top-level branch.
            tree.Add(new Nomra::CCtlgItem(1, Nomra::CCtlgItem::kindNode, 0, "Породы", ""));
            tree.Add(new Nomra::CCtlgItem(2, Nomra::CCtlgItem::kindNode, 1, "Осадочные", ""));
            tree.Add(new Nomra::CCtlgItem(3, Nomra::CCtlgItem::kindNode, 2, "Пески", ""));
            auto* pTable = new Nomra::CCtlgTable(4, Nomra::CCtlgItem::kindTable, 1, "Таблица", "");
            const char* captions[3] = {"Возраст", "Состав", "Масштаб съёмки"};
            const char* labels[3][2] = {{"Юра", "Мел"}, {"Глины", "Пески"}, {"1:200 000", "1:1 000 000 и мельче"}};
            for (int axis = 0; axis < 3; ++axis) {
                auto* pAxis = new Nomra::CCtlgTableAxe(captions[axis]);
                pAxis->Add(labels[axis][0]);
                pAxis->Add(labels[axis][1]);
                pTable->SetAxis(axis, pAxis);
            }
            // Two labels on each of three axes give eight places, of which this fills one. The
            // node search test reads the cell back with the same four indexes.
            pTable->InsertTableItem(new Nomra::CCtlgItem(40, Nomra::CCtlgItem::kindTerminal, 2, "Ячейка", ""), 1, 0, 1,
                                    0);
            tree.Add(pTable);
            tree.Add(new Nomra::CCtlgItem(5, Nomra::CCtlgItem::kindNode, 0, "Разломы", ""));
            ASSERT_TRUE(library.PutCtlgTree(&tree, true));
            library.Save();
            library.Close();
        }
        m_pDoc = Open(path);
        ASSERT_NE(m_pDoc, nullptr);
        m_pFrame = FrameOf(m_pDoc);
        m_pTree = m_pFrame->m_pCtlgTreeView;
        m_pList = m_pFrame->m_pGenericView;
    }
    Nomra::CCtlgItem* Item(UINT code) { return m_pFrame->m_pCtlgTree->Find(code); }
    // Goes from a code through the item to its tree node; the null start makes the search cover
    // the whole tree.
    HTREEITEM Node(UINT code) { return m_pTree->FindItemData(Item(code), nullptr); }

    CNomraDoc* m_pDoc = nullptr;
    CNomraFrame* m_pFrame = nullptr;
    CCtlgTreeView* m_pTree = nullptr;
    CGenericView* m_pList = nullptr;
};

TEST_F(PaneCatalog, NodesAreFoundByItemAndTheirAncestorsListed)
{
    CTreeCtrl& tree = m_pTree->GetTreeCtrl();
    // Five nodes for six items: the cell inside the table gets no node of its own.
    EXPECT_EQ(tree.GetCount(), 5u);
    HTREEITEM hSand = Node(3);
    ASSERT_NE(hSand, nullptr);
    EXPECT_EQ(tree.GetItemText(hSand), "Пески");
    // A search from a node covers its subtree and its later siblings only.
    EXPECT_EQ(m_pTree->FindItemData(Item(1), Node(5)), nullptr);
    EXPECT_EQ(m_pTree->FindItemData(Item(5), Node(1)), Node(5));
    // A table's node stands for its cells.
    Nomra::CCtlgTable* pTable = Nomra::CCtlgTable::FromItem(Item(4));
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(m_pTree->FindItemData(pTable->GetTableItem(1, 0, 1, 0), nullptr), Node(4));
    int image = -1, selected = -1;
    tree.GetItemImage(Node(4), image, selected);
    EXPECT_EQ(image, 4) << "a three-axis table shows the stacked tables";

    tree.SelectItem(hSand);
    // Indexes count items in tree order from 0, so the third item added has index 2.
    EXPECT_EQ(m_pTree->GetCurrentCtlgIndex(), 2);
    // The caller owns the returned array. It runs from the selected item up to the top level, here
    // 3, 2, 1.
    std::unique_ptr<CArray<int, int>> pCodes(m_pTree->GetParentItems());
    ASSERT_EQ(pCodes->GetSize(), 3);
    EXPECT_EQ(pCodes->GetAt(0), 3);
    EXPECT_EQ(pCodes->GetAt(1), 2);
    EXPECT_EQ(pCodes->GetAt(2), 1);
    // Collapse the whole tree: the first node is selected again and nothing is open.
    tree.Expand(Node(1), TVE_EXPAND);
    tree.Expand(Node(2), TVE_EXPAND);
    m_pMainFrame->SendMessage(WM_COMMAND, ID_COLLAPSE);
    // All five nodes are checked, so node 2 left open inside a closed node 1 would be noticed.
    for (UINT code : {1u, 2u, 3u, 4u, 5u})
        EXPECT_EQ(tree.GetItemState(Node(code), TVIS_EXPANDED), 0u) << code;
    EXPECT_EQ(m_pTree->GetCurrentItem(), tree.GetRootItem());
    // A search result is selected from the first node on.
    m_pDoc->UpdateAllViews(nullptr, HINT_GOTO_ITEM, Item(5));
    // The null sender leaves out no view, so the tree pane receives the hint too, and the item
    // passed along with it leads to the node.
    EXPECT_EQ(m_pTree->GetCurrentItem(), Node(5));
}

TEST_F(PaneCatalog, FocusOnTheTreeShowsItsItemsDescriptionsAgain)
{
    CHintSpy* pSpy = AddSpy(m_pFrame, m_pDoc);
    m_pTree->GetTreeCtrl().SelectItem(Node(2));
    // The order matters: the selection is announced first and the description after it.
    EXPECT_EQ(pSpy->m_hints, (std::vector<LPARAM>{HINT_SELECT_ITEM, HINT_SHOW_DESCRIPTION}));
    // Emptied so that the focus message is seen alone. The item is already selected, so the
    // selection hint must not come a second time.
    pSpy->m_hints.clear();
    m_pTree->SendMessage(WM_SETFOCUS);
    EXPECT_EQ(pSpy->m_hints, std::vector<LPARAM>{HINT_SHOW_DESCRIPTION});
}

TEST_F(PaneCatalog, AThreeAxisTableGetsItsAxisBoxWhichSendsTheChoice)
{
    m_pTree->GetTreeCtrl().SelectItem(Node(4));
    EXPECT_EQ(m_pList->GetMode(), int(CGenericView::modeTable));
    CTable3DInfo* pBox = m_pList->m_pTable3DInfo;
    ASSERT_NE(pBox, nullptr);
    // The caption is the third axis's title with a colon added, and the combo box holds that
    // axis's two labels.
    EXPECT_EQ(pBox->m_strCaption, "Масштаб съёмки:");
    ASSERT_EQ(pBox->m_wndCombo.GetCount(), 2);
    EXPECT_EQ(pBox->GetSelectedAxis(), 0);
    CString label;
    pBox->m_wndCombo.GetLBText(1, label);
    EXPECT_EQ(label, "1:1 000 000 и мельче");
    EXPECT_EQ(pBox->m_wndCombo.GetDlgCtrlID(), 1020);
    // The box is wide enough for the caption and the longest label.
    CRect box, combo;
    pBox->GetWindowRect(&box);
    pBox->m_wndCombo.GetWindowRect(&combo);
    EXPECT_GT(box.right, combo.right);
    EXPECT_EQ(m_pList->m_ptOrigin.y, 33);
    // A choice in the list reaches the pane as command 1020.
    pBox->m_wndCombo.SelectFromUser(1);
    // The choice arrives as an index on the third axis, so the second label gives 1.
    EXPECT_EQ(m_pList->m_nCurrentZ, 1);
    // Another item takes the box away.
    m_pTree->GetTreeCtrl().SelectItem(Node(1));
    // The pane has to clear its pointer when the box goes; pBox must not be used from here on.
    EXPECT_EQ(m_pList->m_pTable3DInfo, nullptr);
    EXPECT_EQ(m_pList->GetMode(), int(CGenericView::modeList));
}

} // namespace
} // namespace cvtest
