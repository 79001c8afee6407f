// Cells, axes and the sub-item walk of catalog tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CtlgTestUtil.h"
#include "framework/Exception.h"
#include "nomralib32/catalogs/CtlgTable.h"

using namespace Nomra;

namespace {

// The name is the code written as text, so a search for "7" fits both the number and the name of
// item 7.
CCtlgItem* Item(UINT code)
{
    return new CCtlgItem(code, CCtlgItem::kindTerminal, 0, CString(std::to_string(code).c_str()), "");
}

std::string SubItems(CCtlgItem& item)
{
    std::string codes;
    // GetNextSubItem takes no position and goes on from where the previous call on the same item
    // stopped. Starting another walk on that item inside this loop would disturb it.
    for (CCtlgItem* sub = item.GetFirstSubItem(); sub; sub = item.GetNextSubItem())
        codes += std::to_string(sub->m_nCode) + " ";
    return codes;
}

// The labels are "0", "1" and so on; for the tests their number matters more than their text.
CCtlgTableAxe* Axe(const char* caption, int labels)
{
    CCtlgTableAxe* axe = new CCtlgTableAxe(caption);
    for (int i = 0; i < labels; ++i)
        axe->Add(CString(std::to_string(i).c_str()));
    return axe;
}

} // namespace

TEST(CtlgTable, CellsAreOrderedByKeyZThenYThenX)
{
    CCtlgTable table(1, 1, 0, "t", "");
    // The items go in with the highest key first, so the order seen below comes from the keys and
    // not from insertion.
    table.InsertTableItem(Item(10), 0, 0, 1, 0);
    table.InsertTableItem(Item(20), 1, 2, 0, 0);
    table.InsertTableItem(Item(30), 2, 0, 0, 0);
    std::string keys;
    for (const auto& cell : table.GetCells())
        keys += std::to_string(cell.first) + " ";
    // A key is x + 256 * y + 65536 * z: x = 2 gives 2, x = 1 with y = 2 gives 513, and z = 1 gives
    // 65536.
    EXPECT_EQ(keys, "2 513 65536 ");
    EXPECT_EQ(CCtlgTable::MakeKey(1, 2, 0), 0x000201u);
    // Each coordinate fills one byte, so 255 is the largest that fits without running into the
    // next one.
    EXPECT_EQ(CCtlgTable::MakeKey(255, 255, 255), 0xFFFFFFu);
    EXPECT_EQ(SubItems(table), "30 20 10 ");
}

TEST(CtlgTable, SubItemWalkGoesFromLastToFirstAndPassesOverEmptyEntries)
{
    CCtlgTable table(1, 1, 0, "t", "");
    // On an empty table both calls give null, even GetNextSubItem after a walk that found nothing.
    EXPECT_EQ(table.GetFirstSubItem(), nullptr);
    EXPECT_EQ(table.GetNextSubItem(), nullptr);

    table.InsertTableItem(Item(11), 0, 0, 0, 0);
    table.InsertTableItem(Item(12), 0, 0, 0, 1);
    table.InsertTableItem(Item(13), 0, 0, 0, 3);      // entry 2 stays empty
    table.InsertTableItem(Item(21), 0, 1, 0, 2);      // entries 0 and 1 empty
    table.InsertTableItem(nullptr, 1, 1, 0, 0);       // a cell of one empty entry
    table.InsertTableItem(Item(31), 2, 1, 0, 0);
    // Cells come in key order, but the entries inside a cell run from last to first. The first
    // cell holds 11, 12, an empty entry and 13, giving 13 12 11; the cell with key 257 holds
    // nothing but an empty entry and is passed over.
    EXPECT_EQ(SubItems(table), "13 12 11 21 31 ");
    EXPECT_EQ(table.GetNextSubItem(), nullptr);

    CCtlgItem plain(5, 9, 0, "p", "");
    // A plain item is its own single sub-item, so callers can walk items and tables with the same
    // loop.
    EXPECT_EQ(plain.GetFirstSubItem(), &plain);
    EXPECT_EQ(plain.GetNextSubItem(), nullptr);
}

TEST(CtlgTable, AnEmptyFirstCellDoesNotEndTheWalk)
{
    CCtlgTable table(1, 1, 0, "t", "");
    // Inserting null still creates the cell, and with key 0 it comes first. A walk that took its
    // null entry for the end would miss item 7, and so would the search.
    table.InsertTableItem(nullptr, 0, 0, 0, 0);
    table.InsertTableItem(Item(7), 1, 0, 0, 0);
    EXPECT_EQ(SubItems(table), "7 ");
    EXPECT_EQ(table.Find("7", false, false, false), 7);
}

TEST(CtlgTable, CellSizesLookAtEveryThirdAxisPosition)
{
    CCtlgTable table(1, 1, 0, "t", "");
    table.InsertTableItem(Item(1), 0, 0, 0, 0);
    table.InsertTableItem(Item(2), 0, 0, 3, 4);  // five entries at z = 3
    table.InsertTableItem(Item(3), 0, 0, 4, 6);  // beyond the last z looked at
    table.SetAxis(0, Axe("x", 2));
    table.SetAxis(1, Axe("y", 2));
    EXPECT_EQ(table.GetCellSize(0, 0, 0), 1);
    EXPECT_EQ(table.GetCellSize(0, 0, 3), 5);
    EXPECT_EQ(table.GetCellSize(5, 5, 5), 0);
    EXPECT_EQ(table.GetCellSize(0, 0), 1);  // no third axis: z = 0 only
    table.SetAxis(2, Axe("z", 3));
    // Without z the result is the largest cell found along the third axis. Three labels make it
    // look at z = 0 to 3, both included, so the five entries at z = 3 count and the seven at z = 4
    // do not.
    EXPECT_EQ(table.GetCellSize(0, 0), 5);  // z = 0, 1, 2 and 3
    EXPECT_EQ(table.GetAxisCount(), 3);
    EXPECT_EQ(table.GetAxisSize(2), 3);
    // Passing null removes an axis. An axis number outside 0 to 2, as in the last check, gives
    // size 0 and not an error.
    table.SetAxis(0, nullptr);
    EXPECT_EQ(table.GetAxisCount(), 2);
    EXPECT_EQ(table.GetAxisSize(0), 0);
    EXPECT_EQ(table.GetAxisSize(7), 0);
}

TEST(CtlgTable, ItemsByPositionAndCode)
{
    CCtlgTable table(1, 1, 0, "t", "");
    EXPECT_EQ(table.GetAxisCount(), 0);
    table.InsertTableItem(Item(40), 3, 1, 0, 0);
    table.InsertTableItem(Item(41), 3, 1, 0, 1);
    // Code 41 now occurs twice. The search by code returns the one at x = 3, whose key 259 comes
    // before key 260 at x = 4.
    table.InsertTableItem(Item(41), 4, 1, 0, 0);

    EXPECT_EQ(table.GetTableItem(3, 1, 0, 1)->m_nCode, 41u);
    // A position past the end of a cell and a cell that does not exist both give null; a negative
    // position is treated as a caller's error and raises.
    EXPECT_EQ(table.GetTableItem(3, 1, 0, 5), nullptr);
    EXPECT_EQ(table.GetTableItem(9, 9, 0, 0), nullptr);
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { table.GetTableItem(3, 1, 0, -1); }));
    EXPECT_EQ(table.GetTableItem(41), table.GetTableItem(3, 1, 0, 1));

    int x = -1, y = -1, z = -1, i = -1;
    table.GetTableItemCoords(41, x, y, z, i);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(i, 1);
    // The value -7 marks the four outputs, and their sum of -28 shows that an unknown code leaves
    // them untouched. A caller has to preset them to notice that nothing was found.
    x = y = z = i = -7;
    table.GetTableItemCoords(99, x, y, z, i);
    EXPECT_EQ(x + y + z + i, -28);
}

TEST(CtlgTable, InsertGrowsTheCellAndHandsBackWhatItReplaces)
{
    CCtlgTable table(1, 1, 0, "t", "");
    // Position 3 in a new cell makes four entries, the first three empty. Null comes back because
    // nothing was replaced.
    EXPECT_EQ(table.InsertTableItem(Item(1), 0, 0, 0, 3), nullptr);
    const CCtlgCell* cell = table.GetTableCell(0, 0, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->GetSize(), 4);
    EXPECT_EQ(cell->GetAt(0), nullptr);
    EXPECT_EQ(cell->GetAt(2), nullptr);
    // The replaced item is handed back and no longer belongs to the table, so the caller must
    // delete it; here the unique_ptr does.
    std::unique_ptr<CCtlgItem> replaced(table.InsertTableItem(Item(2), 0, 0, 0, 3));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->m_nCode, 1u);
    EXPECT_EQ(table.GetTableItem(0, 0, 0, 3)->m_nCode, 2u);
    // Null is passed so that no item is left without an owner when the call raises.
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { table.InsertTableItem(nullptr, 0, 0, 0, -1); }));
}

TEST(CtlgTable, FindLooksAtCellItemsOnly)
{
    CCtlgTable table(1, 1, 0, "Таблица пород", "Сводная");
    // The table's own name contains the text, yet the result is 0, meaning not found: a table
    // searches the items in its cells and not itself.
    EXPECT_EQ(table.Find("таблица", true, false, false), 0);
    table.InsertTableItem(Item(5), 0, 0, 0, 1);
    table.InsertTableItem(new CCtlgItem(6, 9, 0, "Гнейсы", "метаморфические"), 1, 0, 0, 0);
    EXPECT_EQ(table.Find("таблица", true, false, false), 0);
    EXPECT_EQ(table.Find("МЕТАМОРФ", true, false, false), 6);
    EXPECT_EQ(table.Find("5", false, false, false), 5);
}

TEST(CtlgTable, CopiesKeepCellLayoutAndAxes)
{
    CCtlgTable table(1, 1, 2, "t", "c");
    table.m_dwData = 77;
    table.InsertTableItem(Item(5), 0, 0, 0, 1);
    table.InsertTableItem(new CCtlgTable(6, 1, 0, "nested", ""), 1, 0, 0, 0);
    table.SetAxis(1, Axe("y", 2));
    // Leaves the source in the middle of a walk. The walk over the copy further down still
    // delivers both items from the start.
    table.GetFirstSubItem();

    std::unique_ptr<CCtlgTable> copy(table.Clone());
    EXPECT_EQ(copy->m_nCode, 1u);
    EXPECT_EQ(copy->m_dwData, 77u);
    // The copied cell keeps its empty first entry, so the item stays at position 1. The items and
    // the axis are new objects, as the unequal pointers below show.
    EXPECT_EQ(copy->GetCellSize(0, 0, 0), 2);
    EXPECT_EQ(copy->GetTableItem(0, 0, 0, 0), nullptr);
    EXPECT_NE(copy->GetTableItem(0, 0, 0, 1), table.GetTableItem(0, 0, 0, 1));
    // Cell copies are plain items.
    EXPECT_EQ(CCtlgTable::FromItem(copy->GetTableItem(1, 0, 0, 0)), nullptr);
    ASSERT_NE(copy->GetAxis(1), nullptr);
    EXPECT_NE(copy->GetAxis(1), table.GetAxis(1));
    EXPECT_STREQ(copy->GetAxis(1)->m_strCaption, "y");
    EXPECT_EQ(copy->GetAxis(1)->GetSize(), 2);
    EXPECT_EQ(copy->GetAxis(0), nullptr);
    EXPECT_EQ(SubItems(*copy), "5 6 ");

    CCtlgTable other(9, 1, 0, "o", "");
    other.InsertTableItem(Item(90), 0, 0, 0, 0);
    // Assignment discards the target's own cells before taking over the others: item 90 is gone,
    // and the code changes from 9 to 1.
    other = table;
    EXPECT_EQ(other.m_nCode, 1u);
    EXPECT_EQ(other.GetTableItem(90), nullptr);
    EXPECT_EQ(SubItems(other), "5 6 ");
}
