// The node icons: a strip the tree's image list takes as bitmap 113 with
// magenta as its mask colour. Pictures of the list go to the test output,
// at the size the tree shows them and enlarged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "TreeIcons.h"
#include "gdi/DC.h"
#include "uictl/ImageList.h"
#include "testsupport/Output.h"

using namespace CatalogView;

namespace {

using testsupport::OutputPath;

// The images as the tree draws them, side by side on a background, zoomed.
void SaveList(const CImageList& list, COLORREF background, int zoom, const std::string& name)
{
    const int gap = 4, cell = kTreeIconSize + gap;
    CDC one;
    one.CreateCompatibleDC(nullptr);
    CBitmap small;
    small.CreateBitmap(cell * list.GetImageCount() + gap, kTreeIconSize + 2 * gap, 1, 32, nullptr);
    CBitmap* old = one.SelectObject(&small);
    one.FillSolidRect(0, 0, cell * list.GetImageCount() + gap, kTreeIconSize + 2 * gap, background);
    for (int i = 0; i < list.GetImageCount(); ++i)
        list.Draw(&one, i, POINT{gap + i * cell, gap}, ILD_TRANSPARENT);
    const int w = cell * list.GetImageCount() + gap, h = kTreeIconSize + 2 * gap;
    CDC big;
    big.CreateCompatibleDC(nullptr);
    CBitmap large;
    large.CreateBitmap(w * zoom, h * zoom, 1, 32, nullptr);
    CBitmap* oldBig = big.SelectObject(&large);
    big.StretchBlt(0, 0, w * zoom, h * zoom, &one, 0, 0, w, h, SRCCOPY);
    big.SavePng(OutputPath(name).c_str());
    big.SelectObject(oldBig);
    one.SelectObject(old);
}

bool InLinkCorner(int x, int y) { return x < 8 && y >= 8; }

}  // namespace

TEST(TreeIcons, StripMakesTheImageListOfTheTree)
{
    ASSERT_EQ(TreeIconResource().nID, 113u);
    ASSERT_EQ(TreeIconResource().nKind, AFX_RES_BITMAP);
    CBitmap strip;
    ASSERT_TRUE(AfxLoadBitmapFromMemory(TreeIconResource().pData, TreeIconResource().nSize, strip));
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
    EXPECT_EQ(list.Add(&strip, kTreeIconMask), 0);
    ASSERT_EQ(list.GetImageCount(), kTreeIconCount);
    SaveList(list, RGB(255, 255, 255), 1, "tree_icons.png");
    SaveList(list, RGB(255, 255, 255), 4, "tree_icons_x4.png");
    SaveList(list, RGB(51, 102, 204), 4, "tree_icons_selected_x4.png");

    std::set<std::vector<uint32_t>> distinct;
    for (int i = 0; i < kTreeIconCount; ++i) {
        SCOPED_TRACE(i);
        const std::vector<uint32_t>& px = list.GetPixels(i);
        distinct.insert(px);
        int opaque = 0;
        for (uint32_t p : px) {
            if (p >> 24) {
                ++opaque;
                EXPECT_NE(p & 0xFFFFFF, kTreeIconMask & 0xFFFFFF);
            }
        }
        EXPECT_GT(opaque, 20);
        EXPECT_LT(opaque, 250);
    }
    EXPECT_EQ(distinct.size(), size_t(kTreeIconCount));

    // The link variants are their base images with the arrow in the lower left corner.
    const std::pair<int, int> links[] = {{9, 0}, {10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 5},
                                         {20, 16}, {21, 17}, {22, 18}, {23, 19}};
    for (const auto& [link, base] : links) {
        SCOPED_TRACE(link);
        const std::vector<uint32_t>& a = list.GetPixels(link);
        const std::vector<uint32_t>& b = list.GetPixels(base);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (!InLinkCorner(x, y)) {
                    EXPECT_EQ(a[size_t(y * 16 + x)], b[size_t(y * 16 + x)]) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(a[15 * 16 + 0], 0xFF000000u) << "the arrow's box is outlined in black";
        EXPECT_EQ(a[10 * 16 + 4], 0xFF000000u) << "the arrow's head";
    }
}
