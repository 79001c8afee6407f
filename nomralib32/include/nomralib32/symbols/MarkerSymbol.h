// The point layer: one character of a TrueType font drawn in a cell of given
// height and width, moved by a centre offset and turned by an angle.
#pragma once

#include <memory>

#include "gdi/Font.h"
#include "gdi/Gdi.h"
#include "nomralib32/symbols/VariantSymbol.h"

class CMapDC;

namespace Attribute {
class Cluster;
}

namespace Nomra {

enum MarkerFlags {
    MarkerOriented = 1, // stored and shown only
    MarkerFlip = 2,     // the glyph lies turned by 90 degrees in the font
};

class NOMRALIB32_API CMarkerSymbol : public CVariantSymbol {
    DECLARE_SERIAL(CMarkerSymbol)
public:
    CMarkerSymbol();
    explicit CMarkerSymbol(UINT id);
    CMarkerSymbol(const CMarkerSymbol& other);
    CMarkerSymbol& operator=(const CMarkerSymbol& other);

    void Serialize(CArchive& ar) override;

    CString Description(CString& text) override;
    CNomra32Object* Clone() const override;
    CNomra32Object* Clone(CNomra32Library* library, bool forceCopy) override;
    void FirstInitialization() override;
    bool Find(int glyph) override;
    bool Find(CString key) override;
    UINT TypeIs() const override { return MarkerLayer; }

    // Draws the layer chain at point (logical units of dc) turned by angle
    // degrees; clusters are placed around the first layer.
    void Paint(CMapDC* dc, POINT point, int angle, bool useOwnerColor, COLORREF ownerColor, double scale,
               Attribute::Cluster* clusters);
    // Draws the chain at many points turned by one angle, as Paint draws it at
    // each point in turn. A chain of one layer on a context that writes glyphs
    // goes out as one glyph run.
    void PaintRun(CMapDC* dc, const POINT* points, int count, int angle, bool useOwnerColor, COLORREF ownerColor,
                  double scale);
    // Fills the font from the fields (height and escapement are set at drawing).
    void CreateLogFont();
    // Sizes the cell from the font so that the glyph's black box is
    // glyphHeight high (0.01 mm); the font's height stays 1000.
    void CreateMarker(HDC dc, int glyphHeight);
    const LOGFONT& GetLogFont() const { return m_logFont; }

    const CString& GetFaceName() const { return m_strFaceName; }
    void SetFaceName(const CString& face);
    BYTE GetGlyph() const { return m_nGlyph; }
    void SetGlyph(BYTE glyph) { m_nGlyph = glyph; }
    WORD GetCellHeight() const { return m_nCellHeight; }
    WORD GetCellWidth() const { return m_nCellWidth; }
    void SetCellSize(WORD width, WORD height);
    WORD GetGlyphHeight() const { return m_nGlyphHeight; }
    WORD GetGlyphWidth() const { return m_nGlyphWidth; }
    void SetGlyphSize(WORD width, WORD height);
    short GetOffsetX() const { return m_nOffsetX; }
    short GetOffsetY() const { return m_nOffsetY; }
    void SetOffset(short x, short y);
    BYTE GetFlags() const { return m_nFlags; }
    void SetFlags(BYTE flags);
    short GetReserved1() const { return m_nReserved1; }
    short GetReserved2() const { return m_nReserved2; }
    DWORD GetReserved3() const { return m_dwReserved3; }
    void SetReserved(short r1, short r2, DWORD r3);

private:
    void CopyFields(const CMarkerSymbol& other);
    // This layer at each point; clusters are placed around the first.
    void PaintLayer(CMapDC* dc, const POINT* points, int count, int angle, bool useOwnerColor, COLORREF ownerColor,
                    double scale, Attribute::Cluster* clusters);
    void DrawGlyphs(CMapDC* dc, const POINT* points, int count, int angle, SIZE cell, double k);
    void PaintAttributes(CMapDC* dc, POINT point, SIZE cell, double scale, Attribute::Cluster* clusters);

    CString m_strFaceName;
    BYTE m_nGlyph = 0;
    WORD m_nCellHeight = 0;
    WORD m_nCellWidth = 0;
    WORD m_nGlyphHeight = 0;
    WORD m_nGlyphWidth = 0;
    short m_nOffsetX = 0;
    short m_nOffsetY = 0;
    BYTE m_nFlags = 0;
    short m_nReserved1 = 0;
    short m_nReserved2 = 0;
    DWORD m_dwReserved3 = 0;
    LOGFONT m_logFont{};
    // The font of the last drawing, made again only when the font changes.
    std::unique_ptr<CFont> m_pDrawFont;
    LOGFONT m_drawFontSource{};
};

} // namespace Nomra
