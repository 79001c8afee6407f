// Measures a marker chain: the box that covers every layer's cell.
#pragma once

#include "framework/Types.h"
#include "nomralib32/symbols/MapSymbol2.h"

namespace Nomra {

class CMarkerSymbol;

class NOMRALIB32_API CMarkerSymbol2 : public CMapSymbol2 {
public:
    explicit CMarkerSymbol2(CMarkerSymbol* marker);

    CVariantSymbol* GetSymbol() override;
    // Size in 0.01 mm of the union of the layers' cells moved by their offsets.
    void GetMarkerBBox(CSize& size);
};

} // namespace Nomra
