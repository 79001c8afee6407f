// Rounding of the drawing contexts: to the nearest integer, exact halves toward
// zero (0.5 -> 0, 1.5 -> 1, -1.5 -> -1). Shared by the segment geometry and the
// drawing contexts. Values beyond the int range are clamped and NaN gives 0, so
// that no caller converts an out-of-range double.
#pragma once

#include <climits>
#include <cmath>

namespace RenderCore {

inline int RoundHalfTowardZero(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(INT_MAX))
        return INT_MAX;
    if (x <= double(INT_MIN))
        return INT_MIN;
    double t = std::trunc(x);
    double d = x - t;
    int r = int(t);
    if (x > 0 && d > 0.5)
        return r + 1;
    if (x < 0 && d < -0.5)
        return r - 1;
    return r;
}

} // namespace RenderCore
