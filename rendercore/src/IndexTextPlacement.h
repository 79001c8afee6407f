// Where a first-generation index text goes inside a rectangle: the DT_
// alignment bits and the y direction applied to the text's extent.
#pragma once

#include "framework/Types.h"
#include "gdi/Gdi.h"

namespace RenderCore {

// e: the text's extent relative to its origin (top on the ascent side).
// Returns the target rectangle whose top is the first baseline.
RECT PlaceIndexText(const RECT& rc, const RECT& e, UINT format, int dir);

// DT_CALCRECT: rc's right and bottom made to hold the extent; returns the height.
int CalcIndexTextRect(RECT& rc, const RECT& e, int dir);

} // namespace RenderCore
