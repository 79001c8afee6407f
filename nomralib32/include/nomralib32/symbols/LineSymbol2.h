// Measures a line chain across the line: how far its layers reach above and
// below the guide line, in 0.01 mm.
#pragma once

#include "nomralib32/symbols/MapSymbol2.h"

namespace Nomra {

class CLineSymbol;

class NOMRALIB32_API CLineSymbol2 : public CMapSymbol2 {
public:
    explicit CLineSymbol2(CLineSymbol* line);

    CVariantSymbol* GetSymbol() override;
    // Widens above and below (set by the caller) to the extent of all layers.
    void GetLineBBox(int& above, int& below);
    // The magnitude of the extent below the line.
    int GetLeftMargin();
};

} // namespace Nomra
