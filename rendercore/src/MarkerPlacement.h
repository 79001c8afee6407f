// Where a single glyph is written so that its box (advance w wide, ascent a
// high above the baseline) is centred on a point, the font being turned by an
// angle in degrees; dir is +1 when logical y grows upward.
#pragma once

#include <cmath>

#include "SegmentMath.h"
#include "framework/Types.h"

namespace RenderCore {

inline POINT MarkerOrigin(int x, int y, int w, int a, int angle, int dir)
{
    const double r = angle * 0.01745328888889;
    const double c = std::cos(r), s = std::sin(r);
    const double ox = std::trunc(-0.5 * (w * c - a * s));
    const double oy = std::trunc(-0.5 * (w * s + a * c));
    return POINT{ClampToLong(x + int64_t(ox)), ClampToLong(y + int64_t(dir * oy))};
}

} // namespace RenderCore
