/*
 * Counts the drawn pixels of a symbol picture and encodes pixel arrays as PNG through cairo. Both
 * PNG functions first copy the pixels into a temporary cairo surface, which they destroy
 * themselves; one then writes a file, the other collects bytes in memory.
 */
#include "SymbolPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace sample {

int SymbolPicture::InkCount() const
{
    const std::vector<COLORREF> px = Pixels();
    return int(std::count_if(px.begin(), px.end(), [](COLORREF c) { return c != RGB(255, 255, 255); }));
}

namespace {

cairo_surface_t* ToSurface(const std::vector<COLORREF>& px, int w, int h)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // COLORREF keeps red in the low byte, cairo's RGB24 in the third: 0x0080FF becomes
            // 0xFF8000. Rows are found by stride, which may exceed w * 4.
            const COLORREF c = px[size_t(y) * w + x];
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

// Cairo hands over the PNG in several pieces, so each is added at the end.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool WritePng(const std::vector<COLORREF>& px, int w, int h, const std::string& path)
{
    cairo_surface_t* s = ToSurface(px, w, h);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

std::vector<unsigned char> PngBytes(const std::vector<COLORREF>& px, int w, int h)
{
    std::vector<unsigned char> out;
    cairo_surface_t* s = ToSurface(px, w, h);
    cairo_surface_write_to_png_stream(s, Append, &out);
    cairo_surface_destroy(s);
    return out;
}

} // namespace sample
