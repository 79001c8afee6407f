#include "rendercore/AngleContext2.h"

#include <cmath>

#include "SegmentMath.h"

namespace {
// Radians per tenth of a degree, as the stored angles have always been turned.
const double kRadiansPerTenth = 0.001745328888889;
} // namespace

CAngleContext2::CAngleContext2(int angle, int x, int y)
    : m_nAngle(angle),
      m_nSin(int(std::sin(angle * kRadiansPerTenth) * 10000.0)),
      m_nCos(int(std::cos(angle * kRadiansPerTenth) * 10000.0)),
      m_nX(x),
      m_nY(y)
{
}

POINT CAngleContext2::Turn(int px, int py, int yUp) const
{
    using RenderCore::ClampToLong;
    using RenderCore::MulDivWide;
    const int64_t dx = int64_t(px) - m_nX, dy = int64_t(py) - m_nY;
    // Counter-clockwise on the device: on a y-down context x' = c dx + s dy and
    // y' = c dy - s dx; a y-up context turns the other way in logical units.
    const int64_t x = MulDivWide(m_nCos, dx, 10000) - yUp * MulDivWide(m_nSin, dy, 10000);
    const int64_t y = yUp * MulDivWide(m_nSin, dx, 10000) + MulDivWide(m_nCos, dy, 10000);
    return POINT{ClampToLong(x + m_nX), ClampToLong(y + m_nY)};
}
