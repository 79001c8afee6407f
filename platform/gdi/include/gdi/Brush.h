// CBrush: solid, null, hatched and pattern brushes.
#pragma once

#include "gdi/GdiObject.h"

class CBitmap;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    explicit CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }

    static CBrush* FromHandle(HBRUSH h);

    BOOL CreateSolidBrush(COLORREF color);
    // Hatches are 8x8 device pixels laid from the brush origin; the gaps take the
    // background colour in OPAQUE mode and are left alone in TRANSPARENT mode.
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* lb);
    // The bitmap is copied; a 1-bit bitmap paints its 0 bits in the text colour
    // and its 1 bits in the background colour of the context it fills.
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateDIBPatternBrush(const void* packedDib, UINT usage);

    int GetLogBrush(LOGBRUSH* out) const;
};

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
