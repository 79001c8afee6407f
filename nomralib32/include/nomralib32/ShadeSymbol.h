// The area layer kind. Its fields, record and drawing come with the layer itself;
// until then the kind is known by its class and symbol type only.
#pragma once

#include "nomralib32/VariantSymbol.h"

namespace Nomra {

class NOMRALIB32_API CShadeSymbol : public CVariantSymbol {
public:
    CShadeSymbol() = default;
    explicit CShadeSymbol(UINT id) : CVariantSymbol(id) {}
    CShadeSymbol(const CShadeSymbol& other) = default;
    CShadeSymbol& operator=(const CShadeSymbol& other) = default;

    UINT TypeIs() const override { return 3; }
};

} // namespace Nomra
