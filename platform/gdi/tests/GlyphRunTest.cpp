// Many strings in one call: the picture of PolyTextOutW is the picture of the
// same strings drawn one by one, whether it goes out as one glyph run or not.
#include <gtest/gtest.h>

#include <vector>

#include "FontTestUtil.h"
#include "gdi/FontResources.h"
#include "gdi/Text.h"

namespace {

// Adds the symbol font before each test and removes it afterwards, so that no test leaves it to
// the next. If adding fails, the assertion keeps the test body from running.
class GlyphRunDraw : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AddFontResource(SymbolFontPath().c_str()), 1); }
    void TearDown() override { RemoveFontResource(SymbolFontPath().c_str()); }
};

// One row of the comparison. Texts uses clipFirst, Prepare sets alignment, background mode and
// mapping, and the font takes quality and escapement, which is in tenths of a degree: 450 is 45
// degrees.
struct RunCase {
    const char* name;
    int escapement;
    UINT align;
    int quality;
    int bkMode;
    int mapMode;
    bool clipFirst;  // the first string clipped to a rectangle
};

// Symbol fonts map their characters at 0xF000 plus the byte code, so 0xF041 is code 0x41. The
// strings stand at namespace scope because POLYTEXTW holds only a pointer to them.
const WCHAR kBar[] = {0xF041};
const WCHAR kBarSquare[] = {0xF041, 0xF042};

// A grid of markers, close enough that neighbours overlap, and a two-glyph string.
std::vector<POLYTEXTW> Texts(bool clipFirst, int unit)
{
    std::vector<POLYTEXTW> t;
    // In pixels the reference points run from 20 to 88 across and from 20 to 89 down, inside the
    // 140 x 140 canvas.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            t.push_back(POLYTEXTW{(20 + i * 17) * unit, (20 + j * 23) * unit, 1, kBar, 0, RECT{}, nullptr});
    t.push_back(POLYTEXTW{30 * unit, 60 * unit, 2, kBarSquare, 0, RECT{}, nullptr});
    t.push_back(POLYTEXTW{0, 0, 0, nullptr, 0, RECT{}, nullptr});  // nothing to draw
    if (clipFirst) {
        t[0].uiFlags = ETO_CLIPPED;
        // With unit 1 this is the rectangle 20, 20, 25, 25, much smaller than the 24 pixel font.
        t[0].rcl = RECT{t[0].x, t[0].y, t[0].x + 5 * unit, t[0].y + 5 * unit * (unit > 1 ? -1 : 1)};
    }
    return t;
}

void Prepare(Canvas& c, const RunCase& k)
{
    c.dc.SetMapMode(k.mapMode);
    c.dc.SetBkMode(k.bkMode);
    // Yellow may show only in the opaque case; in the transparent ones it would reveal that the
    // background mode was ignored.
    c.dc.SetBkColor(RGB(255, 255, 0));
    c.dc.SetTextColor(RGB(0, 0, 160));
    c.dc.SetTextAlign(k.align);
}

}  // namespace

TEST_F(GlyphRunDraw, OneCallDrawsWhatSeparateCallsDraw)
{
    const RunCase cases[] = {
        {"upright", 0, TA_LEFT | TA_TOP, NONANTIALIASED_QUALITY, TRANSPARENT, MM_TEXT, false},
        {"centred", 0, TA_CENTER | TA_BASELINE, NONANTIALIASED_QUALITY, TRANSPARENT, MM_TEXT, false},
        {"turned", 450, TA_CENTER, NONANTIALIASED_QUALITY, TRANSPARENT, MM_TEXT, false},
        {"antialiased", 300, TA_CENTER, ANTIALIASED_QUALITY, TRANSPARENT, MM_TEXT, false},
        {"himetric", 0, TA_CENTER, NONANTIALIASED_QUALITY, TRANSPARENT, MM_HIMETRIC, false},
        // These go out string by string.
        {"opaque", 0, TA_LEFT | TA_TOP, NONANTIALIASED_QUALITY, OPAQUE, MM_TEXT, false},
        {"clipped", 0, TA_LEFT | TA_TOP, NONANTIALIASED_QUALITY, TRANSPARENT, MM_TEXT, true},
    };
    for (const RunCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A HIMETRIC unit is 0.01 mm, so a pixel is 2540 / 96 = 26.46 units, cut to 26.
        const int unit = k.mapMode == MM_HIMETRIC ? 26 : 1;  // about a pixel at 96 dpi
        std::vector<POLYTEXTW> texts = Texts(k.clipFirst, unit);
        // The y axis points up in MM_HIMETRIC, so points below the top edge need negative values:
        // 43 * 26 = 1118 becomes -1118.
        if (unit > 1)
            for (POLYTEXTW& t : texts)
                t.y = -t.y;
        const int height = -24 * unit;

        Canvas one(140, 140), each(140, 140);
        Prepare(one, k);
        Prepare(each, k);
        SelectedFont f1(one.dc, "NomraTestSymbol", height, k.escapement, k.quality);
        SelectedFont f2(each.dc, "NomraTestSymbol", height, k.escapement, k.quality);
        ASSERT_TRUE(PolyTextOutW(one.dc.m_hDC, texts.data(), int(texts.size())));
        // The same strings in the same order, since later ones paint over earlier ones. The empty
        // string must succeed here too.
        for (const POLYTEXTW& t : texts)
            ASSERT_TRUE(ExtTextOutW(each.dc.m_hDC, t.x, t.y, t.uiFlags, &t.rcl, t.lpstr, t.n, t.pdx));
        one.Save(std::string("glyph_run_") + k.name, 2);
        EXPECT_EQ(one.Pixels(), each.Pixels());
        // Two blank canvases would also be equal, so the ink must have a size. The reference
        // points alone span 68 by 69 pixels.
        const RECT ink = InkBox(one);
        EXPECT_GT(ink.right - ink.left, 60);
        EXPECT_GT(ink.bottom - ink.top, 60);
    }
}

TEST_F(GlyphRunDraw, RefusesStringsWithoutText)
{
    Canvas c(20, 20);
    SelectedFont f(c.dc, "NomraTestSymbol", -10);
    // One character is announced but no text given. A null array is refused for a count of 1 and
    // accepted for 0, while a null context is refused even for 0.
    POLYTEXTW bad{0, 0, 1, nullptr, 0, RECT{}, nullptr};
    EXPECT_FALSE(PolyTextOutW(c.dc.m_hDC, &bad, 1));
    EXPECT_FALSE(PolyTextOutW(c.dc.m_hDC, nullptr, 1));
    EXPECT_FALSE(PolyTextOutW(nullptr, &bad, 0));
    EXPECT_TRUE(PolyTextOutW(c.dc.m_hDC, nullptr, 0));
    EXPECT_EQ(InkBox(c).right, 0);
}
