// Where a marker's glyph is written: the top centre of its cell, turned about
// the anchor with the glyph (y upwards, 0.01 mm).
#pragma once

#include <cmath>

#include "framework/Types.h"
#include "rendercore/MapDC.h"

namespace Nomra {

// a: the drawing angle in degrees less 90 for a turned glyph; cellHeight: the
// height of the cell as drawn. The font turns counter-clockwise by the angle,
// so the top of its cell lies at (-sin a, cos a) from the cell's centre.
inline POINT GlyphReference(POINT anchor, int a, int offX, int offY, int cellHeight)
{
    if (a == 0)
        return POINT{anchor.x + offX, anchor.y - offY + cellHeight / 2};
    const double r = a * 0.01745328888889;
    return POINT{anchor.x + offX - CMapDC::Round(cellHeight / 2.0 * std::sin(r)),
                 anchor.y - offY + CMapDC::Round(cellHeight / 2.0 * std::cos(r))};
}

} // namespace Nomra
