// CPen: cosmetic and geometric pens.
#pragma once

#include "gdi/GdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr)
    {
        CreatePen(style, width, brush, styleCount, styles);
    }

    static CPen* FromHandle(HPEN h);

    // Width in logical units; 0 is one device pixel whatever the mapping.
    BOOL CreatePen(int style, int width, COLORREF color);
    // The extended pen (ExtCreatePen): PS_GEOMETRIC or PS_COSMETIC with caps and joins.
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);

    int GetLogPen(LOGPEN* out) const;
    int GetExtLogPen(EXTLOGPEN* out) const;
};

HPEN CreatePen(int style, int width, COLORREF color);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
