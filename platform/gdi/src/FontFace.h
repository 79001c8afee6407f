// One face of a font file loaded with FreeType: its design metrics, the way
// byte and wide codes reach its glyphs, advances and black boxes in design
// units, its outlines, and Cairo faces for drawing. Faces are shared and
// cached per file and index; the cache forgets unused faces whenever the set
// of fonts changes.
#pragma once

#include <cairo.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FreeType.h"
#include "gdi/Gdi.h"

namespace gdi {

struct DevPath;

// The face's design metrics, in design units (y up).
struct FaceMetrics {
    int unitsPerEm = 1000;
    int ascent = 800;   // usWinAscent
    int descent = 200;  // usWinDescent (positive below the baseline)
    int lineGap = 0;    // external leading
    int avgWidth = 500;
    int maxAdvance = 1000;
    int weight = 400;
    bool italic = false;
    bool fixedPitch = false;
    BYTE family = FF_DONTCARE;  // FF_* of the face
    int underlinePos = -100;    // top of the underline (y up)
    int underlineSize = 50;
    int strikeoutPos = 250;     // top of the strike-out line (y up)
    int strikeoutSize = 50;
};

class FontFace {
public:
    // How the codes of a string find glyphs.
    enum Coding {
        Unicode,  // cp1251 bytes through Unicode
        Symbol,   // a (3,0) symbol cmap: byte c is U+F000 + c
        Bytes,    // a cmap (or built-in encoding) indexed by the byte itself
    };

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The cached face, or null when the file cannot be read.
    static std::shared_ptr<FontFace> Open(const std::string& file, int index);
    // A face of its own, outside the cache (for files that may change).
    static std::shared_ptr<FontFace> OpenUncached(const std::string& file, int index);

    const FaceMetrics& Metrics() const { return m_metrics; }
    Coding GetCoding() const { return m_coding; }

    FT_UInt GlyphOfByte(BYTE b) const { return m_byteGlyphs[b]; }
    FT_UInt GlyphOfWide(char16_t u) const { return u < 0x100 ? m_wideGlyphs[u] : LookupWide(u); }
    // First and last byte codes that have glyphs.
    BYTE FirstByte() const { return m_firstByte; }
    BYTE LastByte() const { return m_lastByte; }

    // Advance width in design units.
    int Advance(FT_UInt glyph) const;
    // Exact black box of the glyph transformed by m (2x2, applied to design
    // units, y up); false for a glyph without outline (a space).
    bool Box(FT_UInt glyph, const double m[4], double& xMin, double& yMin, double& xMax, double& yMax) const;
    // The outline in device pixels: design point (x, y) goes to
    // (ox + m[0] x + m[1] y, oy + m[2] x + m[3] y) minus the half pixel that
    // device paths add.
    void AppendOutline(FT_UInt glyph, const double m[4], double ox, double oy, DevPath& path) const;

    // A Cairo face drawing this face, with synthetic emboldening or slant.
    cairo_font_face_t* CairoFace(bool bold, bool oblique);

private:
    FontFace() = default;
    bool Load(const std::string& file, int index);
    void ReadMetrics();
    void FindCoding();
    FT_UInt Lookup(FT_Encoding enc, FT_ULong code) const;
    FT_UInt LookupWide(char16_t u) const;

    std::string m_file;
    int m_index = 0;
    FT_Face m_face = nullptr;
    FaceMetrics m_metrics;
    Coding m_coding = Unicode;
    bool m_hasSymbolCmap = false;
    FT_Encoding m_byteEncoding = FT_ENCODING_UNICODE;
    FT_UInt m_byteGlyphs[256] = {};
    FT_UInt m_wideGlyphs[256] = {};  // wide codes below 0x100
    BYTE m_firstByte = 0x20;
    BYTE m_lastByte = 0xFF;
    mutable std::vector<int32_t> m_advances;  // -1 until asked
    cairo_font_face_t* m_cairo[4] = {};
    std::mutex m_cairoLock;
};

}  // namespace gdi
