/*
 * Paints the strip in memory once and hands it out as pixels or as a bitmap resource. Draw layers
 * each folder picture back to front through Strip, whose drawing calls end in Plot, then copies
 * the placeholders in behind them. ItemKindPixels caches that result on first use, and
 * ItemKindResource encodes it with BmpBytes and caches the bytes too.
 */
#include "ItemKindImages.h"

#include "BmpBytes.h"
#include "PlaceholderImages.h"

namespace CatalogView {

namespace {

constexpr int kStripWidth = kItemKindSize * kItemKindCount;
constexpr uint32_t kOutline = 0x806020, kFolder = 0xF0C850, kFolderDark = 0xD8A830, kPage = 0xFCFCF4,
                   kInk = 0x404860, kCubeTop = 0x90B0E0, kCubeSide = 0x5070B0;

class Strip {
public:
    Strip() : m_px(size_t(kStripWidth * kItemKindSize), 0xFFFFFF) {}

    void Plot(int i, int x, int y, uint32_t c)
    {
        // Clips to one picture, so a shape cannot spill into its neighbour; i itself is not
        // checked and must stay below kItemKindCount. Pixel (2, 1) of picture 1 is at 1 * 216 + 1
        // * 36 + 2 = 254.
        if (x >= 0 && y >= 0 && x < kItemKindSize && y < kItemKindSize)
            m_px[size_t(y * kStripWidth + i * kItemKindSize + x)] = c;
    }
    // A filled box with a one-pixel outline, corners inclusive.
    void Box(int i, int l, int t, int r, int b, uint32_t fill, uint32_t edge)
    {
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x)
                Plot(i, x, y, y == t || y == b || x == l || x == r ? edge : fill);
    }
    void HLine(int i, int l, int r, int y, uint32_t c)
    {
        for (int x = l; x <= r; ++x)
            Plot(i, x, y, c);
    }
    void VLine(int i, int x, int t, int b, uint32_t c)
    {
        for (int y = t; y <= b; ++y)
            Plot(i, x, y, c);
    }
    // The folder every kind shares: its back with the tab, then the front flap
    // drawn by FolderFront after what stands in it.
    void FolderBack(int i)
    {
        Box(i, 2, 6, 14, 10, kFolderDark, kOutline);
        Box(i, 2, 9, 33, 32, kFolderDark, kOutline);
    }
    void FolderFront(int i)
    {
        Box(i, 2, 20, 33, 32, kFolder, kOutline);
    }
    void Cube(int i, int l, int t, int s)
    {
        Box(i, l, t, l + s, t + s, kCubeSide, kOutline);
        // With t = 9 and s = 10 the face spans rows 9 to 19 and this lighter band rows 10 to 12.
        Box(i, l + 1, t + 1, l + s - 1, t + s / 3, kCubeTop, kCubeTop);
    }
    void Copy(int i, const std::vector<uint32_t>& src, int srcWidth, int srcIndex)
    {
        // The source is stepped by kItemKindSize too, so its pictures must lie 36 pixels apart.
        for (int y = 0; y < kItemKindSize; ++y)
            for (int x = 0; x < kItemKindSize; ++x)
                Plot(i, x, y, src[size_t(y * srcWidth + srcIndex * kItemKindSize + x)]);
    }
    const std::vector<uint32_t>& Pixels() const { return m_px; }

private:
    std::vector<uint32_t> m_px;
};

std::vector<uint32_t> Draw()
{
    Strip s;
    // 0: a list page.
    s.FolderBack(0);
    s.Box(0, 8, 3, 28, 26, kPage, kOutline);
    for (int y = 7; y <= 17; y += 4)
        s.HLine(0, 11, 25, y, kInk);
    s.FolderFront(0);
    // 1: a table.
    s.FolderBack(1);
    s.Box(1, 7, 3, 29, 24, kPage, kOutline);
    for (int y = 9; y <= 21; y += 6)
        s.HLine(1, 7, 29, y, kInk);
    for (int x = 14; x <= 22; x += 8)
        s.VLine(1, x, 3, 24, kInk);
    s.FolderFront(1);
    // 2: cubes.
    s.FolderBack(2);
    s.Cube(2, 7, 9, 10);
    s.Cube(2, 18, 9, 10);
    // Comes last so that it overlaps the two lower cubes, whose bottom row 19 ends just above the
    // flap at row 20.
    s.Cube(2, 12, 1, 10);
    s.FolderFront(2);
    for (int k = 0; k < kPlaceholderCount; ++k)
        s.Copy(3 + k, PlaceholderPixels(), kPlaceholderSize * kPlaceholderCount, k);
    return s.Pixels();
}

}  // namespace

const std::vector<uint32_t>& ItemKindPixels()
{
    static const std::vector<uint32_t> px = Draw();
    return px;
}

const AFX_BINARY_RES& ItemKindResource()
{
    // res holds just a pointer into bytes, so bytes is static as well and must be initialised
    // first.
    static const std::vector<BYTE> bytes = BmpBytes(ItemKindPixels(), kStripWidth, kItemKindSize);
    static const AFX_BINARY_RES res = {AFX_RES_BITMAP, kItemKindBitmapId, bytes.data(), bytes.size()};
    return res;
}

}  // namespace CatalogView
