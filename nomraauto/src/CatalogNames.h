// CCatalogNames: the names of a library's catalogs in the library's order.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "nomraauto/Nomralib.h"

// Holds plain strings and no library state, so its answers do not depend on the library being
// open.
class CCatalogNames : public CComObjectRoot, public ICatalogNamesImpl<CCatalogNames> {
public:
    CCatalogNames();
    static const ComInterfaceEntry* InterfaceTable();

    HRESULT Do_get_Count(LONG* pVal);
    HRESULT Do_get_Item(LONG index, BSTR* pVal);
    HRESULT Do_get__NewEnum(IUnknown** pVal);

    // The order of calls is the order clients see: the first name appended is Item 1.
    void Append(const CString& name) { m_names.push_back(name); }
    void Clear() { m_names.clear(); }

private:
    std::vector<CString> m_names;
};
