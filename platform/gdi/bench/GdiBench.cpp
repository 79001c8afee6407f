// The same 80x50 picture drawn through CDC and straight through Cairo: a
// 20-vertex polyline, a clipped 45-degree hatch, a filled polygon and a 1-bit
// mask laid with SRCAND. Prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/RatioReporter.h"
#include "gdi/DC.h"

namespace {

const int W = 80, H = 50;

// Twenty points, with x from 2 to 78 in steps of 4 and y within 25 plus or minus 18, that is 7 to
// 43, so the line stays inside the 80 by 50 picture.
std::vector<POINT> Polyline()
{
    std::vector<POINT> pts;
    for (int i = 0; i < 20; ++i)
        pts.push_back(POINT{2 + i * 4, 25 + LONG(std::lround(18 * std::sin(i * 0.7)))});
    return pts;
}

const POINT kPolygon[] = {{10, 5}, {40, 2}, {70, 10}, {75, 40}, {50, 47}, {20, 45}, {5, 30}};
const POINT kClip[] = {{30, 5}, {75, 15}, {60, 45}, {25, 40}};

// Builds a checkerboard of 5-pixel squares. Rows are padded to 16 bits: width 80 gives 5 words, so
// 10 bytes a row and 500 in all. The highest bit is the leftmost pixel, so pixel 5 of row 0 sets
// 0x04 in byte 0.
std::vector<uint8_t> MaskBits()
{
    std::vector<uint8_t> bits(size_t(((W + 15) / 16) * 2) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((x / 5 + y / 5) % 2)
                bits[size_t(y) * ((W + 15) / 16) * 2 + x / 8] |= uint8_t(0x80 >> (x % 8));
    return bits;
}

void BM_CDC(benchmark::State& state)
{
    CDC dc, maskDC;
    dc.CreateCompatibleDC(nullptr);
    maskDC.CreateCompatibleDC(nullptr);
    CBitmap bm, mask;
    bm.CreateBitmap(W, H, 1, 32, nullptr);
    std::vector<uint8_t> bits = MaskBits();
    mask.CreateBitmap(W, H, 1, 1, bits.data());
    CBitmap* old = dc.SelectObject(&bm);
    CBitmap* oldMask = maskDC.SelectObject(&mask);
    CRgn clip;
    clip.CreatePolygonRgn(kClip, 4, ALTERNATE);
    CPen hatchPen(PS_SOLID, 2, RGB(0, 0, 200));
    CBrush fill(RGB(200, 230, 200));
    std::vector<POINT> line = Polyline();
    for (auto _ : state) {
        dc.FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
        // With the null pen the polygon is filled without an outline, as in the Cairo version.
        dc.SelectStockObject(NULL_PEN);
        CBrush* oldBrush = dc.SelectObject(&fill);
        dc.Polygon(kPolygon, 7);
        dc.SelectObject(oldBrush);
        dc.SelectClipRgn(&clip);
        CPen* oldPen = dc.SelectObject(&hatchPen);
        // Starting at -H brings in the diagonals that enter through the left edge; x runs from -50
        // to 76, which makes 22 lines.
        for (int x = -H; x < W; x += 6) {
            dc.MoveTo(x, 0);
            dc.LineTo(x + H, H);
        }
        dc.SelectObject(oldPen);
        // The clip is meant for the hatch alone; the polyline and the mask cover the whole
        // picture.
        dc.SelectClipRgn(nullptr);
        dc.SelectStockObject(BLACK_PEN);
        dc.Polyline(line.data(), int(line.size()));
        // SRCAND turns the picture black where the mask is black and keeps it where the mask is
        // white.
        dc.BitBlt(0, 0, W, H, &maskDC, 0, 0, SRCAND);
        benchmark::DoNotOptimize(dc.GetPixel(1, 1));
    }
    // Both bitmaps leave their DCs here, before the destructors at the end of the function run.
    dc.SelectObject(old);
    maskDC.SelectObject(oldMask);
}

void BM_Cairo(benchmark::State& state)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    // The mask as an A1 surface: opaque where the 1-bit picture is black.
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A1, W, H);
    std::vector<uint8_t> bits = MaskBits();
    // An A1 surface stores its pixels in 32-bit words, so the stride in bytes is divided by 4. On
    // a little-endian machine the lowest bit is the leftmost pixel: x = 33 goes to bit 1 of word
    // 1.
    uint32_t* mp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m));
    int mstride = cairo_image_surface_get_stride(m) / 4;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!(bits[size_t(y) * ((W + 15) / 16) * 2 + x / 8] & (0x80 >> (x % 8))))
                mp[y * mstride + x / 32] |= 1u << (x % 32);
    // Cairo has to be told that the pixels were changed without its drawing calls.
    cairo_surface_mark_dirty(m);
    std::vector<POINT> line = Polyline();
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 200 / 255.0, 230 / 255.0, 200 / 255.0);
        // The half-pixel shift moves the points to pixel centres, to match GDI's integer
        // coordinates. The clip path below follows pixel edges and has no shift.
        cairo_move_to(cr, kPolygon[0].x + 0.5, kPolygon[0].y + 0.5);
        for (int i = 1; i < 7; ++i)
            cairo_line_to(cr, kPolygon[i].x + 0.5, kPolygon[i].y + 0.5);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_move_to(cr, kClip[0].x, kClip[0].y);
        for (int i = 1; i < 4; ++i)
            cairo_line_to(cr, kClip[i].x, kClip[i].y);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 200 / 255.0);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int x = -H; x < W; x += 6) {
            cairo_move_to(cr, x + 0.5, 0.5);
            cairo_line_to(cr, x + H + 0.5, H + 0.5);
            cairo_stroke(cr);
        }
        // Drops the clip together with the hatch's line width and cap.
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, line[0].x + 0.5, line[0].y + 0.5);
        for (size_t i = 1; i < line.size(); ++i)
            cairo_line_to(cr, line[i].x + 0.5, line[i].y + 0.5);
        cairo_stroke(cr);
        // The black source painted through the mask gives the effect of SRCAND: black where the
        // mask is opaque, unchanged elsewhere.
        cairo_mask_surface(cr, m, 0, 0);
        cairo_surface_flush(s);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(s)[0]);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(m);
    cairo_surface_destroy(s);
}

}  // namespace

BENCHMARK(BM_CDC);
BENCHMARK(BM_Cairo);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Runs are looked up by function name, so the run above must come first; a ratio of zero
    // prints nothing.
    if (const double ratio = reporter.Ratio("BM_CDC", "BM_Cairo"))
        std::printf("CDC / raw Cairo: %.2f (goal: at most 1.30)\n", ratio);
    benchmark::Shutdown();
    return 0;
}
