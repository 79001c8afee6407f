// Text through CDC against the same FreeType face drawn straight through
// Cairo: one marker glyph (a font made, selected, one wide unit drawn, the
// font put back and deleted, as symbol layers do) and one 20-character label.
// Prints the ratio of each pair (the glyph also without the font's making).
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/RatioReporter.h"
#include "framework/Codepage.h"
#include "gdi/DC.h"
#include "gdi/FontMatcher.h"
#include "gdi/Text.h"

namespace {

const int W = 160, H = 60;
// Both label benchmarks treat these bytes as cp1251, one per character, which is why 20 is passed
// as the length and Cairo's copy goes through ToUtf8.
const char kLabel[] = "Песчаник мелкозерн.,";  // 20 characters
const BYTE kMarkerCode = 0x6C;                   // a filled glyph of the symbol face

struct Image {
    Image()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(W, H, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
        dc.SetBkMode(TRANSPARENT);
    }
    // The destructor body runs before the members are destroyed, so the bitmap is already out of
    // the DC when it goes.
    ~Image() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old;
};

LOGFONT Font(const char* face, int height, int quality, int escapement)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = BYTE(quality);
    // At most LF_FACESIZE - 1 characters are copied, so the zeroed structure keeps a terminator
    // after a long name.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A Cairo face on the file our layer matched for the face name.
struct CairoFace {
    explicit CairoFace(const char* name)
    {
        gdi::FontMatch m;
        gdi::FontMatcher::Match(name, 400, false, m);
        FT_Init_FreeType(&lib);
        FT_New_Face(lib, m.file.c_str(), m.index, &face);
        cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    ~CairoFace()
    {
        // Released in the reverse order of creation: the Cairo face refers to the FreeType face,
        // which belongs to the library.
        cairo_font_face_destroy(cf);
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cf = nullptr;
};

void BM_MarkerCDC(benchmark::State& state)
{
    Image img;
    // A negative height asks for the character size without internal leading, 30 units here. The
    // escapement is in tenths of a degree, so 300 is 30 degrees.
    LOGFONT lf = Font("Symbol", -30, NONANTIALIASED_QUALITY, 300);
    img.dc.SetTextAlign(TA_CENTER);
    for (auto _ : state) {
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = img.dc.SelectObject(&font);
        WCHAR code = kMarkerCode;
        TextOutW(img.dc.m_hDC, 40, 15, &code, 1);
        // The font has to leave the DC before it is deleted, so the old one is selected first.
        img.dc.SelectObject(old);
        font.DeleteObject();
    }
    // Reading a pixel after the loop makes the picture an observed result.
    benchmark::DoNotOptimize(img.dc.GetPixel(40, 30));
}

// The glyph alone, with the marker font already selected.
void BM_GlyphCDC(benchmark::State& state)
{
    Image img;
    LOGFONT lf = Font("Symbol", -30, NONANTIALIASED_QUALITY, 300);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = img.dc.SelectObject(&font);
    img.dc.SetTextAlign(TA_CENTER);
    WCHAR code = kMarkerCode;
    for (auto _ : state)
        TextOutW(img.dc.m_hDC, 40, 15, &code, 1);
    img.dc.SelectObject(old);
    benchmark::DoNotOptimize(img.dc.GetPixel(40, 30));
}

void BM_MarkerCairo(benchmark::State& state)
{
    // Built outside the timed loop, so loading the font file is not measured. Being declared
    // first, it also outlives the Cairo context that uses it.
    CairoFace face("Symbol");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_font_options_t* opt = cairo_font_options_create();
    // Matches NONANTIALIASED_QUALITY on the CDC side.
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_font_face(cr, face.cf);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, 30, 30);
        // Cairo's y axis points down, so the angle is negated to turn the glyph counter-clockwise,
        // as an escapement of 300 does.
        cairo_matrix_rotate(&m, -30 * 3.14159265358979 / 180);
        cairo_set_font_matrix(cr, &m);
        // Cairo places a glyph by its baseline origin, whereas TextOutW here takes the top of the
        // text, hence a y of 38 against 15.
        cairo_glyph_t g{FT_Get_Char_Index(face.face, kMarkerCode), 40, 38};
        cairo_show_glyphs(cr, &g, 1);
    }
    // Cairo requires a flush before the image data is read directly.
    cairo_surface_flush(s);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(s)[0]);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

void BM_LabelCDC(benchmark::State& state)
{
    Image img;
    CFont font;
    // The height of -14 corresponds to the font size of 14 given to Cairo.
    LOGFONT lf = Font("Arial", -14, DEFAULT_QUALITY, 0);
    font.CreateFontIndirect(&lf);
    CFont* old = img.dc.SelectObject(&font);
    for (auto _ : state)
        img.dc.TextOut(4, 20, kLabel, 20);
    img.dc.SelectObject(old);
    benchmark::DoNotOptimize(img.dc.GetPixel(10, 30));
}

void BM_LabelCairo(benchmark::State& state)
{
    CairoFace face("Arial");
    // Converted once before the loop, so the timing covers drawing and not the change of encoding.
    std::string utf8 = cp1251::ToUtf8(kLabel);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_face(cr, face.cf);
    cairo_set_font_size(cr, 14);
    for (auto _ : state) {
        // cairo_show_text advances the current point, so the start is set again in every pass. The
        // y value is the baseline, not the top as in TextOut.
        cairo_move_to(cr, 4, 33);
        cairo_show_text(cr, utf8.c_str());
    }
    cairo_surface_flush(s);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(s)[0]);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace

BENCHMARK(BM_MarkerCDC);
BENCHMARK(BM_GlyphCDC);
BENCHMARK(BM_MarkerCairo);
BENCHMARK(BM_LabelCDC);
BENCHMARK(BM_LabelCairo);

namespace {

// A ratio of zero counts as no result and prints nothing.
void PrintToCairo(const bench::RatioReporter& r, const char* what, const char* ours, const char* cairo)
{
    if (const double ratio = r.Ratio(ours, cairo))
        std::printf("%s: CDC / Cairo = %.2f (goal 1.30 or less)\n", what, ratio);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The strings must equal the names of the registered functions, since BENCHMARK reports a run
    // under its function's name.
    PrintToCairo(reporter, "marker glyph", "BM_MarkerCDC", "BM_MarkerCairo");
    // The same Cairo run serves both glyph ratios, because its loop creates no font face.
    PrintToCairo(reporter, "marker glyph, font already selected", "BM_GlyphCDC", "BM_MarkerCairo");
    PrintToCairo(reporter, "20-character label", "BM_LabelCDC", "BM_LabelCairo");
    benchmark::Shutdown();
    return 0;
}
