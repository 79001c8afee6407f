/*
 * Wraps one model value and ties its life to the description object, on which it holds a reference
 * from constructor to destructor. Value() asks the description first, so reading, writing and
 * initialising are refused once the library is closed. Writing stores the variant and then lets
 * the description judge it.
 */
#include "AttrValue.h"

#include "AttrInfo.h"
#include "ComRef.h"
#include "NomraAutoModule.h"
#include "Nomralibrary.h"
#include "nomralib32/attributes/Value.h"

CAttrValue::CAttrValue(CAttrInfo* description, Attribute::Value* value, bool owned)
    : CComObjectRoot(NomraAutoModule()), m_pDescription(description), m_pValue(value), m_bOwned(owned)
{
    static_cast<IAttrInfo*>(m_pDescription)->AddRef();
}

CAttrValue::~CAttrValue()
{
    if (m_bOwned)
        delete m_pValue;
    // This must come before Release, which may destroy the description.
    m_pDescription->ForgetDefault(this);
    static_cast<IAttrInfo*>(m_pDescription)->Release();
}

const ComInterfaceEntry* CAttrValue::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CAttrValue, IAttrValue, IID_IAttrValue),
                                              COM_INTERFACE_ENTRY(CAttrValue, IAttrValue, IID_IDispatch),
                                              COM_INTERFACE_ENTRY(CAttrValue, IAttrValue, IID_CAttrValueSelf),
                                              {nullptr, nullptr}};
    return table;
}

CAttrValue* CAttrValue::FromInterface(IAttrValue* p)
{
    return OwnObject<CAttrValue>(p, IID_CAttrValueSelf);
}

Attribute::Value* CAttrValue::Value() const
{
    m_pDescription->Description(); // refuses a closed library
    return m_pValue;
}

HRESULT CAttrValue::Do_get_Value(VARIANT* pVal)
{
    return VariantCopy(pVal, &Value()->m_value);
}

HRESULT CAttrValue::Do_put_Value(VARIANT v)
{
    Attribute::Value* value = Value();
    const HRESULT hr = VariantCopy(&value->m_value, &v);
    if (FAILED(hr))
        return hr;
    // A value that does not conform stays stored and the call succeeds; only the initialised mark
    // is not set.
    if (m_pDescription->Conforms(value))
        value->m_bInitialized = true;
    return S_OK;
}

HRESULT CAttrValue::Do_get_Description(IAttrInfo** pVal)
{
    *pVal = m_pDescription;
    (*pVal)->AddRef();
    return S_OK;
}

HRESULT CAttrValue::Do_get_IsInitialized(VARIANT_BOOL* pVal)
{
    *pVal = Value()->m_bInitialized ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CAttrValue::Do_InitValue(VARIANT v, INomralibrary* lib, VARIANT_BOOL* pVal)
{
    Nomra::CNomra32Library* library = nullptr;
    // A null lib is accepted and passed on as a null library; only a foreign object is an error.
    if (lib) {
        CNomralibrary* own = CNomralibrary::FromInterface(lib);
        if (!own)
            return E_INVALIDARG;
        library = own->ModelLibrary();
    }
    // Fetched outside the try block, so a closed library is reported as an error and not as
    // VARIANT_FALSE.
    Attribute::Value* value = Value();
    bool ok = false;
    try {
        ok = value->InitValue(_variant_t(v), library);
    } catch (const _com_error&) {
        ok = false; // v does not convert to the attribute's type; the value is as it was
    }
    *pVal = ok ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
