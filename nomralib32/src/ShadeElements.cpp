#include "ShadeElements.h"

#include "nomralib32/LineSymbol.h"
#include "nomralib32/MarkerSymbol.h"

namespace Nomra {

int MarkerCellHeight(const CMarkerSymbol&)
{
    return 0;
}

void PaintElementMarker(CMarkerSymbol&, CMapDC*, POINT, int, COLORREF, double)
{
}

int HatchLinePeriod(CLineSymbol&)
{
    return 0;
}

void PaintHatchLine(CLineSymbol&, CMapDC*, POINT, POINT, int)
{
}

} // namespace Nomra
