/*
 * Writes a complete BMP file into memory: a 14-byte file header, a 40-byte info header, then the
 * pixels. The fields are little-endian whatever the host's byte order, because each goes out byte
 * by byte.
 */
#include "BmpBytes.h"

namespace CatalogView {

namespace {

void PutU16(std::vector<BYTE>& out, uint32_t v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

void PutU32(std::vector<BYTE>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

}  // namespace

std::vector<BYTE> BmpBytes(const std::vector<uint32_t>& pixels, int width, int height)
{
    const uint32_t w = uint32_t(width), h = uint32_t(height);
    // Four bytes per pixel keep rows aligned without padding: a 2 by 2 picture has 16 image bytes
    // at offset 54, 70 in all.
    const uint32_t image = w * h * 4, offset = 14 + 40;
    std::vector<BYTE> b;
    b.reserve(offset + image);
    b.push_back('B');
    b.push_back('M');
    PutU32(b, offset + image);
    PutU32(b, 0);
    PutU32(b, offset);
    PutU32(b, 40);  // BITMAPINFOHEADER
    PutU32(b, w);
    PutU32(b, h);  // bottom-up
    PutU16(b, 1);
    PutU16(b, 32);
    PutU32(b, 0);  // BI_RGB
    PutU32(b, image);
    PutU32(b, 3780);  // 96 dpi
    PutU32(b, 3780);
    PutU32(b, 0);
    PutU32(b, 0);
    // The input's last row goes first, since a positive height means bottom-up storage.
    for (uint32_t y = h; y-- > 0;)
        for (uint32_t x = 0; x < w; ++x)
            PutU32(b, pixels[size_t(y) * w + x]);  // blue, green, red, 0
    return b;
}

}  // namespace CatalogView
