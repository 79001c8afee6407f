/*
 * Forwards the few calls that area drawing makes on its marker, its hatch line and the device
 * context, so that callers can use them through free functions and forward declarations alone.
 */
#include "symbols/ShadeElements.h"

#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "rendercore/MapDC.h"

namespace Nomra {

int MarkerCellHeight(const CMarkerSymbol& marker)
{
    return marker.GetCellHeight();
}

void PrepareElementMarkers(CMapDC* dc, COLORREF colour)
{
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(colour);
    dc->SetTextAlign(TA_CENTER);
}

int HatchLinePeriod(CLineSymbol& line)
{
    return line.GetPeriod();
}

void PaintHatchLine(CLineSymbol& line, CMapDC* dc, POINT a, POINT b, int oneLayer)
{
    POINT points[2] = {a, b};
    line.Paint(dc, points, 2, 0, 0, 1.0, oneLayer, nullptr);
}

} // namespace Nomra
