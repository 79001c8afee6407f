// Sizing, painting and the records of clusters: a text cluster through its
// formatted text, a reference cluster through its symbol's marker.
#include <cmath>

#include "attributes/AttrLibraryLink.h"
#include "library/LoadGuard.h"
#include "framework/Archive.h"
#include "gdi/Gdi.h"
#include "nomralib32/attributes/Cluster.h"
#include "nomralib32/attributes/Position.h"
#include "nomralib32/attributes/RefCluster.h"
#include "rendercore/BasicText3.h"
#include "rendercore/MapDC.h"

namespace Attribute {

namespace {

// Runs f on dc in MM_HIMETRIC: as it is when already there, else with the
// context's state saved and restored around it.
template <class F>
void InHimetric(CMapDC* dc, F f)
{
    if (dc->GetMapMode() == MM_HIMETRIC) {
        f();
        return;
    }
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_HIMETRIC);
    f();
    dc->RestoreDC(saved);
}

CSize Scaled(SIZE s, double scale)
{
    return CSize(CMapDC::Round(s.cx * scale), CMapDC::Round(s.cy * scale));
}

} // namespace

// ---- text clusters

CSize Cluster::SizeDP(CMapDC* dc, double scale, int tight)
{
    if (!m_pText || !dc)
        return CSize(0, 0);
    const int size = m_pPosition ? int(std::trunc(m_pPosition->m_nSize * scale)) : 0;
    m_pText->SetSize(dc, size);
    SIZE extent = {0, 0};
    m_pText->GetExtent(dc, extent, tight);
    return CSize(extent);
}

CSize Cluster::Size(CMapDC* dc)
{
    if (!m_pText || !dc)
        return CSize(0, 0);
    CSize size;
    InHimetric(dc, [&] {
        size = SizeDP(dc, 1.0, 1);
        dc->DPtoHIMETRIC(&size);
    });
    return size;
}

void Cluster::Paint(CMapDC* dc, const POINT& point, int degrees, int tight)
{
    if (!m_pText || !dc)
        return;
    const UINT old = dc->SetTextAlign(0);
    m_pText->PaintText(dc, point.x, point.y, degrees, tight);
    dc->SetTextAlign(old);
}

void Cluster::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pText);
        ar.WriteObject(m_pPosition);
        ar.WriteObject(m_pNext);
        return;
    }
    delete m_pText;
    m_pText = nullptr;
    if (m_bOwnsPosition)
        delete m_pPosition;
    m_pPosition = nullptr;
    m_bOwnsPosition = false;
    delete m_pNext;
    m_pNext = nullptr;

    m_pText = static_cast<CBasicText3*>(Nomra::ReadOwnedObject(ar, RUNTIME_CLASS(CBasicText3)));
    // A position read before belongs to whoever read it; one met here first
    // belongs to this cluster.
    m_pPosition = static_cast<Position*>(Nomra::ReadNestedObject(ar, RUNTIME_CLASS(Position)));
    m_bOwnsPosition = m_pPosition && !ar.LastObjectWasBackReference();
    m_pNext = static_cast<Cluster*>(Nomra::ReadOwnedObject(ar, RUNTIME_CLASS(Cluster)));
}

// ---- reference clusters

CSize RefCluster::Size(CMapDC*)
{
    Nomra::CMarkerSymbol* marker = link::MarkerOf(m_pSymbol);
    SIZE cell;
    double scale;
    if (!marker || !link::MarkerCell(marker, cell, scale))
        return CSize(0, 0);
    return Scaled(cell, scale);
}

CSize RefCluster::SizeDP(CMapDC* dc, double scale, int)
{
    if (!dc)
        return CSize(0, 0);
    CSize size = Scaled(Size(dc), scale);
    InHimetric(dc, [&] { dc->HIMETRICtoDP(&size); });
    return size;
}

void RefCluster::Paint(CMapDC* dc, const POINT& point, int degrees, int)
{
    Nomra::CMarkerSymbol* marker = link::MarkerOf(m_pSymbol);
    if (marker && dc)
        link::PaintMarker(marker, dc, point, degrees);
}

void RefCluster::Serialize(CArchive& ar)
{
    Cluster::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dwVersion << DWORD(m_nCode);
        return;
    }
    DWORD version, code;
    ar >> version >> code;
    m_nCode = code;
    m_pSymbol = nullptr;
}

} // namespace Attribute
