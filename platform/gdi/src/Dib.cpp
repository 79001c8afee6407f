// Device-independent bitmaps: decoding into pixels, DIB sections.
#include <cstring>

#include "DcImpl.h"
#include "Objects.h"

namespace gdi {

// Counts colour table entries, not bytes. A biClrUsed of 0 or beyond the depth's range means a
// full table: at 4 bits, 0 and 20 both give 16, while 5 gives 5.
int DibPaletteCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount > 8)
        return 0;
    int full = 1 << h.biBitCount;
    if (h.biClrUsed == 0 || h.biClrUsed > DWORD(full))
        return full;
    return int(h.biClrUsed);
}

namespace {

bool UsableHeader(const BITMAPINFOHEADER& h)
{
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0)
        return false;
    // These bounds also rule out the most negative height, so callers can negate biHeight without
    // overflow.
    if (h.biWidth > 32767 || h.biHeight > 32767 || h.biHeight < -32767)
        return false;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    // Run-length compressed bitmaps are refused, so every accepted image has rows of one fixed
    // stride.
    case 24: return h.biCompression == BI_RGB;
    case 16:
    case 32: return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
    default: return false;
    }
}

// Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, which take 12 bytes.
size_t DibStride(const BITMAPINFOHEADER& h) { return ((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4; }

// Channel extraction for bit-field masks, scaled to 8 bits.
struct Field {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    // Finds the position and length of the mask's lowest run of ones: 0x7C00 gives shift 10 and 5
    // bits.
    explicit Field(uint32_t m) : mask(m)
    {
        if (!m)
            return;
        while (!(m & 1)) {
            m >>= 1;
            ++shift;
        }
        while (m & 1) {
            m >>= 1;
            ++bits;
        }
    }
    uint32_t Get(uint32_t v) const
    {
        // An absent channel reads as 0, which also keeps the division below from seeing a zero
        // maximum.
        if (!bits)
            return 0;
        uint32_t c = (v & mask) >> shift;
        if (bits >= 8)
            return c >> (bits - 8);
        uint32_t max = (1u << bits) - 1;
        // Rounded scaling sends the field's maximum to exactly 255; a 5-bit 16 becomes (16 * 255 +
        // 15) / 31 = 132.
        return (c * 255 + max / 2) / max;
    }
};

}  // namespace

size_t DibImageSize(const BITMAPINFOHEADER& h)
{
    if (!UsableHeader(h))
        return 0;
    size_t rows = size_t(h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight);
    return DibStride(h) * rows;
}

// Produces 0x00RRGGBB pixels, top row first and without padding. Every check comes before the
// first write to out, width or height, so a failure leaves them untouched.
bool DecodeDib(const BITMAPINFO* info, size_t infoSize, const void* bits, size_t bitsSize, int usage,
               std::vector<uint32_t>& out, int& width, int& height)
{
    if (!info || !bits || infoSize < sizeof(BITMAPINFOHEADER) || usage != DIB_RGB_COLORS)
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // With biSize no larger than infoSize, the subtraction for extraSize can't wrap.
    if (!UsableHeader(h) || h.biSize > infoSize)
        return false;
    size_t stride = DibStride(h);
    size_t rows = size_t(h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight);
    // Caps the output at 2^27 pixels and requires the source to hold every padded row.
    if (int64_t(h.biWidth) * int64_t(rows) > (int64_t(1) << 27) || stride * rows > bitsSize)
        return false;
    const uint8_t* extra = reinterpret_cast<const uint8_t*>(info) + h.biSize;
    size_t extraSize = infoSize - h.biSize;
    uint32_t palette[256] = {};
    int colours = DibPaletteCount(h);
    if (colours) {
        if (size_t(colours) * 4 > extraSize)
            return false;
        for (int i = 0; i < colours; ++i)
            palette[i] = (uint32_t(extra[i * 4 + 2]) << 16) | (uint32_t(extra[i * 4 + 1]) << 8) | extra[i * 4];
    }
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (h.biBitCount == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (h.biCompression == BI_BITFIELDS) {
        // The masks follow a 40-byte header and sit inside the longer ones.
        const uint8_t* m = reinterpret_cast<const uint8_t*>(info) + 40;
        // A 40-byte header is followed by the masks, so the bytes after it count; a longer one
        // must contain them, so a 44-byte header offers only 4 bytes and fails.
        size_t avail = h.biSize == 40 ? extraSize : h.biSize - 40;
        if (avail < 12)
            return false;
        std::memcpy(masks, m, 12);
    }
    Field fr(masks[0]), fg(masks[1]), fb(masks[2]);
    width = h.biWidth;
    height = int(rows);
    out.assign(size_t(width) * rows, 0);
    const uint8_t* base = static_cast<const uint8_t*>(bits);
    for (size_t r = 0; r < rows; ++r) {
        // A positive height means the bottom row is stored first: with 3 rows, output row 0 reads
        // stored row 2.
        const uint8_t* row = base + (h.biHeight > 0 ? rows - 1 - r : r) * stride;
        uint32_t* dst = out.data() + r * size_t(width);
        for (int x = 0; x < width; ++x) {
            uint32_t v = 0;
            switch (h.biBitCount) {
            case 1: v = palette[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
            // The high nibble is the left pixel. Indexes past a short colour table use its last
            // entry instead of reading unset ones.
            case 4: v = palette[std::min((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15, colours - 1)]; break;
            case 8: v = palette[std::min(int(row[x]), colours - 1)]; break;
            case 16: {
                uint32_t w = uint32_t(row[x * 2]) | (uint32_t(row[x * 2 + 1]) << 8);
                v = (fr.Get(w) << 16) | (fg.Get(w) << 8) | fb.Get(w);
                break;
            }
            case 24: v = (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3]; break;
            case 32: {
                uint32_t w;
                std::memcpy(&w, row + x * 4, 4);
                v = h.biCompression == BI_RGB ? (w & 0xFFFFFF) : ((fr.Get(w) << 16) | (fg.Get(w) << 8) | fb.Get(w));
                break;
            }
            }
            dst[x] = v;
        }
    }
    return true;
}

// Brings the Cairo surface up to date from the DIB bits; SyncBits goes the other way.
void BitmapObj::SyncSurface()
{
    if (!dib || !surfaceStale || !surface)
        return;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (DecodeDib(reinterpret_cast<const BITMAPINFO*>(dibHeader.data()), dibHeader.size(), dibBits.data(),
                  dibBits.size(), DIB_RGB_COLORS, px, w, h)) {
        // Cairo requires a flush before its pixels are touched directly and a dirty mark
        // afterwards, or it may use outdated content.
        cairo_surface_flush(surface);
        uint32_t* dst = Pixels();
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + size_t(y) * Stride(), px.data() + size_t(y) * w, size_t(w) * 4);
        cairo_surface_mark_dirty(surface);
    }
    surfaceStale = false;
}

namespace {

// Picks the entry with the smallest squared RGB distance. Ties go to the lowest index, and an
// exact match ends the search.
int NearestIndex(const uint8_t* pal, int colours, uint32_t p)
{
    int best = 0;
    int bestDist = 1 << 30;
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    for (int i = 0; i < colours; ++i) {
        int dr = pal[i * 4 + 2] - r, dg = pal[i * 4 + 1] - g, db = pal[i * 4] - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
            if (!d)
                break;
        }
    }
    return best;
}

}  // namespace

void BitmapObj::SyncBits()
{
    if (!dib || !bitsStale || !surface)
        return;
    cairo_surface_flush(surface);
    const BITMAPINFOHEADER& h = *reinterpret_cast<const BITMAPINFOHEADER*>(dibHeader.data());
    // CreateDIBSection stores the colour table right behind the shortened header, so biSize leads
    // straight to it.
    const uint8_t* pal = dibHeader.data() + h.biSize;
    int colours = DibPaletteCount(h);
    size_t stride = DibStride(h);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dibBits.data() + size_t(h.biHeight > 0 ? height - 1 - y : y) * stride;
        const uint32_t* src = Pixels() + size_t(y) * Stride();
        for (int x = 0; x < width; ++x) {
            uint32_t p = src[x] & 0xFFFFFF;
            switch (h.biBitCount) {
            case 1: {
                uint8_t bit = uint8_t(0x80 >> (x & 7));
                if (NearestIndex(pal, colours, p))
                    row[x >> 3] |= bit;
                else
                    row[x >> 3] &= uint8_t(~bit);
                break;
            }
            case 4: {
                int i = NearestIndex(pal, colours, p);
                // Two pixels share a byte, so the neighbour's nibble is preserved.
                row[x >> 1] = (x & 1) ? uint8_t((row[x >> 1] & 0xF0) | i) : uint8_t((row[x >> 1] & 0x0F) | (i << 4));
                break;
            }
            case 8: row[x] = uint8_t(NearestIndex(pal, colours, p)); break;
            case 16: {
                uint16_t v = uint16_t((((p >> 19) & 31) << 10) | (((p >> 11) & 31) << 5) | ((p >> 3) & 31));
                row[x * 2] = uint8_t(v);
                row[x * 2 + 1] = uint8_t(v >> 8);
                break;
            }
            case 24:
                row[x * 3] = uint8_t(p);
                row[x * 3 + 1] = uint8_t(p >> 8);
                row[x * 3 + 2] = uint8_t(p >> 16);
                break;
            case 32: std::memcpy(row + x * 4, &p, 4); break;
            }
        }
    }
    bitsStale = false;
}

}  // namespace gdi

using namespace gdi;

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    // Cleared first so that every failure path leaves the caller with a null pointer.
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    size_t size = DibImageSize(h);
    // Bit fields are accepted only with the 40-byte header, where the masks follow it and can be
    // copied like a colour table.
    if (!size || (h.biCompression == BI_BITFIELDS && h.biSize != 40))
        return nullptr;
    size_t extra = size_t(DibPaletteCount(h)) * 4 + (h.biCompression == BI_BITFIELDS ? 12 : 0);
    int w = h.biWidth, rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // The drawing surface is 32-bit at any DIB depth; bpp below records the real one.
    HBITMAP hb = NewBitmap(w, rows, 32);
    BitmapObj* b = AsBitmap(hb);
    if (!b || b->stock)
        return nullptr;
    b->dib = true;
    b->bpp = h.biBitCount;
    const uint8_t* src = reinterpret_cast<const uint8_t*>(info);
    b->dibHeader.assign(src, src + sizeof(BITMAPINFOHEADER));
    b->dibHeader.insert(b->dibHeader.end(), src + h.biSize, src + h.biSize + extra);
    // The copy drops any longer header's extra fields, so its size must say 40 or DecodeDib would
    // look for the table at the wrong offset.
    reinterpret_cast<BITMAPINFOHEADER*>(b->dibHeader.data())->biSize = sizeof(BITMAPINFOHEADER);
    b->dibBits.assign(size, 0);
    // Zeroed bits mean palette entry 0, which need not be black, so the surface has to be decoded
    // before use.
    b->surfaceStale = true;
    // The list holds raw pointers, so a bitmap must leave it before it is destroyed.
    DibSections().push_back(b);
    // The caller writes straight into this vector's storage; resizing dibBits later would leave
    // that pointer dangling.
    if (bits)
        *bits = b->dibBits.data();
    return hb;
}

std::vector<BitmapObj*>& gdi::DibSections()
{
    static std::vector<BitmapObj*> all;
    return all;
}

BOOL GdiFlush()
{
    // Makes finished drawing visible through the pointers handed out by CreateDIBSection; sections
    // whose bits are current return at once.
    for (BitmapObj* b : gdi::DibSections())
        b->SyncBits();
    return TRUE;
}
