/*
 * Answers automation calls about one attribute description by reading the model object anew on
 * each call. Every access goes through Description(), which throws once the library is closed, and
 * the Do_ methods let that error pass. Values handed out are CAttrValue wrappers that keep this
 * object alive. Two things are cached here: the default value's wrapper, which unregisters itself
 * through ForgetDefault, and copies of the possible values.
 */
#include "AttrInfo.h"

#include "AttrValue.h"
#include "NomraAutoModule.h"
#include "com/SafeArray.h"
#include "nomralib32/attributes/Description.h"
#include "nomralib32/attributes/Value.h"

CAttrInfo::CAttrInfo(LibraryStatePtr state, Attribute::Description* description)
    : CComObjectRoot(NomraAutoModule()), m_pDescription(std::move(state), description)
{
}

const ComInterfaceEntry* CAttrInfo::InterfaceTable()
{
    static const ComInterfaceEntry table[] = {COM_INTERFACE_ENTRY(CAttrInfo, IAttrInfo, IID_IAttrInfo),
                                              COM_INTERFACE_ENTRY(CAttrInfo, IAttrInfo, IID_IDispatch),
                                              {nullptr, nullptr}};
    return table;
}

// A failed conversion counts as "does not conform", but a closed library is rethrown, so that
// callers get that error and not a plain false.
bool CAttrInfo::Conforms(const Attribute::Value* value) const
{
    try {
        return Description()->CheckValue(value);
    } catch (const _com_error& e) {
        if (e.Error() == E_LIBRARYCLOSED)
            throw;
        return false;
    }
}

// Every dying CAttrValue calls this, those from MakeValue too, so the cache is cleared only for
// the wrapper it holds.
void CAttrInfo::ForgetDefault(CAttrValue* value)
{
    if (m_pDefault == value)
        m_pDefault = nullptr;
}

HRESULT CAttrInfo::Do_MakeValue(IAttrValue** pVal)
{
    std::unique_ptr<Attribute::Value> value(Description()->MakeValue());
    HRESULT hr = S_OK;
    CComObject<CAttrValue>* p = CComObject<CAttrValue>::Create(&hr, this, value.get(), true);
    if (!p)
        return hr;
    // Ownership passes only after the wrapper exists; until then the unique_ptr deletes the value
    // on a failure.
    value.release();
    *pVal = p;
    return S_OK;
}

HRESULT CAttrInfo::Do_CheckValue(IAttrValue* ai, VARIANT_BOOL* pVal)
{
    CAttrValue* value = CAttrValue::FromInterface(ai);
    if (!value)
        return E_INVALIDARG;
    *pVal = Conforms(value->Value()) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CAttrInfo::Do_get_DbfField(BSTR* pVal)
{
    *pVal = _bstr_t(Description()->m_strDbfField.GetString()).copy();
    return S_OK;
}

HRESULT CAttrInfo::Do_get_Name(BSTR* pVal)
{
    *pVal = _bstr_t(Description()->m_strName.GetString()).copy();
    return S_OK;
}

HRESULT CAttrInfo::Do_get_Type(AttrType* pVal)
{
    *pVal = AttrType(Description()->m_nType);
    return S_OK;
}

HRESULT CAttrInfo::Do_get_Mandatory(VARIANT_BOOL* pVal)
{
    *pVal = Description()->m_bMandatory ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CAttrInfo::Do_get_Flags(INT* pVal)
{
    *pVal = INT(Description()->m_dwFlags);
    return S_OK;
}

HRESULT CAttrInfo::Do_get_DefaultValue(IAttrValue** pVal)
{
    Attribute::Value* value = Description()->m_pDefault;
    if (!value)
        return S_OK;
    // While a client holds the wrapper, further reads return the same object. A counted reference
    // here would form a cycle with the wrapper's own, and neither would be freed.
    if (m_pDefault) {
        m_pDefault->AddRef();
    } else {
        HRESULT hr = S_OK;
        m_pDefault = CComObject<CAttrValue>::Create(&hr, this, value, false);
        if (!m_pDefault)
            return hr;
    }
    *pVal = m_pDefault;
    return S_OK;
}

HRESULT CAttrInfo::Do_get_PossibleValues(SAFEARRAY** pVal)
{
    const std::vector<Attribute::Value*>& values = Description()->m_arValues;
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, ULONG(values.size()));
    if (!array || values.empty()) {
        *pVal = array;
        return S_OK;
    }
    // Filled on the first read and reused afterwards; a null entry becomes an empty variant, which
    // keeps the positions aligned.
    if (m_possibleValues.empty())
        for (const Attribute::Value* v : values)
            m_possibleValues.push_back(v ? v->m_value : _variant_t());
    VARIANT* data = nullptr;
    HRESULT hr = SafeArrayAccessData(array, reinterpret_cast<void**>(&data));
    for (size_t i = 0; SUCCEEDED(hr) && i < m_possibleValues.size() && i < values.size(); ++i)
        hr = VariantCopy(&data[i], &m_possibleValues[i]);
    SafeArrayUnaccessData(array);
    if (FAILED(hr)) {
        // Destroying the array also clears the elements copied before the failure.
        SafeArrayDestroy(array);
        return hr;
    }
    *pVal = array;
    return S_OK;
}

HRESULT CAttrInfo::Do_get_PossibleValuesType(IntervalType* pVal)
{
    *pVal = IntervalType(Description()->m_nValuesType);
    return S_OK;
}
