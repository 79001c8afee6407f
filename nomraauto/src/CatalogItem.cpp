/*
 * Answers a client's property reads on one catalog item straight from the model. Make builds the
 * wrapper from the shared tree and a bare item pointer, and the getters convert the item's fields
 * to automation types.
 */
#include "CatalogItem.h"

#include "NomraAutoModule.h"
#include "nomralib32/catalogs/CtlgItem.h"
#include "nomralib32/catalogs/CtlgTree.h"

// The item pointer is not owned; it stays usable because the tree is held beside it, so item must
// belong to this tree.
CCatalogItem::CCatalogItem(std::shared_ptr<Nomra::CCtlgTree> tree, Nomra::CCtlgItem* item)
    : CComObjectRoot(NomraAutoModule()), m_pTree(std::move(tree)), m_pItem(item)
{
}

const ComInterfaceEntry* CCatalogItem::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CCatalogItem, ICatalogItem, IID_ICatalogItem),
                                              COM_INTERFACE_ENTRY(CCatalogItem, ICatalogItem, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

ICatalogItem* CCatalogItem::Make(const std::shared_ptr<Nomra::CCtlgTree>& tree, Nomra::CCtlgItem* item)
{
    HRESULT hr = S_OK;
    CComObject<CCatalogItem>* p = CComObject<CCatalogItem>::Create(&hr, tree, item);
    // Create reports failure by a null result with the reason in hr, so a caller of Make gets an
    // exception and never null.
    if (!p)
        throw _com_error(hr);
    return p;
}

HRESULT CCatalogItem::Do_get_Id(LONG* pVal)
{
    *pVal = LONG(m_pItem->m_nCode);
    return S_OK;
}

HRESULT CCatalogItem::Do_get_Level(LONG* pVal)
{
    *pVal = m_pItem->m_nLevel;
    return S_OK;
}

// copy() makes a new string for the caller to free; the temporary _bstr_t frees only its own.
HRESULT CCatalogItem::Do_get_Name(BSTR* pVal)
{
    *pVal = _bstr_t(m_pItem->m_strName.GetString()).copy();
    return S_OK;
}

HRESULT CCatalogItem::Do_get_Comment(BSTR* pVal)
{
    *pVal = _bstr_t(m_pItem->m_strComment.GetString()).copy();
    return S_OK;
}

HRESULT CCatalogItem::Do_get_Type(CatalogItemType* pVal)
{
    *pVal = CatalogItemType(m_pItem->m_nKind);
    return S_OK;
}
