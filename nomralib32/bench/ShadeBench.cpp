// Speed of 80 x 50 pixel pictures of area fills in MM_HIMETRIC, as the symbol
// lists draw them: a diagonal hatch and a grid of about 100 glyph markers.
// Raw Cairo draws the same geometry (the same lines, the same glyphs at the
// same places) in the same run; the closing lines print both and the ratio.
// The grid's glyphs are drawn by raw Cairo twice: a call per glyph and one
// call for all of them.
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"

#include "gdi/FontResources.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "rendercore/ScreenDC.h"
#include "testsupport/PaintCanvas.h"

using namespace Nomra;

namespace {

constexpr int kW = 80, kH = 50;
const char kFontPath[] = NOMRA_SOURCE_DIR "/sample/fonts/NomraGeo.ttf";

// The drawing layer's test image in MM_HIMETRIC, and its whole bitmap in logical units.
struct Picture {
    PaintCanvas canvas{kW, kH, MM_HIMETRIC};
    CScreenDC& dc = canvas.dc;
    const RECT rect = canvas.ClientRect();
};

// 200 units of 0.01 mm at 96 dpi.
constexpr int kHatchPeriodPx = 8;
constexpr int kMarkerPeriod = 200;
constexpr int kMarkerCell = 150;

void BM_HatchFill(benchmark::State& state)
{
    Picture pic;
    CShadeSymbol shade(0);
    shade.SetGridType(ForwardDiagonal);
    shade.SetPeriods(200, 0);
    shade.SetDotSize(20);
    shade.SetColor(RGB(255, 0, 0));
    for (auto _ : state) {
        RECT r = pic.rect;
        shade.Paint(&pic.dc, r);
    }
}

void BM_HatchRawCairo(benchmark::State& state)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(s);
    const int n = (kW + kH) / kHatchPeriodPx + 1;
    const double b = 1;
    for (auto _ : state) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, kW, kH);
        cairo_clip(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < n; ++i) {
            const double x = i * kHatchPeriodPx;
            cairo_move_to(cr, x + b + 0.5, -b + 0.5);
            cairo_line_to(cr, x - b - kH + 0.5, kH + b + 0.5);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

CMarkerSymbol* Marker()
{
    auto* marker = new CMarkerSymbol(0);
    marker->SetFaceName("NomraGeo");
    marker->SetGlyph(0x64);
    marker->SetCellSize(kMarkerCell, kMarkerCell);
    marker->SetColor(RGB(0, 128, 0));
    return marker;
}

int g_markerCount = 0;

void BM_MarkerGridFill(benchmark::State& state)
{
    Picture pic;
    CShadeSymbol shade(0);
    shade.SetPeriods(kMarkerPeriod, kMarkerPeriod);
    shade.SetFillFlags(FillOrdered | FillFixed);
    shade.SetMarker(Marker());
    const int columns = (pic.rect.right - pic.rect.left) / kMarkerPeriod + 2;
    const int rows = std::abs(pic.rect.bottom - pic.rect.top) / kMarkerPeriod + 2;
    g_markerCount = columns * rows;
    for (auto _ : state) {
        RECT r = pic.rect;
        shade.Paint(&pic.dc, r);
    }
    state.counters["markers"] = g_markerCount;
}

// Raw Cairo drawing the grid's glyphs one call per glyph (as a marker drawn on
// its own would be) or all of them in one call.
void MarkerGridRawCairo(benchmark::State& state, bool oneCall)
{
    FT_Library ft;
    FT_Init_FreeType(&ft);
    FT_Face face;
    if (FT_New_Face(ft, kFontPath, 0, &face) != 0) {
        state.SkipWithError("no sample font");
        return;
    }
    FT_UInt index = FT_Get_Char_Index(face, 0xF064);
    if (index == 0)
        index = FT_Get_Char_Index(face, 0x64);
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(s);
    const double px = kMarkerPeriod * 96.0 / 2540.0, cell = kMarkerCell * 96.0 / 2540.0;
    const int columns = int(kW / px) + 2, rows = int(kH / px) + 2;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    for (auto _ : state) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, kW, kH);
        cairo_clip(cr);
        cairo_set_font_face(cr, font);
        cairo_set_font_size(cr, cell);
        cairo_set_font_options(cr, options);
        cairo_set_source_rgb(cr, 0, 0.5, 0);
        std::vector<cairo_glyph_t> glyphs;
        glyphs.reserve(size_t(columns * rows));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
                glyphs.push_back(cairo_glyph_t{index, i * px, j * px + cell * 0.8});
        if (oneCall) {
            cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
        } else {
            for (const cairo_glyph_t& g : glyphs)
                cairo_show_glyphs(cr, &g, 1);
        }
        cairo_restore(cr);
    }
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
}

void BM_MarkerGridRawCairo(benchmark::State& state) { MarkerGridRawCairo(state, false); }
void BM_MarkerGridRawCairoOneCall(benchmark::State& state) { MarkerGridRawCairo(state, true); }

BENCHMARK(BM_HatchFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HatchRawCairo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkerGridFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkerGridRawCairo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkerGridRawCairoOneCall)->Unit(benchmark::kMicrosecond);

// With --benchmark_repetitions the reporter keeps the medians, so the ratio
// compares medians.
void PrintToRawCairo(const bench::RatioReporter& r, const char* what, const char* ours, const char* raw)
{
    if (const double ratio = r.Ratio(ours, raw))
        std::printf("%s: %.4f ms per picture, raw Cairo %.4f ms, ratio %.2fx\n", what, r.Time(ours) * 1e3,
                    r.Time(raw) * 1e3, ratio);
}

} // namespace

int main(int argc, char** argv)
{
    AddFontResource(kFontPath);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintToRawCairo(reporter, "hatch fill", "BM_HatchFill", "BM_HatchRawCairo");
    std::printf("marker grid of %d markers:\n", g_markerCount);
    PrintToRawCairo(reporter, "marker grid fill", "BM_MarkerGridFill", "BM_MarkerGridRawCairo");
    PrintToRawCairo(reporter, "marker grid fill against one glyph call", "BM_MarkerGridFill",
                    "BM_MarkerGridRawCairoOneCall");
    benchmark::Shutdown();
    return 0;
}
