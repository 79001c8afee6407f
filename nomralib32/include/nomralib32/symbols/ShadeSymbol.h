// The area layer: fills a rectangle, inside the clipping region the caller has
// set to the polygon, with a grid of markers or dots, a checkerboard, hatch
// lines in four directions, a solid colour, nothing, a tiled raster or a tiled
// enhanced metafile.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/EnhMetaFile.h"
#include "nomralib32/symbols/VariantSymbol.h"

class CMapDC;

namespace Attribute {
class Cluster;
}

namespace Nomra {

class CDib;
class CLineSymbol;
class CMarkerSymbol;

enum GridType {
    Normal = 0,
    Checkers = 1,
    Vertical = 2,
    Horizontal = 3,
    ForwardDiagonal = 4,
    BackwardDiagonal = 5,
    UniformFill = 6,
    Transparent = 7,
    Raster = 8,
    Metafile = 9,
};

enum FillFlags {
    FillUniform = 1,
    FillOriented = 2,
    FillOrdered = 4,
    FillFixed = 8,
    FillWallPaper = 16,
    FillIndexed = 32,
};

class NOMRALIB32_API CShadeSymbol : public CVariantSymbol {
    DECLARE_SERIAL(CShadeSymbol)
public:
    static constexpr int kJitterCount = 17;

    CShadeSymbol();
    explicit CShadeSymbol(UINT id);
    // Copies the fields and ids; a private copy takes clones of the private
    // marker, lines and ramp, so that no two layers delete one object. The
    // raster and metafile are copied; the jitter table is drawn anew.
    CShadeSymbol(const CShadeSymbol& other);
    CShadeSymbol& operator=(const CShadeSymbol& other);
    ~CShadeSymbol() override;

    void Serialize(CArchive& ar) override;
    CString Description(CString& text) override;
    CNomra32Object* Clone() const override;
    CNomra32Object* Clone(CNomra32Library* library, bool forceCopy) override;
    void FirstInitialization() override;
    using CVariantSymbol::Find;
    bool Find(CString key) override;
    void SetScale(double scale) override;
    UINT TypeIs() const override { return ShadeLayer; }

    // Fills rc (logical units of dc) with this layer and the following ones;
    // only the first when oneLayer is set or its draw-details flag is 0.
    void Paint(CMapDC* dc, RECT& rc, int oneLayer = 0, Attribute::Cluster* clusters = nullptr);

    BYTE GetGridType() const { return m_nGridType; }
    void SetGridType(BYTE type) { m_nGridType = type; }
    WORD GetPeriodX() const { return m_nPeriodX; }
    WORD GetPeriodY() const { return m_nPeriodY; }
    void SetPeriods(WORD x, WORD y) { m_nPeriodX = x; m_nPeriodY = y; }
    short GetOffsetX() const { return m_nOffsetX; }
    short GetOffsetY() const { return m_nOffsetY; }
    void SetOffsets(short x, short y) { m_nOffsetX = x; m_nOffsetY = y; }
    WORD GetDotSize() const { return m_nDotSize; }
    void SetDotSize(WORD size) { m_nDotSize = size; }
    WORD GetFillFlags() const { return m_nFillFlags; }
    void SetFillFlags(WORD flags) { m_nFillFlags = flags; }

    UINT GetMarkerId() const { return m_nMarkerId; }
    UINT GetHatchLineId() const { return m_nHatchLineId; }
    UINT GetOutlineId() const { return m_nOutlineId; }
    CMarkerSymbol* GetMarker() const { return m_pMarker; }
    CLineSymbol* GetHatchLine() const { return m_pHatchLine; }
    CLineSymbol* GetOutline() const { return m_pOutline; }
    // Each takes the object (NULL for none) and its id; a private layer owns
    // what it is given when that has id 0, and releases what it held.
    void SetMarker(CMarkerSymbol* marker);
    void SetHatchLine(CLineSymbol* line);
    void SetOutline(CLineSymbol* line);

    CDib* GetRaster() const { return m_pRaster; }
    // Takes the raster over (NULL for none).
    void SetRaster(CDib* raster);
    HENHMETAFILE GetMetafile() const { return m_hMetafile; }
    const std::vector<BYTE>& GetMetafileBytes() const { return m_metafileBits; }
    // Keeps a copy of the bytes and the metafile rebuilt from them (none when
    // they are no metafile).
    void SetMetafileBytes(const BYTE* data, UINT size);

    const short* GetJitter() const { return m_jitter; }
    // Draws the jitter table from the given seed instead of the time, so that
    // unordered grids can be reproduced.
    void SeedJitter(UINT seed);

private:
    void DrawLayer(CMapDC* dc, RECT rc);
    void DrawRaster(CMapDC* dc, const RECT& rc);
    void DrawMetafile(CMapDC* dc, const RECT& rc);
    void DrawUniform(CMapDC* dc, const RECT& rc);
    void DrawGridOrHatch(CMapDC* dc, RECT rc);
    void DrawMarkers(CMapDC* dc, const RECT& rc, int pX, int pY, int oX, int oY);
    void DrawHatch(CMapDC* dc, const RECT& rc, int pX, int pY, int oX, int oY);
    // How far from its point a grid element may draw (logical units).
    int ElementReach(CMapDC* dc, int dotSize) const;
    // How many grid elements of the given reach one paint draws at most under the clip box.
    static int64_t ElementBudget(CMapDC* dc, const RECT* visible, int reach);
    int Random(int64_t a, int64_t b) const;

    void CopyFields(const CShadeSymbol& other);
    void CopyElementsFrom(const CShadeSymbol& other);
    void ReleaseElements();
    void CopyPicturesFrom(const CShadeSymbol& other);
    void ReleasePictures();
    void ReadPictures(CArchive& ar, UINT schema);
    bool OwnsElement(const CNomra32Object* element) const;

    BYTE m_nGridType = 0;
    WORD m_nPeriodX = 0;
    WORD m_nPeriodY = 0;
    short m_nOffsetX = 0;
    short m_nOffsetY = 0;
    WORD m_nDotSize = 0;
    WORD m_nFillFlags = 0;
    UINT m_nMarkerId = 0;
    UINT m_nHatchLineId = 0;
    UINT m_nOutlineId = 0;
    CMarkerSymbol* m_pMarker = nullptr;
    CLineSymbol* m_pHatchLine = nullptr;
    CLineSymbol* m_pOutline = nullptr;
    CDib* m_pRaster = nullptr;
    HENHMETAFILE m_hMetafile = nullptr;
    std::vector<BYTE> m_metafileBits;
    short m_jitter[kJitterCount] = {};

    friend class LoadGuard;
};

} // namespace Nomra
