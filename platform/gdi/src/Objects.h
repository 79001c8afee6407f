// The records behind graphic-object handles. Handles are reference counted:
// the creator holds one reference, every device-context state that selects the
// object holds another, so an object deleted while selected lives on until it
// is selected out.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "DibDecode.h"
#include "Region.h"
#include "gdi/Gdi.h"

class CGdiObject;

struct HGDIOBJ__ {
    explicit HGDIOBJ__(DWORD t) : type(t) {}
    virtual ~HGDIOBJ__();
    DWORD type;
    int refs = 1;
    bool stock = false;
    bool deleted = false;  // DeleteObject called; lives on while selected
    CGdiObject* wrapper = nullptr;  // permanent wrapper made by Attach
    CGdiObject* temp = nullptr;     // temporary wrapper made by FromHandle
};

namespace gdi {

// Frees an object whose last reference went.
void DestroyObject(HGDIOBJ h);

// Inline: selecting objects in and out takes several of these per call.
inline void AddRef(HGDIOBJ h)
{
    if (h && !h->stock)
        ++h->refs;
}

inline void Release(HGDIOBJ h)
{
    if (h && !h->stock && --h->refs == 0)
        DestroyObject(h);
}

// Smart reference used by device-context states.
class ObjRef {
public:
    ObjRef() = default;
    explicit ObjRef(HGDIOBJ h) : m_h(h) { AddRef(m_h); }
    ObjRef(const ObjRef& o) : m_h(o.m_h) { AddRef(m_h); }
    ObjRef& operator=(const ObjRef& o)
    {
        if (o.m_h != m_h) {
            AddRef(o.m_h);
            Release(m_h);
            m_h = o.m_h;
        }
        return *this;
    }
    ~ObjRef() { Release(m_h); }
    HGDIOBJ get() const { return m_h; }

private:
    HGDIOBJ m_h = nullptr;
};

struct PenObj : HGDIOBJ__ {
    PenObj() : HGDIOBJ__(OBJ_PEN) {}
    DWORD style = PS_SOLID;  // full style word
    int width = 0;           // logical units
    COLORREF color = 0;
    LOGBRUSH brush{BS_SOLID, 0, 0};
    std::vector<DWORD> user;  // PS_USERSTYLE entries
};

struct BitmapObj : HGDIOBJ__ {
    BitmapObj() : HGDIOBJ__(OBJ_BITMAP) {}
    ~BitmapObj() override;
    int width = 0;
    int height = 0;
    int bpp = 32;  // 1 or 32 for device bitmaps; the DIB's own count for DIB sections
    cairo_surface_t* surface = nullptr;  // RGB24; a 1-bit bitmap holds only black and white
    // DIB section
    bool dib = false;
    std::vector<uint8_t> dibHeader;  // BITMAPINFOHEADER and palette
    std::vector<uint8_t> dibBits;
    bool surfaceStale = false;  // bits written since the surface was last filled
    bool bitsStale = false;     // surface drawn on since the bits were last written
    int selected = 0;           // device contexts it is selected into

    uint32_t* Pixels() const { return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)); }
    int Stride() const { return cairo_image_surface_get_stride(surface) / 4; }
    bool Mono() const { return !dib && bpp == 1; }
    void SyncSurface();  // DIB bits -> surface
    void SyncBits();     // surface -> DIB bits
};

struct BrushObj : HGDIOBJ__ {
    BrushObj() : HGDIOBJ__(OBJ_BRUSH) {}
    LOGBRUSH lb{BS_SOLID, 0, 0};
    std::vector<uint32_t> pattern;  // BS_PATTERN / BS_DIBPATTERN pixels, 0x00RRGGBB
    int patWidth = 0;
    int patHeight = 0;
    bool patMono = false;
    HBITMAP patBitmap = nullptr;  // handle reported by GetObject for BS_PATTERN
};

struct RgnObj : HGDIOBJ__ {
    RgnObj() : HGDIOBJ__(OBJ_REGION) {}
    Region rgn;
};

class FontRealization;

struct FontObj : HGDIOBJ__ {
    FontObj() : HGDIOBJ__(OBJ_FONT) {}
    LOGFONT lf{};
    // The font last realised for this object (for the scale and font set it
    // records), so that text output with the font selected finds it at once.
    std::shared_ptr<FontRealization> realized;
};

template <class T>
T* As(HGDIOBJ h, DWORD type)
{
    return h && h->type == type ? static_cast<T*>(h) : nullptr;
}
inline PenObj* AsPen(HGDIOBJ h)
{
    return h && (h->type == OBJ_PEN || h->type == OBJ_EXTPEN) ? static_cast<PenObj*>(h) : nullptr;
}
inline BrushObj* AsBrush(HGDIOBJ h) { return As<BrushObj>(h, OBJ_BRUSH); }
inline BitmapObj* AsBitmap(HGDIOBJ h) { return As<BitmapObj>(h, OBJ_BITMAP); }
inline RgnObj* AsRgn(HGDIOBJ h) { return As<RgnObj>(h, OBJ_REGION); }
inline FontObj* AsFont(HGDIOBJ h) { return As<FontObj>(h, OBJ_FONT); }

// Object construction shared by the wrapper classes and the device context.
HPEN NewPen(DWORD style, int width, const LOGBRUSH& brush, const DWORD* user, int userCount, bool ext);
HBRUSH NewBrush(const LOGBRUSH& lb);
HBRUSH NewPatternBrush(HBITMAP bitmap);
HBRUSH NewDibPatternBrush(const void* packedDib, size_t size);
HBITMAP NewBitmap(int width, int height, int bpp);
HRGN NewRegion(Region&& rgn);
HFONT NewFont(const LOGFONT& lf);
HBITMAP DefaultBitmap();
std::vector<BitmapObj*>& DibSections();

// Colour helpers: COLORREF is 0x00BBGGRR, pixels are 0x00RRGGBB.
inline uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF ToColor(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }
inline bool IsLight(COLORREF c)
{
    return GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11 >= 128 * 100;
}
inline COLORREF ToMono(COLORREF c) { return IsLight(c) ? 0xFFFFFF : 0; }

}  // namespace gdi
