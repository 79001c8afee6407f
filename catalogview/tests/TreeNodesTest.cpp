// The nodes and icons of the catalog tree: the icon rules as one table, and
// catalogs with references (to intermediate and terminal items, shown in
// place or below their own node, leading back to their ancestors) inserted
// into a tree control.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CtlgNodeInserter.h"
#include "TreeIconRules.h"
#include "TreeIcons.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/catalogs/CtlgRef.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/symbols/SymbolInfo.h"

using namespace CatalogView;
using Nomra::CCtlgItem;
using Nomra::CCtlgRef;
using Nomra::CCtlgTable;
using Nomra::CCtlgTree;

namespace {

// Terminal codes of the tests: 101 marker, 102 line, 103 fill, 104
// composite, anything else unknown to the library.
int SymbolImage(UINT code)
{
    // Built on the first call and kept for the whole run, because the raw pointers handed to
    // SymbolImageIndex below must stay valid. The loop gives code 101 symbol type 1, 102 type 2
    // and 103 type 3.
    static std::map<UINT, std::unique_ptr<Nomra::CSymbolInfo>> symbols = [] {
        std::map<UINT, std::unique_ptr<Nomra::CSymbolInfo>> m;
        for (UINT type = 1; type <= 3; ++type) {
            m[100 + type] = std::make_unique<Nomra::CSymbolInfo>(100 + type);
            m[100 + type]->SetSymbolType(type);
        }
        m[104] = std::make_unique<Nomra::CCompositeSymbolInfo>(104);
        return m;
    }();
    // A code without an entry goes on as a null symbol, which the icon rules answer with the empty
    // box: 999 gives image 2.
    auto found = symbols.find(code);
    return SymbolImageIndex(found == symbols.end() ? nullptr : found->second.get());
}

// A table item whose picture depends on its number of axes: one gives image 5, two give 3, three
// give 4, and none falls back to the picture for two.
std::unique_ptr<CCtlgItem> Table(int axes)
{
    auto t = std::make_unique<CCtlgTable>(50, CCtlgItem::kindTable, 1, "table", "");
    for (int a = 0; a < axes; ++a) {
        auto* axe = new Nomra::CCtlgTableAxe("axis");
        axe->Add("a");
        t->SetAxis(a, axe);
    }
    return t;
}

// Always a plain CCtlgItem, whatever the kind byte says. That lets the cases tell a rule that
// looks at the byte from one that needs the real class: kindTable here shows the folder images
// 0/1.
std::unique_ptr<CCtlgItem> Item(UINT code, BYTE kind)
{
    return std::make_unique<CCtlgItem>(code, kind, 1, "item", "");
}

// A reference linked by hand, so no catalog has to resolve its code. A null target makes a
// reference that leads nowhere. The target has to outlive the use of the reference.
std::unique_ptr<CCtlgItem> Ref(CCtlgItem* target)
{
    auto r = std::make_unique<CCtlgRef>(60, CCtlgItem::kindRef, 1, "ref", "", target ? target->m_nCode : 0, 0);
    r->m_pTarget = target;
    return r;
}

}  // namespace

TEST(TreeIconRules, IconsOfItemsAndOfTheirLinkVariants)
{
    // Declared before the cases because their lambdas capture both by reference, and the
    // references made from them point at these objects.
    CCtlgItem folder(1, CCtlgItem::kindNode, 0, "f", "");
    CCtlgItem terminal(101, CCtlgItem::kindTerminal, 0, "t", "");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CCtlgItem>()> make;
        // Each pair is the normal and the selected image. In the rows below, folders and tables
        // move up by 9 for the link variant (0/1 to 9/10), terminal items by 4 (2 to 6, 16 to 20),
        // and the reference icon 15 stays as it is.
        TreeImages own, linked;  // by itself; below an expanded reference
    };
    const Case cases[] = {
        {"intermediate", [] { return Item(1, CCtlgItem::kindNode); }, {0, 1}, {9, 10}},
        {"unknown kind", [] { return Item(1, 7); }, {0, 1}, {9, 10}},
        {"table of one axis", [] { return Table(1); }, {5, 5}, {14, 14}},
        {"table of two axes", [] { return Table(2); }, {3, 3}, {12, 12}},
        {"table of three axes", [] { return Table(3); }, {4, 4}, {13, 13}},
        {"table without axes", [] { return Table(0); }, {3, 3}, {12, 12}},
        {"a table's kind byte alone", [] { return Item(50, CCtlgItem::kindTable); }, {0, 1}, {9, 10}},
        {"marker", [] { return Item(101, CCtlgItem::kindTerminal); }, {16, 16}, {20, 20}},
        {"line", [] { return Item(102, CCtlgItem::kindTerminal); }, {17, 17}, {21, 21}},
        {"fill", [] { return Item(103, CCtlgItem::kindTerminal); }, {18, 18}, {22, 22}},
        {"composite", [] { return Item(104, CCtlgItem::kindTerminal); }, {19, 19}, {23, 23}},
        {"unknown code", [] { return Item(999, CCtlgItem::kindTerminal); }, {2, 2}, {6, 6}},
        // A reference node shows the reference icon, whatever it leads to.
        {"reference to a folder", [&] { return Ref(&folder); }, {15, 15}, {15, 15}},
        {"reference to a symbol", [&] { return Ref(&terminal); }, {15, 15}, {15, 15}},
        {"reference without target", [] { return Ref(nullptr); }, {15, 15}, {15, 15}},
        // A reference's kind byte on a plain item: 15 + 9 would be past the last image.
        {"kind 4 on a plain item", [] { return Item(1, CCtlgItem::kindRef); }, {15, 15}, {15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CCtlgItem> item = c.make();
        // Items that count as references are checked through NodeImages alone; the others must
        // also give the same images straight from ItemImages.
        if (!CCtlgRef::FromItem(item.get())) {
            const TreeImages own = ItemImages(*item, SymbolImage);
            EXPECT_EQ(own.normal, c.own.normal);
            EXPECT_EQ(own.selected, c.own.selected);
        }
        // The link variant needs both flags. With neither or just one of them a node keeps its own
        // images, so a marker stays at 16 in these three passes and becomes 20 only in the check
        // after the loop.
        for (auto [under, expand] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, false}}) {
            const TreeImages plain = NodeImages(*item, under, expand, SymbolImage);
            EXPECT_EQ(plain.normal, c.own.normal) << under << expand;
            EXPECT_EQ(plain.selected, c.own.selected) << under << expand;
        }
        const TreeImages linked = NodeImages(*item, true, true, SymbolImage);
        EXPECT_EQ(linked.normal, c.linked.normal);
        EXPECT_EQ(linked.selected, c.linked.selected);
    }
}

TEST(TreeIconRules, SymbolKindsOutsideMarkerLineAndFillShowTheEmptyBox)
{
    // Values on both sides of the known types 1 to 3, and one far off. The null symbol checked
    // last is what SymbolImage passes for an unknown code.
    for (UINT type : {0u, 4u, 5u, 100u}) {
        Nomra::CSymbolInfo symbol(7);
        symbol.SetSymbolType(type);
        EXPECT_EQ(SymbolImageIndex(&symbol), 2) << type;
    }
    EXPECT_EQ(SymbolImageIndex(nullptr), 2);
}

namespace {

// A catalog from (code, kind, level, name) rows; a row with a reference code
// (refTo) becomes a reference with that display flag.
struct Row {
    UINT code;
    // The rows write the kind as a number: 0 is a folder, 4 a reference, 9 a terminal item.
    BYTE kind;
    // Depth in the tree, with 0 for the root. A row belongs to the nearest row above it that is
    // one level higher, so the order of the rows shapes the tree.
    BYTE level;
    const char* name;
    // The code of the row the reference leads to, which may stand earlier or later in the list.
    // Rows of other kinds ignore it.
    UINT refTo = 0;
    // With 0 the reference keeps its own node and the target's children go below it; with 1 the
    // target's node stands in its place.
    BYTE display = 0;
};

std::unique_ptr<CCtlgTree> Catalog(const std::vector<Row>& rows)
{
    auto tree = std::make_unique<CCtlgTree>("Main");
    for (const Row& r : rows) {
        // References need their own class, since only it takes the target code and display flag.
        CCtlgItem* item = r.kind == CCtlgItem::kindRef
                              ? new CCtlgRef(r.code, r.kind, r.level, r.name, "", r.refTo, r.display)
                              : new CCtlgItem(r.code, r.kind, r.level, r.name, "");
        tree->InsertAt(tree->GetSize(), item);
    }
    // Must wait until all rows are in, because a reference may name a later one: "To B" below
    // stands before the row of B.
    tree->ResolveReferences();
    return tree;
}

// The control's nodes as indented lines "name images".
void Dump(const CTreeCtrl& tree, HTREEITEM node, int depth, std::vector<std::string>& out)
{
    // Writes a node, then everything below it, then its next sibling, so the lines come out in the
    // order the tree shows when fully open. A null node ends the recursion.
    for (HTREEITEM n = node; n; n = tree.GetNextSiblingItem(n)) {
        int image = 0, selected = 0;
        tree.GetItemImage(n, image, selected);
        // Two spaces per level, then normal and selected image: a marker at depth 2 gives "
        // Granite 16/16".
        out.push_back(std::string(size_t(depth) * 2, ' ') + std::string(tree.GetItemText(n)) + " " +
                      std::to_string(image) + "/" + std::to_string(selected));
        Dump(tree, tree.GetChildItem(n), depth + 1, out);
    }
}

// Fills a fresh control on each call, so no case sees nodes of another. With expand false,
// references stay single nodes.
std::vector<std::string> Nodes(CCtlgTree& catalog, bool expand = true, int maxNodes = CtlgNodeInserter::kMaxNodes)
{
    CTreeCtrl tree;
    CtlgNodeInserter inserter(tree, catalog, SymbolImage, maxNodes);
    inserter.InsertTopLevel(expand);
    std::vector<std::string> out;
    Dump(tree, tree.GetRootItem(), 0, out);
    return out;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TreeNodes, ReferencesExpandInPlace)
{
    // Root, a folder "Rocks" with a marker and a fill, and references to it.
    const std::vector<Row> base = {
        {1, 0, 0, "Root"}, {2, 0, 1, "Rocks"}, {101, 9, 2, "Granite"}, {103, 9, 2, "Sand"}, {999, 9, 1, "Lost"},
    };
    struct Case {
        const char* name;
        // Appended after the base rows at level 1, so its result is always the last child of Root
        // and the lines before it stay the same.
        Row ref;
        bool expand;
        Lines nodes;
    };
    // The display flag counts only when a reference is expanded: "not expanded" has flag 1 and
    // still shows its own name with icon 15. Code 77 matches no row, so that reference stays a
    // childless node.
    const Case cases[] = {
        {"below its own node", {5, 4, 1, "See rocks", 2, 0}, true,
         {"Root 0/1", "  Rocks 0/1", "    Granite 16/16", "    Sand 18/18", "  Lost 2/2", "  See rocks 15/15",
          "    Granite 20/20", "    Sand 22/22"}},
        {"the target in its place", {5, 4, 1, "See rocks", 2, 1}, true,
         {"Root 0/1", "  Rocks 0/1", "    Granite 16/16", "    Sand 18/18", "  Lost 2/2", "  Rocks 9/10",
          "    Granite 20/20", "    Sand 22/22"}},
        {"to a terminal item", {5, 4, 1, "See lost", 999, 1}, true,
         {"Root 0/1", "  Rocks 0/1", "    Granite 16/16", "    Sand 18/18", "  Lost 2/2", "  Lost 6/6"}},
        {"not expanded", {5, 4, 1, "See rocks", 2, 1}, false,
         {"Root 0/1", "  Rocks 0/1", "    Granite 16/16", "    Sand 18/18", "  Lost 2/2", "  See rocks 15/15"}},
        {"without a target", {5, 4, 1, "Nowhere", 77, 0}, true,
         {"Root 0/1", "  Rocks 0/1", "    Granite 16/16", "    Sand 18/18", "  Lost 2/2", "  Nowhere 15/15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Row> rows = base;
        rows.push_back(c.ref);
        std::unique_ptr<CCtlgTree> catalog = Catalog(rows);
        EXPECT_EQ(Nodes(*catalog, c.expand), c.nodes);
    }
}

TEST(TreeNodes, ReferencesLeadingBackAreNotFollowed)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        Lines nodes;
    };
    // A reference whose target is already on the path above it stays a childless node with its own
    // name and icon 15, even with display flag 1. In the last case "To B" opens B, but "To A"
    // inside it stops because A is above.
    const Case cases[] = {
        {"to its parent", {{1, 0, 0, "Root"}, {2, 0, 1, "A"}, {3, 4, 2, "Up", 2, 0}, {101, 9, 2, "M"}},
         {"Root 0/1", "  A 0/1", "    Up 15/15", "    M 16/16"}},
        {"to its parent, shown in place", {{1, 0, 0, "Root"}, {2, 0, 1, "A"}, {3, 4, 2, "Up", 2, 1}},
         {"Root 0/1", "  A 0/1", "    Up 15/15"}},
        {"to the root", {{1, 0, 0, "Root"}, {3, 4, 1, "Top", 1, 0}}, {"Root 0/1", "  Top 15/15"}},
        {"to itself", {{1, 0, 0, "Root"}, {3, 4, 1, "Self", 3, 1}}, {"Root 0/1", "  Self 15/15"}},
        // A holds a reference to B, B one to A: each is expanded once inside the other.
        {"to each other",
         {{1, 0, 0, "Root"}, {2, 0, 1, "A"}, {4, 4, 2, "To B", 3, 0}, {3, 0, 1, "B"}, {5, 4, 2, "To A", 2, 0}},
         {"Root 0/1", "  A 0/1", "    To B 15/15", "      To A 15/15", "  B 0/1", "    To A 15/15",
          "      To B 15/15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CCtlgTree> catalog = Catalog(c.rows);
        EXPECT_EQ(Nodes(*catalog), c.nodes);
    }
}

TEST(TreeNodes, ExpansionIsBoundedAndNoIconLiesPastTheLast)
{
    // Each level holds two references to the next: 2^18 paths at the bottom.
    std::vector<Row> rows = {{1, 0, 0, "Root"}};
    // The codes run 1000, 1010 and so on to 1170. The references of the last level name 1180,
    // which no row has, so they end there.
    const int levels = 18;
    for (int l = 0; l < levels; ++l) {
        const UINT code = UINT(1000 + l * 10);
        rows.push_back(Row{code, 0, 1, "level"});
        rows.push_back(Row{code + 1, 4, 2, "next", code + 10, 0});
        rows.push_back(Row{code + 2, 4, 2, "next", code + 10, 1});
        rows.push_back(Row{code + 3, 9, 2, "marker"});
    }
    // This replaces marker code 1173. The composite's link variant, 23, is the highest image the
    // tables here name; the other markers have codes SymbolImage doesn't know and show the empty
    // box.
    rows.back().code = 104;  // the last a composite
    std::unique_ptr<CCtlgTree> catalog = Catalog(rows);
    CTreeCtrl tree;
    // A small limit of its own instead of the default, so the cut is reached quickly. The count
    // below must equal it exactly: the inserter fills the limit and then stops.
    CtlgNodeInserter inserter(tree, *catalog, SymbolImage, 5000);
    inserter.InsertTopLevel(true);
    EXPECT_TRUE(inserter.Truncated());
    EXPECT_EQ(tree.GetCount(), 5000u);
    // A std::function because the lambda calls itself. It must return void, since a failing
    // ASSERT_TRUE leaves by a plain return, and that ends only the current call, not the whole
    // walk.
    std::function<void(HTREEITEM)> check = [&](HTREEITEM n) {
        for (; n; n = tree.GetNextSiblingItem(n)) {
            // Starting at -1 makes a value that was never filled in fail the range checks.
            int image = -1, selected = -1;
            ASSERT_TRUE(tree.GetItemImage(n, image, selected));
            EXPECT_GE(image, 0);
            EXPECT_LT(image, kTreeIconCount);
            EXPECT_GE(selected, 0);
            EXPECT_LT(selected, kTreeIconCount);
            check(tree.GetChildItem(n));
        }
    };
    check(tree.GetRootItem());
}
