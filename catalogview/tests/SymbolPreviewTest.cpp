// The symbol preview and the magnifier, painted into memory bitmaps: the
// crossed placeholder with the picture of the symbol's kind in the middle,
// symbols by kind, and the magnifier's marker scale (also for a marker whose
// box is empty).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "MagnifierPaint.h"
#include "PlaceholderImages.h"
#include "SymbolPreview.h"
#include "gdi/FontResources.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/SymbolPicture.h"
#include "rendercore/ScreenDC.h"
#include "testsupport/Output.h"
#include "testsupport/TestImage.h"
#include "ui/ModuleState.h"
#include "ui/ResourceModule.h"

using namespace CatalogView;

namespace {

using testsupport::OutputPath;


// The caller owns the returned marker. The cell is square, and a size of 0 gives the empty box
// that the magnifier test needs.
Nomra::CMarkerSymbol* Marker(WORD cell)
{
    auto* m = new Nomra::CMarkerSymbol(0);
    // Must name the font that SetUpTestSuite registers, or the glyph would be drawn from a
    // substitute.
    m->SetFaceName("NomraGeo");
    m->SetGlyph(0x21);
    m->SetCellSize(cell, cell);
    m->SetColor(RGB(0, 0, 160));
    return m;
}

// The module's bitmaps where the preview looks for them.
class Preview : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the font is there whenever a marker is
    // painted.
    static void SetUpTestSuite() { AddFontResource(NOMRA_SOURCE_DIR "/sample/fonts/NomraGeo.ttf"); }
    // The body runs after the members below are initialised, so the bitmaps go into a module that
    // is already the current one.
    Preview() { module.AddBinary(PlaceholderResource()); }
    // The order of these three members matters: state keeps the address of module, and scope the
    // address of state. They are destroyed in reverse, so the previous module state is back before
    // the other two go away.
    CResourceModule module{"catalogview-test"};
    AFX_MODULE_STATE state{"catalogview-test", &module};
    AFX_MAINTAIN_STATE scope{&state};
};

bool Inside(const RECT& inner, const RECT& outer)
{
    // Shared edges count as inside, so a box equal to the outer one passes.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

TEST_F(Preview, SymbolsWithoutGraphicsShowTheirPlaceholder)
{
    struct Case {
        const char* name;
        bool symbol;
        UINT kind;
        int mapMode;
        int width, height;
        bool picture;  // the kind's picture in the middle
    };
    const Case cases[] = {
        {"none", false, 0, MM_TEXT, 80, 50, false},
        {"kind_0", true, 0, MM_TEXT, 80, 50, false},
        {"marker", true, 1, MM_TEXT, 80, 50, true},
        {"line", true, 2, MM_TEXT, 80, 50, true},
        {"fill", true, 3, MM_TEXT, 80, 50, true},
        {"kind_4", true, 4, MM_TEXT, 80, 50, false},
        // In the magnifier's mapping the picture stays in the middle, 36 pixels across.
        {"line_himetric", true, 2, MM_HIMETRIC, 240, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestImage canvas(c.width, c.height);
        canvas.dc.SetMapMode(c.mapMode);
        RECT rc{0, 0, c.width - 2, c.height - 2};
        // Needs the map mode set above. MM_TEXT leaves the pixels as they are, while MM_HIMETRIC
        // turns them into hundredths of a millimetre with y upwards, so the bottom becomes
        // negative.
        canvas.dc.DPtoLP(&rc);
        Nomra::CSymbolInfo symbol(7);
        // Only the kind is set and no graphics are attached, which is what leads the preview to
        // the placeholder.
        symbol.SetSymbolType(c.kind);
        CSymbolPreview(c.symbol ? &symbol : nullptr).Paint(&canvas.dc, rc, 1.0);
        canvas.Save(std::string("preview_placeholder_") + c.name, 3);
        // The cross: both diagonals through the corners.
        EXPECT_EQ(canvas.Pixel(1, 1), RGB(0, 0, 0));
        EXPECT_EQ(canvas.Pixel(c.width - 4, 1), RGB(0, 0, 0));
        EXPECT_EQ(canvas.Pixel(0, c.height - 2), RGB(0, 0, 0));
        const RECT ink = canvas.InkBox(kPlaceholderInk);
        // The middle of the painted rectangle, not of the canvas: 80 by 50 gives (39, 24), and 240
        // by 150 gives (119, 74).
        const int cx = (c.width - 2) / 2, cy = (c.height - 2) / 2;
        if (c.picture) {
            EXPECT_TRUE(Inside(ink, RECT{cx - 18, cy - 18, cx + 18, cy + 18}))
                << ink.left << " " << ink.top << " " << ink.right << " " << ink.bottom;
            // A lower limit is needed as well, since a few stray pixels would also lie inside the
            // square.
            EXPECT_GT(ink.right - ink.left, 24);
            EXPECT_EQ(canvas.Pixel(cx, cy - 16), RGB(255, 255, 255)) << "the picture's white ground covers the cross";
        } else {
            // A right edge of 0 is how InkBox reports that the colour was not found.
            EXPECT_EQ(ink.right, 0) << "no picture";
            EXPECT_EQ(canvas.Pixel(cx, cy), RGB(0, 0, 0));
        }
    }
}

TEST_F(Preview, WithoutTheBitmapOnlyTheCrossShows)
{
    CResourceModule empty{"no-bitmaps"};
    AFX_MODULE_STATE bare{"no-bitmaps", &empty};
    // Replaces the fixture's module state until the end of this test. The picture cannot be found
    // then, and painting must still draw the cross.
    AFX_MAINTAIN_STATE inner{&bare};
    TestImage canvas(80, 50);
    Nomra::CSymbolInfo symbol(7);
    symbol.SetSymbolType(2);
    CSymbolPreview(&symbol).Paint(&canvas.dc, RECT{0, 0, 78, 48}, 1.0);
    EXPECT_EQ(canvas.InkBox(kPlaceholderInk).right, 0);
    EXPECT_EQ(canvas.Pixel(39, 24), RGB(0, 0, 0));
}

TEST_F(Preview, SimpleSymbolsByKind)
{
    // The unique_ptr owns the marker and the symbols only borrow it, so each symbol is given null
    // before it is destroyed.
    std::unique_ptr<Nomra::CMarkerSymbol> marker(Marker(1500));
    Nomra::CSymbolInfo symbol(7);
    symbol.SetSymbol(marker.get());
    {
        TestImage canvas(80, 50);
        CSymbolPreview(&symbol).Paint(&canvas.dc, RECT{0, 0, 78, 48}, 1.0);
        canvas.Save("preview_marker", 3);
        const RECT ink = canvas.InkBox(RGB(0, 0, 160));
        // Without ink the box could still pass as inside the field, so it must have some width
        // first.
        ASSERT_GT(ink.right, ink.left);
        // At the centre of the field, as the glyph lies in its cell.
        EXPECT_TRUE(Inside(ink, RECT{0, 0, 78, 48}));
        EXPECT_LE(std::abs((ink.left + ink.right) / 2 - 39), 8);
        EXPECT_LE(std::abs((ink.top + ink.bottom) / 2 - 24), 8);
    }
    {
        // A kind the preview does not know paints nothing, graphics or not.
        symbol.SetSymbolType(5);
        TestImage canvas(80, 50);
        // Reports kind 5 while holding a marker's graphics, so the test shows that the kind
        // decides and not the graphics.
        struct OddKind : Nomra::CSymbolInfo {
            using CSymbolInfo::CSymbolInfo;
            UINT TypeIs() override { return 5; }
        } odd(8);
        odd.SetSymbol(marker.get());
        CSymbolPreview(&odd).Paint(&canvas.dc, RECT{0, 0, 78, 48}, 1.0);
        // PaintedBox looks for paint of whatever colour, so the placeholder's cross is ruled out
        // too.
        EXPECT_EQ(canvas.PaintedBox().right, 0);
        odd.SetSymbol(static_cast<Nomra::CVariantSymbol*>(nullptr));
    }
    symbol.SetSymbol(static_cast<Nomra::CVariantSymbol*>(nullptr));
}

TEST_F(Preview, CompositeIsItsFillInsideItsOutline)
{
    auto* fill = new Nomra::CShadeSymbol(0);
    fill->SetGridType(Nomra::UniformFill);
    fill->SetColor(RGB(0, 200, 0));
    auto* outline = new Nomra::CLineSymbol(0);
    outline->SetWidth(30);
    outline->SetColor(RGB(200, 0, 0));
    Nomra::CCompositeSymbolInfo composite(9);
    // The composite borrows both parts until SetSymbols(nullptr, nullptr) below. Use only EXPECT
    // in between: an ASSERT would return early and skip the detaching and both deletes.
    composite.SetSymbols(fill, outline);
    TestImage canvas(80, 50);
    CSymbolPreview(&composite).Paint(&canvas.dc, RECT{0, 0, 78, 48}, 1.0);
    canvas.Save("preview_composite", 3);
    EXPECT_EQ(canvas.Pixel(39, 24), RGB(0, 200, 0));
    const RECT red = canvas.InkBox(RGB(200, 0, 0));
    // The outline must reach close to both sides of the 78 pixel wide field, while the centre
    // stays green.
    EXPECT_LE(red.left, 4);
    EXPECT_GE(red.right, 74);
    composite.SetSymbols(nullptr, nullptr);
    delete fill;
    delete outline;
}

// The scale is half the smaller of the two ratios of client side to box side. A box of 4000 by 500
// gives 6350 / 4000 = 1.5875 and 3969 / 500 = 7.938, so the width limits and the scale is 0.79375.
// Signs are ignored, a zero side is left out, and with both sides zero the given factor is
// returned.
TEST(MagnifierGeometry, MarkerScaleTakesHalfTheLimitingSide)
{
    struct Case {
        SIZE client, box;
        double expected;
    };
    const Case cases[] = {
        {{6350, 3969}, {1000, 1000}, 0.5 * 3.969},
        {{6350, 3969}, {4000, 500}, 0.5 * 6350 / 4000.0},
        {{6350, 3969}, {-1000, -1000}, 0.5 * 3.969},  // boxes of y-up mappings
        {{6350, 3969}, {0, 500}, 0.5 * 3969 / 500.0},  // a flat box: its other side limits
        {{6350, 3969}, {500, 0}, 0.5 * 6350 / 500.0},
        {{6350, 3969}, {0, 0}, 2.8},  // an empty box: the factor
        {{0, 0}, {0, 0}, 2.8},
    };
    for (const Case& c : cases) {
        const double s = MagnifiedMarkerScale(c.client, c.box, 2.8);
        // Dividing by a zero side would show up here as infinity or NaN.
        EXPECT_TRUE(std::isfinite(s));
        EXPECT_NEAR(s, c.expected, 1e-9) << c.box.cx << " " << c.box.cy;
    }
}

TEST_F(Preview, MagnifierShowsAMarkerOverHalfTheWindowWithACrossHair)
{
    // The second pass has an empty box, so the scale falls back to the factor. The cross hair must
    // appear all the same.
    for (WORD cell : {WORD(400), WORD(0)}) {
        SCOPED_TRACE(cell);
        std::unique_ptr<Nomra::CMarkerSymbol> marker(Marker(cell));
        Nomra::CSymbolInfo symbol(7);
        symbol.SetSymbol(marker.get());
        TestImage canvas(kMagnifierWidth, kMagnifierHeight);
        PaintMagnifier(canvas.dc, SIZE{kMagnifierWidth, kMagnifierHeight}, &symbol, 2.8);
        canvas.Save("magnifier_marker_" + std::to_string(cell), 2);
        // Detached right after painting, so the early continue below cannot skip it.
        symbol.SetSymbol(static_cast<Nomra::CVariantSymbol*>(nullptr));
        // The dotted cross hair through the centre, the full width and height.
        int across = 0, down = 0;
        for (int x = 0; x < kMagnifierWidth; ++x)
            across += canvas.Pixel(x, kMagnifierHeight / 2) == RGB(0, 0, 0) ? 1 : 0;
        for (int y = 0; y < kMagnifierHeight; ++y)
            down += canvas.Pixel(kMagnifierWidth / 2, y) == RGB(0, 0, 0) ? 1 : 0;
        // Dots cover about half the line: a missing line fails the lower limit and a solid one the
        // upper.
        EXPECT_GT(across, kMagnifierWidth / 4);
        EXPECT_LT(across, kMagnifierWidth * 3 / 4);
        EXPECT_GT(down, kMagnifierHeight / 4);
        const RECT ink = canvas.InkBox(RGB(0, 0, 160));
        if (cell == 0) {
            EXPECT_EQ(ink.right, 0) << "an empty marker draws nothing";
            continue;
        }
        // The cell is half the window's height (75 pixels); the glyph fills most of it.
        const int extent = std::max(ink.right - ink.left, ink.bottom - ink.top);
        EXPECT_LE(extent, 77);
        EXPECT_GT(extent, 45);
        // Half of the 75 pixel cell is 37.5, rounded up to 38 on each side of the centre (120,
        // 75).
        EXPECT_TRUE(Inside(ink, RECT{120 - 38, 75 - 38, 120 + 38, 75 + 38}));
    }
}

TEST_F(Preview, MagnifierShowsOtherSymbolsAtItsFactor)
{
    // This line lives on the stack, so the symbol must let go of it before either is destroyed.
    Nomra::CLineSymbol line(0);
    line.SetWidth(50);
    line.SetColor(RGB(200, 0, 0));
    Nomra::CSymbolInfo symbol(7);
    symbol.SetSymbol(&line);
    TestImage canvas(kMagnifierWidth, kMagnifierHeight);
    PaintMagnifier(canvas.dc, SIZE{kMagnifierWidth, kMagnifierHeight}, &symbol, 2.8);
    canvas.Save("magnifier_line", 2);
    symbol.SetSymbol(static_cast<Nomra::CVariantSymbol*>(nullptr));
    const RECT red = canvas.InkBox(RGB(200, 0, 0));
    // 0.5 mm at 2.8 times: about 5 pixels, across the window.
    EXPECT_GE(red.bottom - red.top, 4);
    // 0.5 mm times 2.8 is 1.4 mm, which at 96 dpi is 1.4 / 25.4 * 96, or about 5.3 pixels. The
    // limits leave room for rounding.
    EXPECT_LE(red.bottom - red.top, 7);
    EXPECT_LE(red.left, 1);
    EXPECT_GE(red.right, kMagnifierWidth - 2);
    EXPECT_EQ(canvas.Pixel(kMagnifierWidth / 2, 10), RGB(255, 255, 255)) << "no cross hair";

    TestImage none(kMagnifierWidth, kMagnifierHeight);
    // A null symbol is allowed and takes the placeholder path; its diagonals pass through the
    // corner and the centre.
    PaintMagnifier(none.dc, SIZE{kMagnifierWidth, kMagnifierHeight}, nullptr, 2.8);
    EXPECT_EQ(none.Pixel(0, 0), RGB(0, 0, 0)) << "the crossed placeholder";
    EXPECT_EQ(none.Pixel(120, 75), RGB(0, 0, 0));
}
