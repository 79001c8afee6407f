/*
 * Holds an attribute value that is a symbol code, together with the symbol the library gives for
 * that code.
 */
#include "nomralib32/attributes/RefValue.h"

#include "attributes/AttrLibraryLink.h"
#include "nomralib32/attributes/Description.h"

namespace Attribute {

IMPLEMENT_SERIAL(Attribute::RefValue, Attribute::Value, 1)

RefValue::RefValue() : RefValue(nullptr)
{
}

RefValue::RefValue(Description* owner) : Value(owner), m_pSymbol(nullptr)
{
}

RefValue* RefValue::FromValue(const Value* value)
{
    return DYNAMIC_DOWNCAST(RefValue, const_cast<Value*>(value));
}

CString RefValue::toString(bool plain) const
{
    CString code;
    code.Format("%d", int(LONG(m_value)));
    return plain ? code : Prefix() + code;
}

// The converted code is stored before it is tested, so m_value changes even when a code below 1 or
// a null library makes the answer false. True does not promise a symbol; Position::MakeCluster
// tests m_pSymbol itself.
bool RefValue::InitValue(const _variant_t& v, Nomra::CNomra32Library* library)
{
    _variant_t code;
    code.ChangeType(VT_I4, &v);
    m_value = code;
    if (code.lVal < 1 || !library)
        return false;
    m_pSymbol = link::GetSymbol(library, UINT(code.lVal));
    m_bInitialized = true;
    return true;
}

} // namespace Attribute
