/*
 * Turns pictures drawn as rows of letters into an in-memory 32-bit BMP strip with the images side
 * by side; each letter becomes a colour through a function the caller supplies.
 */
#include "uictl/PictureBitmap.h"

#include <cstring>

#include "uictl/PaintDC.h"

namespace {

void Put32(std::vector<BYTE>& out, size_t at, uint32_t v)
{
    // Low byte first, as the BMP format requires: 54 is written as the hex bytes 36 00 00 00.
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = BYTE(v >> (8 * i));
}

} // namespace

COLORREF AfxPictureColour(char c)
{
    switch (c) {
    case 'K':
        return RGB(0, 0, 0);
    case 'B':
        return RGB(0, 0, 160);
    case 'R':
        return RGB(176, 0, 0);
    case 'G':
        return RGB(0, 144, 0);
    case 'Y':
        return RGB(224, 192, 64);
    case 'W':
        return RGB(255, 255, 255);
    default:
        return GetSysColor(COLOR_BTNFACE);
    }
}

std::vector<BYTE> AfxPictureStripBmp(const char* const* pRows, int nImages, int cx, int cy,
                                     const std::function<COLORREF(char)>& colourOf)
{
    const int w = nImages * cx;
    const size_t header = 54, bits = size_t(w) * size_t(cy) * 4;
    std::vector<BYTE> out(header + bits, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, uint32_t(out.size()));
    Put32(out, 10, uint32_t(header));
    Put32(out, 14, 40);
    Put32(out, 18, uint32_t(w));
    Put32(out, 22, uint32_t(-cy)); // rows from the top
    out[26] = 1;
    out[28] = 32;
    Put32(out, 34, uint32_t(bits));
    for (int i = 0; i < nImages; ++i)
        for (int y = 0; y < cy; ++y) {
            // The rows of all images follow one another: with cy 16, row 3 of image 1 is
            // pRows[19]. Null or short rows are filled out with '.'.
            const char* row = pRows[size_t(i) * size_t(cy) + size_t(y)];
            size_t len = row ? std::strlen(row) : 0;
            for (int x = 0; x < cx; ++x) {
                COLORREF c = colourOf(size_t(x) < len ? row[x] : '.');
                // With w 32 and cx 16, the pixel x = 2, y = 1 of image 1 lands at 54 + (32 + 18) *
                // 4 = 254.
                size_t at = header + (size_t(y) * size_t(w) + size_t(i * cx + x)) * 4;
                out[at] = GetBValue(c);
                out[at + 1] = GetGValue(c);
                out[at + 2] = GetRValue(c);
            }
        }
    return out;
}
