// CCatalog: one catalog tree for automation clients, with the wrappers of
// all its items (pre-order) and lookups by symbol code. It owns its tree,
// which its items share.
#pragma once

#include <memory>

#include "nomraauto/Nomralib.h"

namespace Nomra {
class CCtlgTree;
}
class CCatalogItems;

class CCatalog : public CComObjectRoot, public ICatalogImpl<CCatalog> {
public:
    CCatalog();
    ~CCatalog() override;
    static const ComInterfaceEntry* InterfaceTable();
    // A catalog owning tree, its item collection filled; one reference for the caller.
    static ICatalog* Make(std::unique_ptr<Nomra::CCtlgTree> tree);

    HRESULT Do_get_CatalogItems(ICatalogItems** pVal);
    HRESULT Do_get_Name(BSTR* pVal);
    HRESULT Do_Find(INT eid, ICatalogItem** pVal);
    HRESULT Do_FindIndex(INT eid, INT* pVal);

private:
    CCatalogItems* m_pItems = nullptr; // one reference held
    std::shared_ptr<Nomra::CCtlgTree> m_pTree;
};
