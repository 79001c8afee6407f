// The line layer kind. Its fields, record and drawing come with the layer itself;
// until then the kind is known by its class and symbol type only.
#pragma once

#include "nomralib32/VariantSymbol.h"

namespace Nomra {

class NOMRALIB32_API CLineSymbol : public CVariantSymbol {
public:
    CLineSymbol() = default;
    explicit CLineSymbol(UINT id) : CVariantSymbol(id) {}
    CLineSymbol(const CLineSymbol& other) = default;
    CLineSymbol& operator=(const CLineSymbol& other) = default;

    UINT TypeIs() const override { return 2; }
};

} // namespace Nomra
