/*
 * Gives access to label clusters without the caller including their classes. When the headers of
 * Cluster and Position are both found, the functions forward to the cluster; otherwise empty
 * versions with the same signatures keep callers compiling.
 */
#include "attributes/LabelClusters.h"

#if __has_include("nomralib32/attributes/Cluster.h") && __has_include("nomralib32/attributes/Position.h")
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/attributes/Position.h"
#define NOMRA_HAVE_CLUSTERS 1
#endif

namespace Nomra {

#ifdef NOMRA_HAVE_CLUSTERS
// A null cluster and a cluster without a position both give InvalidPosition, so the caller needs
// no test of its own.
int ClusterPositionCode(const Attribute::Cluster* cluster)
{
    const Attribute::Position* position = cluster ? cluster->m_pPosition : nullptr;
    return position ? int(position->m_nPosition) : Attribute::InvalidPosition;
}

Attribute::Cluster* NextCluster(const Attribute::Cluster* cluster)
{
    return cluster ? cluster->m_pNext : nullptr;
}

// The cluster is dereferenced at once and must not be null, unlike in the two functions above.
CSize ClusterSizeDP(Attribute::Cluster* cluster, CMapDC* dc, double scale, int tight)
{
    return cluster->SizeDP(dc, scale, tight);
}

void PaintCluster(Attribute::Cluster* cluster, CMapDC* dc, POINT point, int degrees, int tight)
{
    cluster->Paint(dc, point, degrees, tight);
}
#else
// Built without label clusters: no chain can be made, so none is walked.
int ClusterPositionCode(const Attribute::Cluster*) { return 0; }
Attribute::Cluster* NextCluster(const Attribute::Cluster*) { return nullptr; }
CSize ClusterSizeDP(Attribute::Cluster*, CMapDC*, double, int) { return CSize(); }
void PaintCluster(Attribute::Cluster*, CMapDC*, POINT, int, int) {}
#endif

} // namespace Nomra
