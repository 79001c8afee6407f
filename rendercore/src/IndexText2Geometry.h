// Integer helpers of the second-generation index text: coordinates summed in
// 64 bits and clamped, sizes kept in a range where fonts and sums stay sane.
#pragma once

#include <cstdint>

#include "SegmentMath.h"
#include "gdi/Gdi.h"

namespace RenderCore {

// Font heights of the index text stay within this many logical units.
const int kMaxIndexTextSize = 1 << 16;

inline int ClampIndexTextSize(int size)
{
    return size < 0 ? 0 : size > kMaxIndexTextSize ? kMaxIndexTextSize : size;
}

inline LONG Sum(int64_t a, int64_t b) { return ClampToLong(a + b); }

inline void Offset(RECT& r, int64_t dx, int64_t dy)
{
    r.left = Sum(r.left, dx);
    r.right = Sum(r.right, dx);
    r.top = Sum(r.top, dy);
    r.bottom = Sum(r.bottom, dy);
}

inline LONG Width(const RECT& r) { return ClampToLong(int64_t(r.right) - r.left); }

// Deletes a chain linked by m_pNext one element at a time, rather than one
// destructor inside the other, and clears the link.
template <class T>
void DeleteChain(T*& first)
{
    T* next = first;
    first = nullptr;
    while (next) {
        T* after = next->m_pNext;
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

} // namespace RenderCore
