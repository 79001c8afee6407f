/*
 * Turns a rectangle, a hatch type and a spacing into numbered lines that are computed on demand.
 * The constructor fixes the count, VisibleRange narrows the indices to those near a box, and Line
 * gives the end points for one index. Positions are worked out in 64 bits and clamped only when a
 * POINT is made.
 */
#include "HatchGrid.h"

#include <algorithm>

#include "SegmentMath.h"

namespace RenderCore {

namespace {

// Both helpers need b > 0 and round correctly below zero, where plain division would truncate: for
// -7 and 3, CeilDiv gives -2 and FloorDiv gives -3.
int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Lines that divide a length into steps: one more when it is not a multiple.
int64_t Steps(int64_t length, int64_t period) { return length / period + (length % period ? 1 : 0); }

} // namespace

HatchGrid::HatchGrid(const RECT& rc, int type, int period, int penWidth)
    : m_rc(rc), m_type(type), m_period(period > 0 ? period : 1), m_overshoot(int64_t(penWidth) / 2 + 1),
      m_penWidth(penWidth < 0 ? -int64_t(penWidth) : penWidth), m_count(0)
{
    const int64_t w = int64_t(rc.right) - rc.left;
    const int64_t h = int64_t(rc.bottom) - rc.top;
    switch (type) {
    // Width 10 and period 4 give 3 lines, at offsets 0, 4 and 8; width 8 gives 2, as the far edge
    // gets none.
    case 2: m_count = Steps(w, m_period); break;
    case 3: m_count = Steps(h, m_period); break;
    // Diagonals are spaced along width plus height, and the + 1 counts offset 0: 10 by 10 with
    // period 4 gives offsets 0 to 20, so 6 lines.
    case 4:
    case 5: m_count = (w + h) / m_period + 1; break;
    default: m_count = 0; break;
    }
}

void HatchGrid::Line(int64_t i, POINT& from, POINT& to) const
{
    const int64_t h = int64_t(m_rc.bottom) - m_rc.top;
    const int64_t b = m_overshoot;
    switch (m_type) {
    case 2: {
        const int64_t x = m_rc.left + i * m_period;
        from = POINT{ClampToLong(x), m_rc.top};
        to = POINT{ClampToLong(x), m_rc.bottom};
        break;
    }
    case 3: {
        const int64_t y = m_rc.top + i * m_period;
        from = POINT{m_rc.left, ClampToLong(y)};
        to = POINT{m_rc.right, ClampToLong(y)};
        break;
    }
    case 4: {
        const int64_t x = m_rc.left + i * m_period;
        // Both ends have the same x + y, so the overshoot b moves them along the line without
        // shifting it.
        from = POINT{ClampToLong(x + b), ClampToLong(int64_t(m_rc.top) - b)};
        to = POINT{ClampToLong(x - b - h), ClampToLong(int64_t(m_rc.bottom) + b)};
        break;
    }
    case 5: {
        const int64_t x = m_rc.left + i * m_period;
        from = POINT{ClampToLong(x - b - h), ClampToLong(int64_t(m_rc.top) - b)};
        to = POINT{ClampToLong(x + b), ClampToLong(int64_t(m_rc.bottom) + b)};
        break;
    }
    default: from = to = POINT{0, 0}; break;
    }
}

void HatchGrid::VisibleRange(const RECT& box, int64_t& first, int64_t& last) const
{
    first = 0;
    last = m_count - 1;
    if (m_count == 0)
        return;
    const int64_t margin = m_penWidth + 2;
    // Each line is the set where a linear form of (x, y) equals base + i * period.
    int64_t lo = 0, hi = 0, base = 0;
    const int64_t h = int64_t(m_rc.bottom) - m_rc.top;
    switch (m_type) {
    case 2: lo = box.left; hi = box.right; base = m_rc.left; break;
    case 3: lo = box.top; hi = box.bottom; base = m_rc.top; break;
    case 4: lo = int64_t(box.left) + box.top; hi = int64_t(box.right) + box.bottom; base = int64_t(m_rc.left) + m_rc.top; break;
    case 5:
        // x - y is smallest at the box's lower left corner and largest at its upper right.
        lo = int64_t(box.left) - box.bottom;
        hi = int64_t(box.right) - box.top;
        base = int64_t(m_rc.left) - m_rc.top - h;
        break;
    default: return;
    }
    // The diagonals' forms grow by 2 per pixel of distance; the margin covers both.
    lo -= 2 * margin;
    hi += 2 * margin;
    first = std::max<int64_t>(first, CeilDiv(lo - base, m_period));
    last = std::min<int64_t>(last, FloorDiv(hi - base, m_period));
}

} // namespace RenderCore
