/*
 * Loads scalable font faces through FreeType and answers questions about them in design units.
 * Open shares faces through a cache and OpenUncached makes a separate one; both go through Load,
 * which reads the metrics, then decides how codes reach glyphs and fills the lookup tables. Box
 * and AppendOutline load a glyph's outline into the slot of the one FreeType face, so they hold
 * FreeTypeLock() until they have finished with it. CairoFace opens the file again for each drawing
 * variant, so sizes set for drawing do not touch the face used for measuring.
 */
#include "FontFace.h"

#include <cairo-ft.h>

#include FT_ADVANCES_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/Codepage.h"
#include "gdi/Device.h"
#include "gdi/FontResources.h"

namespace gdi {

namespace {

// FT_LOAD_NO_SCALE gives advances and points in font units, so no size has to be set on the face
// before loading.
const FT_Int32 kDesignLoad = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;

// Picks the FF_* family from the strongest evidence first: fixed pitch, then PANOSE, then the OS/2
// family class. The class is reached only when p[0] is outside 2 to 5; with p[0] == 2 and p[1]
// below 2 the answer is FF_DONTCARE at once.
BYTE FamilyOf(const TT_OS2* os2, bool fixedPitch)
{
    if (fixedPitch)
        return FF_MODERN;
    if (!os2)
        return FF_DONTCARE;
    const FT_Byte* p = os2->panose;
    switch (p[0]) {
    case 2:  // Latin text: sans serif styles are 11 to 13
        if (p[3] == 9)
            return FF_MODERN;
        return p[1] >= 11 && p[1] <= 13 ? FF_SWISS : p[1] >= 2 ? FF_ROMAN : FF_DONTCARE;
    case 3: return FF_SCRIPT;
    case 4:
    case 5: return FF_DECORATIVE;
    default: break;
    }
    // The high byte is the class and the low byte the subclass: 0x0805 >> 8 is 8, which gives
    // FF_SWISS.
    switch (os2->sFamilyClass >> 8) {
    case 1: case 2: case 3: case 4: case 5: case 7: return FF_ROMAN;
    case 8: return FF_SWISS;
    case 9: case 12: return FF_DECORATIVE;
    case 10: return FF_SCRIPT;
    default: return FF_DONTCARE;
    }
}

// The weak map finds a face as long as anyone holds it, even after kept has let it go, so a change
// of the font set does not load a second copy of a face in use.
struct FaceCache {
    std::mutex lock;
    uint64_t generation = 0;
    std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> all;
    std::vector<std::shared_ptr<FontFace>> kept;  // faces kept while the font set stays
};

FaceCache& Cache()
{
    static FaceCache c;
    return c;
}

// Called by Cairo when the last reference to a font face goes, possibly after the FontFace that
// made it is gone. It therefore takes the lock itself and touches nothing but the FT_Face.
void DoneFace(void* face)
{
    std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
    FT_Done_Face(static_cast<FT_Face>(face));
}

// Cairo tells user data keys apart by address; the contents do not matter.
const cairo_user_data_key_t kFaceKey = {};

}  // namespace

FontFace::~FontFace()
{
    // This drops only our own references. A Cairo face still referenced elsewhere lives on with
    // its separate FT_Face, which DoneFace frees later.
    for (cairo_font_face_t*& c : m_cairo)
        if (c)
            cairo_font_face_destroy(c);
    std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
    if (m_face)
        FT_Done_Face(m_face);
}

std::shared_ptr<FontFace> FontFace::Open(const std::string& file, int index)
{
    FaceCache& c = Cache();
    uint64_t gen = FontSetGeneration();
    // Held through the load, so two threads asking for the same face get one object. Load takes
    // FreeTypeLock() inside it: the cache lock comes first in that order.
    std::lock_guard<std::mutex> g(c.lock);
    if (c.generation != gen) {
        // Faces in use live on through their owners; the rest are dropped.
        c.kept.clear();
        c.generation = gen;
    }
    auto key = std::make_pair(file, index);
    auto it = c.all.find(key);
    if (it != c.all.end())
        if (std::shared_ptr<FontFace> f = it->second.lock())
            return f;
    std::shared_ptr<FontFace> f(new FontFace);
    // A failure leaves no entry behind, so the next call for this file tries again.
    if (!f->Load(file, index))
        return nullptr;
    c.all[key] = f;
    c.kept.push_back(f);
    return f;
}

std::shared_ptr<FontFace> FontFace::OpenUncached(const std::string& file, int index)
{
    std::shared_ptr<FontFace> f(new FontFace);
    return f->Load(file, index) ? f : nullptr;
}

bool FontFace::Load(const std::string& file, int index)
{
    std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
    FT_Library lib = FreeTypeLibrary();
    if (!lib || FT_New_Face(lib, file.c_str(), index, &m_face) != 0) {
        m_face = nullptr;
        return false;
    }
    // Bitmap-only faces are refused: everything here is computed from design units and outlines.
    if (!FT_IS_SCALABLE(m_face)) {
        FT_Done_Face(m_face);
        m_face = nullptr;
        return false;
    }
    m_file = file;
    m_index = index;
    m_advances.assign(size_t(m_face->num_glyphs), -1);
    // ReadMetrics looks up 'x' in the charmap FreeType selected on opening, so it runs before
    // FindCoding, whose lookups change the selection.
    ReadMetrics();
    FindCoding();
    return true;
}

void FontFace::ReadMetrics()
{
    FaceMetrics& m = m_metrics;
    m.unitsPerEm = m_face->units_per_EM > 0 ? m_face->units_per_EM : 1000;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_HHEA));
    const TT_Postscript* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_POST));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Zero Windows extents are passed
    // over too, as they would give a cell without height.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        m.ascent = os2->usWinAscent;
        m.descent = os2->usWinDescent;
    } else {
        m.ascent = m_face->ascender;
        // FreeType's descender is negative below the baseline, while FaceMetrics keeps the descent
        // positive.
        m.descent = -m_face->descender;
        if (m.ascent + m.descent <= 0) {
            m.ascent = int(m.unitsPerEm * 0.8);
            m.descent = m.unitsPerEm - m.ascent;
        }
    }
    if (hhea) {
        // What the line gap adds beyond the Windows cell, as GDI reports it.
        int hheaCell = hhea->Ascender - hhea->Descender;
        // With a Windows cell of 2030, an hhea cell of 1500 + 500 = 2000 and a line gap of 67, the
        // cell already takes 30 of the gap and 37 remain. A larger cell gives 0, not a negative
        // gap.
        m.lineGap = std::max(0, hhea->Line_Gap - ((m.ascent + m.descent) - hheaCell));
        m.maxAdvance = hhea->advance_Width_Max;
    } else {
        m.lineGap = std::max(0, m_face->height - (m.ascent + m.descent));
        m.maxAdvance = m_face->max_advance_width;
    }
    m.fixedPitch = FT_IS_FIXED_WIDTH(m_face) || (post && post->isFixedPitch);
    m.weight = os2 && os2->usWeightClass ? os2->usWeightClass : (m_face->style_flags & FT_STYLE_FLAG_BOLD ? 700 : 400);
    m.italic = (m_face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    m.family = FamilyOf(os2, m.fixedPitch);
    m.avgWidth = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : 0;
    if (m.avgWidth <= 0) {
        FT_UInt x = FT_Get_Char_Index(m_face, 'x');
        FT_Fixed adv = 0;
        m.avgWidth = x && FT_Get_Advance(m_face, x, kDesignLoad, &adv) == 0 ? int(adv) : m.unitsPerEm / 2;
    }
    if (m_face->underline_thickness > 0) {
        m.underlineSize = m_face->underline_thickness;
        // FreeType gives the centre of the underline and we keep its top: position -100 with
        // thickness 50 becomes -75.
        m.underlinePos = m_face->underline_position + m.underlineSize / 2;
    } else {
        m.underlineSize = std::max(1, m.unitsPerEm / 20);
        m.underlinePos = -m.unitsPerEm / 10;
    }
    if (os2 && os2->yStrikeoutSize > 0) {
        m.strikeoutSize = os2->yStrikeoutSize;
        m.strikeoutPos = os2->yStrikeoutPosition;
    } else {
        m.strikeoutSize = m.underlineSize;
        m.strikeoutPos = m.ascent / 3;
    }
}

// Selecting a charmap changes the shared FT_Face, so the caller must hold FreeTypeLock(). Glyph 0
// means that either the charmap or the code is missing.
FT_UInt FontFace::Lookup(FT_Encoding enc, FT_ULong code) const
{
    if (FT_Select_Charmap(m_face, enc) != 0)
        return 0;
    return FT_Get_Char_Index(m_face, code);
}

// Chooses the coding, then tabulates the glyphs of the 256 bytes and of the wide codes below
// 0x100. The coding must be settled first, because LookupWide depends on it.
void FontFace::FindCoding()
{
    bool unicode = false, custom = false;
    FT_ULong maxUnicode = 0;
    for (int i = 0; i < m_face->num_charmaps; ++i) {
        FT_CharMap cm = m_face->charmaps[i];
        if (cm->encoding == FT_ENCODING_MS_SYMBOL)
            m_hasSymbolCmap = true;
        else if (cm->encoding == FT_ENCODING_UNICODE)
            unicode = true;
        else if (cm->encoding == FT_ENCODING_ADOBE_CUSTOM || cm->encoding == FT_ENCODING_ADOBE_EXPERT)
            custom = true;
    }
    if (unicode && FT_Select_Charmap(m_face, FT_ENCODING_UNICODE) == 0) {
        FT_UInt g = 0;
        // FreeType ends the walk by setting the glyph index to 0; the character code alone does
        // not show the end.
        for (FT_ULong c = FT_Get_First_Char(m_face, &g); g != 0; c = FT_Get_Next_Char(m_face, c, &g))
            maxUnicode = std::max(maxUnicode, c);
    }
    if (m_hasSymbolCmap) {
        // A symbol cmap wins even when the face has a Unicode one as well.
        m_coding = Symbol;
    } else if (custom && FT_IS_SFNT(m_face) == 0) {
        // Type 1 symbol faces: their own encoding holds the byte codes.
        m_coding = Bytes;
        m_byteEncoding = FT_ENCODING_ADOBE_CUSTOM;
    } else if (unicode && maxUnicode < 0x100) {
        // A face whose Unicode cmap stops below 0x100 is coded by bytes (the
        // URW symbol face maps 'a' to alpha): cp1251 would lose its upper half.
        m_coding = Bytes;
        m_byteEncoding = FT_ENCODING_UNICODE;
    }
    for (int b = 0; b < 256; ++b) {
        FT_UInt g = 0;
        switch (m_coding) {
        case Symbol:
            g = Lookup(FT_ENCODING_MS_SYMBOL, 0xF000 + b);
            if (!g)
                g = Lookup(FT_ENCODING_MS_SYMBOL, FT_ULong(b));
            break;
        case Bytes: g = Lookup(m_byteEncoding, FT_ULong(b)); break;
        case Unicode:
            // Byte 0xC0 is U+0410 in cp1251; if the face lacks that glyph, U+00C0 is tried next.
            // Wide codes get no such second try.
            g = Lookup(FT_ENCODING_UNICODE, cp1251::ToUnicode(BYTE(b)));
            if (!g && b >= 0x80)  // faces with glyphs at Latin-1 positions only
                g = Lookup(FT_ENCODING_UNICODE, FT_ULong(b));
            break;
        }
        m_byteGlyphs[b] = g;
    }
    for (int u = 0; u < 256; ++u)
        m_wideGlyphs[u] = LookupWide(char16_t(u));
    int first = -1, last = -1;
    for (int b = 0x20; b < 256; ++b)
        if (m_byteGlyphs[b]) {
            if (first < 0)
                first = b;
            last = b;
        }
    // A face with no glyph from 0x20 up reports the whole range 0x20 to 0xFF.
    m_firstByte = BYTE(first < 0 ? 0x20 : first);
    m_lastByte = BYTE(last < 0 ? 0xFF : last);
}

FT_UInt FontFace::LookupWide(char16_t u) const
{
    // FindCoding calls this while Load already holds the lock, which works because the mutex is
    // recursive.
    std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
    FT_UInt glyph = 0;
    switch (m_coding) {
    case Symbol:
        if (u < 0x100)
            glyph = Lookup(FT_ENCODING_MS_SYMBOL, 0xF000 + u);
        if (!glyph)
            glyph = Lookup(FT_ENCODING_MS_SYMBOL, u);
        break;
    case Bytes: glyph = u < 0x100 ? Lookup(m_byteEncoding, u) : 0; break;
    case Unicode:
        glyph = Lookup(FT_ENCODING_UNICODE, u);
        break;
    }
    return glyph;
}

int FontFace::Advance(FT_UInt glyph) const
{
    if (glyph >= m_advances.size())
        return 0;
    // The reference stores the answer in the table. A failed query is stored as 0, so it is not
    // repeated.
    int32_t& a = m_advances[glyph];
    if (a < 0) {
        std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
        FT_Fixed adv = 0;
        a = FT_Get_Advance(m_face, glyph, kDesignLoad, &adv) == 0 ? int32_t(adv) : 0;
    }
    return a;
}

namespace {

// Loads the glyph's outline in design units; null when it has none.
FT_Outline* LoadOutline(FT_Face face, FT_UInt glyph)
{
    if (FT_Load_Glyph(face, glyph, kDesignLoad) != 0)
        return nullptr;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
        return nullptr;
    // The outline belongs to the face's glyph slot and the next glyph load overwrites it, so
    // callers keep the lock while they use it.
    return &face->glyph->outline;
}

}  // namespace

bool FontFace::Box(FT_UInt glyph, const double m[4], double& xMin, double& yMin, double& xMax, double& yMax) const
{
    std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
    FT_Outline* o = LoadOutline(m_face, glyph);
    if (!o)
        return false;
    bool identity = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1;
    if (identity) {
        FT_BBox b;
        // Measures the curves themselves, not their control points, which may lie outside the
        // shape.
        FT_Outline_Get_BBox(o, &b);
        xMin = double(b.xMin);
        yMin = double(b.yMin);
        xMax = double(b.xMax);
        yMax = double(b.yMax);
        return true;
    }
    // Turned glyphs: the box of the transformed outline, in 16.16 for precision.
    FT_Outline copy;
    if (FT_Outline_New(FreeTypeLibrary(), FT_UInt(o->n_points), o->n_contours, &copy) != 0)
        return false;
    FT_Outline_Copy(o, &copy);
    for (int i = 0; i < copy.n_points; ++i) {
        double x = double(copy.points[i].x), y = double(copy.points[i].y);
        // FreeType coordinates are integers, so 1/64 units keep the fraction: 12.3 becomes 787 and
        // reads back as 12.297, where plain rounding would give 12.
        copy.points[i].x = FT_Pos(std::lround((m[0] * x + m[1] * y) * 64));
        copy.points[i].y = FT_Pos(std::lround((m[2] * x + m[3] * y) * 64));
    }
    FT_BBox b;
    FT_Outline_Get_BBox(&copy, &b);
    FT_Outline_Done(FreeTypeLibrary(), &copy);
    xMin = b.xMin / 64.0;
    yMin = b.yMin / 64.0;
    xMax = b.xMax / 64.0;
    yMax = b.yMax / 64.0;
    return true;
}

namespace {

// State carried between the outline callbacks: the transform, the target path and the current
// point, already in device pixels. It borrows m and path, so it must not outlive the AppendOutline
// call.
struct OutlineSink {
    const double* m;
    double ox, oy;
    DevPath* path;
    DevPoint last{0, 0};
    bool open = false;

    DevPoint Map(const FT_Vector* v) const
    {
        double x = double(v->x), y = double(v->y);
        return DevPoint{ox + m[0] * x + m[1] * y - 0.5, oy + m[2] * x + m[3] * y - 0.5};
    }
};

int SinkMove(const FT_Vector* to, void* user)
{
    OutlineSink* s = static_cast<OutlineSink*>(user);
    // FreeType reports no end of a contour, so each new one closes the one before; AppendOutline
    // closes the last.
    if (s->open)
        s->path->CloseFigure();
    s->last = s->Map(to);
    s->path->MoveTo(s->last);
    s->open = true;
    return 0;
}

int SinkLine(const FT_Vector* to, void* user)
{
    OutlineSink* s = static_cast<OutlineSink*>(user);
    s->last = s->Map(to);
    s->path->LineTo(s->last);
    return 0;
}

int SinkConic(const FT_Vector* control, const FT_Vector* to, void* user)
{
    OutlineSink* s = static_cast<OutlineSink*>(user);
    DevPoint c = s->Map(control), e = s->Map(to), p = s->last;
    // Raises the quadratic curve to an equal cubic, each control point lying two thirds of the way
    // from an end to the conic control. From (0,0) through (3,3) to (6,0) the controls are (2,2)
    // and (4,2).
    s->path->BezierTo(DevPoint{p.x + 2.0 / 3 * (c.x - p.x), p.y + 2.0 / 3 * (c.y - p.y)},
                      DevPoint{e.x + 2.0 / 3 * (c.x - e.x), e.y + 2.0 / 3 * (c.y - e.y)}, e);
    s->last = e;
    return 0;
}

int SinkCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    OutlineSink* s = static_cast<OutlineSink*>(user);
    s->last = s->Map(to);
    s->path->BezierTo(s->Map(c1), s->Map(c2), s->last);
    return 0;
}

}  // namespace

void FontFace::AppendOutline(FT_UInt glyph, const double m[4], double ox, double oy, DevPath& path) const
{
    std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
    FT_Outline* o = LoadOutline(m_face, glyph);
    if (!o)
        return;
    FT_Outline_Funcs funcs = {SinkMove, SinkLine, SinkConic, SinkCubic, 0, 0};
    OutlineSink sink{m, ox, oy, &path};
    FT_Outline_Decompose(o, &funcs, &sink);
    if (sink.open)
        path.CloseFigure();
}

cairo_font_face_t* FontFace::CairoFace(bool bold, bool oblique)
{
    // Index of the variant: 0 plain, 1 bold, 2 oblique, 3 both. The face returned stays owned by
    // this object; a caller that keeps it longer needs its own reference.
    int v = (bold ? 1 : 0) | (oblique ? 2 : 0);
    std::lock_guard<std::mutex> lock(m_cairoLock);
    if (m_cairo[v])
        return m_cairo[v];
    // Each variant draws through a face of its own: Cairo keeps one font face
    // per FreeType face, and sizes and synthesis are set on it.
    FT_Face face = nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
        if (FT_New_Face(FreeTypeLibrary(), m_file.c_str(), m_index, &face) != 0)
            return nullptr;
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // From here on the Cairo face owns the FT_Face. If attaching fails, destroying cf does not
    // free it, so DoneFace is called by hand, after cf is gone.
    if (cairo_font_face_set_user_data(cf, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cf);
        DoneFace(face);
        return nullptr;
    }
    unsigned synth = (bold ? CAIRO_FT_SYNTHESIZE_BOLD : 0) | (oblique ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0);
    if (synth)
        cairo_ft_font_face_set_synthesize(cf, synth);
    m_cairo[v] = cf;
    return cf;
}

}  // namespace gdi
