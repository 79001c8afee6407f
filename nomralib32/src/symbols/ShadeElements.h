// What an area layer asks of its element marker and hatch line.
#pragma once

#include "framework/Types.h"
#include "gdi/Gdi.h"

class CMapDC;

namespace Nomra {

class CLineSymbol;
class CMarkerSymbol;

// Height of the marker's cell (0.01 mm).
int MarkerCellHeight(const CMarkerSymbol& marker);
// Sets the text state each marker of a grid sets (transparent background, the
// grid's colour, centred alignment), so that the markers find it and leave it.
void PrepareElementMarkers(CMapDC* dc, COLORREF colour);
// The pattern period of the line (0 for a plain line).
int HatchLinePeriod(CLineSymbol& line);
// One hatch line from a to b with the line's layers (oneLayer a LineDrawMode).
void PaintHatchLine(CLineSymbol& line, CMapDC* dc, POINT a, POINT b, int oneLayer);

} // namespace Nomra
