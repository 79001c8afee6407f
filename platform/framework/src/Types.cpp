/*
 * Scales integers with rounding, and normalises, intersects and joins rectangles; an empty
 * rectangle counts as no area, and both set operations return false when their result is empty.
 */
#include "framework/Types.h"

#include <algorithm>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product of two 32-bit values fits in 64 bits. 7 * 1 / 2 becomes (7 + 1) / 2 = 4, and -7
    // gives -4.
    int64_t p = int64_t(a) * int64_t(b);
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

bool CRect::IntersectRect(LPCRECT a, LPCRECT b)
{
    CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = r;
    return true;
}

bool CRect::UnionRect(LPCRECT a, LPCRECT b)
{
    CRect ra(a), rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    // An empty operand is ignored, so its coordinates do not stretch the result.
    if (ra.IsRectEmpty()) {
        *this = rb;
        return true;
    }
    if (rb.IsRectEmpty()) {
        *this = ra;
        return true;
    }
    *this = CRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                  std::max(ra.bottom, rb.bottom));
    return true;
}
