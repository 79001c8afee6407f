// Speed of symbol pictures as the catalog's list draws them (80 x 50 pixels,
// MM_HIMETRIC) through the whole model: a glyph marker, a template line with
// ticks and a line with markers. The same geometry is drawn straight through
// Cairo in the same run, and the closing lines print both and their ratio.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/RatioReporter.h"
#include "gdi/FontResources.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/symbols/SymbolPicture.h"

using namespace Nomra;

namespace {

constexpr int kWidth = 80, kHeight = 50;
// A HIMETRIC unit is 0.01 mm, so an inch has 2540 of them: a cell of 900 units is about 34 pixels
// high.
constexpr double kPixelsPerUnit = 96.0 / 2540.0; // HIMETRIC at 96 dpi

CMarkerSymbol* GeoMarker(BYTE glyph, WORD size)
{
    auto* m = new CMarkerSymbol(0);
    m->SetFaceName("NomraGeo");
    m->SetGlyph(glyph);
    m->SetCellSize(size, size);
    return m;
}

CLineSymbol* GeoLine(const char* templ, short dash, short gap, WORD width)
{
    auto* l = new CLineSymbol(0);
    l->SetStyle(1, 0);
    l->SetTemplate(templ, dash, gap);
    l->SetWidth(width);
    return l;
}

// The three test pictures; the caller owns the result. BM_RawCairoPicture repeats the same glyphs,
// sizes and templates as literals, so a change here has to be made there too or the ratio compares
// different drawings.
CVariantSymbol* MakeSymbol(int kind)
{
    switch (kind) {
    case 0: return GeoMarker(0x21, 900);
    case 1: return GeoLine("3010", 150, 100, 30);
    default: {
        CLineSymbol* l = GeoLine("4010", 150, 150, 20);
        l->SetTemplateMarker(GeoMarker(0x40, 400));
        l->SetBeginMarker(GeoMarker(0x21, 500));
        l->SetEndMarker(GeoMarker(0x21, 500));
        l->SetOffsets(0, 200, 200, 0);
        return l;
    }
    }
}

void LoadFont()
{
    // A static initializer runs once per process, so the font is added a single time however often
    // this is called. Both benchmarks call it because a filter may run either one alone.
    static const bool loaded = gdi::AddFontResourceUtf8(std::string(NOMRA_SOURCE_DIR) + "/sample/fonts/NomraGeo.ttf") > 0;
    (void)loaded;
}

void BM_ModelPicture(benchmark::State& state)
{
    LoadFont();
    std::unique_ptr<CVariantSymbol> symbol(MakeSymbol(int(state.range(0))));
    // Made outside the loop, like the symbol, so that only painting is timed.
    CSymbolPicture picture(kWidth, kHeight);
    for (auto _ : state) {
        picture.Paint(symbol.get());
        // Makes the compiler treat the written pixels as observed, so the painting can't be
        // optimized away.
        benchmark::ClobberMemory();
    }
}

// ---- The same pictures straight through Cairo ----

struct RawCanvas {
    RawCanvas()
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The layers' geometric pen: flat ends, round joins.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_select_font_face(cr, "NomraGeo", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_font_options_t* options = cairo_font_options_create();
        // cairo_set_antialias above covers lines and fills only. Text takes its setting from the
        // font options, which the context copies, so they can be destroyed right after.
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
    }
    ~RawCanvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void Clear()
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
    // One glyph of the symbol font (code c at U+F000 + c), centred on (x, y).
    void Glyph(double x, double y, unsigned code, double sizePx)
    {
        // Builds the three-byte UTF-8 form by hand: code 0x21 gives U+F021, which becomes EF 80
        // A1.
        const unsigned u = 0xF000 + code;
        const char text[4] = {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F)), 0};
        // The size must be set before measuring, as the extents depend on it. The text is then
        // moved left by half its advance, with its baseline half the size below y.
        cairo_set_font_size(cr, sizePx);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text, &e);
        cairo_move_to(cr, x - e.x_advance / 2, y + sizePx / 2);
        cairo_show_text(cr, text);
    }
    void Stroke(double x0, double y0, double x1, double y1, double width)
    {
        cairo_set_line_width(cr, width);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Ticks, gaps and dashes along the middle of the field, as the template walk does.
void RawTemplate(RawCanvas& c, const char* templ, double dash, double gap, double width, bool markers)
{
    // With markers the line is inset by 0.4 pixels at both ends, and the end markers sit on those
    // points.
    const double y = 24, end = 78 - (markers ? 0.4 : 0);
    double d = markers ? 0.4 : 0;
    // Goes through the template digit by digit and starts over at its end. For "3010" with a dash
    // of 5.67 and a gap of 3.78 pixels: tick at 0, dash from 3.78 to 9.45, next tick at 13.23.
    // Only '0' and '1' advance d, so a template without either would loop forever.
    for (int i = 0; d < end; i = templ[i + 1] ? i + 1 : 0) {
        switch (templ[i]) {
        case '0': d += gap; break;
        // The last dash is cut off at the end of the line.
        case '1': c.Stroke(d, y, std::min(d + dash, end), y, width); d += dash; break;
        case '3': c.Stroke(d, y, d, y + dash, width); break;
        case '4': c.Glyph(d, y, 0x40, 400 * kPixelsPerUnit); break;
        }
    }
    if (markers) {
        c.Glyph(0.4, y, 0x21, 500 * kPixelsPerUnit);
        c.Glyph(end, y, 0x21, 500 * kPixelsPerUnit);
    }
}

void BM_RawCairoPicture(benchmark::State& state)
{
    LoadFont();
    // Surface, context and font choice are set up once; an iteration pays for clearing and
    // drawing.
    RawCanvas c;
    const int kind = int(state.range(0));
    const double k = kPixelsPerUnit;
    for (auto _ : state) {
        c.Clear();
        // The width is kept to at least one pixel: 30 units are 1.13 pixels and stay, while 20
        // units are 0.76 and become 1.
        if (kind == 0)
            c.Glyph(39, 24, 0x21, 900 * k);
        else if (kind == 1)
            RawTemplate(c, "3010", 150 * k, 100 * k, std::max(1.0, 30 * k), false);
        else
            RawTemplate(c, "4010", 150 * k, 150 * k, std::max(1.0, 20 * k), true);
        // Finishes any drawing Cairo still holds back, so that its cost falls inside the iteration
        // that caused it.
        cairo_surface_flush(c.surface);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ModelPicture)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawCairoPicture)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Every picture runs five times; the reporter keeps the medians.
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // In the order of the kinds in MakeSymbol, which are also the Arg values that end the
    // benchmark names built below.
    const char* names[] = {"glyph marker", "template line with ticks", "line with markers"};
    for (int kind = 0; kind < 3; ++kind) {
        const std::string model = "BM_ModelPicture/" + std::to_string(kind);
        const std::string raw = "BM_RawCairoPicture/" + std::to_string(kind);
        if (const double ratio = reporter.Ratio(model, raw))
            std::printf("%-26s model %.4f ms, raw Cairo %.4f ms, ratio %.2f (goal <= 0.05 ms and <= 1.5)\n",
                        names[kind], reporter.Time(model) * 1e3, reporter.Time(raw) * 1e3, ratio);
    }
    benchmark::Shutdown();
    return 0;
}
