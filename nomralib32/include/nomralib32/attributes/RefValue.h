// A value that refers to a symbol of the library by its symbol code.
#pragma once

#include "nomralib32/attributes/Value.h"

namespace Nomra {
class CSymbolInfo;
}

namespace Attribute {

class NOMRALIB32_API RefValue : public Value {
    DECLARE_SERIAL(RefValue)
public:
    RefValue();
    explicit RefValue(Description* owner);

    // "%d" of the code, with "name = " or "[атрибут] = " unless plain.
    CString toString(bool plain) const override;
    // The code becomes v as a 32-bit integer; a code below 1 or no library
    // gives false; else the symbol of that code is bound (it may be none),
    // the value counts as initialised and the answer is true.
    bool InitValue(const _variant_t& v, Nomra::CNomra32Library* library) override;

    // The value as a RefValue, or null.
    static RefValue* FromValue(const Value* value);

    Nomra::CSymbolInfo* m_pSymbol;  // borrowed from the library; not stored
};

} // namespace Attribute
