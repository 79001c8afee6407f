// The sample library's symbols drawn into PostScript files, rendered by
// Ghostscript and compared with the screen context's pictures at the same
// scale. Each comparison is written as a PNG (screen left, PostScript right).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "GdiFonts.h"
#include "SymbolPicture.h"
#include "framework/Codepage.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/SymbolPicture.h"
#include "rendercore/PSDC.h"
#include "testsupport/Output.h"
#include "testsupport/PSTestUtil.h"

namespace {

Nomra::CNomra32Library* g_library = nullptr;

class PSSample : public ::testing::TestWithParam<double> {
protected:
    static void SetUpTestSuite()
    {
        InitNomralib32ExtDLL();
        sample::UseGdiFonts();
        g_library = new Nomra::CNomra32Library;
        ASSERT_EQ(g_library->Open(cp1251::FromUtf8(NOMRA_SAMPLE_LIBRARY).c_str(), false), 1);
    }
    static void TearDownTestSuite()
    {
        delete g_library;
        g_library = nullptr;
    }
};

// One symbol of each kind, and of areas one of each fill type.
std::map<std::string, UINT> SymbolsByKind()
{
    std::map<std::string, UINT> chosen;
    for (const auto& [code, unused] : g_library->m_symbols) {
        Nomra::CSymbolInfo* info = g_library->GetSymbol(code);
        std::string kind;
        if (dynamic_cast<Nomra::CCompositeSymbolInfo*>(info))
            kind = "composite";
        else if (info->TypeIs() == Nomra::MarkerLayer)
            kind = "point";
        else if (info->TypeIs() == Nomra::LineLayer)
            kind = "line";
        else if (auto* fill = dynamic_cast<Nomra::CShadeSymbol*>(info->GetSymbol()))
            kind = "area" + std::to_string(int(fill->GetGridType()));
        else
            continue;
        chosen.emplace(kind, code);
    }
    return chosen;
}

// Scattered fills place their elements from a table drawn at load time from the
// clock; a fixed seed makes every run print the same picture.
void SeedScatter(Nomra::CSymbolInfo* info)
{
    for (Nomra::CNomra32Object* layer = info ? info->GetSymbol() : nullptr; layer; layer = layer->GetNextLayer())
        if (auto* fill = dynamic_cast<Nomra::CShadeSymbol*>(layer))
            fill->SeedJitter(7);
}

bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 600; }

int ColourDistance(COLORREF a, COLORREF b)
{
    return std::abs(int(GetRValue(a)) - GetRValue(b)) + std::abs(int(GetGValue(a)) - GetGValue(b)) +
           std::abs(int(GetBValue(a)) - GetBValue(b));
}

RECT InkBox(const pstest::Raster& r)
{
    RECT box{r.width, r.height, -1, -1};
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (Dark(r.At(x, y))) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    return box;
}

int InkCount(const pstest::Raster& r)
{
    int n = 0;
    for (COLORREF c : r.pixels)
        n += Dark(c);
    return n;
}

// How far the ink density of two pictures differs, block by block: 0 for the
// same density everywhere, 1 for ink in different blocks only. Blocks are
// large enough that device-pixel rounding of periods does not count; of the
// grids shifted by half a block, the one that fits best counts, so that a
// stroke one pixel off does not fall across a block edge.
double DensityDifference(const pstest::Raster& a, const pstest::Raster& b, int block)
{
    double best = 1.0;
    for (int sy = 0; sy < block; sy += block / 2)
        for (int sx = 0; sx < block; sx += block / 2) {
            double differ = 0, total = 0;
            for (int y0 = -sy; y0 < a.height; y0 += block)
                for (int x0 = -sx; x0 < a.width; x0 += block) {
                    int na = 0, nb = 0;
                    for (int y = std::max(0, y0); y < std::min(a.height, y0 + block); ++y)
                        for (int x = std::max(0, x0); x < std::min(a.width, x0 + block); ++x) {
                            na += Dark(a.At(x, y));
                            nb += Dark(b.At(x, y));
                        }
                    differ += std::abs(na - nb);
                    total += na + nb;
                }
            best = std::min(best, total > 0 ? differ / total : 0.0);
        }
    return best;
}

// The mean colour of the ink.
COLORREF InkColour(const pstest::Raster& r)
{
    double red = 0, green = 0, blue = 0;
    int n = 0;
    for (COLORREF c : r.pixels)
        if (Dark(c)) {
            red += GetRValue(c);
            green += GetGValue(c);
            blue += GetBValue(c);
            ++n;
        }
    return n ? RGB(int(red / n), int(green / n), int(blue / n)) : RGB(255, 255, 255);
}

pstest::Raster SideBySide(const pstest::Raster& a, const pstest::Raster& b)
{
    pstest::Raster r;
    r.width = a.width + b.width + 2;
    r.height = a.height;
    r.pixels.assign(size_t(r.width) * size_t(r.height), RGB(255, 0, 255));
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x)
            r.pixels[size_t(y) * size_t(r.width) + size_t(x)] = a.At(x, y);
        for (int x = 0; x < b.width; ++x)
            r.pixels[size_t(y) * size_t(r.width) + size_t(a.width + 2 + x)] = b.At(x, y);
    }
    return r;
}

// Differences that do not come from the PostScript context, and why; such
// symbols are only checked to print without error and inside their field.
const char* KnownDifference(const std::string& kind, double scale)
{
    if (kind == "area8" || kind == "area9")
        return "raster and metafile fills have no PostScript operation: nothing prints";
    if (kind == "area0" && scale > 1)
        return "the screen draws dots smaller than the fill's dot size; the discs print at that size";
    if (kind == "area2" && scale > 1)
        return "the screen leaves out a wide hatch line whose pen would cross the area's edge; PostScript clips it";
    if (kind == "area3" && scale > 1)
        return "the fill's element budget, counted in pixels of 23 units, cuts large marker grids short";
    return nullptr;
}

} // namespace

TEST_P(PSSample, SymbolsPrintAsTheScreenShowsThem)
{
    const double scale = GetParam();
    const int w = int(80 * scale), h = int(50 * scale);
    const auto symbols = SymbolsByKind();
    ASSERT_GE(symbols.size(), 4u);
    for (const auto& [kind, code] : symbols) {
        SCOPED_TRACE(kind + " " + std::to_string(code));
        Nomra::CSymbolInfo* symbol = g_library->GetSymbol(code);
        SeedScatter(symbol);
        Nomra::CSymbolPicture picture(w, h);
        picture.Paint(symbol, scale);
        pstest::Raster screen;
        screen.width = w;
        screen.height = h;
        screen.pixels = picture.Pixels();

        const std::string name = "ps_sample_" + kind + "_" + std::to_string(code) + "_x" + std::to_string(int(scale));
        // Kept with the pictures, for a person to look at.
        const std::string path = testsupport::OutputPath(name + ".ps");
        {
            CPSDC dc;
            ASSERT_EQ(dc.Attach(path.c_str()), 1);
            dc.SetMapMode(MM_HIMETRIC);
            Nomra::PaintSymbol(&dc, symbol, picture.Field(), scale);
            EXPECT_EQ(dc.GetWriteError(), 0);
        }
        const pstest::Raster printed = pstest::RenderPS(path, w, h, 96);
        ASSERT_EQ(printed.width, w) << pstest::ReadFile(path).substr(0, 200);
        pstest::SavePng(SideBySide(screen, printed), name, scale < 2 ? 4 : 2);

        const int inkScreen = InkCount(screen), inkPrinted = InkCount(printed);
        if (inkScreen == 0) {
            // A transparent fill: nothing on either side.
            EXPECT_EQ(inkPrinted, 0) << name;
            continue;
        }
        const RECT a = InkBox(screen), b = InkBox(printed);
        if (const char* why = KnownDifference(kind, scale)) {
            RecordProperty(name, why);
            if (inkPrinted > 0) {
                // Inside the picture's field.
                EXPECT_GE(b.left, 0) << name;
                EXPECT_GE(b.top, 0) << name;
                EXPECT_LE(b.right, w) << name;
                EXPECT_LE(b.bottom, h) << name;
            }
            continue;
        }
        const int slack = int(2 * scale) + 2;
        EXPECT_NEAR(a.left, b.left, slack) << name;
        EXPECT_NEAR(a.top, b.top, slack) << name;
        EXPECT_NEAR(a.right, b.right, slack) << name;
        EXPECT_NEAR(a.bottom, b.bottom, slack) << name;
        EXPECT_LT(DensityDifference(screen, printed, int(12 * scale)), 0.4) << name;
        EXPECT_LT(ColourDistance(InkColour(screen), InkColour(printed)), 90) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PSSample, ::testing::Values(1.0, 3.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "x" + std::to_string(int(info.param));
                         });
