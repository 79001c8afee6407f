// The point layer kind. Its fields, record and drawing come with the layer itself;
// until then the kind is known by its class and symbol type only.
#pragma once

#include "nomralib32/VariantSymbol.h"

namespace Nomra {

class NOMRALIB32_API CMarkerSymbol : public CVariantSymbol {
public:
    CMarkerSymbol() = default;
    explicit CMarkerSymbol(UINT id) : CVariantSymbol(id) {}
    CMarkerSymbol(const CMarkerSymbol& other) = default;
    CMarkerSymbol& operator=(const CMarkerSymbol& other) = default;

    UINT TypeIs() const override { return 1; }
};

} // namespace Nomra
