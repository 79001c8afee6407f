/*
 * Puts region handles and the CRgn class on top of Region. RegionOf turns a handle or wrapper into
 * the stored region, or null for nothing or another kind of object, and the callers turn that null
 * into ERROR, FALSE or no action. Changes are made in the stored region, so the handle stays the
 * same.
 */
#include "gdi/Rgn.h"

#include "Objects.h"

using namespace gdi;

namespace {

const Region* RegionOf(const CGdiObject* r)
{
    const RgnObj* o = r ? AsRgn(r->m_hObject) : nullptr;
    return o ? &o->rgn : nullptr;
}

Region* RegionOf(HGDIOBJ h)
{
    RgnObj* o = AsRgn(h);
    return o ? &o->rgn : nullptr;
}

}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) { return NewRegion(Region::FromRect(l, t, r, b)); }

// Two points are accepted and enclose no area, which gives a valid handle to an empty region.
HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode)
{
    if (!pts || count < 2)
        return nullptr;
    return NewRegion(Region::FromPolygons(pts, &count, 1, fillMode));
}

// Checks everything before the destination is written, so a failure leaves it unchanged. The
// destination may also be one of the sources.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode)
{
    Region* d = RegionOf(dst);
    const Region* ra = RegionOf(a);
    const Region* rb = RegionOf(b);
    // RGN_COPY ignores b, which may then be null.
    if (!d || !ra || (mode != RGN_COPY && !rb) || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    *d = Region::Combine(*ra, mode == RGN_COPY ? *ra : *rb, mode);
    return d->Complexity();
}

// A handle without a region contains no point and gives FALSE.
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

CRgn* CRgn::FromHandle(HRGN h) { return static_cast<CRgn*>(CGdiObject::FromHandle(h)); }

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rc)
{
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : FALSE;
}
BOOL CRgn::CreatePolygonRgn(const POINT* pts, int count, int fillMode)
{
    return Attach(::CreatePolygonRgn(pts, count, fillMode));
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int fillMode)
{
    if (!pts || !counts || polys <= 0)
        return FALSE;
    // Each polygon must have at least two points; one bad count refuses the whole set before a
    // region is made.
    for (int i = 0; i < polys; ++i)
        if (counts[i] < 2)
            return FALSE;
    return Attach(NewRegion(Region::FromPolygons(pts, counts, polys, fillMode)));
}

// Replaces the region behind the existing handle, outlines included.
void CRgn::SetRectRgn(int l, int t, int r, int b)
{
    if (Region* rg = RegionOf(m_hObject))
        *rg = Region::FromRect(l, t, r, b);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    return ::CombineRgn(m_hObject, a ? a->m_hObject : nullptr, b ? b->m_hObject : nullptr, mode);
}

int CRgn::CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }

// Two missing regions do not count as equal.
BOOL CRgn::EqualRgn(const CRgn* other) const
{
    const Region* a = RegionOf(this);
    const Region* b = RegionOf(other);
    return a && b && *a == *b;
}

int CRgn::OffsetRgn(int dx, int dy)
{
    Region* r = RegionOf(m_hObject);
    if (!r)
        return ERROR;
    r->Offset(dx, dy);
    return r->Complexity();
}

int CRgn::GetRgnBox(LPRECT rc) const { return ::GetRgnBox(m_hObject, rc); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(m_hObject, x, y); }

BOOL CRgn::RectInRegion(LPCRECT rc) const
{
    const Region* r = RegionOf(this);
    return r && rc && r->IntersectsRect(*rc);
}
