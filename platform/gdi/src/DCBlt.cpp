// CDC: block transfers, device-independent bitmaps, documents and PNG output.
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "DcImpl.h"
#include "Devices.h"

using namespace gdi;

namespace {

// Last step of the transfers here: adds the current brush as the pattern and hands the operation
// to the device. Coordinates in op must already be in device units.
bool Transfer(HDC__* h, BltOp& op)
{
    if (!h || !h->device)
        return false;
    op.pattern = h->BrushPaint(h->st.brush.get());
    if (op.pattern.kind == Paint::None) {
        // A null brush reads as black pattern.
        op.pattern.kind = Paint::Solid;
        op.pattern.color = 0;
    }
    h->device->Blt(op, h->Draw());
    return true;
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int cx, int cy, DWORD rop)
{
    HDC__* h = m_hDC;
    if (!h)
        return FALSE;
    RECT d = h->DevRect(x, y, x + cx, y + cy);
    BltOp op;
    op.x = d.left;
    op.y = d.top;
    op.cx = d.right - d.left;
    op.cy = d.bottom - d.top;
    op.rop = rop;
    // There is no source here, so raster operations that need one are refused before anything is
    // drawn.
    if (RopUsesSource(rop))
        return FALSE;
    return Transfer(h, op) ? TRUE : FALSE;
}

namespace {

// Shared by BitBlt and StretchBlt. With normalise set, negative extents are turned into positive
// ones; without it their signs reach the device, which is how StretchBlt can ask for mirroring.
BOOL Blit(HDC__* h, const RECT& dst, bool normalise, CDC* src, int sx, int sy, int scx, int scy, DWORD rop)
{
    if (!h)
        return FALSE;
    BltOp op;
    op.rop = rop;
    POINT d0{dst.left, dst.top}, d1{dst.right, dst.bottom};
    // The corners are mapped one by one, so a flipped axis or a negative width shows up as a
    // negative extent.
    d0 = h->Dev(d0);
    d1 = h->Dev(d1);
    op.x = d0.x;
    op.y = d0.y;
    op.cx = d1.x - d0.x;
    op.cy = d1.y - d0.y;
    SourceView view;
    if (RopUsesSource(rop)) {
        HDC__* s = src ? src->m_hDC : nullptr;
        // The source is needed only when the raster operation reads it; a pure pattern or
        // destination operation works with src null.
        if (!s || !s->device || !s->device->ReadPixels(view))
            return FALSE;
        view.bkColor = s->st.bkColor;
        // The source rectangle goes through the source context's own mapping, so the two contexts
        // may use different modes or scales.
        POINT s0 = s->Dev(sx, sy), s1 = s->Dev(sx + scx, sy + scy);
        op.sx = s0.x;
        op.sy = s0.y;
        op.scx = s1.x - s0.x;
        op.scy = s1.y - s0.y;
        op.src = &view;
    }
    if (normalise) {
        // Moves the origin to the other end of the span: x = 10 with cx = -4 becomes x = 6 with cx
        // = 4.
        if (op.cx < 0) {
            op.x += op.cx;
            op.cx = -op.cx;
        }
        if (op.cy < 0) {
            op.y += op.cy;
            op.cy = -op.cy;
        }
        if (op.scx < 0) {
            op.sx += op.scx;
            op.scx = -op.scx;
        }
        if (op.scy < 0) {
            op.sy += op.scy;
            op.scy = -op.scy;
        }
    }
    return Transfer(h, op) ? TRUE : FALSE;
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, DWORD rop)
{
    return Blit(m_hDC, RECT{x, y, x + cx, y + cy}, true, src, sx, sy, cx, cy, rop);
}

BOOL CDC::StretchBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, int scx, int scy, DWORD rop)
{
    return Blit(m_hDC, RECT{x, y, x + cx, y + cy}, false, src, sx, sy, scx, scy, rop);
}

namespace {

// Pixels of a DIB band and the top-down row at which the band starts.
struct DibSource {
    std::vector<uint32_t> px;
    int width = 0;
    int rows = 0;
    SourceView View() const
    {
        // The view points into px without owning it, so the DibSource must outlive the view and px
        // must not be resized meanwhile.
        SourceView v;
        v.px = px.data();
        v.stride = width;
        v.width = width;
        v.height = rows;
        v.byLuminance = true;
        return v;
    }
};

// Decodes a whole DIB, or a band of it when heightOverride is not zero. The override's size is the
// number of rows supplied, and its sign keeps the row order: positive for bottom-up, negative for
// top-down.
bool Decode(const BITMAPINFO* info, const void* bits, DibSource& out, LONG heightOverride = 0)
{
    if (!info || !bits)
        return false;
    BITMAPINFOHEADER h = info->bmiHeader;
    if (heightOverride)
        h.biHeight = heightOverride;
    size_t size = DibImageSize(h);
    if (!size)
        return false;
    if (!heightOverride)
        return DecodeDib(info, SIZE_MAX, bits, size, DIB_RGB_COLORS, out.px, out.width, out.rows);
    // A band of scan lines: decode with the band's height, the palette from the caller's header.
    std::vector<uint8_t> copy(reinterpret_cast<const uint8_t*>(info),
                              reinterpret_cast<const uint8_t*>(info) + info->bmiHeader.biSize);
    // The palette or colour masks follow the header and have to travel with it into the copy.
    size_t extra = size_t(DibPaletteCount(h)) * 4 + (h.biCompression == BI_BITFIELDS ? 12 : 0);
    const uint8_t* after = reinterpret_cast<const uint8_t*>(info) + info->bmiHeader.biSize;
    copy.insert(copy.end(), after, after + extra);
    // The band's height is written to the copy only; the caller's header stays untouched.
    reinterpret_cast<BITMAPINFOHEADER*>(copy.data())->biHeight = heightOverride;
    return DecodeDib(reinterpret_cast<const BITMAPINFO*>(copy.data()), copy.size(), bits, size, DIB_RGB_COLORS,
                     out.px, out.width, out.rows);
}

bool FitsInt(int64_t v)
{
    return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

int CDC::StretchDIBits(int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, const void* bits,
                       const BITMAPINFO* info, UINT usage, DWORD rop)
{
    HDC__* h = m_hDC;
    if (!h)
        return 0;
    DibSource dib;
    if (RopUsesSource(rop) && (usage != DIB_RGB_COLORS || !Decode(info, bits, dib)))
        return 0;
    // Rectangles come from callers and metafiles: refuse ends that leave the int range.
    const int64_t sourceTop = int64_t(dib.rows) - sy - scy;
    // The sums are done in 64 bits before the int arithmetic below repeats them. With x near the
    // int maximum, x + cx would otherwise overflow.
    if (!FitsInt(int64_t(x) + cx) || !FitsInt(int64_t(y) + cy) || !FitsInt(sourceTop))
        return 0;
    BltOp op;
    op.rop = rop;
    POINT d0 = h->Dev(x, y), d1 = h->Dev(x + cx, y + cy);
    if (!FitsInt(int64_t(d1.x) - d0.x) || !FitsInt(int64_t(d1.y) - d0.y))
        return 0;
    op.x = d0.x;
    op.y = d0.y;
    op.cx = d1.x - d0.x;
    op.cy = d1.y - d0.y;
    SourceView view = dib.View();
    if (RopUsesSource(rop)) {
        // Source y counts from the bottom row in bottom-up DIBs.
        bool bottomUp = info->bmiHeader.biHeight > 0;
        // Source coordinates are DIB pixels and take no mapping; only the destination went through
        // Dev.
        op.sx = sx;
        op.scx = scx;
        // In a bottom-up DIB of 100 rows, sy = 10 with scy = 20 means rows 10 to 29 from the
        // bottom, which start at row 70 from the top.
        op.sy = bottomUp ? int(sourceTop) : sy;
        op.scy = scy;
        op.src = &view;
    }
    if (!Transfer(h, op))
        return 0;
    return scy < 0 ? -scy : scy;
}

int CDC::SetDIBitsToDevice(int x, int y, DWORD cx, DWORD cy, int sx, int sy, UINT startScan, UINT scanLines,
                           const void* bits, const BITMAPINFO* info, UINT usage)
{
    HDC__* h = m_hDC;
    // The caps of 32767 keep the casts of cx, cy and scanLines to int in range.
    if (!h || !info || !bits || usage != DIB_RGB_COLORS || scanLines == 0 || scanLines > 32767 || cx > 32767 ||
        cy > 32767)
        return 0;
    LONG fullHeight = info->bmiHeader.biHeight;
    bool bottomUp = fullHeight > 0;
    LONG rows = bottomUp ? fullHeight : -fullHeight;
    if (startScan >= UINT(rows))
        return 0;
    // A band that runs past the end of the image is cut to the rows that remain.
    scanLines = std::min<UINT>(scanLines, UINT(rows) - startScan);
    DibSource band;
    if (!Decode(info, bits, band, bottomUp ? LONG(scanLines) : -LONG(scanLines)))
        return 0;
    // Top-down row where the band starts. In a bottom-up image of 100 rows, startScan 20 with 30
    // lines covers rows 50 to 79, so bandTop is 50.
    int bandTop = bottomUp ? rows - int(startScan) - int(scanLines) : int(startScan);
    int top = bottomUp ? rows - sy - int(cy) : sy;
    SourceView view = band.View();
    BltOp op;
    op.rop = SRCCOPY;
    POINT d = h->Dev(x, y);
    op.x = d.x;
    op.y = d.y;
    // Only the origin is mapped: cx and cy are device pixels, so the image is not scaled whatever
    // the mapping mode.
    op.cx = int(cx);
    op.cy = int(cy);
    op.sx = sx;
    // Can be negative when the rectangle begins above the band. With bandTop 50, sy = 10 and cy =
    // 60 give top = 30 and op.sy = -20.
    op.sy = top - bandTop;
    op.scx = int(cx);
    op.scy = int(cy);
    op.src = &view;
    return Transfer(h, op) ? int(scanLines) : 0;
}

// ---- Documents -------------------------------------------------------------

int CDC::StartDoc(const DOCINFO* info)
{
    if (!m_hDC || !m_hDC->device)
        return -1;
    return m_hDC->device->StartDoc(info ? info->lpszOutput : nullptr);
}

int CDC::StartDoc(LPCTSTR docName)
{
    DOCINFO info{int(sizeof(DOCINFO)), docName, nullptr, nullptr, 0};
    return StartDoc(&info);
}

int CDC::StartPage()
{
    if (!m_hDC || !m_hDC->device)
        return -1;
    int r = m_hDC->device->StartPage();
    // Setting the same region again is enough, because SetClip hands out a new clipId each time.
    if (r > 0) {
        // Each page starts with a fresh clip cache on the device.
        m_hDC->SetClip(m_hDC->st.clip);
    }
    return r;
}

int CDC::EndPage() { return m_hDC && m_hDC->device ? m_hDC->device->EndPage() : -1; }
int CDC::EndDoc() { return m_hDC && m_hDC->device ? m_hDC->device->EndDoc() : -1; }

// ---- PNG -------------------------------------------------------------------

BOOL SaveBitmapPng(HBITMAP bitmap, const char* path)
{
    BitmapObj* b = AsBitmap(bitmap);
    if (!b || !b->surface || !path)
        return FALSE;
    // An unselected DIB may have been changed through its bits, so its surface is refreshed first,
    // as SetBitmap does on a first selection.
    if (b->dib && b->selected == 0) {
        b->surfaceStale = true;
        b->SyncSurface();
    }
    // Cairo may hold drawing back, and the flush completes it before the pixels are read.
    cairo_surface_flush(b->surface);
    return cairo_surface_write_to_png(b->surface, path) == CAIRO_STATUS_SUCCESS;
}

BOOL CDC::SavePng(const char* path) const
{
    return m_hDC ? SaveBitmapPng(m_hDC->st.bitmap.get(), path) : FALSE;
}
