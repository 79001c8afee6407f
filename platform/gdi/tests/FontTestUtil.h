// Helpers of the font tests: fonts selected for a scope, ink boxes of
// pictures, the fonts the tests make, and FreeType's own view of a face.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>

#include "GdiTestUtil.h"
#include "gdi/DC.h"

LOGFONT MakeLogFont(const char* face, int height, int escapement = 0, int quality = NONANTIALIASED_QUALITY);

// A font created and selected into dc for the life of the object.
class SelectedFont {
public:
    SelectedFont(CDC& dc, const LOGFONT& lf);
    SelectedFont(CDC& dc, const char* face, int height, int escapement = 0, int quality = NONANTIALIASED_QUALITY);
    ~SelectedFont();
    CFont font;

private:
    CDC& m_dc;
    CFont* m_old = nullptr;
};

// Bounding box of the pixels that differ from the background; right and
// bottom excluded; empty (all 0) when there are none.
RECT InkBox(const Canvas& c, COLORREF background = RGB(255, 255, 255));
// Number of pixels that are neither black nor white.
int GreyPixels(const Canvas& c);

// The symbol-cmap test font, made at build time.
std::string SymbolFontPath();
// The file fontconfig gives for a family (fc-match's answer, read by the test).
std::string SystemFontFile(const char* family);

// FreeType's own numbers of a face, for cross-checks.
class ReferenceFace {
public:
    explicit ReferenceFace(const std::string& path);
    ~ReferenceFace();
    bool ok() const { return m_face != nullptr; }
    FT_Face face() const { return m_face; }
    int UnitsPerEm() const;
    int WinAscent() const;
    int WinDescent() const;
    int AvgCharWidth() const;
    // Advance of a Unicode character in design units.
    int Advance(unsigned long unicode) const;
    // Black box of a Unicode character in design units.
    FT_BBox Box(unsigned long unicode) const;

private:
    FT_Library m_lib = nullptr;
    FT_Face m_face = nullptr;
};

// a * b / c, halves away from zero, as the metrics round.
long Scaled(double a, double b, double c);
