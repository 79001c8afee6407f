/*
 * Turns points about a fixed centre using integer sine and cosine scaled by 10000. Angles are in
 * tenths of a degree, and the casts truncate: 300 gives 4999 and 8660.
 */
#include "rendercore/AngleContext.h"

#include <cmath>

#include "framework/Types.h"

CAngleContext::CAngleContext(int angle, int x, int y)
    : m_nAngle(angle),
      m_nSin(int(std::sin(angle * 0.001745328888889) * 10000)),
      m_nCos(int(std::cos(angle * 0.001745328888889) * 10000)),
      m_nX(x),
      m_nY(y)
{
}

void CAngleContext::Turn(int& x, int& y, int dir) const
{
    const int dx = x - m_nX, dy = m_nY - y;
    const int tx = m_nX + MulDiv(m_nCos, dx, 10000) + MulDiv(m_nSin, dy, 10000);
    const int ty = m_nY + dir * (MulDiv(m_nSin, dx, 10000) - MulDiv(m_nCos, dy, 10000));
    x = tx;
    y = ty;
}
