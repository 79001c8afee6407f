// What attribute values and reference clusters ask of the library and of
// the symbols they refer to, in one place.
#pragma once

#include "framework/Types.h"

class CMapDC;

namespace Nomra {
class CMarkerSymbol;
class CNomra32Library;
class CSymbolInfo;
}

namespace Attribute {
namespace link {

// The symbol of that code, bound on first use; null when absent.
Nomra::CSymbolInfo* GetSymbol(Nomra::CNomra32Library* library, UINT code);

// The marker layer a symbol draws with; null without a symbol or bound
// graphics, and null when its layer is of another kind.
Nomra::CMarkerSymbol* MarkerOf(Nomra::CSymbolInfo* symbol);
// The marker's cell in 0.01 mm and its scale; false when the marker has no
// cell to give.
bool MarkerCell(Nomra::CMarkerSymbol* marker, SIZE& cell, double& scale);
// The marker at point turned by angle, in its own colours, scale 1.0, no labels.
void PaintMarker(Nomra::CMarkerSymbol* marker, CMapDC* dc, POINT point, int angle);

} // namespace link
} // namespace Attribute
