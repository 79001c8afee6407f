// CAttrInfo: one attribute description of an open library for automation
// clients: its fields, its default and possible values, and the values
// made and checked against it.
#pragma once

#include <vector>

#include "LibraryState.h"
#include "com/ComUtil.h"
#include "nomraauto/Nomralib.h"

namespace Attribute {
class Description;
class Value;
}
class CAttrValue;

class CAttrInfo : public CComObjectRoot, public IAttrInfoImpl<CAttrInfo> {
public:
    CAttrInfo(LibraryStatePtr state, Attribute::Description* description);
    static const ComInterfaceEntry* InterfaceTable();

    HRESULT Do_MakeValue(IAttrValue** pVal);
    // ai must be a value object of this server (else E_INVALIDARG).
    HRESULT Do_CheckValue(IAttrValue* ai, VARIANT_BOOL* pVal);
    HRESULT Do_get_DbfField(BSTR* pVal);
    HRESULT Do_get_Name(BSTR* pVal);
    HRESULT Do_get_Type(AttrType* pVal);
    HRESULT Do_get_Mandatory(VARIANT_BOOL* pVal);
    HRESULT Do_get_Flags(INT* pVal);
    HRESULT Do_get_DefaultValue(IAttrValue** pVal);
    HRESULT Do_get_PossibleValues(SAFEARRAY** pVal);
    HRESULT Do_get_PossibleValuesType(IntervalType* pVal);

    // The description (refused once the library is closed).
    Attribute::Description* Description() const { return m_pDescription.Get(); }
    // The description's answer for value; a value that does not convert to
    // the attribute's type does not conform.
    bool Conforms(const Attribute::Value* value) const;
    // The default value's wrapper lets go of this cache as it dies.
    void ForgetDefault(CAttrValue* value);

private:
    CBoundPtr<Attribute::Description> m_pDescription;
    CAttrValue* m_pDefault = nullptr; // no reference: the wrapper holds this object
    std::vector<_variant_t> m_possibleValues;
};
