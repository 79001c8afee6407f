// Device-independent bitmaps from untrusted bytes: a header (with palette or
// masks) followed by pixel bits, decoded and drawn into a small bitmap.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DibDecode.h"
#include "gdi/DC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < sizeof(BITMAPINFOHEADER) + 2)
        return 0;
    // First two bytes: how many bytes after the header belong to the palette.
    size_t extra = std::min<size_t>(size_t(data[0]) * 4 + data[1] % 4, size - 2 - sizeof(BITMAPINFOHEADER));
    size_t infoSize = sizeof(BITMAPINFOHEADER) + extra;
    std::vector<uint8_t> info(data + 2, data + 2 + infoSize);
    std::vector<uint8_t> bits(data + 2 + infoSize, data + size);
    const BITMAPINFO* bi = reinterpret_cast<const BITMAPINFO*>(info.data());
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (gdi::DecodeDib(bi, info.size(), bits.data(), bits.size(), DIB_RGB_COLORS, px, w, h)) {
        if (px.size() != size_t(w) * size_t(h))
            __builtin_trap();
        // The public path: only with a complete palette and bits, as a caller would pass them.
        size_t need = gdi::DibImageSize(bi->bmiHeader);
        if (need <= bits.size() && size_t(gdi::DibPaletteCount(bi->bmiHeader)) * 4 <= info.size() - bi->bmiHeader.biSize &&
            bi->bmiHeader.biSize == sizeof(BITMAPINFOHEADER) && bi->bmiHeader.biCompression == BI_RGB) {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CBitmap bm;
            bm.CreateBitmap(16, 16, 1, 32, nullptr);
            CBitmap* old = dc.SelectObject(&bm);
            dc.StretchDIBits(0, 0, 16, 16, 0, 0, w, h, bits.data(), bi, DIB_RGB_COLORS, SRCCOPY);
            dc.SelectObject(old);
        }
    }
    return 0;
}
