// The label clusters as the layers see them: a position code, a size on the
// drawing context, painting at a point, and the next cluster of the chain.
#pragma once

#include "framework/Types.h"
#include "nomralib32/attributes/AttrTypes.h"

class CMapDC;

namespace Attribute {
class Cluster;
}

namespace Nomra {

int ClusterPositionCode(const Attribute::Cluster* cluster);
Attribute::Cluster* NextCluster(const Attribute::Cluster* cluster);
CSize ClusterSizeDP(Attribute::Cluster* cluster, CMapDC* dc, double scale, int tight);
void PaintCluster(Attribute::Cluster* cluster, CMapDC* dc, POINT point, int degrees, int tight);

// Where a label of size label is anchored around a marker cell of size cell
// centred on point, by place code NW to WW, y upwards; other codes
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
    case Attribute::NW: return POINT{left, above};
    case Attribute::NN: return POINT{centre, above};
    case Attribute::NE: return POINT{right, above};
    case Attribute::EE: return POINT{right, middle};
    case Attribute::SE: return POINT{right, below};
    case Attribute::SS: return POINT{centre, below};
    case Attribute::SW: return POINT{left, below};
    case Attribute::WW: return POINT{left, middle};
    default: return point;
    }
}

} // namespace Nomra
