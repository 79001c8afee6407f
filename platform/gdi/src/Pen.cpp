/*
 * Checks pen requests, brings them into a regular form and passes them to NewPen. The simple call
 * turns a style it cannot use into a solid one, while the extended call answers a bad argument
 * with null. The CPen methods go through these global functions and hand the resulting handle to
 * Attach.
 */
#include "gdi/Pen.h"

#include "Objects.h"

using namespace gdi;

HPEN CreatePen(int style, int width, COLORREF color)
{
    int s = style & PS_STYLE_MASK;
    // The higher styles need data that this call does not take.
    if (s > PS_INSIDEFRAME)
        s = PS_SOLID;
    return NewPen(DWORD(s), width, LOGBRUSH{BS_SOLID, color & 0xFFFFFF, 0}, nullptr, 0, false);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles)
{
    if (!brush)
        return nullptr;
    DWORD kind = style & PS_STYLE_MASK;
    bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    if ((style & PS_TYPE_MASK) > PS_GEOMETRIC || kind > PS_ALTERNATE)
        return nullptr;
    if (!geometric && (width != 1 || brush->lbStyle != BS_SOLID))
        return nullptr;
    if (geometric && kind == PS_ALTERNATE)
        return nullptr;
    if (kind == PS_USERSTYLE ? (styleCount == 0 || styleCount > 16 || !styles) : styleCount != 0)
        return nullptr;
    // The width is stored as an int. This also stops a negative width from CPen::CreatePen, where
    // -1 arrives as 0xFFFFFFFF.
    if (width > 0x7FFFFFFF)
        return nullptr;
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_HATCHED && brush->lbStyle != BS_NULL)
        return nullptr;
    LOGBRUSH lb = *brush;
    lb.lbColor &= 0xFFFFFF;
    return NewPen(style, int(width), lb, styles, int(styleCount), true);
}

CPen* CPen::FromHandle(HPEN h) { return static_cast<CPen*>(CGdiObject::FromHandle(h)); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    return Attach(::ExtCreatePen(DWORD(style), DWORD(width), brush, DWORD(styleCount), styles));
}

int CPen::GetLogPen(LOGPEN* out) const { return GetObject(sizeof(LOGPEN), out); }
int CPen::GetExtLogPen(EXTLOGPEN* out) const { return GetObject(sizeof(EXTLOGPEN), out); }
