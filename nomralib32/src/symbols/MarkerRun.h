// Markers of one chain gathered while they keep one angle, and drawn together
// (CMarkerSymbol::PaintRun) when the angle changes, when the caller is about
// to draw something else, or at the end.
#pragma once

#include <vector>

#include "nomralib32/symbols/MarkerSymbol.h"

namespace Nomra {

class MarkerRun {
public:
    MarkerRun(CMarkerSymbol* marker, CMapDC* dc, COLORREF colour, double scale)
        : m_marker(marker), m_dc(dc), m_colour(colour), m_scale(scale)
    {
        if (m_marker)
            m_points.reserve(128);  // a grid in a picture of the list
    }
    ~MarkerRun() { Flush(); }
    MarkerRun(const MarkerRun&) = delete;
    MarkerRun& operator=(const MarkerRun&) = delete;

    void Add(POINT pt, int angle)
    {
        if (!m_marker)
            return;
        if (!m_points.empty() && (angle != m_angle || m_points.size() >= kMaxPoints))
            Flush();
        m_angle = angle;
        m_points.push_back(pt);
    }
    void Flush()
    {
        if (m_points.empty())
            return;
        m_marker->PaintRun(m_dc, m_points.data(), int(m_points.size()), m_angle, true, m_colour, m_scale);
        m_points.clear();
    }

private:
    static constexpr size_t kMaxPoints = 4096;
    CMarkerSymbol* m_marker;
    CMapDC* m_dc;
    COLORREF m_colour;
    double m_scale;
    int m_angle = 0;
    std::vector<POINT> m_points;
};

} // namespace Nomra
