/*
 * Aligns text by its extent about the baseline, with dir 1 where y grows upwards and -1 where it
 * grows downwards.
 */
#include "IndexTextPlacement.h"

#include "SegmentMath.h"

namespace RenderCore {

RECT PlaceIndexText(const RECT& rc, const RECT& e, UINT format, int dir)
{
    const int64_t w = int64_t(e.right) - e.left;
    const int64_t h = int64_t(e.top) - e.bottom;
    int64_t left, right, top;
    if (format & DT_CENTER) {
        left = (int64_t(rc.left) + rc.right - w) / 2;
        right = (int64_t(rc.left) + rc.right + w) / 2;
    } else if (format & DT_RIGHT) {
        right = rc.right;
        left = rc.right - w;
    } else {
        left = rc.left;
        right = rc.left + w;
    }
    // For rc.top 100, rc.bottom 0, e.top 15, e.bottom -5 and dir 1, the baseline lands at 45 when
    // centred, 5 at the bottom and 85 at the top.
    if (format & DT_VCENTER)
        top = (int64_t(rc.top) + rc.bottom + h * dir) / 2 - int64_t(e.top) * dir;
    else if (format & DT_BOTTOM)
        top = rc.bottom + (h - e.top) * dir;
    else
        top = rc.top - int64_t(e.top) * dir;
    // This lies one text height from the baseline, not at the text's lower edge, so a caller can
    // get the height back as top minus bottom.
    const int64_t bottom = top - h * dir;
    return RECT{ClampToLong(left), ClampToLong(top), ClampToLong(right), ClampToLong(bottom)};
}

int CalcIndexTextRect(RECT& rc, const RECT& e, int dir)
{
    const int64_t h = int64_t(e.top) - e.bottom;
    rc.right = ClampToLong(int64_t(rc.left) + e.right);
    rc.bottom = ClampToLong(rc.top - h * dir);
    return ClampToLong(h);
}

} // namespace RenderCore
