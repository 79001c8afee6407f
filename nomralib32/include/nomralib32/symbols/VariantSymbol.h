// One drawable layer of a symbol's layer chain: colour, colour ramp and drawing state.
#pragma once

#include "nomralib32/symbols/Nomra32Object.h"

namespace Nomra {

class CColorRamp;

// The kind of a layer chain as TypeIs answers it and the symbol table stores
// it. A stored kind outside these is kept and answered as it is.
enum LayerType : UINT {
    NoLayerType = 0,  // the layer base itself
    MarkerLayer = 1,
    LineLayer = 2,
    ShadeLayer = 3,
};

// Whether type names a marker, line or area layer.
constexpr bool IsLayerType(UINT type)
{
    return type >= MarkerLayer && type <= ShadeLayer;
}

class NOMRALIB32_API CVariantSymbol : public CNomra32Object {
    DECLARE_SERIAL(CVariantSymbol)
public:
    CVariantSymbol();
    explicit CVariantSymbol(UINT id);
    // Copies every field and leaves the next layer empty. A ramp that belongs to
    // the library is shared; the private ramp of a private layer is cloned, so
    // that no two layers delete one ramp.
    CVariantSymbol(const CVariantSymbol& other);
    // Copies the fields and replaces the ramp by the rule of the copy; a layer
    // with id 0 also takes a clone of the source's next layer.
    CVariantSymbol& operator=(const CVariantSymbol& other);
    ~CVariantSymbol() override;

    void Serialize(CArchive& ar) override;
    CNomra32Object* Clone() const override;
    CNomra32Object* Clone(CNomra32Library* library, bool forceCopy) override;

    virtual bool Find(int glyph);
    virtual bool Find(CString key);
    virtual CString* ArcGenerate();
    virtual UINT Valid();
    virtual void SetScale(double scale);
    virtual UINT TypeIs() const;

    void SetRealScale(int details) { m_nRealScale = details; }
    int GetRealScale() const { return m_nRealScale; }
    double GetScale() const { return m_dScale; }
    void SetYDir(short ydir);
    short GetYDir() const { return m_nYDir; }
    BOOL IsColorRange() { return m_pColorRamp != nullptr; }
    void SetColorRange(short total, short current);
    short GetColorRangeTotal() const { return m_nRangeTotal; }
    short GetColorRangeCurrent() const { return m_nRangeCurrent; }
    void SetRgbColor(short r, short g, short b);
    COLORREF GetRGBColor(int = 0);

    UINT GetColorRampId() const { return m_nColorRampId; }
    CColorRamp* GetColorRamp() const { return m_pColorRamp; }
    // Sets the ramp (NULL for none) and takes its id; a private ramp (id 0) held
    // by a private layer is owned by it.
    void SetColorRamp(CColorRamp* ramp);
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF color) { m_crColor = color; }

    // Nearest integer with exact halves away from zero.
    static int Round(double value);

protected:
    bool OwnsRamp() const;
    void ReleaseRamp();
    void CopyRampFrom(const CVariantSymbol& other);
    // For Clone(): this copy of source becomes a free-standing layer (id 0)
    // with clones of source's ramp and next layer.
    void MakeFreeStanding(const CVariantSymbol& source);
    // For Clone(library): this copy takes source's ramp as the library knows it.
    void CloneRampInto(CNomra32Library* library, const CVariantSymbol& source);
    // The colour line of the layer descriptions.
    void AppendColorLine(CString& text) const;

    UINT m_nColorRampId = 0;
    COLORREF m_crColor = 0;
    CColorRamp* m_pColorRamp = nullptr;
    int m_nRealScale = 1;
    short m_nRangeTotal = 0;
    short m_nRangeCurrent = 0;
    short m_nYDir = 1;
    double m_dScale = 1.0;

    friend class LoadGuard;
};

} // namespace Nomra
