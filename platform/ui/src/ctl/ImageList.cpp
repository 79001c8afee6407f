/*
 * Cuts bitmaps into equal-sized images, draws them onto a device context, and decodes PNG and BMP
 * data into a CBitmap. Create must succeed before pixels can be added; AddPixels then slices a
 * wide strip into images and Draw paints one by index. Pixels pass between the parts as 0xRRGGBB
 * values, and a stored image adds a top byte that marks opaque pixels. Both decoders fill such an
 * array first and build the bitmap from it.
 */
#include "uictl/ImageList.h"

#include <cairo.h>

#include <cstring>
#include <map>

#include "uictl/PaintDC.h"
#include "ui/ResourceLoad.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

// Maps each live handle to its list without owning it. Create adds the entry and DeleteImageList,
// which the destructor also calls, removes it, so no entry outlives its object.
std::map<HIMAGELIST, CImageList*>& Lists()
{
    static std::map<HIMAGELIST, CImageList*> lists;
    return lists;
}

HIMAGELIST NewHandle()
{
    static uintptr_t next = 0x20000;
    next += 0x10;
    return reinterpret_cast<HIMAGELIST>(next);
}

// COLORREF keeps red in its low byte while pixels keep it in bits 16 to 23, so the pixel 0xFF0000
// becomes 0x0000FF.
COLORREF ToColorRef(uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

uint32_t FromColorRef(COLORREF c)
{
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

} // namespace

CImageList::CImageList() = default;

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int, int)
{
    // A refused size returns before the old list is touched, so its images and handle survive a
    // failed call.
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return FALSE;
    DeleteImageList();
    m_cx = cx;
    m_cy = cy;
    m_nFlags = nFlags;
    m_hImageList = NewHandle();
    Lists()[m_hImageList] = this;
    ++m_nVersion;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    Lists().erase(m_hImageList);
    m_hImageList = nullptr;
    m_images.clear();
    ++m_nVersion;
    return TRUE;
}

int CImageList::AddPixels(const std::vector<uint32_t>& px, int width, int height,
                          const std::vector<uint32_t>* mask, COLORREF crMask)
{
    if (!m_hImageList || width < m_cx || height < m_cy)
        return -1;
    int first = GetImageCount();
    // A separate mask wins over a colour key, and the key counts only when the list was created
    // with ILC_MASK.
    bool useMaskColour = (m_nFlags & ILC_MASK) && crMask != CLR_NONE && !mask;
    uint32_t key = FromColorRef(crMask);
    // A strip 50 wide with m_cx 16 gives images at 0, 16 and 32; the last two columns are dropped.
    // The loop ends because Create refuses an m_cx of zero.
    for (int x0 = 0; x0 + m_cx <= width; x0 += m_cx) {
        std::vector<uint32_t> image(size_t(m_cx) * size_t(m_cy));
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                size_t src = size_t(y) * size_t(width) + size_t(x0 + x);
                uint32_t rgb = px[src] & 0xFFFFFF;
                // White in a mask means transparent. The mask is read at the strip's own offset,
                // so it must be laid out with the same width.
                bool transparent = useMaskColour ? rgb == key : (mask && ((*mask)[src] & 0xFFFFFF) == 0xFFFFFF);
                // A transparent pixel is stored as 0 and opaque black as 0xFF000000, so Draw can
                // tell them apart by the top byte.
                image[size_t(y) * size_t(m_cx) + size_t(x)] = transparent ? 0 : (0xFF000000u | rgb);
            }
        m_images.push_back(std::move(image));
    }
    ++m_nVersion;
    return first;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!pbmImage || !AfxGetBitmapPixels(*pbmImage, px, w, h))
        return -1;
    return AddPixels(px, w, h, nullptr, crMask);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    COLORREF old = m_crBk;
    m_crBk = cr;
    ++m_nVersion;
    return old;
}

namespace {

COLORREF Blend50(COLORREF a, COLORREF b)
{
    // White over the highlight colour (0, 120, 215) gives (127, 187, 235), since integer division
    // rounds down.
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

} // namespace

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const
{
    if (!pDC || nImage < 0 || nImage >= GetImageCount())
        return FALSE;
    CPoint dev(pt);
    // The point is converted while the caller's mapping is still active. The mapping is then reset
    // so that one image pixel covers one device pixel, and RestoreDC brings the caller's state
    // back.
    pDC->LPtoDP(&dev);
    int saved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    const std::vector<uint32_t>& image = m_images[size_t(nImage)];
    bool fillBk = m_crBk != CLR_NONE && !(nStyle & ILD_TRANSPARENT);
    for (int y = 0; y < m_cy; ++y)
        for (int x = 0; x < m_cx; ++x) {
            uint32_t p = image[size_t(y) * size_t(m_cx) + size_t(x)];
            // Order matters: ILD_MASK overrides blending and background, painting opaque pixels
            // black and the rest white. Without it, a transparent pixel is left alone unless
            // fillBk holds.
            if (nStyle & ILD_MASK)
                pDC->SetPixel(dev.x + x, dev.y + y, (p >> 24) ? RGB(0, 0, 0) : RGB(255, 255, 255));
            else if ((p >> 24) && (nStyle & ILD_BLEND50))
                pDC->SetPixel(dev.x + x, dev.y + y, Blend50(ToColorRef(p), GetSysColor(COLOR_HIGHLIGHT)));
            else if (p >> 24)
                pDC->SetPixel(dev.x + x, dev.y + y, ToColorRef(p));
            else if (fillBk)
                pDC->SetPixel(dev.x + x, dev.y + y, m_crBk);
        }
    pDC->RestoreDC(saved);
    return TRUE;
}

// ---- Bitmaps -----------------------------------------------------------------------

BOOL AfxGetBitmapPixels(CBitmap& bitmap, std::vector<uint32_t>& px, int& width, int& height)
{
    BITMAP bm;
    if (!bitmap.GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return FALSE;
    width = bm.bmWidth;
    height = bm.bmHeight;
    std::vector<BYTE> bits(size_t(bm.bmWidthBytes) * size_t(height));
    if (!bitmap.GetBitmapBits(DWORD(bits.size()), bits.data()))
        return FALSE;
    px.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bits.data() + size_t(y) * size_t(bm.bmWidthBytes);
        for (int x = 0; x < width; ++x) {
            uint32_t v;
            if (bm.bmBitsPixel == 1) {
                // The leftmost pixel sits in the high bit: x = 10 tests row[1] against 0x20. A set
                // bit reads as white.
                v = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
            } else {
                std::memcpy(&v, row + size_t(x) * 4, 4);
                v &= 0xFFFFFF;
            }
            px[size_t(y) * size_t(width) + size_t(x)] = v;
        }
    }
    return TRUE;
}

namespace {

BOOL FromPixels(const std::vector<uint32_t>& px, int w, int h, CBitmap& bitmap)
{
    std::vector<uint32_t> bits(px.begin(), px.end());
    return bitmap.CreateBitmap(w, h, 1, 32, bits.data());
}

struct PngReader {
    const BYTE* p;
    size_t left;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length)
{
    PngReader* r = static_cast<PngReader*>(closure);
    // Cairo expects the full length or an error, so a truncated stream fails here instead of being
    // read past its end.
    if (length > r->left)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->p, length);
    r->p += length;
    r->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

BOOL LoadPng(const BYTE* pData, size_t nSize, CBitmap& bitmap)
{
    PngReader reader{pData, nSize};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return FALSE;
    }
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v;
            std::memcpy(&v, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
            // Un-premultiply; transparent pixels become white.
            uint32_t a = v >> 24;
            if (a == 0) {
                v = 0xFFFFFF;
            } else if (a < 255) {
                // With alpha 128, a stored 64 becomes 64 * 255 / 128 = 127. The clamp below keeps
                // a channel larger than its alpha from spilling into its neighbour.
                uint32_t r = ((v >> 16) & 0xFF) * 255 / a, g = ((v >> 8) & 0xFF) * 255 / a, b = (v & 0xFF) * 255 / a;
                v = (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
            }
            px[size_t(y) * size_t(w) + size_t(x)] = v & 0xFFFFFF;
        }
    cairo_surface_destroy(s);
    return FromPixels(px, w, h, bitmap);
}

uint32_t Le32(const BYTE* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

BOOL LoadBmp(const BYTE* pData, size_t nSize, CBitmap& bitmap)
{
    if (nSize < 54 || pData[0] != 'B' || pData[1] != 'M')
        return FALSE;
    uint32_t offBits = Le32(pData + 10);
    int32_t w = int32_t(Le32(pData + 18));
    int32_t hRaw = int32_t(Le32(pData + 22));
    int bpp = pData[28] | (pData[29] << 8);
    uint32_t compression = Le32(pData + 30);
    if (w <= 0 || w > 16384 || hRaw == 0 || hRaw < -16384 || hRaw > 16384 || (bpp != 24 && bpp != 32) ||
        (compression != 0 && compression != 3))
        return FALSE;
    int h = hRaw < 0 ? -hRaw : hRaw;
    // Rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
    size_t rowBytes = (size_t(w) * size_t(bpp) / 8 + 3) & ~size_t(3);
    // offBits is tested first, so the unsigned subtraction cannot wrap.
    if (offBits > nSize || rowBytes * size_t(h) > nSize - offBits)
        return FALSE;
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // A negative height means the top row is stored first; otherwise rows run from the bottom
        // and y = 0 reads row h - 1.
        const BYTE* row = pData + offBits + rowBytes * size_t(hRaw < 0 ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const BYTE* p = row + size_t(x) * size_t(bpp / 8);
            px[size_t(y) * size_t(w) + size_t(x)] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    }
    return FromPixels(px, w, h, bitmap);
}

} // namespace

BOOL AfxLoadBitmapFromMemory(const BYTE* pData, size_t nSize, CBitmap& bitmap)
{
    static const BYTE kPng[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (!pData)
        return FALSE;
    if (nSize >= 8 && std::memcmp(pData, kPng, 8) == 0)
        return LoadPng(pData, nSize, bitmap);
    return LoadBmp(pData, nSize, bitmap);
}

BOOL AfxLoadBitmap(UINT nID, CBitmap& bitmap)
{
    const AFX_BINARY_RES* res = AfxFindBinaryResource(AFX_RES_BITMAP, nID);
    return res && AfxLoadBitmapFromMemory(res->pData, res->nSize, bitmap);
}
