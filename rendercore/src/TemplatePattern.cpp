/*
 * Turns a template string into dashes, gaps and dots, rotates that list to a phase, and lays it
 * along a polyline shifted sideways. The walk gathers moves and lines in one path and dots in a
 * list of their own, and leaves the drawing to the caller. It carries the current entry and the
 * distance to that entry's end across vertices, so the pattern does not restart at a corner. Given
 * a visible box, it jumps over whole patterns outside the span that the box cuts from a segment.
 */
#include "TemplatePattern.h"

#include <algorithm>
#include <cmath>

#include "SegmentMath.h"

namespace RenderCore {

namespace {

// Widened before the sign change, because the smallest LONG has no positive counterpart in 32
// bits.
int64_t Magnitude(LONG v) { return v < 0 ? -int64_t(v) : int64_t(v); }

POINT MakePoint(int64_t x, int64_t y) { return POINT{ClampToLong(x), ClampToLong(y)}; }

} // namespace

// "1020" with dash 8 and gap 3 gives dash 8, gap 3, dot 0, gap 3, a length of 14.
std::vector<PatternEntry> BuildPattern(const char* tmpl, LONG dash, LONG gap)
{
    std::vector<PatternEntry> pattern;
    if (!tmpl)
        return pattern;
    for (const char* c = tmpl; *c; ++c) {
        switch (*c) {
        case '0': pattern.push_back({PatternEntry::Gap, Magnitude(gap)}); break;
        case '1': pattern.push_back({PatternEntry::Dash, Magnitude(dash)}); break;
        case '2': pattern.push_back({PatternEntry::Dot, 0}); break;
        default: break;
        }
    }
    return pattern;
}

int64_t PatternLength(const std::vector<PatternEntry>& pattern)
{
    int64_t total = 0;
    for (const PatternEntry& e : pattern)
        total += e.length;
    return total;
}

// With dash 10 and gap 5, phase 4 gives r = -11; the gap ends at c = 4, so the result is gap 4,
// dash 10, gap 1. Phase -4 gives dash 6, gap 5, dash 4.
std::vector<PatternEntry> StartAtPhase(const std::vector<PatternEntry>& pattern, int64_t phase)
{
    const int64_t total = PatternLength(pattern);
    if (total == 0 || pattern.empty())
        return pattern;
    // r in (-total, 0]: how far before the line's start the pattern begins.
    int64_t r = phase % total;
    if (r > 0)
        r -= total;
    if (r == 0)
        return pattern;
    int64_t c = r;
    size_t j = 0;
    // c is where entry j ends, measured from the line's start. As r is above -total, the sum
    // passes 0 within the list and j stays a valid index.
    for (; j < pattern.size(); ++j) {
        c += pattern[j].length;
        if (c >= 0)
            break;
    }
    std::vector<PatternEntry> rotated;
    if (c > 0) {
        // Start inside entry j: its rest, the entries after it, those before it,
        // and its first part.
        rotated.push_back({pattern[j].kind, c});
        rotated.insert(rotated.end(), pattern.begin() + long(j) + 1, pattern.end());
        rotated.insert(rotated.end(), pattern.begin(), pattern.begin() + long(j));
        rotated.push_back({pattern[j].kind, pattern[j].length - c});
    } else {
        rotated.insert(rotated.end(), pattern.begin() + long(j) + 1, pattern.end());
        rotated.insert(rotated.end(), pattern.begin(), pattern.begin() + long(j) + 1);
    }
    return rotated;
}

void TemplatePath::MoveTo(POINT p)
{
    pts.push_back(p);
    types.push_back(PT_MOVETO);
}

void TemplatePath::LineTo(POINT p)
{
    pts.push_back(p);
    types.push_back(PT_LINETO);
}

bool SpanInBox(POINT a, int64_t dx, int64_t dy, int64_t l, const RECT& box, int64_t& first, int64_t& last)
{
    long double lo = 0, hi = (long double)l;
    auto clampAxis = [&](long double start, int64_t d, long double min, long double max) {
        // Movement along one axis leaves the other coordinate fixed: it is either within the box
        // throughout or rules out the whole segment, which hi = -1 signals.
        if (d == 0) {
            if (start < min || start > max)
                hi = -1;
            return;
        }
        long double t0 = (min - start) * l / d, t1 = (max - start) * l / d;
        if (t0 > t1)
            std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    };
    clampAxis(a.x, dx, box.left, box.right);
    clampAxis(a.y, dy, box.top, box.bottom);
    if (hi < lo)
        return false;
    // One unit is added at both ends to allow for rounded points: a span of 30 to 60 on a length
    // of 100 becomes 29 to 61.
    first = std::max<int64_t>(0, int64_t(std::floor(lo)) - 1);
    last = std::min<int64_t>(l, int64_t(std::ceil(hi)) + 1);
    return first <= last;
}

void WalkTemplate(const POINT* pts, int count, int offset, const std::vector<PatternEntry>& pattern,
                  TemplatePath& out, const RECT* visible)
{
    const int64_t total = PatternLength(pattern);
    if (!pts || count < 2 || pattern.empty() || total == 0)
        return;
    size_t k = 0;
    int64_t e = pattern[0].length;
    bool started = false;
    for (int i = 0; i + 1 < count; ++i) {
        const POINT& a = pts[i];
        const POINT& b = pts[i + 1];
        const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
        const int64_t l = TruncatedLength(dx, dy);
        if (l == 0)
            continue;
        const int64_t nx = -MulDivWide(offset, dy, l), ny = MulDivWide(offset, dx, l);
        const int64_t ax = a.x + nx, ay = a.y + ny;
        if (!started) {
            // Also the start of a dash that follows a leading dot.
            out.MoveTo(MakePoint(ax, ay));
            started = true;
        }
        const POINT start = MakePoint(ax, ay);
        int64_t first = 0, last = l;
        const bool clipped = visible != nullptr;
        if (clipped && !SpanInBox(start, dx, dy, l, *visible, first, last))
            first = last = l;
        // Points are worked out from the segment's start and not from the previous point, so
        // rounding errors do not add up.
        auto at = [&](int64_t along) { return MakePoint(ax + MulDivWide(dx, along, l), ay + MulDivWide(dy, along, l)); };
        bool stepped = false;
        while (e < l) {
            if (clipped) {
                int64_t step = e < first ? WholeRepeats(e, first, total) : e > last ? WholeRepeats(e, l, total) : 0;
                if (step > 0) {
                    e += step;
                    stepped = true;
                    continue;
                }
            }
            if (stepped) {
                // The entry after a step starts where it starts, not where the path stopped.
                if (pattern[k].kind != PatternEntry::Gap)
                    out.MoveTo(at(e - pattern[k].length));
                stepped = false;
            }
            const POINT p = at(e);
            switch (pattern[k].kind) {
            case PatternEntry::Dash: out.LineTo(p); break;
            case PatternEntry::Gap: out.MoveTo(p); break;
            case PatternEntry::Dot: out.dots.push_back(p); break;
            }
            k = k + 1 < pattern.size() ? k + 1 : 0;
            e += pattern[k].length;
        }
        if (stepped && pattern[k].kind == PatternEntry::Dash)
            out.MoveTo(at(e - pattern[k].length));
        // An entry ending exactly at l is not handled by the loop above; it goes on with e = 0 and
        // is met at the start of the next segment.
        e -= l;
        if (pattern[k].kind == PatternEntry::Dash)
            out.LineTo(MakePoint(b.x + nx, b.y + ny));
    }
}

} // namespace RenderCore
