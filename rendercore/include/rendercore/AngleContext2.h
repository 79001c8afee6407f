// The rotation shared by every node of a second-generation index text: an angle
// in tenths of a degree with its sine and cosine scaled by 10000, and the point
// the text turns about.
#pragma once

#include "gdi/Gdi.h"
#include "rendercore/RenderCoreApi.h"

class RENDERCORE_API CAngleContext2 {
public:
    CAngleContext2(int angle, int x, int y);

    // The point turned about the origin. yUp is +1 when logical y grows upward
    // on the context, -1 when it grows downward; either way the text turns
    // counter-clockwise as seen on the device.
    POINT Turn(int px, int py, int yUp) const;

    int m_nAngle;
    int m_nSin;
    int m_nCos;
    int m_nX;
    int m_nY;
};
