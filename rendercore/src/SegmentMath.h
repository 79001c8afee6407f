// Integer helpers of the segment geometry: MulDiv on 64-bit operands (Windows
// rounding, half away from zero) and clamping into the 32-bit coordinate range.
#pragma once

#include <cmath>
#include <cstdint>

#include "framework/Types.h"

namespace RenderCore {

inline LONG ClampToLong(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return LONG(v);
}

// a * b / c with a 128-bit product, rounded half away from zero; 0 when c is 0;
// the result is clamped to +-2^62.
// Equal to MulDiv wherever MulDiv's result fits in 32 bits.
inline int64_t MulDivWide(int64_t a, int64_t b, int64_t c)
{
    if (c == 0)
        return 0;
    __int128 p = __int128(a) * b;
    __int128 q = c < 0 ? -__int128(c) : __int128(c);
    if (c < 0)
        p = -p;
    __int128 r = p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q);
    // Kept well inside 64 bits so that callers may add coordinates to it.
    const __int128 limit = __int128(1) << 62;
    if (r > limit)
        return int64_t(limit);
    if (r < -limit)
        return -int64_t(limit);
    return int64_t(r);
}

// The length of (dx, dy) truncated to an integer: the largest n with
// n * n <= dx * dx + dy * dy, exact for any 32-bit coordinate differences.
inline int64_t TruncatedLength(int64_t dx, int64_t dy)
{
    const unsigned __int128 sq = (unsigned __int128)(__int128(dx) * dx) + (unsigned __int128)(__int128(dy) * dy);
    int64_t n = int64_t(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
    while (n > 0 && (unsigned __int128)(__int128(n) * n) > sq)
        --n;
    while ((unsigned __int128)(__int128(n + 1) * (n + 1)) <= sq)
        ++n;
    return n;
}

} // namespace RenderCore
