// CCatalogItem: one item of a catalog tree (any item of the tree or of a
// table cell, references included) for automation clients. It shares the
// tree with its catalog, so it stays valid however long a client keeps it.
#pragma once

#include <memory>

#include "nomraauto/Nomralib.h"

namespace Nomra {
class CCtlgTree;
class CCtlgItem;
}

class CCatalogItem : public CComObjectRoot, public ICatalogItemImpl<CCatalogItem> {
public:
    CCatalogItem(std::shared_ptr<Nomra::CCtlgTree> tree, Nomra::CCtlgItem* item);
    static const ComInterfaceEntry* InterfaceTable();
    // A new wrapper with one reference for the caller.
    static ICatalogItem* Make(const std::shared_ptr<Nomra::CCtlgTree>& tree, Nomra::CCtlgItem* item);

    HRESULT Do_get_Id(LONG* pVal);
    HRESULT Do_get_Level(LONG* pVal);
    HRESULT Do_get_Name(BSTR* pVal);
    HRESULT Do_get_Comment(BSTR* pVal);
    HRESULT Do_get_Type(CatalogItemType* pVal);

private:
    std::shared_ptr<Nomra::CCtlgTree> m_pTree;
    Nomra::CCtlgItem* m_pItem;
};
