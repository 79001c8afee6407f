/*
 * Makes, describes and frees the graphic objects that handles point to. The New functions build a
 * record that starts with one reference, while StockObject builds its records on first use and
 * marks them so that reference counting and DeleteObject leave them alone. DeleteObject detaches
 * the permanent wrapper and drops the creator's reference; the last Release leads to
 * DestroyObject, whose virtual delete runs the bitmap clean-up and then unhooks any wrapper left.
 * GetObject picks a copy routine by object type, and these share one convention: a null buffer
 * asks for the size, a buffer too small gives 0.
 */
#include "Objects.h"

#include <algorithm>
#include <cstring>

#include "gdi/GdiObject.h"

// Clears the back pointers so that a wrapper which outlives the object holds null and not a freed
// handle. DeleteObject clears the permanent wrapper early but leaves the temporary one to this
// destructor.
HGDIOBJ__::~HGDIOBJ__()
{
    if (wrapper)
        wrapper->m_hObject = nullptr;
    if (temp)
        temp->m_hObject = nullptr;
}

namespace gdi {

// Deletes through the base pointer, so it relies on the virtual destructor to free what a derived
// record owns, such as a bitmap's surface.
void DestroyObject(HGDIOBJ h) { delete h; }

BitmapObj::~BitmapObj()
{
    if (dib) {
        // The list holds plain pointers, so a DIB section must leave it before its memory goes.
        std::vector<BitmapObj*>& all = DibSections();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    if (surface)
        cairo_surface_destroy(surface);
}

namespace {

// Bitmaps are limited so that no request allocates without bound.
const int64_t kMaxPixels = int64_t(1) << 27;

cairo_surface_t* NewSurface(int w, int h)
{
    // Each side may reach 32767, but the product is limited as well: 20000 x 10000 passes the side
    // test and is refused because 200,000,000 exceeds 2^27 (134,217,728).
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || int64_t(w) * h > kMaxPixels)
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface and not through null, so the status has
        // to be checked and the error surface is still destroyed.
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Builds a new record for a stock index, or null for an index without one. The caller keeps the
// result and sets its stock flag.
HGDIOBJ MakeStock(int index)
{
    auto solidBrush = [](COLORREF c) {
        BrushObj* b = new BrushObj;
        b->lb = LOGBRUSH{BS_SOLID, c, 0};
        return static_cast<HGDIOBJ>(b);
    };
    auto pen = [](int style, COLORREF c) {
        PenObj* p = new PenObj;
        p->style = DWORD(style);
        p->width = 0;
        p->color = c;
        p->brush = LOGBRUSH{BS_SOLID, c, 0};
        return static_cast<HGDIOBJ>(p);
    };
    auto font = [](const char* face, LONG height, BYTE pitch) {
        FontObj* f = new FontObj;
        f->lf.lfHeight = height;
        f->lf.lfWeight = FW_NORMAL;
        f->lf.lfCharSet = DEFAULT_CHARSET;
        f->lf.lfPitchAndFamily = pitch;
        // The record starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
        // stays terminated.
        std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
        return static_cast<HGDIOBJ>(f);
    };
    switch (index) {
    case WHITE_BRUSH: return solidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return solidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return solidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return solidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return solidBrush(0);
    case NULL_BRUSH: {
        BrushObj* b = new BrushObj;
        b->lb = LOGBRUSH{BS_NULL, 0, 0};
        return b;
    }
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, 0);
    case NULL_PEN: return pen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font("Courier New", 16, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return font("System", 16, VARIABLE_PITCH | FF_SWISS);
    // A negative height asks for a character height, a positive one such as the 16 above for a
    // cell height that includes internal leading.
    case DEFAULT_GUI_FONT: return font("MS Shell Dlg", -11, VARIABLE_PITCH | FF_SWISS);
    case DC_BRUSH: return solidBrush(RGB(255, 255, 255));
    case DC_PEN: return pen(PS_SOLID, 0);
    default: return nullptr;
    }
}

}  // namespace

// One shared 1 x 1 monochrome bitmap, made on the first call. Its stock flag keeps Release and
// DeleteObject from freeing it, so NewBitmap can hand it to many callers.
HBITMAP DefaultBitmap()
{
    static HBITMAP bm = [] {
        BitmapObj* b = new BitmapObj;
        b->width = b->height = 1;
        b->bpp = 1;
        b->surface = NewSurface(1, 1);
        b->stock = true;
        return static_cast<HBITMAP>(b);
    }();
    return bm;
}

HPEN NewPen(DWORD style, int width, const LOGBRUSH& brush, const DWORD* user, int userCount, bool ext)
{
    PenObj* p = new PenObj;
    // The type decides which structure GetObject fills: LOGPEN for a plain pen, EXTLOGPEN for an
    // extended one.
    if (ext)
        p->type = OBJ_EXTPEN;
    p->style = style;
    // The sign of the width is dropped, so -5 gives a pen 5 wide.
    p->width = width < 0 ? -width : width;
    p->color = brush.lbColor;
    p->brush = brush;
    if (user && userCount > 0)
        p->user.assign(user, user + userCount);
    return p;
}

HBRUSH NewBrush(const LOGBRUSH& lb)
{
    BrushObj* b = new BrushObj;
    b->lb = lb;
    return b;
}

// Takes a snapshot of the bitmap's pixels, so later drawing on the bitmap does not change the
// brush. The bitmap handle is kept as a value to report and no reference is taken on it.
HBRUSH NewPatternBrush(HBITMAP bitmap)
{
    BitmapObj* bm = AsBitmap(bitmap);
    if (!bm || !bm->surface)
        return nullptr;
    // Bits written straight into a DIB section reach the surface only through this call, so it
    // comes before the pixels are read.
    if (bm->dib)
        bm->SyncSurface();
    // Cairo may hold back drawing; the flush completes it before the memory is read directly.
    cairo_surface_flush(bm->surface);
    BrushObj* b = new BrushObj;
    b->lb = LOGBRUSH{BS_PATTERN, 0, ULONG_PTR(bitmap)};
    b->patBitmap = bitmap;
    b->patWidth = bm->width;
    b->patHeight = bm->height;
    b->patMono = bm->Mono();
    b->pattern.resize(size_t(bm->width) * bm->height);
    // Source rows advance by the surface stride, which can exceed the width, while the pattern is
    // packed. The mask drops the unused top byte of RGB24.
    for (int y = 0; y < bm->height; ++y)
        for (int x = 0; x < bm->width; ++x)
            b->pattern[size_t(y) * bm->width + x] = bm->Pixels()[size_t(y) * bm->Stride() + x] & 0xFFFFFF;
    return b;
}

// Splits a packed DIB into header, colour table and bits, and decodes the bits into the brush's
// own pixels. Returns null when the block is too short or cannot be decoded.
HBRUSH NewDibPatternBrush(const void* packedDib, size_t size)
{
    const BITMAPINFO* info = static_cast<const BITMAPINFO*>(packedDib);
    if (!info || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    size_t palette = size_t(DibPaletteCount(h)) * 4;
    // With a 40-byte header, BI_BITFIELDS puts three 4-byte masks where the palette would be, so
    // the bits start at 40 + 12 = 52.
    if (h.biCompression == BI_BITFIELDS && h.biSize == 40)
        palette = 12;
    size_t offset = h.biSize + palette;
    // This test also keeps size - offset below from wrapping to a huge unsigned number.
    if (offset > size)
        return nullptr;
    BrushObj* b = new BrushObj;
    if (!DecodeDib(info, offset, static_cast<const uint8_t*>(packedDib) + offset, size - offset, DIB_RGB_COLORS,
                   b->pattern, b->patWidth, b->patHeight)) {
        delete b;
        return nullptr;
    }
    b->lb = LOGBRUSH{BS_DIBPATTERNPT, DIB_RGB_COLORS, ULONG_PTR(packedDib)};
    return b;
}

// A zero side gives the shared default bitmap, while a negative or oversized one fails in
// NewSurface and gives null. Depths other than 1 become 32.
HBITMAP NewBitmap(int width, int height, int bpp)
{
    if (width == 0 || height == 0)
        return DefaultBitmap();
    cairo_surface_t* s = NewSurface(width, height);
    if (!s)
        return nullptr;
    BitmapObj* b = new BitmapObj;
    b->width = width;
    b->height = height;
    b->bpp = bpp == 1 ? 1 : 32;
    b->surface = s;
    return b;
}

HRGN NewRegion(Region&& rgn)
{
    RgnObj* r = new RgnObj;
    r->rgn = std::move(rgn);
    return r;
}

HFONT NewFont(const LOGFONT& lf)
{
    FontObj* f = new FontObj;
    f->lf = lf;
    // Forces a terminator, since the caller's name may fill the whole array.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return f;
}

// Returns the same handle for an index each time. Index 9 is a gap in the stock numbering, and an
// index for which MakeStock returns null stays null in the table.
HGDIOBJ StockObject(int index)
{
    static HGDIOBJ table[20] = {};
    if (index < 0 || index >= 20 || index == 9)
        return nullptr;
    if (!table[index]) {
        table[index] = MakeStock(index);
        if (table[index])
            table[index]->stock = true;
    }
    return table[index];
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

// Ends the creator's ownership. Deleting a stock object succeeds without effect, and a second
// delete of an object that is still selected somewhere fails.
BOOL DeleteObject(HGDIOBJ obj)
{
    if (!obj)
        return FALSE;
    if (obj->stock)
        return TRUE;
    if (obj->deleted)
        return FALSE;
    // Set before Release because the object may survive it; the flag then stops a second call from
    // dropping a reference that belongs to a device context.
    obj->deleted = true;
    if (obj->wrapper) {
        obj->wrapper->m_hObject = nullptr;
        obj->wrapper = nullptr;
    }
    Release(obj);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ obj) { return obj ? obj->type : 0; }

namespace {

// Fills LOGPEN for plain pens and the variable-length EXTLOGPEN for extended ones.
int GetPenObject(const PenObj* p, int size, LPVOID out)
{
    if (p->type == OBJ_PEN) {
        if (!out)
            return sizeof(LOGPEN);
        if (size < int(sizeof(LOGPEN)))
            return 0;
        LOGPEN lp{p->style, POINT{p->width, 0}, p->color};
        std::memcpy(out, &lp, sizeof lp);
        return sizeof(LOGPEN);
    }
    size_t entries = p->user.size();
    // The size is the fixed part plus the dash entries, so three entries add 12 bytes. The size
    // query below answers at least sizeof(EXTLOGPEN), which can exceed the count returned after a
    // copy.
    size_t need = offsetof(EXTLOGPEN, elpStyleEntry) + entries * sizeof(DWORD);
    need = std::max(need, offsetof(EXTLOGPEN, elpStyleEntry));
    if (!out)
        return int(std::max(need, sizeof(EXTLOGPEN)));
    if (size_t(size) < need || size < int(offsetof(EXTLOGPEN, elpStyleEntry)))
        return 0;
    EXTLOGPEN e{};
    e.elpPenStyle = p->style;
    e.elpWidth = DWORD(p->width);
    e.elpBrushStyle = p->brush.lbStyle;
    e.elpColor = p->brush.lbColor;
    e.elpHatch = p->brush.lbHatch;
    e.elpNumEntries = DWORD(entries);
    // Copies the fixed part alone, so a buffer of exactly the needed size is not overrun when the
    // pen has no dash entries.
    std::memcpy(out, &e, offsetof(EXTLOGPEN, elpStyleEntry));
    if (entries)
        std::memcpy(static_cast<uint8_t*>(out) + offsetof(EXTLOGPEN, elpStyleEntry), p->user.data(),
                    entries * sizeof(DWORD));
    return int(need);
}

// Reports a DIB section as DIBSECTION when the buffer has room for one and otherwise as BITMAP; a
// size query answers sizeof(BITMAP) for both kinds.
int GetBitmapObject(const BitmapObj* b, int size, LPVOID out)
{
    BITMAP bm{};
    bm.bmWidth = b->width;
    bm.bmHeight = b->height;
    bm.bmPlanes = 1;
    if (b->dib) {
        const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(b->dibHeader.data());
        bm.bmBitsPixel = h->biBitCount;
        // DIB rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 *
        // 4 gives 32 bytes.
        bm.bmWidthBytes = ((b->width * h->biBitCount + 31) / 32) * 4;
        // Points into the bitmap's own storage, so it is valid only while the object lives.
        bm.bmBits = const_cast<uint8_t*>(b->dibBits.data());
        if (out && size >= int(sizeof(DIBSECTION))) {
            DIBSECTION ds{};
            ds.dsBm = bm;
            ds.dsBmih = *h;
            std::memcpy(out, &ds, sizeof ds);
            return sizeof(DIBSECTION);
        }
    } else {
        bm.bmBitsPixel = WORD(b->bpp);
        // Device bitmap rows are padded to 2 bytes: 17 pixels of 1 bit take (17 + 15) / 16 * 2 = 4
        // bytes.
        bm.bmWidthBytes = ((b->width * b->bpp + 15) / 16) * 2;
    }
    if (!out)
        return sizeof(BITMAP);
    if (size < int(sizeof(BITMAP)))
        return 0;
    std::memcpy(out, &bm, sizeof bm);
    return sizeof(BITMAP);
}

template <class T>
int CopyOut(const T& v, int size, LPVOID out)
{
    if (!out)
        return sizeof(T);
    if (size < int(sizeof(T)))
        return 0;
    std::memcpy(out, &v, sizeof v);
    return sizeof(T);
}

}  // namespace

// Tries the types in turn; an object that is none of these, such as a region, gives 0.
int GetObject(HGDIOBJ obj, int size, LPVOID out)
{
    if (!obj)
        return 0;
    if (const PenObj* p = AsPen(obj))
        return GetPenObject(p, size, out);
    if (const BrushObj* b = AsBrush(obj))
        return CopyOut(b->lb, size, out);
    if (const BitmapObj* b = AsBitmap(obj))
        return GetBitmapObject(b, size, out);
    if (const FontObj* f = AsFont(obj))
        return CopyOut(f->lf, size, out);
    return 0;
}
