// Catalog wrappers over the sample library's default catalog, checked
// against the model's own tree: items in tree order, lookups in table cells,
// references and absent codes.
#include <gtest/gtest.h>

#include <memory>

#include "AutoFixture.h"
#include "nomralib32/catalogs/CtlgCell.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"
#include "nomralib32/library/Nomra32Library.h"

namespace {

// Holds the sample library twice: once through the server, once through the model opened directly.
// The tests compare the two, so the expected values come from the file and not from constants.
class Catalogs : public AutoObjects {
protected:
    void SetUp() override
    {
        AutoObjects::SetUp();
        OpenSample();
        ASSERT_EQ(1, m_model.Open(NOMRA_SAMPLE_LIBRARY, false));
        // The fixture owns the tree through the unique_ptr, apart from anything the server's
        // library object holds.
        m_tree.reset(m_model.GetCtlgTree(CString("")));
        ASSERT_TRUE(m_tree);
        ASSERT_EQ(S_OK, m_lib->get_Catalog(_bstr_t("").GetBSTR(), &m_catalog));
        ASSERT_TRUE(m_catalog);
    }
    void TearDown() override
    {
        // The catalog reference goes before the base class releases the library it came from.
        SafeRelease(m_catalog);
        AutoObjects::TearDown();
    }

    // The found item's code and kind, or (-1, -1) for none.
    std::pair<LONG, LONG> Find(INT eid)
    {
        // A non-null start value proves that Find itself writes null for an absent code; if it
        // left the argument alone, the calls below would go through address 1.
        ICatalogItem* item = reinterpret_cast<ICatalogItem*>(1);
        EXPECT_EQ(S_OK, m_catalog->Find(eid, &item));
        if (!item)
            return {-1, -1};
        LONG id = 0;
        CatalogItemType type = CatalogItemType(0);
        item->get_Id(&id);
        item->get_Type(&type);
        item->Release();
        return {id, LONG(type)};
    }
    INT FindIndex(INT eid)
    {
        // The start value -2 differs from -1, the answer for an absent code, so an index that was
        // not written shows up.
        INT i = -2;
        EXPECT_EQ(S_OK, m_catalog->FindIndex(eid, &i));
        return i;
    }

    Nomra::CNomra32Library m_model;
    std::unique_ptr<Nomra::CCtlgTree> m_tree;
    ICatalog* m_catalog = nullptr;
};

TEST_F(Catalogs, ItemsFollowTheTreeInOrder)
{
    ICatalogItems* items = nullptr;
    ASSERT_EQ(S_OK, m_catalog->get_CatalogItems(&items));
    LONG n = 0;
    items->get_Count(&n);
    // The loop reads the model's tree up to n, so a differing count has to stop the test here.
    ASSERT_EQ(LONG(m_tree->GetSize()), n);
    bool sawReference = false, sawTable = false;
    for (LONG i = 1; i <= n; ++i) {
        // The collection counts from 1 and the tree from 0: item 1 is compared with tree entry 0.
        const Nomra::CCtlgItem* m = m_tree->GetAt(i - 1);
        ICatalogItem* item = nullptr;
        ASSERT_EQ(S_OK, items->get_Item(i, &item));
        LONG id = 0, level = 0;
        CatalogItemType type = CatalogItemType(0);
        BSTR name = nullptr, comment = nullptr;
        item->get_Id(&id);
        item->get_Level(&level);
        item->get_Type(&type);
        item->get_Name(&name);
        item->get_Comment(&comment);
        EXPECT_EQ(LONG(m->m_nCode), id);
        EXPECT_EQ(LONG(m->m_nLevel), level);
        EXPECT_EQ(LONG(m->m_nKind), LONG(type));
        EXPECT_EQ(std::string(m->m_strName.GetString()), Text(name));
        EXPECT_EQ(std::string(m->m_strComment.GetString()), Text(comment));
        // In the CatalogItemType enumeration 4 is Reference and 1 is Table.
        sawReference = sawReference || type == 4;
        sawTable = sawTable || type == 1;
        SysFreeString(name);
        SysFreeString(comment);
        item->Release();
    }
    // Without both kinds in the sample, the comparisons above would pass without having tested
    // them.
    EXPECT_TRUE(sawReference && sawTable) << "the sample's default catalog has references and tables";
    items->Release();
}

TEST_F(Catalogs, FindInTreeAndCells)
{
    const Nomra::CCtlgItem* terminal = nullptr;
    const Nomra::CCtlgTable* table = nullptr;
    const Nomra::CCtlgItem* reference = nullptr;
    // Takes the first terminal, table and reference in tree order as samples for the cases below.
    for (INT_PTR i = 0; i < m_tree->GetSize(); ++i) {
        const Nomra::CCtlgItem* it = m_tree->GetAt(i);
        if (!terminal && it->m_nKind == Nomra::CCtlgItem::kindTerminal)
            terminal = it;
        if (!table && it->m_nKind == Nomra::CCtlgItem::kindTable)
            table = Nomra::CCtlgTable::FromItem(it);
        if (!reference && it->m_nKind == Nomra::CCtlgItem::kindRef)
            reference = it;
    }
    ASSERT_TRUE(terminal && table && reference);
    // a code held only inside a table cell
    UINT cellOnly = 0;
    // A cell may hold no list, hence the test of cell.second. A negative index from the tree means
    // that the code is absent there; once one is found, cellOnly stops further searching.
    for (const auto& cell : table->GetCells())
        for (INT_PTR k = 0; cell.second && k < cell.second->GetSize() && !cellOnly; ++k)
            if (const Nomra::CCtlgItem* c = cell.second->GetAt(k))
                if (m_tree->FindIndex(c->m_nCode, 0) < 0)
                    cellOnly = c->m_nCode;
    ASSERT_NE(0u, cellOnly);

    // For the code found only in a cell, Find gives a terminal (9) but FindIndex gives -1, since
    // an index refers to a position in the tree.
    const struct {
        const char* what;
        INT eid;
        std::pair<LONG, LONG> found;
        INT index;
    } cases[] = {
        {"terminal", INT(terminal->m_nCode), {LONG(terminal->m_nCode), 9},
         m_tree->FindIndex(terminal->m_nCode, 0)},
        {"only in a cell", INT(cellOnly), {LONG(cellOnly), 9}, -1},
        {"absent", 987654, {-1, -1}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.found, Find(c.eid)) << c.what;
        EXPECT_EQ(c.index, FindIndex(c.eid)) << c.what;
    }
    // the table's own code: only a cell item of that code is found
    if (m_tree->FindEx(table->m_nCode, 0) == table) {
        // This runs only if the tree's search for the code yields this very table; another item
        // with the same code would make the expectation meaningless.
        bool inCells = false;
        for (const auto& cell : table->GetCells())
            inCells = inCells || (cell.second && cell.second->FindCode(table->m_nCode));
        const auto got = Find(INT(table->m_nCode));
        // If a cell holds the table's code, Find gives that code; otherwise the helper's -1 shows
        // that the table itself was not returned.
        EXPECT_EQ(inCells ? LONG(table->m_nCode) : -1, got.first);
    }
    // never a reference
    EXPECT_NE(4, Find(INT(reference->m_nCode)).second);
    // every Find makes a new wrapper over the same item
    ICatalogItem* a = nullptr;
    ICatalogItem* b = nullptr;
    m_catalog->Find(INT(terminal->m_nCode), &a);
    m_catalog->Find(INT(terminal->m_nCode), &b);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->Release();
    b->Release();
}

TEST_F(Catalogs, ItemsOutliveTheirCatalog)
{
    ICatalogItems* items = nullptr;
    m_catalog->get_CatalogItems(&items);
    ICatalogItem* root = nullptr;
    items->get_Item(1, &root);
    items->Release();
    ICatalogItem* found = nullptr;
    // Items are obtained in two ways, through the collection and through Find, since both have to
    // survive.
    m_catalog->Find(INT(m_tree->GetAt(1)->m_nCode), &found);
    ASSERT_TRUE(root && found);
    // Everything the items came from is let go in turn: collection, catalog, open library, library
    // object. SafeRelease leaves null pointers, so TearDown does not release them again.
    SafeRelease(m_catalog);
    ASSERT_EQ(S_OK, m_lib->Close()); // the cache lets go of its catalog too
    SafeRelease(m_lib);
    LONG level = -1, id = 0;
    EXPECT_EQ(S_OK, root->get_Level(&level));
    // The expected values are still available, because m_tree belongs to the separately opened
    // model.
    EXPECT_EQ(LONG(m_tree->GetAt(0)->m_nLevel), level);
    EXPECT_EQ(S_OK, found->get_Id(&id));
    EXPECT_EQ(LONG(m_tree->GetAt(1)->m_nCode), id);
    root->Release();
    found->Release();
}

} // namespace
