// CAngleContext: the rotation shared by every node of a first-generation index
// text tree: an angle in tenths of a degree, its sine and cosine times 10000
// (truncated) and the origin the tree turns about.
#pragma once

#include "rendercore/RenderCoreApi.h"

class RENDERCORE_API CAngleContext {
public:
    CAngleContext(int angle, int x, int y);

    // The point (x, y) turned about the origin; dir is +1 when y grows upward.
    void Turn(int& x, int& y, int dir) const;

    int m_nAngle;
    int m_nSin;
    int m_nCos;
    int m_nX;
    int m_nY;
};
