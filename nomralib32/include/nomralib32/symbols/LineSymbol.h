// The line layer: a solid line or a template of gaps, dashes, dots, ticks and
// markers walked along a polyline, optionally shifted sideways; the first
// layer of a chain may carry a begin and an end marker.
#pragma once

#include "nomralib32/symbols/VariantSymbol.h"

class CMapDC;

namespace Attribute {
class Cluster;
}

namespace Nomra {

class CMarkerSymbol;

// How Paint draws a line chain (its one-layer argument); any other negative
// value walks the first layer with the complexity -mode (see GetComplex).
enum LineDrawMode : int {
    LineWalked = -2,     // the first layer only, walked here (hatch lines of area fills)
    LineNoOffset = -1,   // the first layer only, without its sideways offset
    LineAllLayers = 0,   // every layer
    LineFirstLayer = 1,  // the first layer only, through the context's template lines
};

// The fields of a line layer as GetData hands them out.
struct LineSymbol2Data {
    short offset;
    short beginOffset;
    short endOffset;
    short delay;
    WORD width;
    bool patterned;
    short endStyle;
    short dash;
    short gap;
    CString templ;
};

class NOMRALIB32_API CLineSymbol : public CVariantSymbol {
    DECLARE_SERIAL(CLineSymbol)
public:
    CLineSymbol();
    explicit CLineSymbol(UINT id);
    // Copies every field; markers of the library are shared, the private
    // markers of a private layer are cloned so that each copy owns its own.
    CLineSymbol(const CLineSymbol& other);
    CLineSymbol& operator=(const CLineSymbol& other);
    ~CLineSymbol() override;

    void Serialize(CArchive& ar) override;

    CString Description(CString& text) override;
    CNomra32Object* Clone() const override;
    CNomra32Object* Clone(CNomra32Library* library, bool forceCopy) override;
    void FirstInitialization() override;
    using CVariantSymbol::Find;
    bool Find(CString key) override;
    void SetScale(double scale) override;
    UINT TypeIs() const override { return LineLayer; }
    virtual void GetData(LineSymbol2Data& data);
    virtual void SetData();

    // Sum of the gap and dash lengths of the template without its last character.
    int GetPeriod() const;
    // How the layers are drawn for a LineDrawMode: 0 all through the context's
    // template lines, 1 walked here, 2 several walked layers, -1 without
    // sideways offset.
    int GetComplex(int mode) const;
    void GetActualLineWidth(UINT& width1, UINT& width2, bool flag);
    // Draws the polyline (logical units of dc) with the end markers and all
    // layers, or the first layer only; oneLayer is a LineDrawMode.
    void Paint(CMapDC* dc, POINT* points, int count, int offsetX, int offsetY, double scale, int oneLayer,
               Attribute::Cluster* clusters);

    short GetOffset() const { return m_nOffset; }
    short GetBeginOffset() const { return m_nBeginOffset; }
    short GetEndOffset() const { return m_nEndOffset; }
    short GetDelay() const { return m_nDelay; }
    WORD GetWidth() const { return m_nWidth; }
    BYTE GetStyle() const { return m_nStyle; }
    BYTE GetEndStyle() const { return m_nEndStyle; }
    const CString& GetTemplate() const { return m_strTemplate; }
    short GetDash() const { return m_nDash; }
    short GetGap() const { return m_nGap; }
    void SetOffsets(short offset, short beginOffset, short endOffset, short delay);
    void SetWidth(WORD width) { m_nWidth = width; }
    void SetStyle(BYTE style, BYTE endStyle);
    void SetTemplate(const CString& templ, short dash, short gap);

    CMarkerSymbol* GetTemplateMarker() const { return m_pTemplateMarker; }
    CMarkerSymbol* GetBeginMarker() const { return m_pBeginMarker; }
    CMarkerSymbol* GetEndMarker() const { return m_pEndMarker; }
    UINT GetTemplateMarkerId() const { return m_nTemplateMarkerId; }
    UINT GetBeginMarkerId() const { return m_nBeginMarkerId; }
    UINT GetEndMarkerId() const { return m_nEndMarkerId; }
    // Sets a marker (NULL for none) and takes its id; a private marker (id 0)
    // held by a private layer is owned by it.
    void SetTemplateMarker(CMarkerSymbol* marker);
    void SetBeginMarker(CMarkerSymbol* marker);
    void SetEndMarker(CMarkerSymbol* marker);

private:
    enum Slot { kTemplate, kBegin, kEnd, kSlots };

    bool OwnsMarker(const CMarkerSymbol* marker) const;
    void ReleaseMarkers();
    void CopyMarkersFrom(const CLineSymbol& other);
    void SetMarker(Slot slot, CMarkerSymbol* marker);
    void CopyFields(const CLineSymbol& other);
    void DrawLayer(CMapDC* dc, const POINT* points, int count, CSize offsets, double s, int complexity,
                   double markerScale);
    void DrawLayers(CMapDC* dc, const POINT* points, int count, CSize offsets, double s, int complexity,
                    double markerScale, int oneLayer);
    void DrawWithLabel(CMapDC* dc, const POINT* points, int count, CSize offsets, double s, int complexity,
                       double markerScale, int oneLayer, Attribute::Cluster* label, int ydir);

    short m_nOffset = 0;
    short m_nBeginOffset = 0;
    short m_nEndOffset = 0;
    short m_nDelay = 0;
    WORD m_nWidth = 0;
    BYTE m_nStyle = 0;
    BYTE m_nEndStyle = 0;
    CString m_strTemplate;
    short m_nDash = 0;
    short m_nGap = 0;
    UINT m_nTemplateMarkerId = 0;
    UINT m_nBeginMarkerId = 0;
    UINT m_nEndMarkerId = 0;
    CMarkerSymbol* m_pTemplateMarker = nullptr;
    CMarkerSymbol* m_pBeginMarker = nullptr;
    CMarkerSymbol* m_pEndMarker = nullptr;

    friend class LoadGuard;
};

} // namespace Nomra
