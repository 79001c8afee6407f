/*
 * Creates solid, hatched, null and pattern brushes, both as free functions that return a handle
 * and as CBrush methods that attach such a handle to the wrapper. CreateBrushIndirect chooses the
 * creator from the style in a LOGBRUSH. Solid and hatch colours are cut to their low 24 bits, and
 * a hatch outside the known range gives a null handle.
 */
#include "gdi/Brush.h"

#include "Objects.h"
#include "gdi/Bitmap.h"

using namespace gdi;

HBRUSH CreateSolidBrush(COLORREF color) { return NewBrush(LOGBRUSH{BS_SOLID, color & 0xFFFFFF, 0}); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return NewBrush(LOGBRUSH{BS_HATCHED, color & 0xFFFFFF, ULONG_PTR(hatch)});
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return NewBrush(LOGBRUSH{BS_NULL, 0, 0});
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    case BS_PATTERN:
    // For pattern styles lbHatch carries a bitmap handle instead of a hatch index.
    case BS_PATTERN8X8: return NewPatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;  // a DIB pattern needs its size: CreateDIBPatternBrush
    }
}

CBrush* CBrush::FromHandle(HBRUSH h) { return static_cast<CBrush*>(CGdiObject::FromHandle(h)); }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb) { return Attach(::CreateBrushIndirect(lb)); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return bitmap ? Attach(NewPatternBrush(bitmap->m_hObject)) : FALSE;
}

BOOL CBrush::CreateDIBPatternBrush(const void* packedDib, UINT usage)
{
    if (!packedDib || usage != DIB_RGB_COLORS)
        return FALSE;
    // The caller's packed DIB: header, palette, bits as its header describes them.
    const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(packedDib);
    size_t bits = DibImageSize(*h);
    if (!bits)
        return FALSE;
    // Bytes between header and pixels: four per palette entry, plus three 32-bit masks for
    // BI_BITFIELDS. A 40-byte header with 16 entries and no masks gives 64, so the pixels start at
    // offset 104.
    size_t extra = size_t(DibPaletteCount(*h)) * 4 + (h->biCompression == BI_BITFIELDS ? 12 : 0);
    return Attach(NewDibPatternBrush(packedDib, h->biSize + extra + bits));
}

int CBrush::GetLogBrush(LOGBRUSH* out) const { return GetObject(sizeof(LOGBRUSH), out); }
