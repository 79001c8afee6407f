// CLineSymbol: a line layer of an open library for automation clients, with
// the wrappers of its template, begin and end markers made on demand.
#pragma once

#include "VariantSymbolImpl.h"

namespace Nomra {
class CLineSymbol;
}

class CLineSymbol : public VariantSymbolImpl<CLineSymbol, ILineSymbolImpl<CLineSymbol>, Nomra::CLineSymbol> {
public:
    using VariantSymbolImpl::VariantSymbolImpl;
    ~CLineSymbol() override;
    static const ComInterfaceEntry* InterfaceTable();

    // points: a one-dimensional, non-empty array of 8-byte (x, y) pairs of
    // 32-bit integers; anything else is E_INVALIDARG and draws nothing.
    HRESULT Do_Paint(OLE_HANDLE hdc, SAFEARRAY* points, INT OffsetX, INT OffsetY, DOUBLE Scale, VARIANT_BOOL OneLayer);
    HRESULT Do_get_Offset(INT* pVal);
    HRESULT Do_get_BeginMarkerOffset(INT* pVal);
    HRESULT Do_get_EndMarkerOffset(INT* pVal);
    HRESULT Do_get_Width(INT* pVal);
    HRESULT Do_get_Template(BSTR* pVal);
    HRESULT Do_get_Dash(INT* pVal);
    HRESULT Do_get_Delay(INT* pVal);
    HRESULT Do_get_Gap(INT* pVal);
    HRESULT Do_get_Marker(IMarkerSymbol** pVal);
    HRESULT Do_get_BeginMarker(IMarkerSymbol** pVal);
    HRESULT Do_get_EndMarker(IMarkerSymbol** pVal);
    HRESULT Do_get_Style(INT* pVal);

private:
    IMarkerSymbol* m_pTemplateMarker = nullptr;
    IMarkerSymbol* m_pBeginMarker = nullptr;
    IMarkerSymbol* m_pEndMarker = nullptr;
};
