/*
 * Turns the outlines that FreeType reads from a scalable font into a Type 1 font program, in two
 * stages joined by a FILE. ConvertTrueTypeToType1 writes the clear header and a private part whose
 * charstrings are already encrypted, while the part itself is still plain. AssembleType1 reads
 * that result from the stream's current position, so the stream must stand at the start of the
 * font, and encrypts everything after the eexec line. Both layers of encryption go through
 * Type1Encrypt, each with its own key.
 */
#include "Type1Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "framework/Codepage.h"

namespace RenderCore {

namespace {

// Charstring command codes. kEscape opens a two-byte command whose second byte follows it.
enum : uint8_t {
    kHsbw = 13,
    kRmoveto = 21,
    kRlineto = 5,
    kRrcurveto = 8,
    kClosepath = 9,
    kEndchar = 14,
    kReturn = 11,
    kEscape = 12,
};

constexpr uint16_t kEexecKey = 55665;
constexpr uint16_t kCharstringKey = 4330;

// One glyph's charstring as it is built from FreeType's outline walk.
struct CharstringBuilder {
    std::vector<uint8_t> code;
    double scale = 1.0;    // font units to the 1000-unit em
    double x = 0, y = 0;   // current point, font units
    // Deltas are taken between rounded absolute positions, so rounding errors do not add up. In a
    // 2048-unit font, x = 100, 200, 300 rounds to 49, 98, 146 and gives the steps 49, 49, 48;
    // rounding each step by itself would end at 147.
    int rx = 0, ry = 0;    // current point, rounded em units
    bool open = false;

    int Round(double v) const { return int(std::lround(v * scale)); }
    void Op(uint8_t op) { code.push_back(op); }
    void Delta(double ax, double ay)
    {
        const int nx = Round(ax), ny = Round(ay);
        AppendType1Number(code, nx - rx);
        AppendType1Number(code, ny - ry);
        rx = nx;
        ry = ny;
    }
    // FreeType reports no end of a contour, so the next MoveTo closes the one before it and
    // GlyphCharstring closes the last. In Type 1 closepath leaves the current point where it was,
    // so rx and ry stay valid for the next rmoveto.
    void Close()
    {
        if (open)
            Op(kClosepath);
        open = false;
    }
};

int MoveTo(const FT_Vector* to, void* user)
{
    auto* b = static_cast<CharstringBuilder*>(user);
    b->Close();
    b->Delta(to->x, to->y);
    b->Op(kRmoveto);
    b->x = to->x;
    b->y = to->y;
    b->open = true;
    // Zero lets FT_Outline_Decompose go on; any other value would stop the walk.
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    auto* b = static_cast<CharstringBuilder*>(user);
    b->Delta(to->x, to->y);
    b->Op(kRlineto);
    b->x = to->x;
    b->y = to->y;
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user);

// A quadratic piece is the cubic whose control points lie two thirds of the
// way from each end to the quadratic's control point.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* b = static_cast<CharstringBuilder*>(user);
    // Needs the previous end point in font units, which is why every callback stores x and y. On
    // one axis, from 0 over control 30 to 60, the cubic's control points are 20 and 40.
    const double c1x = b->x + 2.0 / 3.0 * (control->x - b->x), c1y = b->y + 2.0 / 3.0 * (control->y - b->y);
    const double c2x = to->x + 2.0 / 3.0 * (control->x - to->x), c2y = to->y + 2.0 / 3.0 * (control->y - to->y);
    b->Delta(c1x, c1y);
    b->Delta(c2x, c2y);
    b->Delta(to->x, to->y);
    b->Op(kRrcurveto);
    b->x = to->x;
    b->y = to->y;
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* b = static_cast<CharstringBuilder*>(user);
    // Each of the three pairs is relative to the point before it, control points included, as
    // rrcurveto expects.
    b->Delta(c1->x, c1->y);
    b->Delta(c2->x, c2->y);
    b->Delta(to->x, to->y);
    b->Op(kRrcurveto);
    b->x = to->x;
    b->y = to->y;
    return 0;
}

// The charstring of one glyph, unencrypted; empty outlines give hsbw and endchar.
std::vector<uint8_t> GlyphCharstring(FT_Face face, FT_UInt glyph, double scale)
{
    CharstringBuilder b;
    b.scale = scale;
    // FT_LOAD_NO_SCALE keeps advance and outline in font units, which is what scale converts from.
    // A glyph that fails to load gets width 0 and no outline, but still a valid charstring.
    const bool loaded = FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
    const double advance = loaded ? double(face->glyph->metrics.horiAdvance) : 0.0;
    // The side bearing 0 starts the glyph at the origin, matching rx = ry = 0, so the first delta
    // is the first point's own position.
    AppendType1Number(b.code, 0);
    AppendType1Number(b.code, b.Round(advance));
    b.Op(kHsbw);
    if (loaded && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Funcs funcs{};
        funcs.move_to = MoveTo;
        funcs.line_to = LineTo;
        funcs.conic_to = ConicTo;
        funcs.cubic_to = CubicTo;
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &b);
        b.Close();
    }
    b.Op(kEndchar);
    return b.code;
}

// The glyph that byte code c prints, 0 when none.
FT_UInt GlyphOfByte(FT_Face face, bool unicode, unsigned c, uint32_t& codepoint)
{
    if (unicode) {
        codepoint = cp1251::ToUnicode(BYTE(c));
        return FT_Get_Char_Index(face, codepoint);
    }
    // Symbol fonts usually map their characters from 0xF000 up, so byte 0x41 is looked up as
    // 0xF041 first and as plain 0x41 after that. codepoint keeps the value tried last, from which
    // the caller makes the glyph name.
    codepoint = 0xF000 + c;
    FT_UInt g = FT_Get_Char_Index(face, codepoint);
    if (!g) {
        codepoint = c;
        g = FT_Get_Char_Index(face, c);
    }
    return g;
}

void WriteString(FILE* out, const std::string& s) { fwrite(s.data(), 1, s.size(), out); }

void AppendText(std::vector<uint8_t>& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

// "RD <bytes>" of an encrypted charstring, the opening of its definition given.
void AppendCharstring(std::vector<uint8_t>& out, const std::string& head, const std::vector<uint8_t>& plain,
                      const char* tail)
{
    // The 4 leading bytes must agree with /lenIV in the private part. The count written before RD
    // includes them, and exactly one space separates RD from the binary data: 4 plain bytes are
    // announced as 8.
    const std::vector<uint8_t> enc = Type1Encrypt(plain, kCharstringKey, 4);
    AppendText(out, head + " " + std::to_string(enc.size()) + " RD ");
    out.insert(out.end(), enc.begin(), enc.end());
    AppendText(out, std::string(" ") + tail + "\n");
}

struct FaceHandle {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Runs on every return path, so either handle may still be null. The face goes first because
    // closing the library also discards its faces.
    ~FaceHandle()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

} // namespace

// Picks the shortest form for v. 500 gives w = 392 and the bytes 248, 136; -500 gives 252, 136.
// Values beyond 1131 either way take the marker 255 and four bytes, highest first.
void AppendType1Number(std::vector<uint8_t>& out, int32_t v)
{
    if (v >= -107 && v <= 107) {
        out.push_back(uint8_t(v + 139));
    } else if (v >= 108 && v <= 1131) {
        const int w = v - 108;
        out.push_back(uint8_t(247 + w / 256));
        out.push_back(uint8_t(w % 256));
    } else if (v <= -108 && v >= -1131) {
        const int w = -v - 108;
        out.push_back(uint8_t(251 + w / 256));
        out.push_back(uint8_t(w % 256));
    } else {
        const uint32_t u = uint32_t(v);
        out.push_back(255);
        out.push_back(uint8_t(u >> 24));
        out.push_back(uint8_t(u >> 16));
        out.push_back(uint8_t(u >> 8));
        out.push_back(uint8_t(u));
    }
}

std::vector<uint8_t> Type1Encrypt(const std::vector<uint8_t>& plain, uint16_t key, int prefix)
{
    std::vector<uint8_t> out;
    out.reserve(plain.size() + size_t(prefix));
    uint16_t r = key;
    auto put = [&](uint8_t p) {
        const uint8_t c = uint8_t(p ^ (r >> 8));
        // The state follows the cipher byte, not the plain one, so a reader holding only the
        // cipher text can keep step. The cast keeps it modulo 65536.
        r = uint16_t((c + r) * 52845u + 22719u);
        out.push_back(c);
    };
    for (int i = 0; i < prefix; ++i)
        put(0);
    for (uint8_t p : plain)
        put(p);
    return out;
}

bool ConvertTrueTypeToType1(const char* path, int faceIndex, FILE* out, const char* psName)
{
    if (!path || !out || !psName || !*psName)
        return false;
    FaceHandle h;
    if (FT_Init_FreeType(&h.library) != 0 || FT_New_Face(h.library, path, faceIndex, &h.face) != 0)
        return false;
    FT_Face face = h.face;
    // An em of 0 would make the scale below a division by zero.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return false;
    const bool unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    if (!unicode && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0)
        return false;
    const double scale = 1000.0 / face->units_per_EM;

    // Glyph names: one per glyph, after the first code that reaches it.
    std::vector<std::string> encoding(256, ".notdef");
    std::map<FT_UInt, std::string> names;
    std::vector<FT_UInt> order;
    for (unsigned c = 0; c < 256; ++c) {
        uint32_t codepoint = 0;
        const FT_UInt g = GlyphOfByte(face, unicode, c, codepoint);
        if (g == 0)
            continue;
        // Codes that reach the same glyph share its first name, so the glyph is written only once.
        // order keeps the sequence in which glyphs were first met; codes without a glyph stay
        // .notdef.
        auto it = names.find(g);
        if (it == names.end()) {
            char name[16];
            snprintf(name, sizeof name, "uni%04X", unsigned(codepoint));
            it = names.emplace(g, name).first;
            order.push_back(g);
        }
        encoding[c] = it->second;
    }

    const std::string name = psName;
    std::string clear;
    clear += "%!PS-AdobeFont-1.0: " + name + " 001.000\n";
    clear += "%%Creator: rendercore TrueType to Type 1\n";
    clear += "11 dict begin\n";
    clear += "/FontInfo 4 dict dup begin\n";
    clear += "/FullName (" + name + ") readonly def\n";
    clear += "/FamilyName (" + name + ") readonly def\n";
    clear += "/ItalicAngle 0 def\n";
    clear += "/isFixedPitch false def\n";
    clear += "end readonly def\n";
    clear += "/FontName /" + name + " def\n";
    clear += "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n";
    for (unsigned c = 0; c < 256; ++c)
        if (encoding[c] != ".notdef")
            clear += "dup " + std::to_string(c) + " /" + encoding[c] + " put\n";
    clear += "readonly def\n";
    clear += "/PaintType 0 def\n/FontType 1 def\n";
    clear += "/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n";
    char bbox[128];
    snprintf(bbox, sizeof bbox, "/FontBBox {%ld %ld %ld %ld} readonly def\n", std::lround(face->bbox.xMin * scale),
             std::lround(face->bbox.yMin * scale), std::lround(face->bbox.xMax * scale),
             std::lround(face->bbox.yMax * scale));
    clear += bbox;
    // AssembleType1 searches for this last line, newline included, to find where encryption
    // starts; both texts must change together.
    clear += "currentdict end\ncurrentfile eexec\n";

    std::vector<uint8_t> priv;
    AppendText(priv, "dup /Private 10 dict dup begin\n"
                     "/RD{string currentfile exch readstring pop}executeonly def\n"
                     "/ND{noaccess def}executeonly def\n"
                     "/NP{noaccess put}executeonly def\n"
                     "/MinFeature{16 16}def\n"
                     "/password 5839 def\n"
                     "/BlueValues [] def\n"
                     "/lenIV 4 def\n"
                     "/Subrs 4 array\n");
    // The four customary subroutines (flex and hint replacement), unused by
    // the charstrings but expected by some interpreters.
    const std::vector<std::vector<uint8_t>> subrs = {
        {142, 139, kEscape, 16, kEscape, 17, kEscape, 17, kEscape, 33, kReturn},
        {139, 140, kEscape, 16, kReturn},
        {139, 141, kEscape, 16, kReturn},
        {kReturn},
    };
    // The index is the subroutine number, and the array size declared above must match. Bytes 139
    // to 142 in the table are the numbers 0 to 3 in the one-byte form of AppendType1Number.
    for (size_t i = 0; i < subrs.size(); ++i)
        AppendCharstring(priv, "dup " + std::to_string(i), subrs[i], "NP");
    AppendText(priv, "ND\n");
    // One more than order holds, because .notdef (glyph 0) never enters order and is written
    // separately.
    AppendText(priv, "2 index /CharStrings " + std::to_string(order.size() + 1) + " dict dup begin\n");
    AppendCharstring(priv, "/.notdef", GlyphCharstring(face, 0, scale), "ND");
    for (FT_UInt g : order)
        AppendCharstring(priv, "/" + names[g], GlyphCharstring(face, g, scale), "ND");
    AppendText(priv, "end\nend\nreadonly put\nnoaccess put\ndup/FontName get exch definefont pop\n"
                     "mark currentfile closefile\n");

    WriteString(out, clear);
    fwrite(priv.data(), 1, priv.size(), out);
    // The stream's error flag stays set, so this one test covers all the writes above.
    return !ferror(out);
}

bool AssembleType1(FILE* in, FILE* out, int pfa)
{
    if (!in || !out)
        return false;
    std::vector<uint8_t> all;
    uint8_t chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0)
        all.insert(all.end(), chunk, chunk + n);
    static const char kMark[] = "currentfile eexec\n";
    const auto it = std::search(all.begin(), all.end(), kMark, kMark + sizeof kMark - 1);
    if (it == all.end())
        return false;
    // The clear part ends just after the mark's newline; sizeof less 1 leaves out the terminating
    // zero.
    const size_t split = size_t(it - all.begin()) + sizeof kMark - 1;
    fwrite(all.data(), 1, split, out);
    // With this key the first of the 4 leading zeros becomes 0xD9, which is no hex digit, so an
    // interpreter can tell the binary form from the hex one.
    const std::vector<uint8_t> enc =
        Type1Encrypt(std::vector<uint8_t>(all.begin() + long(split), all.end()), kEexecKey, 4);
    if (pfa) {
        static const char kHex[] = "0123456789ABCDEF";
        std::string line;
        for (size_t i = 0; i < enc.size(); ++i) {
            line += kHex[enc[i] >> 4];
            line += kHex[enc[i] & 15];
            // 64 digits are 32 bytes. 70 bytes give two full lines and one of 12 digits.
            if (line.size() == 64 || i + 1 == enc.size()) {
                line += '\n';
                WriteString(out, line);
                line.clear();
            }
        }
    } else {
        fwrite(enc.data(), 1, enc.size(), out);
        fputc('\n', out);
    }
    // The customary trailer of 512 zeros; cleartomark then clears the stack down to the mark set
    // at the end of the private part.
    for (int i = 0; i < 8; ++i)
        WriteString(out, std::string(64, '0') + "\n");
    WriteString(out, "cleartomark\n");
    return !ferror(out);
}

} // namespace RenderCore
