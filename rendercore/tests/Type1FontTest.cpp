// The TrueType to Type 1 converter: its programs decoded by t1utils'
// t1disasm and read by FreeType, their outlines compared with FreeType's
// outlines of the TrueType source.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <map>
#include <sstream>

#include "testsupport/PSTestUtil.h"
#include "Type1Font.h"
#include "framework/Codepage.h"
#include "gdi/FontMatcher.h"
#include "testsupport/Command.h"

using pstest::TempPath;

namespace {

// Coordinates are doubles because the source outlines, once scaled to the 1000-unit em, rarely
// land on whole units.
struct Pt {
    double x = 0, y = 0;
};

// One piece of an outline: a move, a line or a cubic (c1, c2, to).
struct Piece {
    // A source outline also uses 'q', a quadratic with its control point in c1. Moves and lines
    // leave c1 and c2 at zero.
    char kind;  // 'm', 'l', 'c'
    Pt c1, c2, to;
};

using Outline = std::vector<Piece>;

// The outline holds absolute points, although the charstring operators it is parsed from are
// relative.
struct Glyph {
    int width = 0;
    Outline outline;
};

// The charstrings of a t1disasm listing, by glyph name, and its encoding.
struct Disassembly {
    std::map<std::string, Glyph> glyphs;
    // Holds only the codes the listing assigns with "dup <code> /<name> put"; CompareWithSource
    // takes a missing key to mean that the code is not encoded.
    std::map<int, std::string> encoding;
    std::string fontName;
};

// Reads the listing line by line with one piece of state, current: empty between glyphs, and the
// glyph's name while its charstring is open. Numbers are pushed on the stack, and an operator
// consumes them and moves the current point.
Disassembly Parse(const std::string& listing)
{
    Disassembly d;
    std::istringstream in(listing);
    std::string line;
    std::string current;
    std::vector<double> stack;
    Pt at;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "/FontName") {
            words >> d.fontName;
            d.fontName = d.fontName.substr(1);
            continue;
        }
        // For example "dup 65 /A put" gives encoding[65] = "A". The line counts only while no
        // glyph is open.
        if (first == "dup" && line.find(" put") != std::string::npos && current.empty()) {
            int code = -1;
            std::string name;
            if (words >> code >> name && name[0] == '/')
                d.encoding[code] = name.substr(1);
            continue;
        }
        // A glyph opens on a line such as "/A {". The other tests keep out dictionary entries and
        // procedure definitions, and a name already stored is not parsed again. The search for
        // "def" also passes over "/.notdef {", so that glyph is never collected.
        if (!first.empty() && first[0] == '/' && line.find('{') != std::string::npos && line.find("CharStrings") == std::string::npos &&
            line.find("RD") == std::string::npos && d.glyphs.count(first.substr(1)) == 0 && first.size() > 1 &&
            line.find("dict") == std::string::npos && line.find("def") == std::string::npos) {
            current = first.substr(1);
            // Creates the entry at once, so that a glyph without any drawing operators, such as a
            // space, is still found later.
            d.glyphs[current];
            stack.clear();
            at = Pt{};
            continue;
        }
        if (current.empty())
            continue;
        std::istringstream tokens(line);
        std::string t;
        while (tokens >> t) {
            char* end = nullptr;
            const double v = strtod(t.c_str(), &end);
            // A token is a number only if strtod consumes all of it; anything else is handled as
            // an operator.
            if (end && *end == '\0') {
                stack.push_back(v);
                continue;
            }
            Glyph& g = d.glyphs[current];
            // Takes the left side bearing and the width, and the bearing sets the starting point.
            // After "50 600 hsbw" the point is (50, 0), so "10 20 rmoveto" moves to (60, 20).
            if (t == "hsbw" && stack.size() == 2) {
                at = Pt{stack[0], 0};
                g.width = int(stack[1]);
            } else if (t == "rmoveto" && stack.size() == 2) {
                at = Pt{at.x + stack[0], at.y + stack[1]};
                g.outline.push_back({'m', {}, {}, at});
            } else if (t == "rlineto" && stack.size() == 2) {
                at = Pt{at.x + stack[0], at.y + stack[1]};
                g.outline.push_back({'l', {}, {}, at});
            } else if (t == "rrcurveto" && stack.size() == 6) {
                // Each pair is relative to the point before it: c1 to the current point, c2 to c1,
                // and the end to c2.
                const Pt c1{at.x + stack[0], at.y + stack[1]};
                const Pt c2{c1.x + stack[2], c1.y + stack[3]};
                at = Pt{c2.x + stack[4], c2.y + stack[5]};
                g.outline.push_back({'c', c1, c2, at});
            } else if (t == "}" || t == "|-" || t == "ND") {
                current.clear();
                break;
            }
            // Every other operator just drops its operands. A short form such as hlineto would add
            // no piece, and the outline would then differ from the source in its piece count.
            stack.clear();
        }
    }
    return d;
}

// FreeType's outline of a TrueType glyph in a 1000-unit em; quadratic
// pieces are kept as their control point in c1 with kind 'q'.
struct SourceOutline {
    double scale;
    std::vector<Piece> pieces;
    Pt at;
};

Outline SourceGlyph(FT_Face face, FT_UInt glyph, int& width)
{
    SourceOutline s{1000.0 / face->units_per_EM, {}, {}};
    // NO_SCALE leaves points and advance in font units, so the factor s.scale is the only scaling.
    // With 2048 units per em an advance of 1366 becomes 667. This is EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    width = int(std::lround(face->glyph->metrics.horiAdvance * s.scale));
    // Zero initialisation also sets shift and delta to 0, so the callbacks get the coordinates
    // unchanged.
    FT_Outline_Funcs f{};
    auto P = [](const FT_Vector* v, double k) { return Pt{v->x * k, v->y * k}; };
    // The callbacks are C function pointers and cannot capture, so the outline reaches them
    // through the user pointer. Returning 0 lets the decomposition go on.
    f.move_to = [](const FT_Vector* to, void* u) {
        auto* s = static_cast<SourceOutline*>(u);
        s->pieces.push_back({'m', {}, {}, Pt{to->x * s->scale, to->y * s->scale}});
        return 0;
    };
    f.line_to = [](const FT_Vector* to, void* u) {
        auto* s = static_cast<SourceOutline*>(u);
        s->pieces.push_back({'l', {}, {}, Pt{to->x * s->scale, to->y * s->scale}});
        return 0;
    };
    f.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* u) {
        auto* s = static_cast<SourceOutline*>(u);
        s->pieces.push_back({'q', Pt{c->x * s->scale, c->y * s->scale}, {}, Pt{to->x * s->scale, to->y * s->scale}});
        return 0;
    };
    f.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
        auto* s = static_cast<SourceOutline*>(u);
        s->pieces.push_back({'c', Pt{c1->x * s->scale, c1->y * s->scale}, Pt{c2->x * s->scale, c2->y * s->scale},
                             Pt{to->x * s->scale, to->y * s->scale}});
        return 0;
    };
    (void)P;
    // FreeType ends each contour with a segment back to its start, so the converted glyph must
    // draw that closing segment too for the piece counts to agree.
    FT_Outline_Decompose(&face->glyph->outline, &f, &s);
    return s.pieces;
}

// The point at t on a piece that starts at from, the end of the piece before. Moves are treated
// like lines, which is harmless as both outlines are evaluated the same way.
Pt Eval(const Pt& from, const Piece& p, double t)
{
    const double u = 1 - t;
    switch (p.kind) {
    case 'q':
        return Pt{u * u * from.x + 2 * u * t * p.c1.x + t * t * p.to.x, u * u * from.y + 2 * u * t * p.c1.y + t * t * p.to.y};
    case 'c':
        return Pt{u * u * u * from.x + 3 * u * u * t * p.c1.x + 3 * u * t * t * p.c2.x + t * t * t * p.to.x,
                  u * u * u * from.y + 3 * u * u * t * p.c1.y + 3 * u * t * t * p.c2.y + t * t * t * p.to.y};
    default:
        return Pt{from.x + (p.to.x - from.x) * t, from.y + (p.to.y - from.y) * t};
    }
}

double Distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Compares piece by piece: kinds, end points, and points along each curve.
void ExpectSameOutline(const Outline& source, const Outline& converted, const std::string& what)
{
    // Must be fatal, since the loop indexes converted by positions in source.
    ASSERT_EQ(source.size(), converted.size()) << what;
    Pt fromS, fromC;
    double worst = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        const Piece& s = source[i];
        const Piece& c = converted[i];
        // A quadratic can be written exactly as a cubic that passes the same point at the same t.
        // So 'q' in the source matches 'c' in the result, and the curves are compared at equal t
        // rather than by their control points.
        const bool curve = s.kind == 'q' || s.kind == 'c';
        ASSERT_EQ(curve ? 'c' : s.kind, c.kind) << what << " piece " << i;
        for (double t : {0.25, 0.5, 0.75, 1.0})
            worst = std::max(worst, Distance(Eval(fromS, s, t), Eval(fromC, c, t)));
        // Each outline continues from its own end point, so rounding in one does not shift the
        // start of the other.
        fromS = s.to;
        fromC = c.to;
    }
    // Points are rounded to whole units of the 1000-unit em.
    EXPECT_LT(worst, 1.5) << what;
}

// Owns the library. Its destructor also releases faces still open, which covers the early returns
// of a failed ASSERT.
struct FreeType {
    FT_Library library = nullptr;
    FreeType() { FT_Init_FreeType(&library); }
    ~FreeType() { FT_Done_FreeType(library); }
};

// Conversion takes two passes: the converter writes an intermediate file, which is rewound and
// assembled into the .pfa. The output is closed before the path is returned, so that readers see
// all buffered data.
std::string ConvertToPfa(const std::string& ttf, const std::string& name)
{
    const std::string pfa = TempPath(name + ".pfa");
    FILE* temp = tmpfile();
    EXPECT_TRUE(RenderCore::ConvertTrueTypeToType1(ttf.c_str(), 0, temp, name.c_str()));
    rewind(temp);
    FILE* out = fopen(pfa.c_str(), "wb");
    EXPECT_TRUE(RenderCore::AssembleType1(temp, out, 1));
    fclose(out);
    fclose(temp);
    return pfa;
}

// Checks all 256 codes in both directions: a code whose character has a glyph in the source must
// be encoded, with the same width and outline, and one without must not be encoded.
void CompareWithSource(const std::string& ttf, const std::string& pfa, bool symbol)
{
    const auto disasm = testsupport::RunCommand({"t1disasm", pfa}, testsupport::Errors::Merge);
    ASSERT_EQ(disasm.status, 0) << disasm.output;
    const std::string& listing = disasm.output;
    const Disassembly d = Parse(listing);
    FreeType ft;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(ft.library, ttf.c_str(), 0, &face), 0);
    if (!symbol)
        ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
    else
        ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL), 0);
    int compared = 0;
    for (int code = 0; code < 256; ++code) {
        // Symbol fonts keep their characters from U+F000 on, so code 0x41 is looked up as U+F041.
        // Otherwise the code is read as cp1251, where 0xC0 is U+0410.
        const FT_ULong u = symbol ? 0xF000 + code : FT_ULong(cp1251::ToUnicode(BYTE(code)));
        const FT_UInt g = FT_Get_Char_Index(face, u);
        const auto e = d.encoding.find(code);
        // Glyph index 0 is FreeType's answer for a character the font lacks. Even an entry naming
        // .notdef would count as encoded here.
        if (g == 0) {
            EXPECT_TRUE(e == d.encoding.end()) << "code " << code << " has no glyph but is encoded";
            continue;
        }
        ASSERT_TRUE(e != d.encoding.end()) << "code " << code << " is not encoded";
        const auto glyph = d.glyphs.find(e->second);
        ASSERT_TRUE(glyph != d.glyphs.end()) << e->second;
        int width = 0;
        const Outline source = SourceGlyph(face, g, width);
        EXPECT_NEAR(glyph->second.width, width, 1) << e->second;
        // A fatal failure inside returns only from that function, so the remaining codes are still
        // compared.
        ExpectSameOutline(source, glyph->second.outline, e->second);
        ++compared;
    }
    FT_Done_Face(face);
    // Without this the test would pass if no code had a glyph.
    EXPECT_GT(compared, 0);
}

} // namespace

TEST(Type1Font, NumbersUseTheShortestEncoding)
{
    // The values sit on both sides of each change of length: one byte holds v + 139 up to ±107,
    // two bytes reach ±1131, and beyond that 255 is followed by four bytes, highest first. For
    // instance {250, 255} is 3 * 256 + 255 + 108 = 1131.
    struct Case {
        int32_t v;
        std::vector<uint8_t> bytes;
    } cases[] = {{0, {139}},
                 {-107, {32}},
                 {107, {246}},
                 {108, {247, 0}},
                 {1131, {250, 255}},
                 {-108, {251, 0}},
                 {-1131, {254, 255}},
                 {1132, {255, 0, 0, 4, 108}},
                 {-1132, {255, 255, 255, 251, 148}}};
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        RenderCore::AppendType1Number(out, c.v);
        EXPECT_EQ(out, c.bytes) << c.v;
    }
}

TEST(Type1Font, ArialOutlinesSurviveConversionForEveryCp1251Letter)
{
    gdi::FontMatch match;
    // The matched file is both converted and used as the reference, so the comparison does not
    // depend on which file the matcher picks.
    ASSERT_TRUE(gdi::FontMatcher::Match("Arial", 400, false, match));
    const std::string pfa = ConvertToPfa(match.file, "Arial");
    CompareWithSource(match.file, pfa, false);
    // The font dictionary names the font as asked.
    EXPECT_EQ(Parse(testsupport::RunCommand({"t1disasm", pfa}).output).fontName, "Arial");
}

TEST(Type1Font, SymbolFontCodesReachTheGlyphsOfTheirPrivateUseCharacters)
{
    // NOMRA_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time.
    const std::string ttf = NOMRA_SOURCE_DIR "/sample/fonts/NomraGeo.ttf";
    CompareWithSource(ttf, ConvertToPfa(ttf, "NomraGeo"), true);
}

// Here FreeType parses the finished program itself, independently of t1disasm and Parse.
TEST(Type1Font, FreeTypeReadsTheConvertedProgram)
{
    gdi::FontMatch match;
    ASSERT_TRUE(gdi::FontMatcher::Match("Arial", 700, true, match));
    const std::string pfa = ConvertToPfa(match.file, "Arial-BoldItalic");
    FreeType ft;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(ft.library, pfa.c_str(), 0, &face), 0);
    EXPECT_STREQ(FT_Get_Postscript_Name(face), "Arial-BoldItalic");
    EXPECT_GT(face->num_glyphs, 150);
    FT_Done_Face(face);
}

TEST(Type1Font, AFileThatIsNoFontIsRefused)
{
    const std::string bad = TempPath("bad.ttf");
    pstest::WriteFile(bad, "not a font");
    FILE* temp = tmpfile();
    // One input exists but is not a font, the other does not exist. Both write to the same
    // temporary file, and the assembler must then refuse whatever they left in it.
    EXPECT_FALSE(RenderCore::ConvertTrueTypeToType1(bad.c_str(), 0, temp, "Bad"));
    EXPECT_FALSE(RenderCore::ConvertTrueTypeToType1("/no/such/file.ttf", 0, temp, "Bad"));
    rewind(temp);
    FILE* out = tmpfile();
    EXPECT_FALSE(RenderCore::AssembleType1(temp, out, 1));
    fclose(out);
    fclose(temp);
}
