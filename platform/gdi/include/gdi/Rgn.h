// CRgn: regions in device units.
#pragma once

#include "gdi/GdiObject.h"

// Puts region handles under CGdiObject's ownership rules: a CRgn starts with a null handle, and a
// Create call or the inherited Attach gives it a region to own.
class CDC;

class CRgn : public CGdiObject {
public:
    CRgn() = default;

    // DeleteTempMap frees this wrapper, so the pointer must not be kept beyond that call.
    static CRgn* FromHandle(HRGN h);

    BOOL CreateRectRgn(int l, int t, int r, int b);
    BOOL CreateRectRgnIndirect(LPCRECT rc);
    BOOL CreatePolygonRgn(const POINT* pts, int count, int fillMode);
    // pts holds the polygons' points back to back: counts {3, 4} with polys 2 takes 7 points.
    BOOL CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int fillMode);
    // The context's closed path as a region (the path is used up).
    BOOL CreateFromPath(CDC* dc);

    void SetRectRgn(int l, int t, int r, int b);
    // Reads rc's fields directly, so rc must not be null.
    void SetRectRgn(LPCRECT rc) { SetRectRgn(rc->left, rc->top, rc->right, rc->bottom); }
    // Returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* src);
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    int GetRgnBox(LPRECT rc) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT rc) const;
};

// The result is a bare handle that no CRgn deletes until one is attached to it.
HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
BOOL PtInRegion(HRGN rgn, int x, int y);
int GetRgnBox(HRGN rgn, LPRECT rc);
