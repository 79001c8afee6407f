// CAttrValue: one attribute value for automation clients, made by its
// description's MakeValue (and owned) or the description's default value
// (borrowed). It holds a reference on its description object.
#pragma once

#include <memory>

#include "nomraauto/Nomralib.h"

namespace Attribute {
class Value;
}
class CAttrInfo;

// Answered only by this server's value objects: tells them from a client's own.
constexpr IID IID_CAttrValueSelf = {0x5d0e8a21, 0x7c34, 0x4f0b, {0x9a, 0x61, 0x2e, 0x47, 0xb3, 0x10, 0xc8, 0x5f}};

class CAttrValue : public CComObjectRoot, public IAttrValueImpl<CAttrValue> {
public:
    // owned: the value is deleted with the wrapper.
    CAttrValue(CAttrInfo* description, Attribute::Value* value, bool owned);
    ~CAttrValue() override;
    static const ComInterfaceEntry* InterfaceTable();
    // This server's value object behind p, or null for a foreign one.
    static CAttrValue* FromInterface(IAttrValue* p);

    HRESULT Do_get_Value(VARIANT* pVal);
    HRESULT Do_put_Value(VARIANT v);
    HRESULT Do_get_Description(IAttrInfo** pVal);
    HRESULT Do_get_IsInitialized(VARIANT_BOOL* pVal);
    // lib must be a library object of this server (else E_INVALIDARG).
    HRESULT Do_InitValue(VARIANT v, INomralibrary* lib, VARIANT_BOOL* pVal);

    // The wrapped value (refused once its library is closed).
    Attribute::Value* Value() const;

private:
    CAttrInfo* m_pDescription; // one reference held
    Attribute::Value* m_pValue;
    bool m_bOwned;
};
