// Small measuring wrappers around a layer chain, made on the stack by their
// users. The chain is borrowed.
#pragma once

#include "nomralib32/Nomralib32Export.h"

namespace Nomra {

class CVariantSymbol;

class NOMRALIB32_API CMapSymbol2 {
public:
    explicit CMapSymbol2(CVariantSymbol* symbol) : m_pSymbol(symbol) {}
    CMapSymbol2(const CMapSymbol2&) = default;
    CMapSymbol2& operator=(const CMapSymbol2&) = default;
    virtual ~CMapSymbol2() { m_pSymbol = nullptr; }

    virtual CVariantSymbol* GetSymbol() = 0;

protected:
    CVariantSymbol* m_pSymbol;
};

} // namespace Nomra
