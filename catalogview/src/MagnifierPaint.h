// What the magnifier popup shows: the symbol under the mouse enlarged on a
// white field; a marker so that its box takes half of the window's limiting
// dimension, with a dotted cross hair through the centre.
#pragma once

#include "framework/Types.h"

class CScreenDC;

namespace Nomra {
class CSymbolInfo;
}

namespace CatalogView {

// The magnifier's window: 240 x 150 pixels.
constexpr int kMagnifierWidth = 240;
constexpr int kMagnifierHeight = 150;

// The scale of a marker in a client area (both sizes in 0.01 mm): half of the
// smaller of the two ratios of client to box. A box without width or without
// height is limited by the other side alone; a box with neither is shown at
// the magnifier's factor (the ratio would divide by zero).
double MagnifiedMarkerScale(SIZE client, SIZE box, double factor);

// Paints the magnifier's client area (clientPixels, device pixels) on dc,
// which it leaves in MM_HIMETRIC: white, then the symbol (or the crossed
// placeholder when there is none) at the factor; a marker at
// MagnifiedMarkerScale with the cross hair.
void PaintMagnifier(CScreenDC& dc, SIZE clientPixels, Nomra::CSymbolInfo* symbol, double factor);

}  // namespace CatalogView
