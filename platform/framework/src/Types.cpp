/*
 * Integer helpers: a scaled division done in 64 bits so the product cannot overflow, and a swap
 * that puts a rectangle's edges in ascending order.
 */
#include "framework/Types.h"

#include <algorithm>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    int64_t p = int64_t(a) * int64_t(b);
    // Widened before the sign change because -INT32_MIN does not fit in an int.
    int64_t q = c < 0 ? -int64_t(c) : int64_t(c);
    if (c < 0)
        p = -p;
    // Round half away from zero.
    int64_t r = p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q);
    if (r > INT32_MAX || r < INT32_MIN)
        return -1;
    return int(r);
}

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
