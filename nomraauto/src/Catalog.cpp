/*
 * Presents a catalog tree as one object with a ready-made collection of item wrappers. Make takes
 * over the tree, turns it into shared ownership and wraps each item once; lookups then search the
 * tree itself and wrap what they find anew. The wrappers receive the shared pointer too.
 */
#include "Catalog.h"

#include "CatalogItem.h"
#include "CatalogItems.h"
#include "NomraAutoModule.h"
#include "nomralib32/catalogs/CtlgCell.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTable.h"
#include "nomralib32/catalogs/CtlgTree.h"

namespace {

// The first item of a table's cells (ascending cell key, cell order) with code.
Nomra::CCtlgItem* FindInCells(const Nomra::CCtlgTable* table, UINT code)
{
    for (const auto& cell : table->GetCells())
        if (cell.second)
            if (Nomra::CCtlgItem* item = cell.second->FindCode(code))
                return item;
    return nullptr;
}

} // namespace

CCatalog::CCatalog() : CComObjectRoot(NomraAutoModule()) {}

CCatalog::~CCatalog()
{
    // Null when Make could not create the collection and released the half-built catalog.
    if (m_pItems)
        m_pItems->Release();
}

const ComInterfaceEntry* CCatalog::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CCatalog, ICatalog, IID_ICatalog),
                                              COM_INTERFACE_ENTRY(CCatalog, ICatalog, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

ICatalog* CCatalog::Make(std::unique_ptr<Nomra::CCtlgTree> tree)
{
    HRESULT hr = S_OK;
    CComObject<CCatalog>* catalog = CComObject<CCatalog>::Create(&hr);
    if (!catalog)
        throw _com_error(hr);
    catalog->m_pTree = std::move(tree);
    catalog->m_pItems = CComObject<CCatalogItems>::Create(&hr);
    if (!catalog->m_pItems) {
        // The only reference is dropped here, which destroys the catalog and the tree it already
        // owns.
        catalog->Release();
        throw _com_error(hr);
    }
    const Nomra::CCtlgTree& t = *catalog->m_pTree;
    for (INT_PTR i = 0; i < t.GetSize(); ++i)
        catalog->m_pItems->Append(CCatalogItem::Make(catalog->m_pTree, t.GetAt(i)));
    return catalog;
}

HRESULT CCatalog::Do_get_CatalogItems(ICatalogItems** pVal)
{
    *pVal = m_pItems;
    m_pItems->AddRef();
    return S_OK;
}

HRESULT CCatalog::Do_get_Name(BSTR* pVal)
{
    *pVal = _bstr_t(m_pTree->GetCaption().GetString()).copy();
    return S_OK;
}

HRESULT CCatalog::Do_Find(INT eid, ICatalogItem** pVal)
{
    // The code is searched as unsigned, so -1 looks for 0xFFFFFFFF. Finding nothing is a success
    // without an item.
    Nomra::CCtlgItem* found = m_pTree->FindEx(UINT(eid), 0);
    if (!found)
        return S_OK;
    // A table is not returned itself: the search goes on in its cells, and the first item there
    // with the code is the answer.
    if (found->m_nKind == Nomra::CCtlgItem::kindTable) {
        const Nomra::CCtlgTable* table = Nomra::CCtlgTable::FromItem(found);
        found = table ? FindInCells(table, UINT(eid)) : nullptr;
        if (!found)
            return S_OK;
    }
    *pVal = CCatalogItem::Make(m_pTree, found);
    return S_OK;
}

// Gives the tree's own index for the code and, unlike Do_Find, does not go on into a table's cells
// here.
HRESULT CCatalog::Do_FindIndex(INT eid, INT* pVal)
{
    *pVal = m_pTree->FindIndex(UINT(eid), 0);
    return S_OK;
}
