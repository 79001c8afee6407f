// A symbol made of an area fill and an outline, each named by its own symbol code.
#pragma once

#include "nomralib32/symbols/SymbolInfo.h"

namespace Nomra {

class CShadeSymbol;
class CLineSymbol;

// Each part is held both as a symbol code and as a pointer to the symbol, and nothing in the class
// declaration ties the two together.
class NOMRALIB32_API CCompositeSymbolInfo : public CSymbolInfo {
    DECLARE_SERIAL(CCompositeSymbolInfo)
public:
    CCompositeSymbolInfo();
    explicit CCompositeSymbolInfo(UINT code);
    CCompositeSymbolInfo(const CCompositeSymbolInfo& other);
    CCompositeSymbolInfo& operator=(const CCompositeSymbolInfo& other);
    ~CCompositeSymbolInfo() override;

    void Serialize(CArchive& ar) override;
    CNomra32Object* Clone() const override;

    UINT GetSymbolId() override;
    CVariantSymbol* GetSymbol() override;
    UINT TypeIs() override;

    // Writes the code alone: m_pFill still points at whatever it did before, so after a change of
    // code GetFillSymbol can answer a symbol that does not belong to GetFillSymbolId.
    void SetFillSymbolId(UINT code) { m_nFillId = code; }
    void SetOutlineSymbolId(UINT code) { m_nOutlineId = code; }
    void SetSymbolIds(UINT fill, UINT outline) { m_nFillId = fill; m_nOutlineId = outline; }
    UINT GetFillSymbolId() const { return m_nFillId; }
    UINT GetOutlineSymbolId() const { return m_nOutlineId; }
    void SetSymbols(CShadeSymbol* fill, CLineSymbol* outline);
    // NULL until a pointer has been set, even when the code is already known, so test the result
    // before use.
    CShadeSymbol* GetFillSymbol() const { return m_pFill; }
    CLineSymbol* GetOutlineSymbol() const { return m_pOutline; }

protected:
    UINT m_nFillId = 0;
    UINT m_nOutlineId = 0;
    CShadeSymbol* m_pFill = nullptr;
    CLineSymbol* m_pOutline = nullptr;
};

} // namespace Nomra
