/*
 * Draws the placeholder pictures in memory and offers them as a bitmap resource. Draw paints all
 * images into one Strip, whose methods take an image number and coordinates within that image. The
 * pixels and the resource made from them are each built on first use and then kept.
 */
#include "PlaceholderImages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BmpBytes.h"

namespace CatalogView {

namespace {

constexpr int kStripWidth = kPlaceholderSize * kPlaceholderCount;

class Strip {
public:
    Strip() : m_px(size_t(kStripWidth * kPlaceholderSize), 0xFFFFFF) {}

    // A pixel of image i; points outside the image are left out.
    void Plot(int i, int x, int y)
    {
        if (x < 0 || y < 0 || x >= kPlaceholderSize || y >= kPlaceholderSize)
            return;
        // COLORREF keeps red in its lowest byte, while the strip wants it highest, so the channels
        // are reordered: RGB(80, 80, 96) becomes 0x505060.
        const uint32_t ink = uint32_t(GetRValue(kPlaceholderInk)) << 16 | uint32_t(GetGValue(kPlaceholderInk)) << 8 |
                             GetBValue(kPlaceholderInk);
        // Pixel (2, 16) of image 1 lies at 16 * 108 + 36 + 2 = 1766.
        m_px[size_t(y * kStripWidth + i * kPlaceholderSize + x)] = ink;
    }
    // A line two pixels wide.
    void Line(int i, int x0, int y0, int x1, int y1)
    {
        // One step per pixel of the longer axis leaves no gaps. A line of zero length has 0 steps,
        // and the divisor of at least 1 keeps it valid.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
        for (int s = 0; s <= steps; ++s) {
            const int x = x0 + int(std::lround(double(x1 - x0) * s / std::max(steps, 1)));
            const int y = y0 + int(std::lround(double(y1 - y0) * s / std::max(steps, 1)));
            Plot(i, x, y);
            Plot(i, steep ? x + 1 : x, steep ? y : y + 1);
        }
    }
    // The added r / 2 rounds out the edge: for r = 3 the limit is 10, so (3, 1) is drawn and (3,
    // 2) is not.
    void Disc(int i, int cx, int cy, int r)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r + r / 2)
                    Plot(i, cx + x, cy + y);
    }
    const std::vector<uint32_t>& Pixels() const { return m_px; }

private:
    std::vector<uint32_t> m_px;
};

std::vector<uint32_t> Draw()
{
    Strip s;
    for (int y : {8, 18, 28})  // marker: dots
        for (int x : {8, 18, 28})
            s.Disc(0, x, y, 3);
    s.Line(1, 2, 16, 33, 16);  // line: ticks below it
    for (int x : {5, 12, 19, 26})
        for (int t = 0; t < 2; ++t)
            s.Line(1, x + t, 18, x + t, 23);
    s.Line(2, 16, 15, 2, 4);  // area: boundaries meeting and branching
    s.Line(2, 16, 15, 33, 9);
    s.Line(2, 16, 15, 18, 33);
    s.Line(2, 17, 24, 33, 30);
    s.Line(2, 8, 10, 3, 20);
    return s.Pixels();
}

}  // namespace

const std::vector<uint32_t>& PlaceholderPixels()
{
    static const std::vector<uint32_t> px = Draw();
    return px;
}

const AFX_BINARY_RES& PlaceholderResource()
{
    // Static because the resource below holds a pointer into these bytes; they must be built
    // before it.
    static const std::vector<BYTE> bytes = BmpBytes(PlaceholderPixels(), kStripWidth, kPlaceholderSize);
    static const AFX_BINARY_RES res = {AFX_RES_BITMAP, kPlaceholderBitmapId, bytes.data(), bytes.size()};
    return res;
}

}  // namespace CatalogView
