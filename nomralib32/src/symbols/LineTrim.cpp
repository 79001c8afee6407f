/*
 * Shortens a polyline by dropping whole segments from one end and then moving the end point along
 * the segment where the cut falls. Lengths are rounded per segment by SegmentLength, the same
 * measure the template walk uses.
 */
#include "symbols/LineTrim.h"

#include <cmath>

#include "nomralib32/symbols/VariantSymbol.h"

namespace Nomra {

int SegmentLength(const POINT& a, const POINT& b)
{
    // Subtracting as doubles avoids int overflow between distant points.
    return CVariantSymbol::Round(std::hypot(double(b.x) - a.x, double(b.y) - a.y));
}

bool TrimLineStart(std::vector<POINT>& points, int by)
{
    const size_t n = points.size();
    if (n < 2)
        return false;
    long long sum = 0;
    size_t i = 0;
    int len = 0;
    for (; i + 1 < n; ++i) {
        len = SegmentLength(points[i], points[i + 1]);
        if (sum + len > by)
            break;
        sum += len;
    }
    // The cut takes the whole line, an exact match included; only the last point stays.
    if (i + 1 >= n) {
        points.erase(points.begin(), points.end() - 1);
        return false;
    }
    points.erase(points.begin(), points.begin() + long(i));
    if (len > 0) {
        // With segments of 30 and 50 and by 40, sum is 30 and the start moves 10 of 50.
        const int t = int(by - sum);
        const int dx = points[1].x - points[0].x, dy = points[1].y - points[0].y;
        points[0].x += MulDiv(t, dx, len);
        points[0].y += MulDiv(t, dy, len);
    }
    return true;
}

bool TrimLineEnd(std::vector<POINT>& points, int by)
{
    const size_t n = points.size();
    if (n < 2)
        return false;
    long long sum = 0;
    size_t j = n - 1;
    int len = 0;
    for (; j > 0; --j) {
        len = SegmentLength(points[j - 1], points[j]);
        if (sum + len > by)
            break;
        sum += len;
    }
    if (j == 0) {
        points.erase(points.begin() + 1, points.end());
        return false;
    }
    points.erase(points.begin() + long(j) + 1, points.end());
    if (len > 0) {
        // t counts from the segment's start: segments of 30 and 50 with by 60 keep 20 of the
        // first.
        const int t = int(len + sum - by);
        const POINT a = points[j - 1];
        const int dx = points[j].x - a.x, dy = points[j].y - a.y;
        points[j] = POINT{a.x + MulDiv(t, dx, len), a.y + MulDiv(t, dy, len)};
    }
    return true;
}

} // namespace Nomra
