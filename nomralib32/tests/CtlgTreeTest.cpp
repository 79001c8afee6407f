// Walks, searches and running indexes of catalog trees.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "CtlgTestUtil.h"
#include "framework/Exception.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"

using namespace Nomra;

namespace {

// A tree whose item i has code 10 * (i + 1) and the given level.
void Fill(CCtlgTree& tree, std::initializer_list<int> levels)
{
    // A tree is a flat list in which the levels alone express the nesting: an item's descendants
    // are the deeper items directly after it, up to the next one of the same or a lower level.
    int i = 0;
    for (int level : levels) {
        ++i;
        tree.Add(new CCtlgItem(UINT(10 * i), CCtlgItem::kindNode, BYTE(level),
                               CString(("item " + std::to_string(i)).c_str()), ""));
    }
}

// The four basic moves share this signature, so one table can drive them all. The argument carries
// the starting position in and the found position out.
typedef CCtlgItem* (CCtlgTree::*Move)(int&) const;

// One move from one position, with the position expected afterwards.
struct WalkCase {
    const char* name;
    Move move;
    int from;
    int to;  // -1: NULL and the position unchanged
};

} // namespace

TEST(CtlgTreeWalk, LevelsZeroOneTwoOneZero)
{
    CCtlgTree tree("walk");
    // Item 0 has the children 1 and 3, item 1 has the child 2, and item 4 is a second root.
    Fill(tree, {0, 1, 2, 1, 0});
    // A sibling search passes over deeper items and stops at a shallower one. From 1 it skips item
    // 2 and finds 3; from 3 it meets item 4 on level 0 and ends without a result. From 4 backwards
    // it skips 3, 2 and 1 to reach 0.
    const WalkCase cases[] = {
        {"child of 0", &CCtlgTree::GetChild, 0, 1},
        {"child of 1", &CCtlgTree::GetChild, 1, 2},
        {"child of 2", &CCtlgTree::GetChild, 2, -1},
        {"child of 4 (last)", &CCtlgTree::GetChild, 4, -1},
        {"next sibling of 1", &CCtlgTree::GetNextSibling, 1, 3},
        {"next sibling of 0", &CCtlgTree::GetNextSibling, 0, 4},
        {"next sibling of 3", &CCtlgTree::GetNextSibling, 3, -1},
        {"next sibling of 2", &CCtlgTree::GetNextSibling, 2, -1},
        {"next sibling of 4 (last)", &CCtlgTree::GetNextSibling, 4, -1},
        {"previous sibling of 3", &CCtlgTree::GetPrevSibling, 3, 1},
        {"previous sibling of 4", &CCtlgTree::GetPrevSibling, 4, 0},
        {"previous sibling of 1", &CCtlgTree::GetPrevSibling, 1, -1},
        {"previous sibling of 0", &CCtlgTree::GetPrevSibling, 0, -1},
        {"parent of 2", &CCtlgTree::GetParent, 2, 1},
        {"parent of 3", &CCtlgTree::GetParent, 3, 0},
        {"parent of 1", &CCtlgTree::GetParent, 1, 0},
        {"parent of 0", &CCtlgTree::GetParent, 0, -1},
        {"parent of 4", &CCtlgTree::GetParent, 4, -1},
    };
    for (const WalkCase& c : cases) {
        // The moves change their argument, so every row starts from a fresh copy.
        int index = c.from;
        CCtlgItem* got = (tree.*c.move)(index);
        if (c.to < 0) {
            EXPECT_EQ(got, nullptr) << c.name;
            // A failed move must leave the position alone, so that a caller can try another move
            // from the same place.
            EXPECT_EQ(index, c.from) << c.name;
        } else {
            EXPECT_EQ(got, tree[c.to]) << c.name;
            EXPECT_EQ(index, c.to) << c.name;
        }
    }
}

TEST(CtlgTreeWalk, OneItemTreeHasNoChildOrSibling)
{
    CCtlgTree tree("one");
    Fill(tree, {0});
    // The single item is also the last one, so a move that looked at the next entry without
    // checking the size would read past the array.
    int index = 0;
    EXPECT_EQ(tree.GetChild(index), nullptr);
    EXPECT_EQ(tree.GetNextSibling(index), nullptr);
    EXPECT_EQ(tree.GetChildEx(index, true), nullptr);
    EXPECT_EQ(index, 0);
}

TEST(CtlgTreeWalk, PositionsOutsideTheArrayAreInvalidArguments)
{
    CCtlgTree tree("range");
    Fill(tree, {0, 1});
    // One position below the range, the first one above it (the size is 2) and one far above.
    for (int bad : {-1, 2, 100}) {
        int index = bad;
        EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.GetChild(index); })) << bad;
        EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.GetNextSibling(index); })) << bad;
        EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.GetParent(index); })) << bad;
        EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.GetChildEx(index, true); })) << bad;
    }
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.FindIndex(UINT(10), -1); }));
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.FindEx(10, -1); }));
    // A start past the end means there is nothing left to search and gives -1, while a negative
    // start raises.
    EXPECT_EQ(tree.FindIndex(UINT(10), 5), -1);
    // The unique_ptr owns the item during the refused insertions; it is released only for the one
    // that is valid, so nothing leaks and nothing is deleted twice.
    std::unique_ptr<CCtlgItem> item(new CCtlgItem(1, 0, 0, "new", ""));
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.InsertAt(3, item.get()); }));
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.InsertAt(-1, item.get()); }));
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.InsertAt(0, nullptr); }));
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.RemoveAt(2); }));
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.DeleteAt(2); }));
    // Position 2 equals the size and is allowed for insertion, where it appends. For RemoveAt and
    // DeleteAt the same position was out of range above.
    tree.InsertAt(2, item.release());
    EXPECT_EQ(tree.GetSize(), 3);
    EXPECT_STREQ(tree[2]->m_strName, "new");
    CCtlgTree empty("empty");
    int zero = 0;
    // In an empty tree even position 0 is invalid for a move, while GetByIndex reports an index
    // that is not there with null.
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { empty.GetChild(zero); }));
    EXPECT_EQ(empty.GetByIndex(0), nullptr);
}

namespace {

// 0 A(10)  1 A1(20)  2 B(30)  3 R->A  4 B1(50)  5 C(60)  6 R->C  7 R->B
// R at 3 (no children of its own) follows A; R at 6 leads back to its own
// parent C; R at 7 is the last item.
void FillWithReferences(CCtlgTree& tree)
{
    tree.Add(new CCtlgItem(10, 0, 0, "A", ""));
    tree.Add(new CCtlgItem(20, 9, 1, "A1", ""));
    tree.Add(new CCtlgItem(30, 0, 0, "B", ""));
    // The constructor takes code, kind, level, name and comment, then the target's code and the
    // display value. The target is known just by its code until the references are resolved.
    tree.Add(new CCtlgRef(40, 4, 1, "to A", "", 10, 0));
    tree.Add(new CCtlgItem(50, 9, 1, "B1", ""));
    tree.Add(new CCtlgItem(60, 0, 0, "C", ""));
    tree.Add(new CCtlgRef(70, 4, 1, "to C", "", 60, 0));
    tree.Add(new CCtlgRef(80, 4, 0, "to B", "", 30, 0));
    // Has to come after the last Add, because the codes are looked up among the items present at
    // that moment.
    tree.ResolveReferences();
}

} // namespace

TEST(CtlgTreeWalk, ChildExFollowsReferencesButNotBackIntoThemselves)
{
    CCtlgTree tree("refs");
    FillWithReferences(tree);
    int index = 3;
    // The next entry, B1, is on the same level, so the reference has no child of its own; without
    // following references the answer is null.
    EXPECT_EQ(tree.GetChildEx(index, false), nullptr);
    EXPECT_EQ(index, 3);
    // The reference leads to A at position 0, and A's first child is A1 at position 1. The
    // position moves there too, away from the branch where the reference stands.
    EXPECT_EQ(tree.GetChildEx(index, true), tree[1]);
    EXPECT_EQ(index, 1);

    // Following it leads to C, whose first child is this very reference. Returning it would trap a
    // caller going down from child to child, so the result is null.
    index = 6;  // C's own reference to C
    EXPECT_TRUE(tree.LeadsBack(6));
    EXPECT_EQ(tree.GetChildEx(index, true), nullptr);
    EXPECT_EQ(index, 6);

    // No entry follows position 7, so the search must go to the target B before it concludes that
    // there are no children. B's first child is the reference at 3.
    index = 7;  // a reference at the last position still follows its target
    EXPECT_FALSE(tree.LeadsBack(7));
    EXPECT_EQ(tree.GetChildEx(index, true), tree[3]);
    EXPECT_EQ(index, 3);
}

TEST(CtlgTreeWalk, WalksThatFollowReferencesEnd)
{
    // A holds a reference to B and B one to A: following either never ends
    // unless the walk stops at a reference it is already inside.
    CCtlgTree tree("cycle");
    tree.Add(new CCtlgItem(10, 0, 0, "A", ""));
    // Refers to code 20, which is added on the next line. Targets may come later in the tree,
    // since resolving waits until the end.
    tree.Add(new CCtlgRef(11, 4, 1, "A to B", "", 20, 0));
    tree.Add(new CCtlgItem(20, 0, 0, "B", ""));
    tree.Add(new CCtlgRef(21, 4, 1, "B to A", "", 10, 0));
    tree.Add(new CCtlgRef(22, 4, 1, "B to B", "", 20, 0));
    tree.ResolveReferences();

    std::string seen;
    // The callback gets the item, its position and its depth, and returns true to go on. Depth
    // counts followed references too, so it can exceed the item's level.
    tree.Walk(0, true, [&](CCtlgItem* item, int, int depth) {
        seen += std::to_string(depth) + ":" + item->m_strName.GetString() + ";";
        return true;
    });
    // The walk starts below A with "A to B" and follows it to B's children. "B to A" leads back to
    // A's child at depth 3, but that reference is already being followed and is not entered again.
    // "B to B" comes next at depth 2 and is likewise just reported.
    EXPECT_EQ(seen, "1:A to B;2:B to A;3:A to B;2:B to B;");

    seen.clear();
    tree.Walk(0, false, [&](CCtlgItem* item, int, int) {
        seen += item->m_strName.GetString();
        return true;
    });
    // The starting item itself is not visited, so without following references A's one child is
    // all there is.
    EXPECT_EQ(seen, "A to B");

    int visits = 0;
    // The second call returns false and the walk stops at once; more entries could have been
    // reached from B.
    tree.Walk(2, true, [&](CCtlgItem*, int, int) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
}

namespace {

// The expected result is the code of the item when it matches and 0 when it does not.
struct FindCase {
    const char* text;
    bool inComment, matchCase, exact;
    int expected;
};

} // namespace

TEST(CtlgItemFind, TextsNumbersAndCase)
{
    CCtlgItem item(12, CCtlgItem::kindTerminal, 2, "Ёлочные Известняки", "пласты Глин");
    // Text that starts with a number is compared with the code first: "12 и ещё" and "  +12" both
    // match 12 whatever the case and exact flags say, and "-12" does not. Otherwise the name is
    // searched, as a part or as a whole. Ignoring case covers Cyrillic letters, including Ё, but
    // does not equate it with Е.
    const FindCase cases[] = {
        {"12", false, false, false, 12},
        {"12 и ещё", false, true, true, 12},
        {"  +12", false, true, true, 12},
        {"13", false, false, false, 0},
        {"-12", false, false, false, 0},
        {"ёлочные известняки", false, false, true, 12},
        {"ЁЛОЧНЫЕ ИЗВЕСТНЯКИ", false, false, true, 12},
        {"ёлочные известняки", false, true, true, 0},
        {"Ёлочные Известняки", false, true, true, 12},
        {"известняк", false, false, false, 12},
        {"известняк", false, false, true, 0},
        {"известняк", false, true, false, 0},
        {"ИЗВЕСТНЯК", false, false, false, 12},
        {"елочные известняки", false, false, true, 0},  // е is not ё
        {"глин", false, false, false, 0},
        {"глин", true, false, false, 12},
        {"глин", true, true, false, 0},
        {"Глин", true, true, true, 12},  // comments are searched for parts
        {"", false, false, false, 12},
        {"", false, false, true, 0},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(item.Find(c.text, c.inComment, c.matchCase, c.exact), c.expected)
            << '"' << c.text << "\" " << c.inComment << c.matchCase << c.exact;

    // Since 0 also means not found, an item with code 0 cannot be reported even when its name,
    // comment or number fits.
    CCtlgItem zero(0, CCtlgItem::kindTerminal, 0, "Песок", "песок");
    for (const char* text : {"0", "песок", "", "Песок"})
        EXPECT_EQ(zero.Find(text, true, false, false), 0) << text;
}

TEST(CtlgTreeFind, IndexesByCodeTextNameAndThroughTables)
{
    CCtlgTree tree("find");
    // An item with code 0 stands first so that searches have to pass over it.
    tree.Add(new CCtlgItem(0, 0, 0, "Без кода", ""));
    tree.Add(new CCtlgItem(5, 0, 0, "Алевриты", "мелкие"));
    CCtlgTable* table = new CCtlgTable(7, 1, 1, "Таблица", "");
    // Gives the cell item the same code, 70, as a reference and a plain item further down, so that
    // the different searches can be told apart by their results.
    table->InsertTableItem(new CCtlgItem(70, 9, 0, "Аргиллиты", ""), 0, 0, 0, 0);
    tree.Add(table);
    tree.Add(new CCtlgRef(70, 4, 0, "ссылка", "", 5, 0));
    tree.Add(new CCtlgItem(70, 9, 0, "Аргиллиты", ""));

    // Searching by code looks just at the entries of the tree. It skips the cell item with code 70
    // in the table at 2 and stops at the reference at 3.
    EXPECT_EQ(tree.FindIndex(UINT(70), 0), 3);
    EXPECT_EQ(tree.FindIndex(tree[4], 0), 4);
    // The item stands at position 1, before the start of the search, and the search does not wrap
    // around.
    EXPECT_EQ(tree.FindIndex(tree[1], 2), -1);
    EXPECT_EQ(tree.FindIndex(CString(""), 0, false, false, false), 1);  // code 0 is never found
    EXPECT_EQ(tree.FindIndex(CString("АРГИЛ"), 0, false, false, false), 2);  // through the cell
    // The table's own name does not count, as its search covers its cell items only.
    EXPECT_EQ(tree.FindIndex(CString("таблица"), 0, false, false, true), -1);
    EXPECT_EQ(tree.FindIndex(CString("мелкие"), 0, true, false, false), 1);
    // Exact here means the whole name, not the same case: "АЛЕВРИТЫ" matches, while "Алеврит" is
    // one letter short and does not.
    EXPECT_EQ(tree.FindIndexExact("АЛЕВРИТЫ", 0), 1);
    EXPECT_EQ(tree.FindIndexExact("Алеврит", 0), -1);
    // FindEx passes over the reference with code 70 and finds the table first.
    EXPECT_EQ(tree.FindIndexEx(70, 0), 2);
    // Starting after the table, the search passes the reference at 3, although its code is 70, and
    // returns the plain item at 4.
    EXPECT_EQ(tree.FindIndexEx(70, 3), 4);
    // The table is also found by its own code, not just through its cells.
    EXPECT_EQ(tree.FindEx(7, 0), table);
    EXPECT_EQ(tree.FindEx(99, 0), nullptr);
    EXPECT_EQ(tree.Find(UINT(5)), tree[1]);
}

TEST(CtlgTreeFind, KindByteAloneDoesNotMakeATable)
{
    CCtlgTree tree("kind");
    // Carries the kind byte of a table but is a plain item without cells. Code that trusted the
    // byte and converted the pointer would work on an object of the wrong class; FromItem returns
    // null for it.
    tree.Add(new CCtlgItem(1, CCtlgItem::kindTable, 0, "не таблица", ""));
    CCtlgTable* table = new CCtlgTable(2, CCtlgItem::kindTable, 0, "таблица", "");
    table->InsertTableItem(new CCtlgItem(21, 9, 0, "a", ""), 0, 0, 0, 0);
    tree.Add(table);
    tree.AssignRunningIndexes();
    EXPECT_EQ(CCtlgTable::FromItem(tree[0]), nullptr);
    EXPECT_EQ(tree.FindEx(21, 0), table);
    EXPECT_EQ(tree.GetByIndex(0), tree[0]);
    // Item 0 adds nothing beyond itself, the real table takes 1, and its cell item 2.
    EXPECT_EQ(tree.GetByIndex(2), table->GetTableItem(21));
}

TEST(CtlgTreeIndex, RunningIndexesCountCellItemsAfterTheirTable)
{
    CCtlgTree tree("index");
    tree.Add(new CCtlgItem(1, 0, 0, "a", ""));
    CCtlgTable* table = new CCtlgTable(2, 1, 1, "t", "");
    // Inserted out of order on purpose. The keys are 1, 0 and 65536, so the items are numbered 32,
    // 31, 33.
    table->InsertTableItem(new CCtlgItem(31, 9, 0, "x1 y0 #0", ""), 1, 0, 0, 0);
    table->InsertTableItem(new CCtlgItem(32, 9, 0, "x0 y0 #1", ""), 0, 0, 0, 1);  // #0 empty
    table->InsertTableItem(new CCtlgItem(33, 9, 0, "x0 y0 z1", ""), 0, 0, 1, 0);
    tree.Add(table);
    tree.Add(new CCtlgItem(4, 0, 0, "b", ""));
    CCtlgTable* last = new CCtlgTable(5, 1, 0, "last", "");
    last->InsertTableItem(new CCtlgItem(51, 9, 0, "l", ""), 0, 0, 0, 0);
    tree.Add(last);
    // Numbers the items once the tree is complete, so that GetByIndex can find them.
    tree.AssignRunningIndexes();

    // The table at 1 is followed by its cell items at 2 to 4, and the empty entry takes no number.
    // The last table shows that cell items also count after the final entry of the tree.
    const struct {
        int running;
        UINT code;
    } expected[] = {{0, 1}, {1, 2}, {2, 32}, {3, 31}, {4, 33}, {5, 4}, {6, 5}, {7, 51}};
    for (const auto& e : expected) {
        CCtlgItem* item = tree.GetByIndex(e.running);
        ASSERT_NE(item, nullptr) << e.running;
        EXPECT_EQ(item->m_nCode, e.code) << e.running;
        EXPECT_EQ(item->m_nIndex, e.running);
    }
    EXPECT_EQ(tree.GetByIndex(8), nullptr);
    // An index past the end gives null, as the line above shows, but a negative one raises.
    EXPECT_TRUE(ctlgtest::Throws<CInvalidArgException>([&] { tree.GetByIndex(-1); }));
}

TEST(CtlgTreeRefs, ReferenceToACellItemResolvesToItsTable)
{
    CCtlgTree tree("refs");
    CCtlgTable* table = new CCtlgTable(100, 1, 0, "t", "");
    table->InsertTableItem(new CCtlgItem(101, 9, 0, "c", ""), 0, 0, 0, 0);
    tree.Add(table);
    // Code 101 belongs to the cell item. A target is an entry of the tree, so resolving yields the
    // table around that item.
    CCtlgRef* toCell = new CCtlgRef(200, 4, 0, "к ячейке", "", 101, 0);
    CCtlgRef* toNothing = new CCtlgRef(201, 4, 0, "никуда", "", 999, 0);
    tree.Add(toCell);
    tree.Add(toNothing);
    tree.ResolveReferences();

    EXPECT_EQ(toCell->m_pTarget, table);
    EXPECT_EQ(toNothing->m_pTarget, nullptr);
    // The record keeps the cell item's code, not the table's.
    EXPECT_EQ(toCell->GetStoredCode(), 101u);
    CString dsc;
    toCell->GetShortDsc(dsc);
    // The description shows the code of the resolved target, 100, and not the stored 101. The
    // unresolved reference below has no target and shows the code it was given, 999.
    EXPECT_STREQ(dsc, "REF[000100] к ячейке");
    toNothing->GetShortDsc(dsc);
    EXPECT_STREQ(dsc, "REF[000999] никуда");

    // Pointing a reference elsewhere stores the new target's code.
    toNothing->m_pTarget = table;
    // Both references now point to the same table, yet this one stores 100 and toCell stores 101.
    // The finer address inside the table is kept only for the reference that was created with it.
    EXPECT_EQ(toNothing->GetStoredCode(), 100u);

    // Deleting an entry clears the references that point to it, whether the target was resolved or
    // assigned by hand. Without this they would keep a pointer to a deleted object. The references
    // themselves stay in the tree.
    tree.DeleteAt(0);
    EXPECT_EQ(toCell->m_pTarget, nullptr);
    EXPECT_EQ(toNothing->m_pTarget, nullptr);
    EXPECT_EQ(tree.GetSize(), 2);
}

TEST(CtlgItemCopy, ClonesArePlainItemsWithTheStoredWord)
{
    CCtlgRef ref(7, 4, 3, "имя", "комментарий", 8, 1);
    ref.m_dwData = 0xDEADBEEF;
    ref.m_nIndex = 42;
    // Clone called on a reference gives a plain item owned by the caller: target and display value
    // are lost, while the kind byte 4 is copied. The kind alone therefore does not prove that an
    // item is a reference.
    std::unique_ptr<CCtlgItem> copy(ref.Clone());
    EXPECT_EQ(dynamic_cast<CCtlgRef*>(copy.get()), nullptr);
    EXPECT_EQ(copy->m_nCode, 7u);
    EXPECT_EQ(copy->m_nKind, 4);
    EXPECT_EQ(copy->m_nLevel, 3);
    EXPECT_STREQ(copy->m_strName, "имя");
    EXPECT_STREQ(copy->m_strComment, "комментарий");
    EXPECT_EQ(copy->m_dwData, 0xDEADBEEFu);
}
