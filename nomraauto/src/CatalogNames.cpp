/*
 * Serves a list of catalog names to clients by count, by 1-based index and through an enumerator.
 * Strings go out as new copies, so a later Append or Clear leaves them untouched.
 */
#include "CatalogNames.h"

#include "NomraAutoModule.h"
#include "com/ComUtil.h"

CCatalogNames::CCatalogNames() : CComObjectRoot(NomraAutoModule()) {}

const ComInterfaceEntry* CCatalogNames::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CCatalogNames, ICatalogNames, IID_ICatalogNames),
                                              COM_INTERFACE_ENTRY(CCatalogNames, ICatalogNames, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

HRESULT CCatalogNames::Do_get_Count(LONG* pVal)
{
    *pVal = LONG(m_names.size());
    return S_OK;
}

HRESULT CCatalogNames::Do_get_Item(LONG index, BSTR* pVal)
{
    // With three names, index 1 gives m_names[0] and 3 gives m_names[2]; 4 is E_FAIL and 0 is
    // E_INVALIDARG. This test comes first because a negative index would turn into a huge size_t
    // below.
    if (index < 1)
        return E_INVALIDARG;
    if (size_t(index) > m_names.size())
        return E_FAIL;
    *pVal = _bstr_t(m_names[size_t(index) - 1].GetString()).copy();
    return S_OK;
}

HRESULT CCatalogNames::Do_get__NewEnum(IUnknown** pVal)
{
    std::vector<VARIANT> items(m_names.size());
    for (size_t i = 0; i < m_names.size(); ++i) {
        VariantInit(&items[i]);
        items[i].vt = VT_BSTR;
        items[i].bstrVal = _bstr_t(m_names[i].GetString()).copy();
    }
    IEnumVARIANT* e = nullptr;
    const HRESULT hr = CreateVariantEnumerator(GetModule(), items.data(), ULONG(items.size()),
                                               static_cast<ICatalogNames*>(this), &e);
    // The enumerator has its own copies, so these strings are freed whether or not it was made.
    for (VARIANT& v : items)
        VariantClear(&v);
    *pVal = e;
    return hr;
}
