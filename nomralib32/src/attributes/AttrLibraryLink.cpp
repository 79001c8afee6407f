#include "attributes/AttrLibraryLink.h"

#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"

namespace Attribute {
namespace link {

Nomra::CSymbolInfo* GetSymbol(Nomra::CNomra32Library* library, UINT code)
{
    return library ? library->GetSymbol(code) : nullptr;
}

Nomra::CMarkerSymbol* MarkerOf(Nomra::CSymbolInfo* symbol)
{
    if (!symbol)
        return nullptr;
    // The layer's own class decides, not the type it reports.
    return dynamic_cast<Nomra::CMarkerSymbol*>(symbol->GetSymbol());
}

// The marker layer does not offer its cell and drawing in this module yet:
// reference clusters measure (0, 0) and draw nothing until it does.
bool MarkerCell(Nomra::CMarkerSymbol*, SIZE& cell, double& scale)
{
    cell = SIZE{0, 0};
    scale = 1.0;
    return false;
}

void PaintMarker(Nomra::CMarkerSymbol*, CMapDC*, POINT, int)
{
}

} // namespace link
} // namespace Attribute
