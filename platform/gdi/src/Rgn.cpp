/*
 * Puts the region handle calls and the CRgn methods on top of the Region value class. Functions
 * that take handles first turn them into Region pointers through one helper, report failure when a
 * needed one is missing, and leave the geometry to Region. The CRgn methods forward to the free
 * functions with their own handle.
 */
#include "gdi/Rgn.h"

#include "Objects.h"

using namespace gdi;

namespace {

Region* RegionOf(HGDIOBJ h)
{
    RgnObj* o = AsRgn(h);
    return o ? &o->rgn : nullptr;
}

}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) { return NewRegion(Region::FromRect(l, t, r, b)); }

HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode)
{
    if (!pts || count < 2)
        return nullptr;
    return NewRegion(Region::FromPolygons(pts, &count, 1, fillMode));
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode)
{
    Region* d = RegionOf(dst);
    const Region* ra = RegionOf(a);
    const Region* rb = RegionOf(b);
    // RGN_COPY alone may come without a second region; the first is then passed twice. The
    // destination may also be a source, because Combine returns its result before the assignment.
    if (!d || !ra || (mode != RGN_COPY && !rb) || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    *d = Region::Combine(*ra, mode == RGN_COPY ? *ra : *rb, mode);
    return d->Complexity();
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    const Region* r = RegionOf(rgn);
    return r && r->Contains(x, y);
}

int GetRgnBox(HRGN rgn, LPRECT rc)
{
    const Region* r = RegionOf(rgn);
    if (!r || !rc)
        return ERROR;
    *rc = r->Box();
    return r->Complexity();
}

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
BOOL CRgn::CreatePolygonRgn(const POINT* pts, int count, int fillMode)
{
    return Attach(::CreatePolygonRgn(pts, count, fillMode));
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    return ::CombineRgn(m_hObject, a ? a->m_hObject : nullptr, b ? b->m_hObject : nullptr, mode);
}

int CRgn::GetRgnBox(LPRECT rc) const { return ::GetRgnBox(m_hObject, rc); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(m_hObject, x, y); }
