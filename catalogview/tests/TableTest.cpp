// The symbol list's table mode: the grid's geometry (rows as many slots high
// as their fullest cell, 220-wide columns), hit tests on slots and symbol
// boxes, the third-axis value switched by the axis box and by a go-to hint,
// clicks on empty slots, the "..." cut of long headers, and the sample's
// three-axis table painted.
#include <cstdlib>
#include <string>

#include "ListLayout.h"
#include "TableLayout.h"
#include "CatalogFixture.h"
#include "catalogview/Hints.h"
#include "catalogview/Table3DInfo.h"
#include "gdi/Bitmap.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTableAxe.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "uictl/PaintDC.h"
#include "ui/UiHooks.h"
#include "uictl/WndExtras.h"
#include "testsupport/Output.h"

namespace cvtest {
namespace {

using namespace CatalogView;

Nomra::CCtlgTableAxe* Axis(const char* caption, std::initializer_list<const char*> labels)
{
    auto* pAxis = new Nomra::CCtlgTableAxe(caption);
    for (const char* label : labels)
        pAxis->Add(label);
    return pAxis;
}

Nomra::CCtlgItem* Symbol(UINT code, const char* name)
{
    return new Nomra::CCtlgItem(code, Nomra::CCtlgItem::kindTerminal, 2, name, "");
}

TEST(TableLayout, RowsAreAsManySlotsHighAsTheirFullestCell)
{
    Nomra::CCtlgTable table(1, Nomra::CCtlgItem::kindTable, 0, "T", "");
    table.SetAxis(0, Axis("x", {"a", "b", "c"}));
    table.SetAxis(1, Axis("y", {"p", "q"}));
    table.SetAxis(2, Axis("z", {"u", "v"}));
    // Row 0: a cell of three items on the second plane. Row 1: nothing at all.
    // Row 2: two items, and a cell beyond the last column that does not count.
    for (int i = 0; i < 3; ++i)
        table.InsertTableItem(Symbol(10 + i, "s"), 0, 1, 1, i);
    table.InsertTableItem(Symbol(20, "s"), 2, 0, 0, 1);
    table.InsertTableItem(Symbol(21, "s"), 2, 5, 0, 4);
    EXPECT_EQ(TableRowSlots(table, 3, 2), (std::vector<int>{3, 1, 2}));
    // Without a second axis the one drawn column is column 0.
    EXPECT_EQ(TableRowSlots(table, 3, 0), (std::vector<int>{1, 1, 2}));
}

TEST(TableLayout, MoreThanThirtyTwoRowsEachKeepTheirSlots)
{
    // The pane once held 32 rows; a longer first axis keeps every row.
    Nomra::CCtlgTable table(1, Nomra::CCtlgItem::kindTable, 0, "T", "");
    auto* pRows = new Nomra::CCtlgTableAxe("x");
    for (int r = 0; r < 40; ++r)
        pRows->Add("r");
    table.SetAxis(0, pRows);
    table.InsertTableItem(Symbol(7, "s"), 39, 0, 0, 1);
    const std::vector<int> slots = TableRowSlots(table, 40, 0);
    ASSERT_EQ(slots.size(), 40u);
    EXPECT_EQ(slots[39], 2);
    const CTableGrid grid(TableContentOrigin(kTableOrigin), 0, slots);
    EXPECT_EQ(grid.TotalSlots(), 41);
    int row = -1, slot = -1;
    ASSERT_TRUE(grid.RowAt(grid.RowTop(39) + kSlotHeight + 3, row, slot));
    EXPECT_EQ(row, 39);
    EXPECT_EQ(slot, 1);
}

TEST(TableLayout, SlotsBoxesAndTextFollowTheGrid)
{
    const POINT content = TableContentOrigin(kTable3DOrigin);
    EXPECT_EQ(content.x, 46);
    EXPECT_EQ(content.y, 73);
    const CTableGrid grid(content, 2, {1, 3, 1});
    EXPECT_EQ(grid.TotalSlots(), 5);
    EXPECT_EQ(grid.RowTop(2), 73 + 4 * 125);
    const RECT cell = grid.CellRect(1, 1);
    EXPECT_EQ(cell.left, 46 + 220);
    EXPECT_EQ(cell.top, 73 + 125);
    EXPECT_EQ(cell.bottom - cell.top, 375);
    const RECT slot = grid.SlotRect(1, 1, 2);
    const RECT box = SlotBoxRect(slot);
    EXPECT_EQ(box.left, slot.left + 70);
    EXPECT_EQ(box.top, 73 + 3 * 125 + 4);
    EXPECT_EQ(box.right - box.left, 80);
    EXPECT_EQ(box.bottom - box.top, 50);
    const RECT text = SlotTextRect(slot, box);
    EXPECT_EQ(text.left, slot.left + 4);
    EXPECT_EQ(text.right, slot.right - 4);
    EXPECT_EQ(text.top, box.bottom + 4);
    EXPECT_EQ(text.bottom, box.bottom + 54);

    struct {
        POINT pt;
        int row, slot, column;  // -1: outside
    } cases[] = {
        {{46, 73}, 0, 0, 0},         {{45, 73}, 0, 0, -1},        {{46, 72}, -1, -1, 0},
        {{265, 197}, 0, 0, 0},       {{266, 198}, 1, 0, 1},       {{300, 73 + 375}, 1, 2, 1},
        {{485, 73 + 624}, 2, 0, 1},  {{486, 100}, 0, 0, -1},      {{100, 73 + 625}, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        int row = -1, inRow = -1, column = -1;
        EXPECT_EQ(grid.RowAt(c.pt.y, row, inRow), c.row >= 0);
        if (c.row >= 0) {
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(inRow, c.slot);
        }
        EXPECT_EQ(grid.ColumnAt(c.pt.x, column), c.column >= 0);
        if (c.column >= 0) {
            EXPECT_EQ(column, c.column);
        }
    }
    int first = -1, last = -1;
    grid.RowsIn(73 + 130, 73 + 140, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    grid.RowsIn(0, 73 + 2000, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 3);
    grid.ColumnsIn(300, 310, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
}

TEST(TableLayout, LongTextIsCutWithAnEllipsisToFit)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 204, 0, 0, 0, 0, "Tahoma");
    dc.SelectObject(&font);
    const CString text = "Стратиграфическое подразделение общей шкалы";
    const int full = dc.GetTextExtent(text).cx;
    EXPECT_EQ(FitWithEllipsis(dc, text, full), text);
    for (int room : {full - 1, full / 2, 40}) {
        SCOPED_TRACE(room);
        const CString cut = FitWithEllipsis(dc, text, room);
        ASSERT_GT(cut.GetLength(), 3);
        EXPECT_EQ(cut.Right(3), "...");
        EXPECT_EQ(text.Left(cut.GetLength() - 3), cut.Left(cut.GetLength() - 3));
        EXPECT_LE(dc.GetTextExtent(cut).cx, room);
    }
    // No room at all leaves only the dots.
    EXPECT_EQ(FitWithEllipsis(dc, text, 2), "...");
}

// A library with one three-axis table: rows "Возраст" (2), columns "Порода"
// (2, with a caption too long for its bar), third axis "Фации" (2).
// Cell (0, 0, 0) holds three items, cell (1, 1, 1) one, cell (1, 0, 0) an
// item at slot 1 only.
class TableMode : public CatalogFixture {
protected:
    void SetUp() override
    {
        std::string path = TempPath("table.nomra");
        {
            Nomra::CNomra32Library library;
            ASSERT_TRUE(library.Create(path.c_str()));
            Nomra::CCtlgTree tree("Каталог");
            tree.Add(new Nomra::CCtlgItem(1, Nomra::CCtlgItem::kindNode, 0, "Породы", ""));
            auto* pTable = new Nomra::CCtlgTable(2, Nomra::CCtlgItem::kindTable, 1, "Таблица", "");
            pTable->SetAxis(0, Axis("Возраст", {"Юра", "Мел"}));
            pTable->SetAxis(1, Axis(kLongCaption, {"Глины", "Пески"}));
            pTable->SetAxis(2, Axis("Фации", {"морские", "континентальные"}));
            pTable->InsertTableItem(Symbol(11, "Первый"), 0, 0, 0, 0);
            pTable->InsertTableItem(Symbol(12, "Второй"), 0, 0, 0, 1);
            pTable->InsertTableItem(Symbol(13, "Третий"), 0, 0, 0, 2);
            pTable->InsertTableItem(Symbol(21, "На втором плане"), 1, 1, 1, 0);
            pTable->InsertTableItem(Symbol(31, "Во втором слоте"), 1, 0, 0, 1);
            tree.Add(pTable);
            ASSERT_TRUE(library.PutCtlgTree(&tree, true));
            library.Save();
            library.Close();
        }
        m_pDoc = Open(path);
        ASSERT_NE(m_pDoc, nullptr);
        m_pFrame = FrameOf(m_pDoc);
        m_pList = m_pFrame->m_pGenericView;
        static_cast<CWnd*>(m_pList)->MoveWindow(0, 0, 560, 420);
        m_pTable = Nomra::CCtlgTable::FromItem(m_pFrame->m_pCtlgTree->Find(2));
        ASSERT_NE(m_pTable, nullptr);
        CTreeCtrl& tree = m_pFrame->m_pCtlgTreeView->GetTreeCtrl();
        tree.SelectItem(m_pFrame->m_pCtlgTreeView->FindItemData(m_pTable, nullptr));
        ASSERT_EQ(m_pList->GetMode(), int(CGenericView::modeTable));
    }
    CTableGrid Grid() const { return CTableGrid(m_pList->m_ptContentOrigin, m_pList->m_nColumns, m_pList->m_rowSlotCounts); }
    CPoint Scroll() const { return m_pList->GetDeviceScrollPosition(); }
    RECT ToClient(RECT rc) const
    {
        rc.left -= Scroll().x;
        rc.right -= Scroll().x;
        rc.top -= Scroll().y;
        rc.bottom -= Scroll().y;
        return rc;
    }
    void Click(POINT content)
    {
        m_pList->SendMessage(WM_LBUTTONDOWN, 0, MAKELONG(content.x - Scroll().x, content.y - Scroll().y));
    }
    void Paint(CDC& dc, CBitmap& bitmap, const char* name)
    {
        ASSERT_TRUE(AfxPaintWindowToBitmap(m_pList, dc, bitmap));
        dc.SavePng(testsupport::OutputPath(name).c_str());
    }
    static int Ink(CDC& dc, const RECT& rc, COLORREF background)
    {
        int ink = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                ink += dc.GetPixel(x, y) != background;
        return ink;
    }

    static constexpr const char* kLongCaption =
        "Основные породы юрских отложений по составу обломочного материала и цементу, а также по их происхождению";
    CNomraDoc* m_pDoc = nullptr;
    CNomraFrame* m_pFrame = nullptr;
    CGenericView* m_pList = nullptr;
    Nomra::CCtlgTable* m_pTable = nullptr;
};

TEST_F(TableMode, TheGridIsSizedByItsRowsSlotsAndTheAxisBar)
{
    EXPECT_EQ(m_pList->m_nRows, 2);
    EXPECT_EQ(m_pList->m_nColumns, 2);
    EXPECT_EQ(m_pList->m_nHeaderColumns, 2);
    // Row 0 holds a cell of three; row 1 has two items at most, over both planes.
    EXPECT_EQ(m_pList->m_rowSlotCounts, (std::vector<int>{3, 2}));
    EXPECT_EQ(m_pList->m_nRowSlots, 5);
    EXPECT_EQ(m_pList->m_ptOrigin.y, 33);
    EXPECT_EQ(m_pList->m_ptContentOrigin.x, 46);
    EXPECT_EQ(m_pList->m_ptContentOrigin.y, 73);
    ASSERT_NE(m_pList->m_pTable3DInfo, nullptr);
    CRect bar;
    m_pList->m_pTable3DInfo->GetWindowRect(&bar);
    EXPECT_GE(bar.Width(), 2 * 220 + 40);
    EXPECT_EQ(bar.Height(), 33 - 1 - 5);
    EXPECT_EQ(m_pList->GetTotalSize().cx, bar.Width() + 5);
    EXPECT_EQ(m_pList->GetTotalSize().cy, 5 * 125 + 33 + 40);
}

TEST_F(TableMode, HitTestsFindTheSlotsItemOrItsBox)
{
    const CTableGrid grid = Grid();
    CGenericView::CellCoords coords;
    RECT rc{};
    // The third item of cell (0, 0): its box, and the whole slot.
    const RECT slot = grid.SlotRect(0, 0, 2);
    const RECT box = SlotBoxRect(slot);
    Nomra::CCtlgItem* pItem = m_pList->GetItemByPoint(POINT{box.left + 2, box.top + 2}, &rc, FALSE, &coords);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_nCode, 13u);
    EXPECT_EQ(rc.left, box.left);
    EXPECT_EQ(rc.bottom, box.bottom);
    EXPECT_EQ(coords.row, 0);
    EXPECT_EQ(coords.column, 0);
    EXPECT_EQ(coords.z, 0);
    EXPECT_EQ(coords.slot, 2);
    // Below the box only the whole slot counts.
    const POINT underBox{box.left + 2, box.bottom + 10};
    EXPECT_EQ(m_pList->GetItemByPoint(underBox, &rc, FALSE, nullptr), nullptr);
    EXPECT_EQ(m_pList->GetItemByPoint(underBox, &rc, TRUE, nullptr), pItem);
    EXPECT_EQ(rc.top, slot.top);
    EXPECT_EQ(rc.right, slot.right);
    // Cell (1, 0) has its item in slot 1; slot 0 is empty, the lower slots of row 1 elsewhere too.
    const RECT empty = grid.SlotRect(1, 0, 0);
    EXPECT_EQ(m_pList->GetItemByPoint(POINT{empty.left + 100, empty.top + 20}, &rc, TRUE, nullptr), nullptr);
    const RECT second = grid.SlotRect(1, 0, 1);
    pItem = m_pList->GetItemByPoint(POINT{second.left + 100, second.top + 20}, nullptr, TRUE, &coords);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_nCode, 31u);
    EXPECT_EQ(coords.slot, 1);
    // Cell (1, 1) exists only on the second plane.
    const RECT other = grid.SlotRect(1, 1, 0);
    const POINT inOther{other.left + 100, other.top + 20};
    EXPECT_EQ(m_pList->GetItemByPoint(inOther, nullptr, TRUE, nullptr), nullptr);
    // The slot rectangle is found whether or not a cell is there.
    RECT found{};
    EXPECT_TRUE(m_pList->GetRectSelectedItem(inOther, &found));
    EXPECT_EQ(found.left, other.left);
    EXPECT_EQ(found.top, other.top);
    EXPECT_EQ(found.bottom - found.top, 125);
    EXPECT_FALSE(m_pList->GetRectSelectedItem(POINT{10, 10}, &found));
    EXPECT_FALSE(m_pList->GetRectSelectedItem(POINT{100, 73 + 5 * 125}, &found));
}

TEST_F(TableMode, TheAxisBoxSwitchesThePlaneAndTheRowsStay)
{
    const CTableGrid grid = Grid();
    const RECT slot = grid.SlotRect(1, 1, 0);
    const POINT pt{slot.left + 110, slot.top + 20};
    EXPECT_EQ(m_pList->GetItemByPoint(pt, nullptr, FALSE, nullptr), nullptr);
    m_pList->m_pTable3DInfo->m_wndCombo.SelectFromUser(1);
    EXPECT_EQ(m_pList->m_nCurrentZ, 1);
    Nomra::CCtlgItem* pItem = m_pList->GetItemByPoint(pt, nullptr, FALSE, nullptr);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_nCode, 21u);
    EXPECT_EQ(m_pList->m_rowSlotCounts, (std::vector<int>{3, 2}));
    // The first plane's cells are gone from the picture.
    CDC dc;
    CBitmap bitmap;
    Paint(dc, bitmap, "table-plane-2.png");
    const RECT first = ToClient(SlotBoxRect(grid.SlotRect(0, 0, 0)));
    EXPECT_EQ(Ink(dc, first, GetSysColor(COLOR_WINDOW)), 0);
}

TEST_F(TableMode, GoingToACellItemSwitchesThePlaneAndScrollsToIt)
{
    Nomra::CCtlgItem* pTarget = m_pTable->GetTableItem(21);
    ASSERT_NE(pTarget, nullptr);
    m_pDoc->UpdateAllViews(nullptr, HINT_GOTO_ITEM, pTarget);
    EXPECT_EQ(m_pList->GetMode(), int(CGenericView::modeTable));
    EXPECT_EQ(m_pList->m_nCurrentZ, 1);
    EXPECT_EQ(m_pList->m_pTable3DInfo->GetSelectedAxis(), 1);
    EXPECT_EQ(m_pList->GetSelectedItem(), pTarget);
    // The box's top less one slot, its left less one column.
    const RECT box = SlotBoxRect(Grid().SlotRect(1, 1, 0));
    // Both stop at their bar's limit.
    auto limit = [this](int nBar) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(m_pList->GetSafeHwnd(), nBar, &si);
        return std::max(0, si.nMax - std::max(int(si.nPage) - 1, 0));
    };
    EXPECT_GT(Scroll().y, 0);
    EXPECT_EQ(Scroll().y, std::clamp(int(box.top) - 125, 0, limit(SB_VERT)));
    EXPECT_EQ(Scroll().x, std::clamp(int(box.left) - 220, 0, limit(SB_HORZ)));
    // The bar stays at the top left whatever the scrolling.
    CRect bar;
    m_pList->m_pTable3DInfo->GetWindowRect(&bar);
    CPoint topLeft = bar.TopLeft();
    m_pList->ScreenToClient(&topLeft);
    EXPECT_EQ(topLeft, CPoint(5, 5));
    // The selected item's name is highlighted where it now stands.
    CDC dc;
    CBitmap bitmap;
    Paint(dc, bitmap, "table-goto.png");
    const RECT text = ToClient(SlotTextRect(Grid().SlotRect(1, 1, 0), box));
    EXPECT_EQ(dc.GetPixel(text.left + 1, text.top), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(TableMode, AClickOnAnEmptySlotFramesItAndSelectsNothing)
{
    CHintSpy* pSpy = AddSpy(m_pFrame, m_pDoc);
    const CTableGrid grid = Grid();
    // An item first: it is selected and announced.
    const RECT full = grid.SlotRect(0, 0, 1);
    Click(POINT{full.left + 10, full.bottom - 10});
    ASSERT_NE(m_pList->GetSelectedItem(), nullptr);
    EXPECT_EQ(m_pList->GetSelectedItem()->m_nCode, 12u);
    EXPECT_EQ(CNomraDoc::m_nLastSelected, 12u);
    EXPECT_EQ(pSpy->m_hints, (std::vector<LPARAM>{HINT_SELECT_ITEM, HINT_SHOW_DESCRIPTION}));
    pSpy->m_hints.clear();
    // Then an empty slot of row 0, column 1, where no cell is on this plane.
    const RECT empty = grid.SlotRect(0, 1, 1);
    Click(POINT{empty.left + 50, empty.top + 50});
    EXPECT_EQ(m_pList->GetSelectedItem(), nullptr);
    EXPECT_EQ(CNomraDoc::m_nLastSelected, 0u);
    EXPECT_EQ(CNomraDoc::m_nPreviousSelected, 12u);
    EXPECT_EQ(pSpy->m_hints, std::vector<LPARAM>{HINT_SHOW_DESCRIPTION});
    EXPECT_EQ(m_pList->m_rcFocus.left, empty.left);
    EXPECT_EQ(m_pList->m_rcFocus.top, empty.top);
    CDC dc;
    CBitmap bitmap;
    Paint(dc, bitmap, "table-empty-slot.png");
    // The focus frame is dotted along the slot's edges: every other pixel inverted.
    const RECT frame = ToClient(empty);
    int dots = 0;
    for (int x = frame.left; x < frame.right; ++x)
        dots += dc.GetPixel(x, frame.top) == RGB(0, 0, 0);
    EXPECT_GE(dots, 100);
    EXPECT_LE(dots, 115);
    // Losing the focus keeps nothing selected.
    Click(POINT{full.left + 10, full.bottom - 10});
    ASSERT_NE(m_pList->GetSelectedItem(), nullptr);
    m_pList->SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(m_pList->GetSelectedItem(), nullptr);
}

TEST_F(TableMode, HeadersStayWhileTheCellsScrollAndLongCaptionsAreCut)
{
    CDC dc;
    CBitmap bitmap;
    Paint(dc, bitmap, "table-top.png");
    const COLORREF header = 0x00DFFCFE;
    // Column caption bar: filled with the header colour, its text kept inside the bar.
    const int barRight = std::min(560 - 16, 5 + 40 + 2 * 220);
    EXPECT_EQ(dc.GetPixel(5 + 41, 33 + 2), header);
    int text = Ink(dc, RECT{5 + 40, 33 + 1, barRight - 1, 33 + 19}, header);
    EXPECT_GT(text, 100);
    // Row caption bar down the left edge, the row labels beside it.
    EXPECT_EQ(dc.GetPixel(5 + 2, 73 + 10), header);
    EXPECT_EQ(dc.GetPixel(24 + 2, 73 + 10), header);
    // Scrolled down by one slot: the column headers stay, the row labels move.
    m_pList->OnScrollBy(CSize(0, 125));
    ASSERT_EQ(Scroll().y, 125);
    CDC dc2;
    CBitmap bitmap2;
    Paint(dc2, bitmap2, "table-scrolled.png");
    EXPECT_EQ(dc2.GetPixel(5 + 41, 33 + 2), header);
    EXPECT_EQ(Ink(dc2, RECT{5 + 40, 33 + 1, barRight - 1, 33 + 19}, header), text);
    // Row 0's label (three slots) now ends one slot higher: its lower border moved up.
    EXPECT_EQ(dc2.GetPixel(24 + 10, 73 + 3 * 125 - 1 - 125), RGB(0, 0, 0));
    EXPECT_NE(dc.GetPixel(24 + 10, 73 + 3 * 125 - 1 - 125), RGB(0, 0, 0));
    // The mouse over the column caption shows the whole caption in the status bar.
    EXPECT_EQ(m_pList->TableHeaderTextAt(POINT{200, 33 + 10}), kLongCaption);
    EXPECT_EQ(m_pList->TableHeaderTextAt(POINT{200, 33 + 25}), "Глины");
    EXPECT_EQ(m_pList->TableHeaderTextAt(POINT{10, 200}), "Возраст");
    // Scrolled by one slot, the label beside y = 73 + 3 * 125 - 125 + 10 is the second row's.
    EXPECT_EQ(m_pList->TableHeaderTextAt(POINT{30, 73 + 2 * 125 + 10}), "Мел");
    EXPECT_EQ(m_pList->TableHeaderTextAt(POINT{200, 300}), "");
}

TEST_F(TableMode, TheSamplesThreeAxisTableIsPainted)
{
    CNomraDoc* pDoc = Open(NOMRA_SAMPLE_LIBRARY);
    ASSERT_NE(pDoc, nullptr);
    CNomraFrame* pFrame = FrameOf(pDoc);
    CGenericView* pList = pFrame->m_pGenericView;
    static_cast<CWnd*>(pList)->MoveWindow(0, 0, 1000, 700);
    Nomra::CCtlgTable* pTable = Nomra::CCtlgTable::FromItem(pFrame->m_pCtlgTree->Find(190));
    ASSERT_NE(pTable, nullptr);
    ASSERT_EQ(pTable->GetAxisCount(), 3);
    pFrame->m_pCtlgTreeView->GetTreeCtrl().SelectItem(pFrame->m_pCtlgTreeView->FindItemData(pTable, nullptr));
    ASSERT_EQ(pList->GetMode(), int(CGenericView::modeTable));
    EXPECT_EQ(pList->m_nRows, 3);
    EXPECT_EQ(pList->m_nColumns, 4);
    EXPECT_EQ(pList->m_rowSlotCounts, (std::vector<int>{1, 1, 1}));
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(AfxPaintWindowToBitmap(pList, dc, bitmap));
    dc.SavePng(testsupport::OutputPath("table-sample.png").c_str());
    // Every cell's picture shows ink inside its box.
    const CTableGrid grid(pList->m_ptContentOrigin, 4, pList->m_rowSlotCounts);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const RECT outer = SlotBoxRect(grid.SlotRect(r, c, 0));
            const RECT box{outer.left + 2, outer.top + 2, outer.right - 2, outer.bottom - 2};
            EXPECT_GT(Ink(dc, box, RGB(255, 255, 255)), 50) << r << "," << c;
        }
}

} // namespace
} // namespace cvtest
