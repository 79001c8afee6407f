// CRgn: regions in device units.
#pragma once

#include "gdi/GdiObject.h"

// Puts region handles under CGdiObject's ownership rules: a CRgn starts with a null handle, and a
// Create call or the inherited Attach gives it a region to own.
class CDC;

class CRgn : public CGdiObject {
public:
    CRgn() = default;

    BOOL CreateRectRgn(int l, int t, int r, int b);
    BOOL CreatePolygonRgn(const POINT* pts, int count, int fillMode);
    // The context's closed path as a region (the path is used up).
    BOOL CreateFromPath(CDC* dc);

    // Returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int GetRgnBox(LPRECT rc) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
};

// The result is a bare handle that no CRgn deletes until one is attached to it.
HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
BOOL PtInRegion(HRGN rgn, int x, int y);
int GetRgnBox(HRGN rgn, LPRECT rc);
