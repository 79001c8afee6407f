// Pixel regions in device units: horizontal bands of sorted, disjoint spans.
// A pixel (x, y) belongs to the region when some band has top <= y < bottom
// and some span of it has x1 <= x < x2.
#pragma once

#include <vector>

#include "gdi/Gdi.h"

namespace gdi {

class Region {
public:
    struct Band {
        int top = 0;
        int bottom = 0;
        std::vector<int> xs;  // pairs x1, x2
    };

    // Polygons whose intersection the region is, when it was made that way; lets
    // devices clip with the outline instead of many boxes.
    struct Shape {
        std::vector<double> xy;
        std::vector<int> counts;
        int fillMode = ALTERNATE;
    };

    Region() = default;
    static Region FromRect(int l, int t, int r, int b);
    // Pixels whose integer point lies inside the polygons (top-left rule).
    static Region FromPolygons(const POINT* pts, const int* counts, int polys, int fillMode);
    static Region FromPolygons(const double* xy, const int* counts, int polys, int fillMode);

    bool IsEmpty() const { return m_bands.empty(); }
    bool IsRect() const { return m_bands.size() == 1 && m_bands[0].xs.size() == 2; }
    int Complexity() const { return IsEmpty() ? NULLREGION : IsRect() ? SIMPLEREGION : COMPLEXREGION; }
    RECT Box() const;
    bool Contains(int x, int y) const;
    bool IntersectsRect(const RECT& r) const;
    void Offset(int dx, int dy);
    const std::vector<Band>& Bands() const { return m_bands; }
    const std::vector<Shape>& Shapes() const { return m_shapes; }

    static Region Combine(const Region& a, const Region& b, int mode);

private:
    void Append(int top, int bottom, std::vector<int>&& xs);
    std::vector<Band> m_bands;
    std::vector<Shape> m_shapes;  // empty: only the bands describe the region
};

}  // namespace gdi
