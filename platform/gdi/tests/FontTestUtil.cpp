/*
 * Makes fonts for the tests, selects them into a context for a scope, measures what was drawn, and
 * supplies independent numbers to compare with. For metrics, the path from SystemFontFile goes to
 * ReferenceFace, which reads design units straight from FreeType, and Scaled turns them into
 * rounded logical units. The ReferenceFace getters use the face without a check, so ok() must be
 * true before they are called. InkBox and GreyPixels work on the pixels of a Canvas instead.
 */
#include "FontTestUtil.h"

#include FT_ADVANCES_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>

#include "gdi/TextTypes.h"

LOGFONT MakeLogFont(const char* face, int height, int escapement, int quality)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    // Orientation follows escapement, so the glyphs turn together with the baseline.
    lf.lfOrientation = escapement;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = BYTE(quality);
    // At most LF_FACESIZE - 1 characters are copied into a zeroed structure, so a name that is too
    // long is cut but still terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// The context must outlive this object, and objects on one context must end in reverse order,
// since each puts back the font it found.
SelectedFont::SelectedFont(CDC& dc, const LOGFONT& lf) : m_dc(dc)
{
    font.CreateFontIndirect(&lf);
    m_old = dc.SelectObject(&font);
}

SelectedFont::SelectedFont(CDC& dc, const char* face, int height, int escapement, int quality)
    : SelectedFont(dc, MakeLogFont(face, height, escapement, quality))
{
}

// The destructor body runs before the member font is destroyed, so the font is no longer selected
// when it goes.
SelectedFont::~SelectedFont() { m_dc.SelectObject(m_old); }

RECT InkBox(const Canvas& c, COLORREF background)
{
    std::vector<COLORREF> px = c.Pixels();
    // The box starts inside out, so the first ink pixel sets all four sides. A single pixel at (3,
    // 5) gives 3, 5, 4, 6.
    RECT r{c.width, c.height, 0, 0};
    bool any = false;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (px[size_t(y) * c.width + x] != background) {
                any = true;
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return any ? r : RECT{0, 0, 0, 0};
}

int GreyPixels(const Canvas& c)
{
    int n = 0;
    // Any colour other than pure black and white counts, so on black text over white this measures
    // the smoothed edges.
    for (COLORREF p : c.Pixels())
        if (p != 0 && p != 0xFFFFFF)
            ++n;
    return n;
}

std::string SymbolFontPath() { return std::string(FONT_TEST_FONTS) + "/NomraTestSymbol.ttf"; }

std::string SystemFontFile(const char* family)
{
    FcInit();
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // FcFontMatch expects a pattern that has been through both substitutions; the first applies
    // the configured aliases, the second fills in defaults. A family that is not installed still
    // gives the closest font's file.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    FcPattern* m = FcFontMatch(nullptr, p, &r);
    std::string out;
    // The string belongs to the matched pattern, so it is copied into out before the pattern is
    // destroyed.
    FcChar8* file = nullptr;
    if (m && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch)
        out = reinterpret_cast<const char*>(file);
    if (m)
        FcPatternDestroy(m);
    FcPatternDestroy(p);
    return out;
}

ReferenceFace::ReferenceFace(const std::string& path)
{
    if (FT_Init_FreeType(&m_lib) != 0)
        return;
    if (FT_New_Face(m_lib, path.c_str(), 0, &m_face) != 0)
        m_face = nullptr;
}

ReferenceFace::~ReferenceFace()
{
    // The face belongs to the library, so it is released first. Either may be null if the
    // constructor stopped early.
    if (m_face)
        FT_Done_Face(m_face);
    if (m_lib)
        FT_Done_FreeType(m_lib);
}

int ReferenceFace::UnitsPerEm() const { return m_face->units_per_EM; }

int ReferenceFace::WinAscent() const
{
    return static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2))->usWinAscent;
}

int ReferenceFace::WinDescent() const
{
    return static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2))->usWinDescent;
}

int ReferenceFace::AvgCharWidth() const
{
    return static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2))->xAvgCharWidth;
}

int ReferenceFace::Advance(unsigned long unicode) const
{
    FT_Fixed adv = 0;
    // FT_LOAD_NO_SCALE gives the advance in whole design units rather than 16.16 fixed point, so
    // no shift is needed. A character the face lacks has index 0 and yields the advance of the
    // missing-glyph shape.
    FT_Get_Advance(m_face, FT_Get_Char_Index(m_face, unicode), FT_LOAD_NO_SCALE, &adv);
    return int(adv);
}

FT_BBox ReferenceFace::Box(unsigned long unicode) const
{
    FT_BBox b{};
    // The box is taken from the curves themselves, not from their control points, which may lie
    // outside the ink. If the glyph cannot be loaded, the box stays all zero.
    if (FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, unicode), FT_LOAD_NO_SCALE) == 0)
        FT_Outline_Get_BBox(&m_face->glyph->outline, &b);
    return b;
}

long Scaled(double a, double b, double c) { return std::lround(a * b / c); }
