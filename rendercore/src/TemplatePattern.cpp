#include "TemplatePattern.h"

#include "SegmentMath.h"

namespace RenderCore {

namespace {

int64_t Magnitude(LONG v) { return v < 0 ? -int64_t(v) : int64_t(v); }

POINT MakePoint(int64_t x, int64_t y) { return POINT{ClampToLong(x), ClampToLong(y)}; }

} // namespace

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

void WalkTemplate(const POINT* pts, int count, int offset, const std::vector<PatternEntry>& pattern,
                  TemplatePath& out)
{
    if (!pts || count < 2 || pattern.empty() || PatternLength(pattern) == 0)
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
        while (e < l) {
            const POINT p = MakePoint(ax + MulDivWide(dx, e, l), ay + MulDivWide(dy, e, l));
            switch (pattern[k].kind) {
            case PatternEntry::Dash: out.LineTo(p); break;
            case PatternEntry::Gap: out.MoveTo(p); break;
            case PatternEntry::Dot: out.dots.push_back(p); break;
            }
            k = k + 1 < pattern.size() ? k + 1 : 0;
            e += pattern[k].length;
        }
        e -= l;
        if (pattern[k].kind == PatternEntry::Dash)
            out.LineTo(MakePoint(b.x + nx, b.y + ny));
    }
}

} // namespace RenderCore
