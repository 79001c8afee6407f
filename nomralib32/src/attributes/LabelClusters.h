// The label clusters as the layers see them: a position code, a size on the
// drawing context, painting at a point, and the next cluster of the chain.
#pragma once

#include "framework/Types.h"

class CMapDC;

namespace Attribute {
class Cluster;
}

namespace Nomra {

// Place codes the layers use.
enum : int { kLabelOnLine = 11 };

int ClusterPositionCode(const Attribute::Cluster* cluster);
Attribute::Cluster* NextCluster(const Attribute::Cluster* cluster);
CSize ClusterSizeDP(Attribute::Cluster* cluster, CMapDC* dc, double scale, int tight);
void PaintCluster(Attribute::Cluster* cluster, CMapDC* dc, POINT point, int degrees, int tight);

// Where a label of size label is anchored around a marker cell of size cell
// centred on point, by place code 1 (NW) to 8 (WW), y upwards; other codes
// keep the point.
inline POINT ClusterAnchor(int code, POINT point, SIZE cell, SIZE label)
{
    const int gap = cell.cx / 10;
    const int left = point.x - cell.cx / 2 - label.cx - gap;
    const int right = point.x + cell.cx / 2 + gap;
    const int centre = point.x - label.cx / 2;
    const int above = point.y + cell.cy / 2 + label.cy;
    const int middle = point.y + label.cy / 2;
    const int below = point.y - gap;
    switch (code) {
    case 1: return POINT{left, above};
    case 2: return POINT{centre, above};
    case 3: return POINT{right, above};
    case 4: return POINT{right, middle};
    case 5: return POINT{right, below};
    case 6: return POINT{centre, below};
    case 7: return POINT{left, below};
    case 8: return POINT{left, middle};
    default: return point;
    }
}

} // namespace Nomra
