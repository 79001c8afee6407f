/*
 * Draws into a memory bitmap and reads the result back as single pixels, text rows, counts,
 * bounding boxes or a PNG. The constructor fills the bitmap and attaches dc to the same memory
 * context, so what a test draws through dc lands in the pixels read here. Art, CountInk and the
 * box methods all come down to Pixel, while Save copies the bitmap in one blit.
 */
#include "testsupport/TestImage.h"

#include <algorithm>
#include <climits>

#include "DevicePixelScope.h"
#include "testsupport/Output.h"

TestImage::TestImage(int w, int h, int bitsPerPixel, COLORREF fill) : width(w), height(h)
{
    memory.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, UINT(bitsPerPixel), nullptr);
    m_old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, w, h, fill);
    // FillSolidRect leaves its colour behind as the background colour, so white is set again for
    // the text and hatches drawn later.
    memory.SetBkColor(kWhite);
    dc.AttachDC(&memory);
}

TestImage::~TestImage()
{
    // The members die in reverse order, bitmap before memory, and GDI does not delete a bitmap
    // that is still selected, so it is deselected here.
    if (m_old)
        memory.SelectObject(m_old);
}

COLORREF TestImage::Pixel(int x, int y) const
{
    // Read in device pixels whatever mapping the test has set.
    CDC& m = const_cast<CDC&>(memory);
    RenderCore::DevicePixelScope pixels(m);
    return m.GetPixel(x, y);
}

std::vector<std::string> TestImage::Art(COLORREF ink, int x0, int y0, int w, int h) const
{
    // A negative size reaches to the edge: width 40 with x0 = 10 gives w = 30.
    if (w < 0)
        w = width - x0;
    if (h < 0)
        h = height - y0;
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y)
        rows.push_back(Row(*this, ink, y, x0, x0 + w));
    return rows;
}

int TestImage::CountInk(COLORREF ink) const
{
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            n += Pixel(x, y) == ink;
    return n;
}

namespace {

// Bounding box of the pixels for which wanted(colour) holds.
template <class F>
RECT BoxOf(const TestImage& image, F wanted)
{
    // The box starts inside out, so the first hit sets all four sides; without a hit left stays
    // greater than right, which the test after the loops turns into an empty box.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (wanted(image.Pixel(x, y))) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // The + 1 makes the side exclusive: a lone pixel at (3, 5) gives {3, 5, 4, 6}.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    if (box.left > box.right)
        return RECT{0, 0, 0, 0};
    return box;
}

} // namespace

RECT TestImage::InkBox(COLORREF ink) const
{
    return BoxOf(*this, [ink](COLORREF c) { return c == ink; });
}

RECT TestImage::PaintedBox(COLORREF background) const
{
    return BoxOf(*this, [background](COLORREF c) { return c != background; });
}

void TestImage::Save(const std::string& name, int zoom) const
{
    const std::string path = testsupport::OutputPath(name + ".png");
    CDC big;
    big.CreateCompatibleDC(nullptr);
    CBitmap bm;
    bm.CreateBitmap(width * zoom, height * zoom, 1, 32, nullptr);
    CBitmap* old = big.SelectObject(&bm);
    CDC& m = const_cast<CDC&>(memory);
    RenderCore::DevicePixelScope pixels(m);
    big.StretchBlt(0, 0, width * zoom, height * zoom, &m, 0, 0, width, height, SRCCOPY);
    big.SavePng(path.c_str());
    // bm is destroyed before big, so it has to leave the context first.
    big.SelectObject(old);
}

std::string Row(const TestImage& image, COLORREF ink, int y, int x0, int x1)
{
    std::string row;
    for (int x = x0; x < x1; ++x)
        row += image.Pixel(x, y) == ink ? '#' : '.';
    return row;
}
