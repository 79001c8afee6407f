// CFillSymbol: an area layer of an open library for automation clients, with
// the wrappers of its hatch line, grid marker and outline made on demand.
#pragma once

#include "VariantSymbolImpl.h"

namespace Nomra {
class CShadeSymbol;
}

class CFillSymbol : public VariantSymbolImpl<CFillSymbol, IFillSymbolImpl<CFillSymbol>, Nomra::CShadeSymbol> {
public:
    using VariantSymbolImpl::VariantSymbolImpl;
    ~CFillSymbol() override;
    static const ComInterfaceEntry* InterfaceTable();

    HRESULT Do_Paint(OLE_HANDLE hdc, INT left, INT top, INT right, INT bottom, VARIANT_BOOL bOneLayer);
    HRESULT Do_get_GridType(GridType* pVal);
    HRESULT Do_get_Line(ILineSymbol** pVal);
    HRESULT Do_get_Marker(IMarkerSymbol** pVal);
    HRESULT Do_get_Outline(ILineSymbol** pVal);
    HRESULT Do_get_PeriodX(INT* pVal);
    HRESULT Do_get_PeriodY(INT* pVal);
    HRESULT Do_get_OffsetX(INT* pVal);
    HRESULT Do_get_OffsetY(INT* pVal);
    HRESULT Do_get_Flags(INT* pVal);
    HRESULT Do_get_DotSize(INT* pVal);
    HRESULT Do_get_Picture(IPictureDisp** pVal);
    HRESULT Do_CreateEnhancedMetaFile(BSTR filename);

    // The picture rectangle of a chain starting at area: three repeats of the
    // least common multiple of the area layers' periods each way (0.01 mm).
    static RECT PictureRect(const Nomra::CShadeSymbol* area);

private:
    ILineSymbol* m_pLine = nullptr;
    ILineSymbol* m_pOutline = nullptr;
    IMarkerSymbol* m_pMarker = nullptr;
};
