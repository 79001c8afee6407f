// The sample library's symbols written to PostScript by CPSDC against Cairo's
// PostScript surface drawing the same primitives (the paths, colours, widths,
// dashes, hatch lines and marker glyphs of CPSDC's body, replayed), in the
// same run; and the TrueType to Type 1 conversion, per glyph.
//
//   bench_postscript <sample library> <sample font>
#include <benchmark/benchmark.h>

#include <cairo-ft.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GdiFonts.h"
#include "bench/RatioReporter.h"
#include "Type1Font.h"
#include "framework/Codepage.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/SymbolInfo.h"
#include "nomralib32/symbols/SymbolPicture.h"
#include "rendercore/PSDC.h"

namespace {

std::string g_libraryPath, g_fontPath;
Nomra::CNomra32Library* g_library = nullptr;
// Filled by main before the first drawing; DrawSymbols walks it by index, so all runs draw the
// same symbols in the same order.
std::vector<UINT> g_codes;
// y grows upwards in MM_HIMETRIC, so the bottom is negative. 78 / 96 * 2540 is 2063.75, rounded to
// 2064, and 48 / 96 * 2540 is 1270.
const RECT kField{0, 0, 2064, -1270};  // 78 x 48 pixels at 96 dpi in MM_HIMETRIC

std::string OutputPath(const char* name) { return std::string("/tmp/nomra-bench-") + name; }

void DrawSymbols(CPSDC& dc)
{
    dc.SetMapMode(MM_HIMETRIC);
    for (size_t i = 0; i < g_codes.size(); ++i) {
        // Symbols side by side on the page, 8 to a row.
        RECT rc = kField;
        // The steps are a little larger than the 2064 x 1270 field, so neighbours stay 136 and 130
        // units apart. Index 9 lands at dx 2200, dy -1400.
        const int dx = int(i % 8) * 2200, dy = -int(i / 8) * 1400;
        rc.left += dx;
        rc.right += dx;
        rc.top += dy;
        rc.bottom += dy;
        Nomra::PaintSymbol(&dc, g_library->GetSymbol(g_codes[i]), rc, 1.0);
    }
}

void WritePS(const std::string& path, bool fonts)
{
    // The dc is destroyed when this returns. main parses the file right afterwards, so the output
    // has to be complete by then.
    CPSDC dc;
    dc.Attach(path.c_str());
    dc.EmbeddFonts(fonts ? 1 : 0);
    DrawSymbols(dc);
}

void BM_PSDC(benchmark::State& state)
{
    const std::string path = OutputPath("psdc.ps");
    // Each iteration creates the dc, draws all symbols and writes the file, so file output is part
    // of the time, as it is for the Cairo run.
    for (auto _ : state)
        WritePS(path, true);
}

void BM_PSDC_NoFonts(benchmark::State& state)
{
    const std::string path = OutputPath("psdc-nofonts.ps");
    for (auto _ : state)
        WritePS(path, false);
}

// ---- The same primitives on Cairo's PostScript surface ------------------------

struct Op {
    enum Kind { Move, Line, Curve, Stroke, Fill, FillKeep, Rgb, Width, Dash, NoDash, Hatch, Marker, Save, Restore, Clip, Close, NewPath };
    Kind kind;
    // The operands in the order they stood before the operator in the file, with colours already
    // converted to RGB from 0 to 1. Replay indexes them without checking their number.
    std::vector<double> v;
    // Used by Marker only.
    int glyph = 0;
};

std::vector<Op> g_ops;

// The body of a file CPSDC wrote, as operations.
std::vector<Op> ParseBody(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    bool body = false;
    std::vector<Op> ops;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Everything up to this line is skipped, so operator names in the prolog's definitions are
        // not taken for drawing.
        if (line.rfind("%%EndProlog", 0) == 0) {
            body = true;
            continue;
        }
        if (!body || line.empty() || line[0] == '%')
            continue;
        std::istringstream words(line);
        words.imbue(std::locale::classic());
        // Operands are collected per line, so an operator must stand on the same line as its
        // numbers and strings.
        std::vector<double> numbers;
        std::vector<std::string> strings;
        std::string w;
        while (words >> w) {
            // Brackets are dropped, so array elements simply join the other numbers. A dash array
            // "[ 3 2 ] 0" becomes 3, 2, 0, and an empty one leaves just the 0.
            if (w == "[" || w == "]" || w == "[]")
                continue;
            if (w[0] == '(') {
                strings.push_back(w);
                continue;
            }
            char* end = nullptr;
            const double d = strtod(w.c_str(), &end);
            // Only a word that strtod uses up to its end is a number; anything else is taken as an
            // operator.
            if (end && *end == '\0') {
                numbers.push_back(d);
                continue;
            }
            Op op{Op::NewPath, {}};
            // RGB operands are divided by 255. CMYK goes to RGB as (1 - ink) * (1 - black), so ink
            // 0.5 with black 0.2 gives 0.4. More than one number before SD_ means there are dash
            // lengths besides the final offset. A word not listed here is skipped and leaves the
            // numbers collected so far for the next operator on the line.
            if (w == "MT_") op = {Op::Move, numbers};
            else if (w == "LT_") op = {Op::Line, numbers};
            else if (w == "curveto") op = {Op::Curve, numbers};
            else if (w == "CL_") op = {Op::Stroke, {}};
            else if (w == "fill") op = {Op::Fill, {}};
            else if (w == "C3_") op = {Op::Rgb, {numbers[0] / 255, numbers[1] / 255, numbers[2] / 255}};
            else if (w == "C4_") op = {Op::Rgb, {(1 - numbers[0]) * (1 - numbers[3]), (1 - numbers[1]) * (1 - numbers[3]), (1 - numbers[2]) * (1 - numbers[3])}};
            else if (w == "LW_") op = {Op::Width, numbers};
            else if (w == "SD_") op = {numbers.size() > 1 ? Op::Dash : Op::NoDash, numbers};
            else if (w == "HT_") op = {Op::Hatch, numbers};
            else if (w == "NP_") op = {Op::NewPath, {}};
            else if (w == "gsave") op = {Op::Save, {}};
            else if (w == "grestore") op = {Op::Restore, {}};
            else if (w == "clip") op = {Op::Clip, {}};
            else if (w == "closepath") op = {Op::Close, {}};
            else if (w == "MK_" && strings.size() == 2) {
                op = {Op::Marker, numbers};
                // Skips the "(" and the backslash and reads the octal code: "(\101)" gives 65.
                // strtol stops at the closing parenthesis.
                op.glyph = int(strtol(strings[1].c_str() + 2, nullptr, 8));
            } else
                continue;
            // PostScript's gsave saves the path as well, so it is still there after the fill for a
            // stroke to use. cairo_save does not save the path, and replaying the three literally
            // would lose it, so the Save is replaced by one path-keeping fill and the Fill is
            // removed.
            if (ops.size() && op.kind == Op::Restore && ops.back().kind == Op::Fill && ops.size() > 1 &&
                ops[ops.size() - 2].kind == Op::Save) {
                // "gsave fill grestore": a fill that keeps the path.
                ops.pop_back();
                ops.back() = {Op::FillKeep, {}};
            } else {
                ops.push_back(op);
            }
            numbers.clear();
        }
    }
    return ops;
}

// Fills the current path with parallel lines: type 2 upright, 3 level, 4 and 5 the two diagonals.
// The path is used up, as cairo_restore brings back the clip but not the path.
void Hatch(cairo_t* cr, double period, int type)
{
    double x0, y0, x1, y1;
    cairo_save(cr);
    // The extents must be read before cairo_clip, which clears the path.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    const double lo = std::floor(std::min(x0, y0) / period) * period - period;
    if (type == 2)
        for (double x = std::floor(x0 / period) * period; x <= x1 + period; x += period) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        }
    else if (type == 3)
        for (double y = std::floor(y0 / period) * period; y <= y1 + period; y += period) {
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
        }
    else if (type == 4 || type == 5)
        for (double x = lo - (y1 - y0); x <= x1 + (y1 - y0) + period; x += period) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x + (type == 4 ? 1 : -1) * (y1 - y0), y1);
        }
    // One stroke draws all the lines together.
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Replay(const std::vector<Op>& ops, const std::string& path, cairo_font_face_t* face)
{
    // The page is A4 in points.
    cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    // Centimetres, y up from a page 30 cm high.
    cairo_translate(cr, 0, 30 * 72 / 2.54);
    // One unit becomes 72 / 2.54 = 28.35 points, and the negative factor turns y upwards. Together
    // with the shift above, y = 30 lies on the top edge of the page.
    cairo_scale(cr, 72 / 2.54, -72 / 2.54);
    cairo_set_font_face(cr, face);
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Move: cairo_move_to(cr, op.v[0], op.v[1]); break;
        case Op::Line: cairo_line_to(cr, op.v[0], op.v[1]); break;
        case Op::Curve: cairo_curve_to(cr, op.v[0], op.v[1], op.v[2], op.v[3], op.v[4], op.v[5]); break;
        case Op::Stroke: cairo_stroke(cr); break;
        case Op::Fill: cairo_fill(cr); break;
        case Op::FillKeep: cairo_fill_preserve(cr); break;
        case Op::Rgb: cairo_set_source_rgb(cr, op.v[0], op.v[1], op.v[2]); break;
        case Op::Width: cairo_set_line_width(cr, op.v[0]); break;
        // The last number is the offset, not a dash length, so it is left out of the count: 3, 2,
        // 0 gives two lengths.
        case Op::Dash: cairo_set_dash(cr, op.v.data(), int(op.v.size() - 1), 0); break;
        case Op::NoDash: cairo_set_dash(cr, nullptr, 0, 0); break;
        case Op::Hatch: Hatch(cr, op.v[0], int(op.v[1])); break;
        case Op::Marker: {
            // The operands are x, y, size and angle in degrees. The scale by -1 undoes the page's
            // flip, which would otherwise mirror the glyph, and the half-size offsets centre its
            // em square on the point. Save and restore keep the shift and rotation away from later
            // operations.
            cairo_save(cr);
            cairo_translate(cr, op.v[0], op.v[1]);
            cairo_rotate(cr, op.v[3] * M_PI / 180);
            cairo_scale(cr, 1, -1);
            cairo_set_font_size(cr, op.v[2]);
            cairo_glyph_t glyph{unsigned(op.glyph), -op.v[2] / 2, op.v[2] / 2};
            cairo_show_glyphs(cr, &glyph, 1);
            cairo_restore(cr);
            break;
        }
        case Op::Save: cairo_save(cr); break;
        case Op::Restore: cairo_restore(cr); break;
        case Op::Clip: cairo_clip(cr); break;
        case Op::Close: cairo_close_path(cr); break;
        case Op::NewPath: cairo_new_path(cr); break;
        }
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing the surface writes out the rest of the document, so that work falls within the
    // measured time.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

void BM_CairoPS(benchmark::State& state)
{
    // The font is opened once outside the loop, so only replaying and writing are timed.
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face ft;
    FT_New_Face(library, g_fontPath.c_str(), 0, &ft);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    const std::string path = OutputPath("cairo.ps");
    for (auto _ : state)
        Replay(g_ops, path, face);
    cairo_font_face_destroy(face);
    FT_Done_Face(ft);
    FT_Done_FreeType(library);
}

// ---- Font conversion ------------------------------------------------------------

void Convert(benchmark::State& state, const std::string& file)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, file.c_str(), 0, &face);
    // The glyphs converted: those the cp1251 (or symbol) encoding reaches.
    std::vector<bool> seen(size_t(face->num_glyphs) + 1);
    long glyphs = 1;  // .notdef
    const bool unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    if (!unicode)
        FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
    for (unsigned c = 0; c < 256; ++c) {
        // Index 0 means the font has no glyph for the code. Fonts with a symbol charmap keep their
        // characters at 0xF000 plus the byte, so code 0x41 is looked up as 0xF041.
        const FT_UInt g = FT_Get_Char_Index(face, unicode ? FT_ULong(cp1251::ToUnicode(BYTE(c))) : 0xF000 + c);
        if (g && g < seen.size() && !seen[g]) {
            seen[g] = true;
            ++glyphs;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    for (auto _ : state) {
        // Both files are created and closed in every iteration, so their cost is included;
        // tmpfile's file vanishes when closed.
        FILE* temp = tmpfile();
        FILE* out = fopen(OutputPath("font.pfa").c_str(), "wb");
        RenderCore::ConvertTrueTypeToType1(file.c_str(), 0, temp, "Bench");
        // AssembleType1 reads what the conversion has just written through the same stream, so the
        // position has to go back to the start.
        rewind(temp);
        RenderCore::AssembleType1(temp, out, 1);
        fclose(out);
        fclose(temp);
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
    // Reporter divides by this counter and recognises font conversions by its presence.
    state.counters["glyphs"] = double(glyphs);
}

void BM_ConvertSampleFont(benchmark::State& state) { Convert(state, g_fontPath); }

void BM_ConvertLiberationSans(benchmark::State& state)
{
    Convert(state, "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
}

// The shared reporter, which also prints each font conversion's time per glyph.
class Reporter : public bench::RatioReporter {
public:
    // The time comes in the run's own unit: milliseconds are multiplied by 1000 to get
    // microseconds, and other units are taken as nanoseconds. A run of 50 ms over 200 glyphs
    // prints 250.0 us.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_name.function_name.rfind("BM_Convert", 0) == 0 && r.counters.count("glyphs"))
                std::printf("%s: %.1f us per glyph\n", r.run_name.function_name.c_str(),
                            r.GetAdjustedRealTime() / r.counters.at("glyphs") *
                                (r.time_unit == benchmark::kMillisecond ? 1000.0 : 0.001));
        }
        // The runs still have to reach the base class, which answers main's Ratio calls later.
        bench::RatioReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_PSDC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PSDC_NoFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertSampleFont)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertLiberationSans)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Takes the benchmark library's own flags out of argv, so the count below sees only what is
    // left and the paths are at 1 and 2.
    benchmark::Initialize(&argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <sample library> <sample font>\n", argv[0]);
        return 2;
    }
    g_libraryPath = argv[1];
    g_fontPath = argv[2];
    InitNomralib32ExtDLL();
    sample::UseGdiFonts();
    // Stays open until all benchmarks have run, since every WritePS fetches its symbols from it.
    g_library = new Nomra::CNomra32Library;
    if (g_library->Open(cp1251::FromUtf8(g_libraryPath).c_str(), false) != 1) {
        std::fprintf(stderr, "cannot open %s\n", g_libraryPath.c_str());
        return 1;
    }
    // Must come before the WritePS below, which would otherwise draw nothing.
    for (const auto& [code, unused] : g_library->m_symbols)
        g_codes.push_back(code);
    // The primitives Cairo draws: those of CPSDC's body for the same symbols.
    WritePS(OutputPath("primitives.ps"), false);
    // The operations are read once, outside any timing, and must be ready before the benchmarks
    // start because BM_CairoPS replays them.
    g_ops = ParseBody(OutputPath("primitives.ps"));
    std::printf("%zu symbols, %zu primitives\n", g_codes.size(), g_ops.size());
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A ratio of zero skips the summary line.
    if (const double ratio = reporter.Ratio("BM_PSDC", "BM_CairoPS"))
        std::printf("CPSDC / Cairo PostScript surface: %.2f with fonts embedded, %.2f without (goal: at most 1.50)\n",
                    ratio, reporter.Ratio("BM_PSDC_NoFonts", "BM_CairoPS"));
    delete g_library;
    benchmark::Shutdown();
    return 0;
}
