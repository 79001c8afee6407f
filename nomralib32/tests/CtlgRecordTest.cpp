// Catalog records against golden bytes made from the archive encoding, and
// catalogs that come back byte for byte.
#include <gtest/gtest.h>

#include "CtlgTestUtil.h"
#include "framework/Exception.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"

using namespace Nomra;
using ctlgtest::ByteBuilder;
using ctlgtest::Bytes;

namespace {

// Object indexes of the stream below: CCtlgItem class 1; items 2, 3;
// CCtlgTable class 4, table 5, cell items 6, 7, 8; CCtlgTableAxe class 9,
// axis 10; CCtlgRef class 11, references 12, 13.
Bytes GoldenCatalog()
{
    // Classes and objects share one running number in an archive, and null entries take none. A
    // record inserted in the middle shifts every later number, including the 11 passed to oldClass
    // near the end.
    ByteBuilder b;
    // Counts the entries of the tree itself: two items, the table and two references. The three
    // cell items belong to the table and are not included.
    b.count(5);
    b.newClass(1, "CCtlgItem").item(100, 0, 0, "Осадочные породы", "Обломочные и хемогенные", 0x01020304);
    b.oldClass(1).item(110, 1, 9, "Пески", "");
    b.newClass(1, "CCtlgTable").item(120, 1, 1, "Глины по возрасту", "");
    b.count(2);
    // A cell starts with its key, x in the low byte, then y, then z, followed by the number of
    // entries. Key 0 is the cell at x = 0, y = 0, z = 0.
    b.u32(0x000000).count(2);
    b.oldClass(1).item(121, 0, 9, "Глина юрская", "");
    b.oldClass(1).item(122, 0, 9, "Глина меловая", "");
    // The cell at x = 1 has an empty first entry, so item 123 sits at position 1 and that position
    // must survive loading.
    b.u32(0x000001).count(2).null();
    b.oldClass(1).item(123, 0, 9, "Глина пермская", "");
    // The axis record holds its labels first and its caption last. The two nulls after it stand
    // for the absent y and z axes; a table record has three axis places in any case.
    b.newClass(1, "CCtlgTableAxe").count(2).str("юра").str("мел").str("Возраст");
    b.null().null();
    // A reference record is an item record followed by the target's code and the display byte.
    // Code 122 belongs to an item inside the table's cell, not to an entry of the tree.
    b.newClass(1, "CCtlgRef").item(130, 0, 4, "Меловая глина", "").u32(122).u8(1);
    b.oldClass(11).item(140, 0, 4, "Пески", "").u32(110).u8(0);
    b.str("Основной");
    return b.bytes;
}

} // namespace

TEST(CtlgRecord, GoldenCatalogLoads)
{
    auto tree = ctlgtest::LoadTree(GoldenCatalog());
    ASSERT_EQ(tree->GetSize(), 5);
    EXPECT_STREQ(tree->GetCaption(), "Основной");

    const CCtlgItem* first = tree->GetAt(0);
    EXPECT_EQ(first->m_nCode, 100u);
    EXPECT_EQ(first->m_nLevel, 0);
    EXPECT_EQ(first->m_nKind, 0);
    EXPECT_STREQ(first->m_strName, "Осадочные породы");
    EXPECT_STREQ(first->m_strComment, "Обломочные и хемогенные");
    EXPECT_EQ(first->m_dwData, 0x01020304u);

    const CCtlgTable* table = CCtlgTable::FromItem(tree->GetAt(2));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_nLevel, 1);
    EXPECT_EQ(table->GetCells().size(), 2u);
    // The arguments are x, y, z and the position in the cell; position 0 is the empty entry.
    EXPECT_EQ(table->GetTableItem(1, 0, 0, 0), nullptr);
    EXPECT_EQ(table->GetTableItem(1, 0, 0, 1)->m_nCode, 123u);
    EXPECT_EQ(table->GetAxisCount(), 1);
    EXPECT_STREQ(table->GetAxis(0)->m_strCaption, "Возраст");
    EXPECT_STREQ(table->GetAxis(0)->GetAt(1), "мел");

    // Running indexes: cell items come right after their table.
    EXPECT_EQ(tree->GetByIndex(3)->m_nCode, 121u);
    EXPECT_EQ(tree->GetByIndex(5)->m_nCode, 123u);
    EXPECT_EQ(tree->GetByIndex(6), tree->GetAt(3));

    const CCtlgRef* toCell = dynamic_cast<const CCtlgRef*>(tree->GetAt(3));
    const CCtlgRef* toSand = dynamic_cast<const CCtlgRef*>(tree->GetAt(4));
    ASSERT_NE(toCell, nullptr);
    ASSERT_NE(toSand, nullptr);
    // Code 122 is found inside a cell, and the reference then points to the table that holds it,
    // not to the cell item.
    EXPECT_EQ(toCell->m_pTarget, table);
    EXPECT_EQ(toCell->m_bDisplay, 1);
    EXPECT_EQ(toSand->m_pTarget, tree->GetAt(1));
}

TEST(CtlgRecord, UnchangedCatalogSavesByteForByte)
{
    const Bytes golden = GoldenCatalog();
    auto tree = ctlgtest::LoadTree(golden);
    // Loading has already resolved the references, so the first one now points to table 120. Equal
    // bytes show that saving still writes the original code 122.
    EXPECT_EQ(ctlgtest::Save(*tree), golden);
    // And once more from what was written.
    auto again = ctlgtest::LoadTree(ctlgtest::Save(*tree));
    EXPECT_EQ(ctlgtest::Save(*again), golden);
}

TEST(CtlgRecord, BuiltCatalogMatchesTheEncoding)
{
    CCtlgTree tree("К");
    tree.Add(new CCtlgItem(0x01020304, 9, 2, "ab", "c"));
    CCtlgTable* table = new CCtlgTable(5, 1, 0, "", "");
    // x = 1, y = 2, z = 3 gives key 0x030201. Position 1 in a new cell makes it two entries long,
    // which is why the expected bytes have a count of 2 and a null first.
    table->InsertTableItem(new CCtlgItem(6, 9, 0, "", ""), 1, 2, 3, 1);
    table->SetAxis(2, new CCtlgTableAxe("z"));
    tree.Add(table);
    tree.Add(new CCtlgRef(7, 4, 0, "", "", 6, 0));
    tree.ResolveReferences();

    ByteBuilder b;
    b.count(3);
    // The first record is spelled out instead of built with newClass: the new-class tag 0xFFFF,
    // schema 1, the length of the name and its nine letters. This also ties the builder to the
    // real encoding.
    b.u16(0xFFFF).u16(1).u16(9).append(Bytes{'C', 'C', 't', 'l', 'g', 'I', 't', 'e', 'm'});
    // The record stores the level before the kind, while the constructor takes the kind before the
    // level: CCtlgItem(code, 9, 2, ...) is written as 2, then 9.
    b.u32(0x01020304).u8(2).u8(9).u8(2).u8('a').u8('b').u8(1).u8('c').u32(0);
    b.newClass(1, "CCtlgTable").item(5, 0, 1, "");
    b.count(1).u32(0x030201).count(2).null().oldClass(1).item(6, 0, 9, "");
    b.null().null().newClass(1, "CCtlgTableAxe").count(0).str("z");
    b.newClass(1, "CCtlgRef").item(7, 0, 4, "").u32(6).u8(0);
    b.str("К");
    EXPECT_EQ(ctlgtest::Save(tree), b.bytes);
}

TEST(CtlgRecord, AKeyStoredTwiceKeepsTheLaterCell)
{
    ByteBuilder b;
    b.count(1).newClass(1, "CCtlgTable").item(1, 0, 1, "t");
    b.count(2);
    b.u32(7).count(1).newClass(1, "CCtlgItem").item(10, 0, 9, "earlier");
    // The second cell replaces the first as a whole and is not merged into it: two entries remain
    // and item 10 is gone. Class number 3 follows from the table's class being 1 and the table
    // itself 2.
    b.u32(7).count(2).oldClass(3).item(20, 0, 9, "later").oldClass(3).item(21, 0, 9, "");
    b.null().null().null().str("dup");
    auto tree = ctlgtest::LoadTree(b.bytes);
    const CCtlgTable* table = CCtlgTable::FromItem(tree->GetAt(0));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetCells().size(), 1u);
    EXPECT_EQ(table->GetCellSize(7, 0, 0), 2);
    EXPECT_EQ(table->GetTableItem(10), nullptr);
    EXPECT_EQ(table->GetTableItem(7, 0, 0, 0)->m_nCode, 20u);
    // The replaced item leaves no gap in the running indexes: the table is 0, item 20 is 1 and
    // item 21 is 2. Within a cell they count from the first entry upward.
    EXPECT_EQ(tree->GetByIndex(2)->m_nCode, 21u);
}

TEST(CtlgRecord, EmptyTreeEntriesAreDropped)
{
    ByteBuilder b;
    // The stored count includes the nulls, so the loader must read three entries even though one
    // is kept. Positions in the loaded tree can therefore differ from positions in the stream.
    b.count(3).null().newClass(1, "CCtlgItem").item(1, 0, 0, "a").null().str("c");
    auto tree = ctlgtest::LoadTree(b.bytes);
    ASSERT_EQ(tree->GetSize(), 1);
    EXPECT_EQ(tree->GetAt(0)->m_nCode, 1u);
}

TEST(CtlgRecord, StaleBytesAfterTheCaptionAreNotRead)
{
    Bytes bytes = GoldenCatalog();
    // The added bytes look like the start of a new class record that breaks off, so a loader
    // reading past the caption would run into an error here.
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0x12});
    EXPECT_EQ(ctlgtest::LoadTree(bytes)->GetSize(), 5);
}

namespace {

struct BadStream {
    const char* what;
    Bytes bytes;
};

// Builds a table whose single cell holds the next table, down to an innermost one without cells. A
// table's axes follow its cells, so the three nulls per table can be written only after the whole
// nest. Depth 1 gives one table, no cells and three nulls.
Bytes NestedTables(int depth)
{
    ByteBuilder b;
    b.count(1).newClass(1, "CCtlgTable").item(1, 0, 1, "t");
    for (int i = 1; i < depth; ++i)
        b.count(1).u32(0).count(1).oldClass(1).item(1, 0, 1, "t");
    b.count(0);
    for (int i = 0; i < depth; ++i)
        b.null().null().null();
    b.str("deep");
    return b.bytes;
}

} // namespace

TEST(CtlgRecord, DamagedStreamsAreArchiveErrors)
{
    const Bytes golden = GoldenCatalog();
    // ref(n) points back to an object already in the archive. In the shared-object rows ref(2) is
    // the first item or the table itself and ref(4) is the first table's axis; accepting them
    // would give one object two owners. The huge counts have at most one record behind them, so
    // they must fail without the loader relying on the count.
    const BadStream cases[] = {
        {"empty", {}},
        {"cut in the caption", Bytes(golden.begin(), golden.end() - 2)},
        {"cut in a cell", Bytes(golden.begin(), golden.begin() + 120)},
        {"an item given twice",
         ByteBuilder().count(2).newClass(1, "CCtlgItem").item(1, 0, 0, "a").ref(2).str("").bytes},
        {"a table inside its own cell",
         ByteBuilder().count(1).newClass(1, "CCtlgTable").item(1, 0, 1, "t")
             .count(1).u32(0).count(1).ref(2).null().null().null().str("").bytes},
        {"an axis shared by two tables",
         ByteBuilder().count(2).newClass(1, "CCtlgTable").item(1, 0, 1, "t").count(0)
             .newClass(1, "CCtlgTableAxe").count(0).str("x").null().null()
             .oldClass(1).item(2, 0, 1, "u").count(0).ref(4).null().null().str("").bytes},
        {"an axis where an item belongs",
         ByteBuilder().count(1).newClass(1, "CCtlgTableAxe").count(0).str("x").str("").bytes},
        {"an unknown class", ByteBuilder().count(1).newClass(1, "CCtlgThing").str("").bytes},
        {"a wrong schema", ByteBuilder().count(1).newClass(2, "CCtlgItem").item(1, 0, 0, "").str("").bytes},
        {"a huge count", ByteBuilder().count(0xFFFFFFF0).newClass(1, "CCtlgItem").item(1, 0, 0, "").bytes},
        {"a huge cell count",
         ByteBuilder().count(1).newClass(1, "CCtlgTable").item(1, 0, 1, "t").count(0x7FFFFFFF).u32(0).bytes},
        {"tables nested too deep", NestedTables(200)},
    };
    // A partly filled tree is released by the unique_ptr in LoadTree when the exception passes
    // through.
    for (const BadStream& c : cases)
        EXPECT_TRUE(ctlgtest::Throws<CArchiveException>([&] { ctlgtest::LoadTree(c.bytes); })) << c.what;
    // Nesting as deep as the limit still loads.
    EXPECT_EQ(ctlgtest::LoadTree(NestedTables(16))->GetSize(), 1);
}

TEST(CtlgRecord, AxisAndCellRecords)
{
    // Serialize is called directly on the axis, so its record starts with the label count and has
    // no class tag in front. The empty label is stored like the others, since label positions
    // matter.
    CCtlgTableAxe axe("Ось");
    axe.Add("первый");
    axe.Add("");
    EXPECT_EQ(ctlgtest::Save(axe), ByteBuilder().count(2).str("первый").str("").str("Ось").bytes);

    CCtlgCell cell;
    // A cell writes its empty entry as a null because positions inside a cell have meaning,
    // whereas the tree drops null entries on loading.
    cell.Add(nullptr);
    cell.Add(new CCtlgItem(3, 9, 0, "x", ""));
    EXPECT_EQ(ctlgtest::Save(cell),
              ByteBuilder().count(2).null().newClass(1, "CCtlgItem").item(3, 0, 9, "x").bytes);
}
