/*
 * Holds a set of pixels as bands of rows, ordered from top to bottom without overlap, each with
 * rising x edges that pair up into spans. Tops and lefts are included, bottoms and rights are not.
 * Polygons and combinations are built row by row through Append, and the searches depend on the
 * order it keeps. Beside the bands a region can carry shapes, the exact outlines whose
 * intersection it is; union, difference and exclusive-or give a result without them.
 */
#include "Region.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace gdi {

Region Region::FromRect(int l, int t, int r, int b)
{
    Region rg;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    // A rectangle without width or height gives an empty region, with neither band nor shape.
    if (l < r && t < b) {
        rg.m_bands.push_back(Band{t, b, {l, r}});
        rg.m_shapes.push_back(Shape{{double(l), double(t), double(r), double(t), double(r), double(b), double(l), double(b)},
                                    {4},
                                    ALTERNATE});
    }
    return rg;
}

// Callers must add bands from top to bottom. Rows without spans are not stored, so every band
// added here has at least one pair of edges.
void Region::Append(int top, int bottom, std::vector<int>&& xs)
{
    if (xs.empty() || top >= bottom)
        return;
    // Touching bands with equal spans become one: rows 0 to 1 and 1 to 2, both with edges 2 and 5,
    // end as a single band 0 to 2.
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().xs == xs) {
        m_bands.back().bottom = bottom;
        return;
    }
    m_bands.push_back(Band{top, bottom, std::move(xs)});
}

namespace {

struct Edge {
    double x0, y0, x1, y1;
    // Records the direction in which the outline ran, 1 for down the device and -1 for up, since
    // the ends are stored with y0 above y1.
    int dir;
};

// Spans of one scan line y from the crossings of the edges, by fill mode.
std::vector<int> ScanSpans(const std::vector<Edge>& edges, int y, int fillMode)
{
    std::vector<std::pair<double, int>> cross;
    for (const Edge& e : edges) {
        // The lower end does not count, so a corner between edges 0 to 5 and 5 to 9 is crossed
        // once at y = 5, not twice. Horizontal edges never get here, so the division below has a
        // divisor above zero.
        if (y < e.y0 || y >= e.y1)
            continue;
        double x = e.x0 + (e.x1 - e.x0) * (y - e.y0) / (e.y1 - e.y0);
        cross.emplace_back(x, e.dir);
    }
    std::sort(cross.begin(), cross.end());
    std::vector<int> xs;
    int wind = 0;
    bool inside = false;
    double start = 0;
    for (const auto& c : cross) {
        bool was = inside;
        if (fillMode == WINDING) {
            wind += c.second;
            inside = wind != 0;
        } else {
            inside = !inside;
        }
        if (!was && inside) {
            start = c.first;
        } else if (was && !inside) {
            // Rounding both ends up takes the columns x with start <= x < end. A span from 1.2 to
            // 4.0 becomes edges 2 and 4, thus columns 2 and 3. The limits keep the conversion to
            // int in range.
            int x1 = int(std::ceil(std::max(-1e9, std::min(1e9, start))));
            int x2 = int(std::ceil(std::max(-1e9, std::min(1e9, c.first))));
            if (x1 >= x2)
                continue;
            // Spans that meet are joined, 2 to 5 and 5 to 8 into 2 to 8, so that the edges keep
            // rising strictly.
            if (!xs.empty() && xs.back() >= x1) {
                xs.back() = std::max(xs.back(), x2);
            } else {
                xs.push_back(x1);
                xs.push_back(x2);
            }
        }
    }
    return xs;
}

}  // namespace

Region Region::FromPolygons(const POINT* pts, const int* counts, int polys, int fillMode)
{
    std::vector<double> xy;
    int total = 0;
    for (int k = 0; k < polys; ++k)
        total += counts[k];
    for (int i = 0; i < total; ++i) {
        xy.push_back(pts[i].x);
        xy.push_back(pts[i].y);
    }
    return FromPolygons(xy.data(), counts, polys, fillMode);
}

Region Region::FromPolygons(const double* xy, const int* counts, int polys, int fillMode)
{
    Region rg;
    std::vector<Edge> edges;
    double miny = 1e18, maxy = -1e18;
    const double* p = xy;
    for (int k = 0; k < polys; ++k) {
        int n = counts[k];
        for (int i = 0; i < n; ++i) {
            double ax = p[2 * i], ay = p[2 * i + 1];
            // The modulus joins the last point to the first, so figures are closed whether or not
            // the caller repeats the point.
            double bx = p[2 * ((i + 1) % n)], by = p[2 * ((i + 1) % n) + 1];
            if (ay == by)
                continue;
            Edge e;
            e.dir = ay < by ? 1 : -1;
            if (ay > by) {
                std::swap(ax, bx);
                std::swap(ay, by);
            }
            e.x0 = ax;
            e.y0 = ay;
            e.x1 = bx;
            e.y1 = by;
            edges.push_back(e);
            miny = std::min(miny, ay);
            maxy = std::max(maxy, by);
        }
        p += 2 * n;
    }
    if (edges.empty())
        return rg;
    // Far-away figures are limited to a band of rows that can exist on a device.
    miny = std::max(miny, -1e6);
    maxy = std::min(maxy, 1e6);
    // Rows follow the same rule as columns: a figure from y = 0.5 to 3 covers rows 1 and 2.
    for (int y = int(std::ceil(miny)); y < maxy; ++y)
        rg.Append(y, y + 1, ScanSpans(edges, y, fillMode));
    // A figure too thin to cover any pixel stays an empty region and gets no shape.
    if (!rg.m_bands.empty()) {
        int total = 0;
        for (int k = 0; k < polys; ++k)
            total += counts[k];
        rg.m_shapes.push_back(Shape{std::vector<double>(xy, xy + 2 * total),
                                    std::vector<int>(counts, counts + polys), fillMode});
    }
    return rg;
}

RECT Region::Box() const
{
    // An empty region gives an all-zero box.
    RECT r{0, 0, 0, 0};
    if (m_bands.empty())
        return r;
    r.top = m_bands.front().top;
    r.bottom = m_bands.back().bottom;
    r.left = INT_MAX;
    r.right = INT_MIN;
    for (const Band& b : m_bands) {
        r.left = std::min(r.left, LONG(b.xs.front()));
        r.right = std::max(r.right, LONG(b.xs.back()));
    }
    return r;
}

bool Region::Contains(int x, int y) const
{
    // Finds the first band that ends below y; the test after it catches a y in a gap above that
    // band.
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                               [](int v, const Band& b) { return v < b.bottom; });
    if (it == m_bands.end() || y < it->top)
        return false;
    const std::vector<int>& xs = it->xs;
    auto xi = std::upper_bound(xs.begin(), xs.end(), x);
    // An odd number of edges at or before x means inside. With edges 2, 5, 8, 10, x = 5 has two
    // and is outside, while x = 8 has three and is inside.
    return ((xi - xs.begin()) & 1) != 0;
}

bool Region::IntersectsRect(const RECT& r) const
{
    for (const Band& b : m_bands) {
        // Regions that merely touch the rectangle's border do not intersect it.
        if (b.bottom <= r.top || b.top >= r.bottom)
            continue;
        for (size_t i = 0; i < b.xs.size(); i += 2)
            if (b.xs[i] < r.right && b.xs[i + 1] > r.left)
                return true;
    }
    return false;
}

void Region::Offset(int dx, int dy)
{
    for (Band& b : m_bands) {
        b.top += dy;
        b.bottom += dy;
        for (int& x : b.xs)
            x += dx;
    }
    // The shapes describe the same area as the bands, so they have to move along with them.
    for (Shape& s : m_shapes)
        for (size_t i = 0; i + 1 < s.xy.size(); i += 2) {
            s.xy[i] += dx;
            s.xy[i + 1] += dy;
        }
}

namespace {

const std::vector<int>* SpansAt(const std::vector<Region::Band>& bands, size_t& cursor, int y)
{
    // The cursor only moves forward, so calls with one cursor must pass rising y values. A whole
    // sweep then visits each band once.
    while (cursor < bands.size() && bands[cursor].bottom <= y)
        ++cursor;
    if (cursor < bands.size() && bands[cursor].top <= y)
        return &bands[cursor].xs;
    return nullptr;
}

bool Apply(int mode, bool a, bool b)
{
    switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
    }
}

std::vector<int> CombineSpans(const std::vector<int>* a, const std::vector<int>* b, int mode)
{
    static const std::vector<int> none;
    const std::vector<int>& sa = a ? *a : none;
    const std::vector<int>& sb = b ? *b : none;
    std::vector<int> xs;
    size_t i = 0, j = 0;
    bool ina = false, inb = false, in = false;
    while (i < sa.size() || j < sb.size()) {
        int x = INT_MAX;
        if (i < sa.size())
            x = sa[i];
        if (j < sb.size())
            x = std::min(x, sb[j]);
        // Edges of both lists at the same x are taken before deciding. A union of 2 to 5 and 5 to
        // 8 therefore sees no change at 5 and gives 2 to 8.
        while (i < sa.size() && sa[i] == x) {
            ina = !ina;
            ++i;
        }
        while (j < sb.size() && sb[j] == x) {
            inb = !inb;
            ++j;
        }
        bool now = Apply(mode, ina, inb);
        if (now != in) {
            xs.push_back(x);
            in = now;
        }
    }
    return xs;
}

}  // namespace

Region Region::Combine(const Region& a, const Region& b, int mode)
{
    if (mode == RGN_COPY)
        return a;
    std::vector<int> ys;
    for (const Band& band : a.m_bands) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const Band& band : b.m_bands) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    // Between two neighbouring values neither region changes, so one row stands for the whole
    // strip. Rows 0 to 4 and 2 to 6 give strips starting at 0, 2 and 4.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    size_t ca = 0, cb = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        int y = ys[k];
        const std::vector<int>* sa = SpansAt(a.m_bands, ca, y);
        const std::vector<int>* sb = SpansAt(b.m_bands, cb, y);
        if (!sa && !sb)
            continue;
        out.Append(y, ys[k + 1], CombineSpans(sa, sb, mode));
    }
    // An intersection of shaped regions is the intersection of their shapes.
    if (mode == RGN_AND && !out.m_bands.empty() && !a.m_shapes.empty() && !b.m_shapes.empty()) {
        // Both sides need shapes; with one side's missing, the list would describe a larger area
        // than the bands.
        out.m_shapes = a.m_shapes;
        out.m_shapes.insert(out.m_shapes.end(), b.m_shapes.begin(), b.m_shapes.end());
    }
    return out;
}

}  // namespace gdi
