// The pattern of a line template: one entry per template character ('1' a
// dash, '0' a gap, '2' a dot of no length), started at a phase, and the walk
// that lays the pattern along a polyline shifted sideways.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Types.h"
#include "gdi/Gdi.h"

namespace RenderCore {

struct PatternEntry {
    enum Kind : uint8_t { Gap, Dash, Dot };
    Kind kind;
    int64_t length;  // never negative
};

// Characters other than '0', '1' and '2' add nothing. Lengths are taken as
// their absolute values.
std::vector<PatternEntry> BuildPattern(const char* tmpl, LONG dash, LONG gap);
int64_t PatternLength(const std::vector<PatternEntry>& pattern);

// The pattern rotated so that it starts `phase` units late (early for a
// negative phase). The pattern's length must not be 0.
std::vector<PatternEntry> StartAtPhase(const std::vector<PatternEntry>& pattern, int64_t phase);

// Moves and lines collected for one PolyDraw, with the dots met on the way.
struct TemplatePath {
    std::vector<POINT> pts;
    std::vector<BYTE> types;  // PT_MOVETO or PT_LINETO
    std::vector<POINT> dots;

    void MoveTo(POINT p);
    void LineTo(POINT p);
};

// Lays the pattern (length not 0) along the polyline, each segment shifted
// sideways by offset along its left normal; a dash that reaches a vertex runs
// on into the next segment. The path starts with a move to the first point.
// With a visible box, whole repetitions of the pattern that lie outside it are
// stepped over instead of drawn, so that a long line with a short pattern
// costs what its visible part costs; what is drawn inside the box is the same.
void WalkTemplate(const POINT* pts, int count, int offset, const std::vector<PatternEntry>& pattern,
                  TemplatePath& out, const RECT* visible = nullptr);

// The part [first, last] of a segment from a along (dx, dy), of length l, that
// lies in the box; false when none does.
bool SpanInBox(POINT a, int64_t dx, int64_t dy, int64_t l, const RECT& box, int64_t& first, int64_t& last);

// How far to step e (the end of the current entry) by whole pattern lengths
// toward `target` without passing it: a multiple of total, 0 when less than one.
inline int64_t WholeRepeats(int64_t e, int64_t target, int64_t total)
{
    return target - e > total ? (target - e) / total * total : 0;
}

} // namespace RenderCore
