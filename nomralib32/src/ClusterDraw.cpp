// Sizing, painting and the records of clusters: they draw through the
// formatted text and the referenced symbol's marker.
#include "framework/Archive.h"
#include "framework/Exception.h"
#include "nomralib32/Cluster.h"
#include "nomralib32/RefCluster.h"

namespace Attribute {

// Drawing contexts and stored texts are not part of this module yet: labels
// measure nothing, draw nothing and cannot be archived.
CSize Cluster::Size(CMapDC*)
{
    return CSize(0, 0);
}

CSize Cluster::SizeDP(CMapDC*, double, int)
{
    return CSize(0, 0);
}

void Cluster::Paint(CMapDC*, const POINT&, int, int)
{
}

void Cluster::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

CSize RefCluster::Size(CMapDC*)
{
    return CSize(0, 0);
}

CSize RefCluster::SizeDP(CMapDC*, double, int)
{
    return CSize(0, 0);
}

void RefCluster::Paint(CMapDC*, const POINT&, int, int)
{
}

void RefCluster::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

} // namespace Attribute
