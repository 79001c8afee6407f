/*
 * Gives pixel tests a bitmap to draw on and reads the result back as colours, text or points.
 * Drawing goes through dc into the selected bitmap. Art, Colors and Points all start from Pixels,
 * which copies the raw bits and turns them into one COLORREF per pixel, found at y * width + x.
 * Save works from the device context instead and writes a PNG.
 */
#include "GdiTestUtil.h"

#include <cstdlib>
#include <filesystem>

Canvas::Canvas(int w, int h, int bits, COLORREF fill) : width(w), height(h), bpp(bits)
{
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, bits, nullptr);
    m_old = dc.SelectObject(&bitmap)->m_hObject;
    dc.FillSolidRect(0, 0, w, h, fill);
    // Set after the fill, since FillSolidRect in MFC leaves its fill colour behind as the
    // background colour.
    dc.SetBkColor(kWhite);
}

Canvas::~Canvas()
{
    // The members are destroyed after this body, bitmap before dc, so the bitmap must be out of
    // the context by then.
    dc.SelectObject(m_old);
}

std::vector<COLORREF> Canvas::Pixels() const
{
    BITMAP bm{};
    const_cast<CBitmap&>(bitmap).GetBitmap(&bm);
    std::vector<BYTE> bits(size_t(bm.bmWidthBytes) * height);
    const_cast<CBitmap&>(bitmap).GetBitmapBits(DWORD(bits.size()), bits.data());
    std::vector<COLORREF> px(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows lie bmWidthBytes apart, which can include padding. At 1 bpp the leftmost pixel
            // is the highest bit: x = 10 tests row[1] & 0x20. At 32 bpp the bytes run blue, green,
            // red, so x = 2 reads them from 8, 9 and 10.
            const BYTE* row = bits.data() + size_t(y) * bm.bmWidthBytes;
            if (bpp == 1)
                px[size_t(y) * width + x] = (row[x / 8] & (0x80 >> (x % 8))) ? kWhite : kBlack;
            else
                px[size_t(y) * width + x] = RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
        }
    return px;
}

std::vector<std::string> Canvas::Art(COLORREF ink, int x0, int y0, int w, int h) const
{
    // A negative size means up to the edge: width 20 with x0 = 5 gives w = 15. The area is not
    // clipped, so callers must keep it inside the canvas.
    if (w < 0)
        w = width - x0;
    if (h < 0)
        h = height - y0;
    std::vector<COLORREF> px = Pixels();
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x)
            row += px[size_t(y) * width + x] == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

char ColorLetter(COLORREF c)
{
    // Only exact colours have a letter; a blended pixel such as RGB(254, 0, 0) gives '?'.
    switch (c) {
    case RGB(255, 255, 255): return 'W';
    case RGB(0, 0, 0): return 'K';
    case RGB(255, 0, 0): return 'R';
    case RGB(0, 255, 0): return 'G';
    case RGB(0, 0, 255): return 'B';
    case RGB(255, 255, 0): return 'Y';
    case RGB(0, 255, 255): return 'C';
    case RGB(255, 0, 255): return 'M';
    default: return '?';
    }
}

std::vector<std::string> Canvas::Colors(int x0, int y0, int w, int h) const
{
    if (w < 0)
        w = width - x0;
    if (h < 0)
        h = height - y0;
    std::vector<COLORREF> px = Pixels();
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x)
            row += ColorLetter(px[size_t(y) * width + x]);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::pair<int, int>> Canvas::Points(COLORREF ink) const
{
    std::vector<COLORREF> px = Pixels();
    std::vector<std::pair<int, int>> pts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (px[size_t(y) * width + x] == ink)
                pts.emplace_back(x, y);
    return pts;
}

void Canvas::Save(const std::string& name, int zoom) const
{
    if (zoom <= 1) {
        dc.SavePng(OutputPath(name + ".png").c_str());
        return;
    }
    CDC big;
    big.CreateCompatibleDC(nullptr);
    CBitmap bm;
    bm.CreateBitmap(width * zoom, height * zoom, 1, 32, nullptr);
    CBitmap* old = big.SelectObject(&bm);
    big.StretchBlt(0, 0, width * zoom, height * zoom, const_cast<CDC*>(&dc), 0, 0, width, height, SRCCOPY);
    big.SavePng(OutputPath(name + ".png").c_str());
    // bm is destroyed before big, so it is deselected first.
    big.SelectObject(old);
}
