// Mapping modes and coordinate conversion in integer arithmetic.
#include <gtest/gtest.h>

#include "GdiTestUtil.h"

namespace {

// The tests set a mapping mode, extents or origins on a canvas and check the integers that come
// out of the conversions in both directions. Expected values follow from 96 dots per inch unless a
// test changes the resolution. A conversion multiplies by one extent, divides by the other and
// rounds to the nearest integer, so going there and back can change a value. One test goes through
// to painted pixels, and the last reads the device's own figures.
TEST(Mapping, HimetricRectangleAt96DpiLandsOnDevicePixels)
{
    Canvas cv(120, 120);
    cv.dc.SetMapMode(MM_HIMETRIC);
    CBrush red(kRed);
    // 2.54 mm = 0.1 inch = 9.6 px; 25.4 mm = 96 px; y grows upward.
    RECT rc{254, -254, 2540, -2540};
    cv.dc.FillRect(&rc, &red);
    std::vector<std::pair<int, int>> pts = cv.Points(kRed);
    ASSERT_FALSE(pts.empty());
    // The starting values lie outside the canvas of 120 by 120, so the first pixel replaces all
    // four.
    int minX = 1000, minY = 1000, maxX = -1, maxY = -1;
    for (auto p : pts) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(minY, 10);
    // 2540 units map to 96, and the right and bottom edges are excluded, which makes 95 the last
    // pixel.
    EXPECT_EQ(maxX, 95);
    EXPECT_EQ(maxY, 95);
    // Columns 10 to 95 are 86 pixels. A count equal to the full square of the bounding box shows
    // that it has no holes.
    EXPECT_EQ(int(pts.size()), 86 * 86);
    cv.Save("himetric_rect");
}

TEST(Mapping, ConversionsRoundHalvesAwayFromZero)
{
    Canvas cv(10, 10);
    cv.dc.SetMapMode(MM_ANISOTROPIC);
    cv.dc.SetWindowExt(2, 2);
    // One logical unit is half a pixel and y is flipped. Logical 3 gives 1.5 and becomes 2, while
    // -3 gives -1.5 and becomes -2; truncation or rounding upward would break one of the signs.
    cv.dc.SetViewportExt(1, -1);
    struct Case {
        POINT logical, device;
    } cases[] = {
        {{1, 1}, {1, -1}}, {{-1, -1}, {-1, 1}}, {{3, 3}, {2, -2}}, {{-3, -3}, {-2, 2}}, {{2, -4}, {1, 2}},
    };
    for (const Case& c : cases) {
        POINT p = c.logical;
        cv.dc.LPtoDP(&p);
        EXPECT_EQ(CPoint(p), CPoint(c.device)) << c.logical.x << "," << c.logical.y;
    }
    cv.dc.SetMapMode(MM_HIMETRIC);
    // One pixel is 2540 / 96 = 26.46 units, so device 1 gives 26 and device -50 gives -1322.9,
    // rounded to -1323.
    struct Back {
        POINT device, logical;
    } backs[] = {
        {{1, 1}, {26, -26}}, {{-1, -1}, {-26, 26}}, {{96, 96}, {2540, -2540}}, {{-50, 50}, {-1323, -1323}},
    };
    for (const Back& b : backs) {
        POINT p = b.device;
        cv.dc.DPtoLP(&p);
        EXPECT_EQ(CPoint(p), CPoint(b.logical)) << b.device.x << "," << b.device.y;
    }
    POINT neg{-1323, 1323};
    cv.dc.LPtoDP(&neg);
    EXPECT_EQ(CPoint(neg), CPoint(-50, -50));
    // Sizes keep their signs.
    SIZE s{2540, 2540};
    cv.dc.LPtoDP(&s);
    // As a point, y = 2540 would come out as -96 in this mode; as a size it stays positive.
    EXPECT_EQ(CSize(s), CSize(96, 96));
}

TEST(Mapping, HimetricHelpers)
{
    Canvas cv(10, 10);
    SIZE s{1000, -1000};
    cv.dc.HIMETRICtoDP(&s);
    // 1000 * 96 / 2540 = 37.8 rounds to 38 pixels, and 38 * 2540 / 96 = 1005.4 rounds to 1005, so
    // the round trip gains 5 units.
    EXPECT_EQ(CSize(s), CSize(38, -38));
    cv.dc.DPtoHIMETRIC(&s);
    EXPECT_EQ(CSize(s), CSize(1005, -1005));
    // Through device pixels, as the framework does it.
    cv.dc.SetMapMode(MM_LOMETRIC);
    SIZE l{1000, 1000};
    cv.dc.HIMETRICtoLP(&l);
    // The 38 whole pixels become 38 * 254 / 96 = 100.5 units, hence 101 and not the exact 100.
    EXPECT_EQ(l.cx, 101);
    SIZE h{100, 100};
    cv.dc.LPtoHIMETRIC(&h);
    EXPECT_EQ(h.cx, 1005);
    // At 254 dots per inch a pixel is exactly 0.1 mm, so nothing is lost to rounding.
    cv.dc.SetDeviceResolution(254, 254);
    SIZE exact{1000, 1000};
    cv.dc.HIMETRICtoLP(&exact);
    EXPECT_EQ(exact.cx, 100);
}

TEST(Mapping, ModesSetTheirExtents)
{
    struct Case {
        int mode;
        POINT logical, device;
    } cases[] = {
        {MM_TEXT, {5, 5}, {5, 5}},       {MM_LOMETRIC, {254, 254}, {96, -96}}, {MM_HIMETRIC, {2540, 0}, {96, 0}},
        {MM_LOENGLISH, {100, 50}, {96, -48}}, {MM_HIENGLISH, {1000, 0}, {96, 0}}, {MM_TWIPS, {1440, 720}, {96, -48}},
    };
    for (const Case& c : cases) {
        Canvas cv(4, 4);
        cv.dc.SetMapMode(c.mode);
        EXPECT_EQ(cv.dc.GetMapMode(), c.mode);
        POINT p = c.logical;
        cv.dc.LPtoDP(&p);
        EXPECT_EQ(CPoint(p), CPoint(c.device)) << c.mode;
        // Extents are fixed outside the two scalable modes.
        CSize before = cv.dc.GetWindowExt();
        // The call must have no effect in these modes, since their scale is fixed by the unit and
        // the resolution.
        cv.dc.SetWindowExt(7, 7);
        EXPECT_EQ(cv.dc.GetWindowExt(), before);
    }
}

TEST(Mapping, IsotropicKeepsUnitsSquare)
{
    Canvas cv(4, 4);
    cv.dc.SetMapMode(MM_ISOTROPIC);
    cv.dc.SetWindowExt(100, 100);
    cv.dc.SetViewportExt(200, -50);
    // The request means 2 pixels per unit across and 0.5 down. The larger scale is cut to the
    // smaller, giving 50, and the sign of y is kept. The window extent has to be set first,
    // because the viewport is fitted to it.
    EXPECT_EQ(cv.dc.GetViewportExt(), CSize(50, -50));
    cv.dc.SetMapMode(MM_ANISOTROPIC);
    cv.dc.SetViewportExt(200, -50);
    EXPECT_EQ(cv.dc.GetViewportExt(), CSize(200, -50));
    // Report-style mapping: 0.1 mm units, y down.
    cv.dc.SetMapMode(MM_LOMETRIC);
    // The extents are read while the metric mode is still active. Dropping their signs afterwards
    // keeps the scale but turns y downward.
    CSize vp = cv.dc.GetViewportExt(), win = cv.dc.GetWindowExt();
    cv.dc.SetMapMode(MM_ANISOTROPIC);
    cv.dc.SetWindowExt(std::abs(win.cx), std::abs(win.cy));
    cv.dc.SetViewportExt(std::abs(vp.cx), std::abs(vp.cy));
    POINT p{254, 254};
    cv.dc.LPtoDP(&p);
    EXPECT_EQ(CPoint(p), CPoint(96, 96));
}

TEST(Mapping, OriginsShiftBothWays)
{
    Canvas cv(4, 4);
    cv.dc.SetWindowOrg(10, 20);
    cv.dc.SetViewportOrg(1, 2);
    cv.dc.OffsetWindowOrg(1, 1);
    cv.dc.OffsetViewportOrg(1, 1);
    POINT p{11, 21};
    cv.dc.LPtoDP(&p);
    // The offsets bring the origins to (11,21) and (2,3), and device = logical - window origin +
    // viewport origin.
    EXPECT_EQ(CPoint(p), CPoint(2, 3));
    RECT r{11, 21, 13, 23};
    cv.dc.LPtoDP(&r);
    EXPECT_EQ(CRect(r), CRect(2, 3, 4, 5));
    cv.dc.DPtoLP(&r);
    EXPECT_EQ(CRect(r), CRect(11, 21, 13, 23));
}

TEST(DeviceCaps, MemoryContext)
{
    Canvas cv(200, 100);
    struct Case {
        int index, value;
    } cases[] = {
        {BITSPIXEL, 32}, {PLANES, 1}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {HORZRES, 200},
        {VERTRES, 100},  {HORZSIZE, 53}, {VERTSIZE, 26}, {TECHNOLOGY, DT_RASDISPLAY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cv.dc.GetDeviceCaps(c.index), c.value) << c.index;
    EXPECT_TRUE(cv.dc.GetDeviceCaps(RASTERCAPS) & RC_BITBLT);
    EXPECT_TRUE(cv.dc.GetDeviceCaps(RASTERCAPS) & RC_STRETCHDIB);
    cv.dc.SetDeviceResolution(300, 600);
    EXPECT_EQ(cv.dc.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_FALSE(cv.dc.IsPrinting());
}

}  // namespace
