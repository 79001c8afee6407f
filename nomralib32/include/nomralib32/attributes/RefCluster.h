// A label that is a referenced symbol itself: its marker drawn in place of
// a text.
#pragma once

#include "nomralib32/attributes/Cluster.h"

namespace Nomra {
class CSymbolInfo;
}

namespace Attribute {

class NOMRALIB32_API RefCluster : public Cluster {
    DECLARE_SERIAL(RefCluster)
public:
    RefCluster();
    // The symbol is borrowed from the library.
    RefCluster(const Position* position, Nomra::CSymbolInfo* symbol, UINT code);

    // The marker's cell width and height x its scale, rounded to the
    // nearest with halves toward zero, in 0.01 mm.
    CSize Size(CMapDC* dc) override;
    // Size x scale (rounded the same way) in logical units.
    CSize SizeDP(CMapDC* dc, double scale, int tight) override;
    // The symbol's marker at point with that angle, its own colours, scale
    // 1.0 and no labels; nothing when the symbol is no marker.
    void Paint(CMapDC* dc, const POINT& point, int degrees, int tight) override;
    Cluster* Clone() const override;

    // Record: the cluster record, the record version, the symbol code. The
    // symbol is not bound on load.
    void Serialize(CArchive& ar) override;

    static DWORD m_dwVersion;

    Nomra::CSymbolInfo* m_pSymbol;
    UINT m_nCode;
};

} // namespace Attribute
