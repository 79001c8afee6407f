/*
 * Creates bitmaps and moves their pixels between caller buffers and cairo surfaces. Both
 * directions pass through CopyBits, which takes either a destination or a source: CreateBitmap
 * writes initial pixels with it and GetBitmapBits reads them back. The CBitmap methods wrap the
 * free functions and attach the resulting handle.
 */
#include "gdi/Bitmap.h"

#include <cstring>

#include "DcImpl.h"
#include "Objects.h"

using namespace gdi;

namespace {

// Rounds a row up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 * 2 = 4 bytes.
size_t RowBytes(const BitmapObj* b) { return ((size_t(b->width) * b->bpp + 15) / 16) * 2; }

// Copies between the surface and the word-aligned rows of a device bitmap.
DWORD CopyBits(BitmapObj* b, DWORD count, uint8_t* out, const uint8_t* in)
{
    if (b->dib) {
        // Needed before a write too: a short write replaces only the first n bytes, and the rest
        // must already be current.
        b->SyncBits();
        DWORD n = DWORD(std::min<size_t>(count, b->dibBits.size()));
        if (out)
            std::memcpy(out, b->dibBits.data(), n);
        else if (in && n) {
            std::memcpy(b->dibBits.data(), in, n);
            // The new pixels are so far only in dibBits, so the surface is marked out of date
            // before it is synchronised.
            b->surfaceStale = true;
            b->SyncSurface();
        }
        return n;
    }
    size_t row = RowBytes(b);
    size_t total = std::min<size_t>(count, row * b->height);
    // Cairo requires a flush before its pixels are touched directly, and the mark_dirty below
    // after they are changed.
    cairo_surface_flush(b->surface);
    uint32_t* px = b->Pixels();
    int stride = b->Stride();
    size_t done = 0;
    for (int y = 0; y < b->height && done < total; ++y) {
        size_t n = std::min(row, total - done);
        // The stride counts 32-bit pixels here, not bytes, even for a 1-bit bitmap.
        uint32_t* line = px + size_t(y) * stride;
        if (b->bpp == 1) {
            for (size_t i = 0; i < n; ++i) {
                if (out) {
                    uint8_t v = 0;
                    for (int k = 0; k < 8; ++k) {
                        size_t x = i * 8 + k;
                        // Any colour but black reads as 1, leftmost pixel in the high bit: pixels
                        // 0 and 2 set give 0xA0. Padding bits past the width stay 0.
                        if (x < size_t(b->width) && (line[x] & 0xFFFFFF))
                            v |= uint8_t(0x80 >> k);
                    }
                    out[done + i] = v;
                } else {
                    for (int k = 0; k < 8; ++k) {
                        size_t x = i * 8 + k;
                        if (x < size_t(b->width))
                            line[x] = (in[done + i] & (0x80 >> k)) ? 0xFFFFFF : 0;
                    }
                }
            }
        } else {
            for (size_t i = 0; i + 4 <= n; i += 4) {
                uint32_t& p = line[i / 4];
                if (out) {
                    uint32_t v = p & 0xFFFFFF;
                    // Copied with memcpy because the caller's buffer need not be aligned for
                    // 32-bit access.
                    std::memcpy(out + done + i, &v, 4);
                } else {
                    uint32_t v;
                    std::memcpy(&v, in + done + i, 4);
                    p = v & 0xFFFFFF;
                }
            }
        }
        done += n;
    }
    if (in)
        cairo_surface_mark_dirty(b->surface);
    return DWORD(done);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width < 0 || height < 0 || planes > 1 || bitsPerPixel > 32)
        return nullptr;
    HBITMAP h = NewBitmap(width, height, bitsPerPixel == 1 ? 1 : 32);
    BitmapObj* b = AsBitmap(h);
    // Stock bitmaps are shared, so initial bits are never written into one.
    if (b && bits && !b->stock)
        CopyBits(b, DWORD(RowBytes(b) * b->height), nullptr, static_cast<const uint8_t*>(bits));
    return h;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (!dc || width < 0 || height < 0)
        return nullptr;
    // A context without a device gets 32 bits per pixel.
    int bpp = dc->device ? dc->device->BitsPixel() : 32;
    return NewBitmap(width, height, bpp);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits)
{
    BitmapObj* b = AsBitmap(bitmap);
    if (!b || !bits || count <= 0)
        return 0;
    return LONG(CopyBits(b, DWORD(count), static_cast<uint8_t*>(bits), nullptr));
}

CBitmap* CBitmap::FromHandle(HBITMAP h) { return static_cast<CBitmap*>(CGdiObject::FromHandle(h)); }

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // The :: is required, since the member's name hides the free function.
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}

int CBitmap::GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out); }

DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const
{
    return DWORD(::GetBitmapBits(m_hObject, LONG(count), bits));
}
