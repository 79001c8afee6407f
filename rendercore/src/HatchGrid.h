// The lines of a hatch in device pixels: type 2 vertical, 3 horizontal, 4 and
// 5 the two 45-degree diagonals, which overshoot the rectangle so that their
// ends lie outside it.
#pragma once

#include <cstdint>

#include "framework/Types.h"
#include "gdi/Gdi.h"

namespace RenderCore {

class HatchGrid {
public:
    // rc normalised (left <= right, top <= bottom); period > 0.
    HatchGrid(const RECT& rc, int type, int period, int penWidth);

    // Number of lines; 0 for an unknown type.
    int64_t Count() const { return m_count; }
    // Line i, 0 <= i < Count().
    void Line(int64_t i, POINT& from, POINT& to) const;
    // The lines that can touch the box (widened by the pen): first and last
    // index, first > last when none does.
    void VisibleRange(const RECT& box, int64_t& first, int64_t& last) const;

private:
    RECT m_rc;
    int m_type;
    int64_t m_period;
    int64_t m_overshoot;
    int64_t m_penWidth;
    int64_t m_count;
};

} // namespace RenderCore
