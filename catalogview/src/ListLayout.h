// The geometry of the symbol list's rows, in content coordinates (before
// scrolling): row i starts 58 pixels below row i - 1.
#pragma once

#include "framework/Types.h"

namespace CatalogView {

constexpr int kRowPitch = 58;
constexpr int kListMargin = 5;
constexpr int kListWidth = 449;
constexpr int kBoxWidth = 80;
constexpr int kBoxHeight = 50;
constexpr int kKindIconSize = 36;

// The 80 x 50 symbol box: (5, 5 + 58 i) to (85, 55 + 58 i).
inline RECT ListBoxRect(int row)
{
    const int top = kListMargin + kRowPitch * row;
    return RECT{kListMargin, top, kListMargin + kBoxWidth, top + kBoxHeight};
}
// The box with its shadow, for the visibility test: 4 more pixels below.
inline RECT ListBoxPaintRect(int row)
{
    RECT rc = ListBoxRect(row);
    rc.bottom += 4;
    return rc;
}
// The name's rectangle: (93, 5 + 58 i) to (453, 55 + 58 i), shrunk by 1.
inline RECT ListTextRect(int row)
{
    const int top = kListMargin + kRowPitch * row;
    return RECT{93 + 1, top + 1, 453 - 1, top + kBoxHeight - 1};
}
// What a click hits: (5, 5 + 58 i) to (449, 55 + 58 i).
inline RECT ListHitRect(int row)
{
    const int top = kListMargin + kRowPitch * row;
    return RECT{kListMargin, top, kListWidth, top + kBoxHeight};
}
// The item-kind picture of a non-terminal row: at (box right - 36, box top).
inline POINT ListKindIconPos(int row)
{
    const RECT box = ListBoxRect(row);
    return POINT{box.right - kKindIconSize, box.top};
}
inline SIZE ListScrollSize(int rows)
{
    return SIZE{kListWidth, rows * kRowPitch + kListMargin};
}

inline bool Holds(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// The first of rows whose rectangle (ListBoxRect or ListHitRect) holds pt; -1 when none.
template <class RectOf>
int ListRowAt(POINT pt, int rows, RectOf rectOf)
{
    if (pt.y < kListMargin)
        return -1;
    const int row = (pt.y - kListMargin) / kRowPitch;
    return row < rows && Holds(rectOf(row), pt) ? row : -1;
}

}  // namespace CatalogView
